// The star dots and the two title pictures: "ТЫР" / "ДЫШ" and a big numeral 2.
#include <cmath>
#include <numbers>

#include "art.h"

namespace assetgen {
namespace {

// Shapes here are regions, functions that judge one point, so glyphs are built by combining bars
// and loops and moved by shifting the point asked about. Line sets glyphs side by side,
// RedLettering turns the joined region into a shadow layer and a face layer, and Keyed renders
// those layers into a picture with black as its key. The two title functions differ only in the
// region they feed into that path, while StarDot fills its tiny pictures directly.
constexpr double kStroke = 9;
constexpr double kCapHeight = 40;

// Moves a shape right by dx and down by dy by asking the original about the point moved back by as
// much.
Region At(Region r, double dx, double dy) {
  return [=](Vec p) { return r({p.X - dx, p.Y - dy}); };
}

// Block capitals built from bars and rounded loops; each glyph's origin is its top left.
struct Glyph {
  double Width;
  Region Shape;
};

// The wall is a full stroke at the sides but 0.85 of it, 7.65, at top and bottom.
Region Loop(double x0, double y0, double x1, double y1) {
  return Minus(RoundBox(x0, y0, x1, y1, 8), RoundBox(x0 + kStroke, y0 + kStroke * 0.85, x1 - kStroke,
                                                     y1 - kStroke * 0.85, 2.5));
}

Glyph Te() {
  const double w = 36;
  return {w, Union({Box(0, 0, w, kStroke), Box(w / 2 - kStroke / 2, 0, w / 2 + kStroke / 2, kCapHeight)})};
}

Glyph Yery() {
  const double w = 43;
  return {w, Union({Box(0, 0, kStroke, kCapHeight), Loop(0, kCapHeight * 0.36, 29, kCapHeight),
                    Box(w - kStroke, 0, w, kCapHeight)})};
}

Glyph Er() {
  const double w = 34;
  return {w, Union({Box(0, 0, kStroke, kCapHeight), Loop(0, 0, w, kCapHeight * 0.64)})};
}

// The two feet reach 6 below the cap height, so this glyph is 46 tall and, placed at y 51, ends at
// 97 of the picture's 100 rows.
Glyph De() {
  const double w = 44, foot = 6, base = kCapHeight - kStroke;
  return {w, Union({Polygon({{10, 0}, {10 + kStroke, 0}, {4 + kStroke, base}, {3, base}}),
                    Box(10, 0, w - 4, kStroke), Box(w - 4 - kStroke, 0, w - 4, base),
                    Box(0, base, w, kCapHeight), Box(0, kCapHeight, kStroke * 0.8, kCapHeight + foot),
                    Box(w - kStroke * 0.8, kCapHeight, w, kCapHeight + foot)})};
}

Glyph Sha() {
  const double w = 46;
  return {w, Union({Box(0, 0, kStroke, kCapHeight), Box(w / 2 - kStroke / 2, 0, w / 2 + kStroke / 2, kCapHeight),
                    Box(w - kStroke, 0, w, kCapHeight), Box(0, kCapHeight - kStroke, w, kCapHeight)})};
}

// x is a by-value pen position: with a gap of 6, glyphs 36 and 43 wide starting at 9 put the third
// at 9 + 42 + 49 = 100.
Region Line(std::vector<Glyph> glyphs, double x, double y, double gap) {
  std::vector<Region> placed;
  for (const Glyph& g : glyphs) {
    placed.push_back(At(g.Shape, x, y));
    x += g.Width + gap;
  }
  return Union(placed);
}

// Heavy red: a darker raised rim and shadow behind a face that darkens downwards.
Scene RedLettering(Region face, double top, double bottom) {
  return {{Grown(At(face, 1.6, 2.0), 1.2), Flat({135, 8, 8})},
          {face, VerticalGradient(top, {255, 95, 60}, bottom, {195, 12, 12})}};
}

RgbImage Keyed(const Scene& s, int w, int h) { return ToKeyed(RenderScene(s, w, h), {0, 0, 0}); }

}  // namespace

RgbImage StarDot(int index) {
  return index == 0 ? RgbImage(1, 1, {71, 72, 121}) : RgbImage(2, 2, {99, 101, 170});
}

RgbImage TitleLettering() {
  // Left of x 140, where the numeral picture is placed beside it.
  const Region top = Line({Te(), Yery(), Er()}, 9, 5, 6);
  const Region bottom = Line({De(), Yery(), Sha()}, 2, 51, 4);
  Scene s = RedLettering(top, 5, 5 + kCapHeight);
  // The returned scene lives until the loop ends, so its layers can be moved out.
  for (Layer& l : RedLettering(bottom, 51, 51 + kCapHeight)) s.push_back(std::move(l));
  return Keyed(s, 200, 100);
}

RgbImage TitleNumeral() {
  const double half = 9.5;
  const Vec centre{36, 30};
  const double radius = 19;
  // Degrees run clockwise from straight up, as y grows downwards: 90 gives (55, 30). Arc has to
  // count the same way, or the cap and the diagonal would miss its ends.
  const auto onArc = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return Vec{centre.X + radius * std::sin(a), centre.Y - radius * std::cos(a)};
  };
  const Region two = Union({Arc(centre, radius, half, -80, 128), Circle(onArc(-80), half),
                            Capsule(onArc(128), {16, 82}, half), RoundBox(7, 78, 65, 96, 3)});
  return Keyed(RedLettering(two, 10, 96), 70, 100);
}

}  // namespace assetgen
