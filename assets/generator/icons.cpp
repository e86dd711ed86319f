// Toolbar icons (16 x 16) and window icons (32 x 32), with alpha 0 or 255 only.
#include <cmath>
#include <numbers>

#include "art.h"
#include "noise.h"

namespace assetgen {
namespace {


// Sets pixels directly instead of rendering a scene, so the whole icon is opaque. With Next below
// 1, stars fall on 2 to 13 and keep clear of the frame. Two stars may share a pixel, so fewer than
// 13 can show.
RgbaImage StarField() {
  RgbaImage icon(16, 16, {0, 0, 0, 255});
  for (int i = 0; i < 16; ++i) {
    icon.At(i, 0) = icon.At(i, 15) = icon.At(0, i) = icon.At(15, i) = {96, 98, 110, 255};
  }
  Dice dice(7);
  for (int i = 0; i < 13; ++i) {
    const int x = 2 + static_cast<int>(dice.Next() * 12), y = 2 + static_cast<int>(dice.Next() * 12);
    const auto level = static_cast<std::uint8_t>(dice.Between(110, 235));
    // Blue gets 20 more for a cold tint; the cap keeps the sum from wrapping to a dark value in
    // the byte.
    icon.At(x, y) = {level, level, static_cast<std::uint8_t>(std::min(255, level + 20)), 255};
  }
  return icon;
}

// A red question mark with a dark rim, drawn in 16 units.
Scene QuestionMark() {
  const Vec c{8, 5.2};
  // a1 is the arc's end angle of 160 degrees in radians. The capsule starts at that point, about
  // (9.2, 8.5), and leads to the stem, so both angles must change together.
  const double r = 3.5, a1 = 160 * std::numbers::pi / 180;
  const Region mark = Union({Arc(c, r, 1.55, -100, 160), Circle({c.X - r, c.Y + 0.6}, 1.55),
                             Capsule({c.X + r * std::sin(a1), c.Y - r * std::cos(a1)}, {8, 10.2}, 1.55),
                             Circle({8, 13.6}, 1.7)});
  return {{Grown(mark, 0.9), Flat({105, 0, 0})}, {mark, VerticalGradient(1, {255, 90, 70}, 15, {200, 15, 15})}};
}

// A yellow bird facing right, drawn in 16 units.
Scene Bird() {
  const Colour yellow{255, 212, 40};
  const Region wing = Polygon({{4.6, 9.2}, {10.2, 8.4}, {8.8, 4.6}, {6.6, 0.8}, {5.6, 2.8}, {2.6, 2.0}, {3.6, 5.2}});
  const Region body = Union({Ellipse({7.6, 9.8}, 5.0, 3.5), Circle({11.8, 6.4}, 2.7),
                             Polygon({{3.6, 9.0}, {0.3, 6.6}, {1.4, 9.6}, {0.3, 12.6}, {3.8, 11.6}})});
  const Region beak = Polygon({{13.9, 5.2}, {16.0, 6.6}, {13.9, 7.8}});
  // Layers run from back to front. The first rim is grown from the union of all parts, so it
  // follows the outer outline only; the wing gets a rim of its own to stand out from the body.
  return {{Grown(Union({body, wing, beak}), 0.75), Flat({120, 72, 0})},
          {body, Dome({8, 8}, 8, 6, yellow, 0.5)},
          {Grown(wing, 0.55), Flat({170, 110, 0})},
          {wing, VerticalGradient(1, {255, 236, 120}, 9, {235, 180, 20})},
          {beak, Flat({240, 120, 20})},
          {Circle({12.5, 5.8}, 0.65), Flat({40, 30, 20})}};
}

// A yellow blob-like figure with red patches, drawn in 32 units.
Scene Blob() {
  const Region body = Union({Circle({16, 19}, 10.5), Circle({16, 11}, 8), Circle({6.8, 20.5}, 4),
                             Circle({25.2, 20.5}, 4), Circle({11, 27.5}, 3.6), Circle({21, 27.5}, 3.6)});
  // The intersection trims the patches at the body's edge, so none can spill onto the rim.
  const Region patches = Intersect(body, Union({Ellipse({11, 18}, 3.2, 2.6), Ellipse({21.5, 15.5}, 2.6, 3.0),
                                                Ellipse({18.5, 24}, 3.4, 2.4), Ellipse({7, 21.5}, 1.8, 2.2),
                                                Ellipse({18.5, 5.5}, 2.0, 1.5)}));
  Scene s{{Grown(body, 1.1), Flat({125, 70, 0})},
          {body, Dome({16, 17}, 13, 14, {255, 215, 50}, 0.6)},
          {patches, Dome({16, 17}, 13, 14, {230, 45, 30}, 0.4)}};
  // The eyes sit evenly about x = 16, and both pupils are shifted the same way, so they look in
  // one direction.
  for (double x : {12.8, 19.2}) {
    s.push_back({Circle({x, 10.5}, 2.3), Flat({250, 250, 245})});
    s.push_back({Circle({x + 0.5, 11}, 1.1), Flat({30, 25, 20})});
  }
  return s;
}

}  // namespace

// The last argument of RenderScene is scene units per pixel: 30.0 / 16 fits the 30-unit fireball
// into 16 pixels. Index 3 and any unlisted index give the bird.
RgbaImage ToolIcon(int index) {
  switch (index) {
    case 0: return StarField();
    case 1: return ToMasked(RenderScene(Fireball(2), 16, 16, 30.0 / 16));
    case 2: return ToMasked(RenderScene(QuestionMark(), 16, 16));
    default: return ToMasked(RenderScene(Bird(), 16, 16));
  }
}

// Half a unit per pixel spreads the 16-unit bird over 32 pixels.
RgbaImage SettingsIcon() { return ToMasked(RenderScene(Bird(), 32, 32, 0.5)); }

RgbaImage MainIcon(int size, bool smooth) {
  // Scales the 32-unit figure to any size: 256 pixels take 0.125 units each, 16 pixels take 2.
  const Coverage c = RenderScene(Blob(), size, size, 32.0 / size);
  return smooth ? ToSmooth(c) : ToMasked(c);
}

}  // namespace assetgen
