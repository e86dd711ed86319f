// Ships, enemies, explosion frames and the blaster projectile, 30 x 30, nose up.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"
#include "noise.h"

namespace assetgen {
namespace {

constexpr int kSize = 30;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLime{0, 255, 0};

// Reflects by asking the original region about the mirrored point, so the axis is x = 15, the
// middle of the sprite.
Region MirrorX(Region r) {
  return [=](Vec p) { return r({kSize - p.X, p.Y}); };
}

Region BothSides(Region r) { return Union({r, MirrorX(r)}); }

// White in the centre, `core` halfway out and `rim` at radius `r` and beyond.
Paint Glow(Vec c, double r, Colour core, Colour rim) {
  return RadialGradient(c, r, {{255, 255, 255}, core, rim});
}

// The player's build: a hull between two tall side pods with a core in the middle.
struct ShipLook {
  // Sprite fills these fields by position, so reordering them would change the ships without a
  // compile error between fields of the same type.
  Colour Hull;
  Colour Pod;
  bool Window = false;
  bool Panel = false;
  bool Barrels = false;
};

// Layers are pushed from back to front: plates, pods, barrels, hull, panel, window and, on top,
// the glowing core.
Scene Ship(const ShipLook& look) {
  const Colour metal{170, 172, 182};
  const Colour blue{70, 150, 255};
  Scene s;
  // Wing plates joining the pods to the hull.
  s.push_back({Polygon({{7, 12}, {23, 12}, {23, 22}, {7, 24}}),
               VerticalGradient(12, Scale(look.Hull, 0.85), 24, Scale(look.Hull, 0.55))});
  for (double cx : {6.5, 23.5}) {
    // The dome is centred one unit higher than the pod and is one unit taller. Both end at y =
    // 27.5, but the pod's upper tip stays short of the dome's rim and so avoids its darkest
    // shading.
    s.push_back({Ellipse({cx, 16}, 3.4, 11.5), Dome({cx, 15}, 3.4, 12.5, look.Pod, 0.7)});
    s.push_back({Box(cx - 1.6, 25.6, cx + 1.6, 27.6), Flat({255, 170, 60})});  // exhaust
  }
  if (look.Barrels) {
    // Pushed after the pods, whose tops are at y = 4.5, so the outer barrels lie over them and
    // stick out to y = 0.4. The hull comes later and overlaps the inner pair.
    s.push_back({BothSides(RoundBox(5.4, 0.4, 7.6, 12, 0.8)), Cylinder(6.5, 1.1, metal, 0.8)});
    s.push_back({BothSides(RoundBox(9.0, 4.0, 10.8, 13, 0.6)), Cylinder(9.9, 0.9, metal, 0.8)});
  }
  s.push_back({Polygon({{15, 1.5}, {19.2, 8}, {19.6, 25}, {17.4, 28.5}, {12.6, 28.5}, {10.4, 25}, {10.8, 8}}),
               Cylinder(15, 4.8, look.Hull, 0.5)});
  if (look.Panel) {
    s.push_back({RoundBox(12.0, 6.5, 18.0, 26, 1.6), VerticalGradient(6.5, {255, 255, 255}, 26, {205, 205, 215})});
    // Radius 3.9 leaves a ring of 0.7 around the core of radius 3.2; without a panel the darker
    // disc leaves 1.0.
    s.push_back({Circle({15, 17}, 3.9), Flat({120, 140, 190})});
  } else {
    s.push_back({Circle({15, 17}, 4.2), Flat(Scale(look.Hull, 0.45))});
  }
  if (look.Window) s.push_back({Ellipse({15, 7.5}, 2.0, 3.2), Dome({15, 7.5}, 2.0, 3.2, blue, 1.0)});
  s.push_back({Circle({15, 17}, 3.2), Glow({15, 17}, 3.2, {120, 210, 255}, {30, 90, 255})});
  return s;
}

Scene SilverArrowhead() {
  const Colour silver{205, 210, 222};
  Scene s;
  // The two halves meet at x = 15. The left one has the brighter gradient, which suits the light
  // from the upper left used by the lit paints and makes the seam read as a ridge.
  s.push_back({Polygon({{15, 1}, {15, 21}, {2.5, 27}}), VerticalGradient(1, silver, 27, Scale(silver, 0.75))});
  s.push_back({Polygon({{15, 1}, {27.5, 27}, {15, 21}}),
               VerticalGradient(1, Scale(silver, 0.8), 27, Scale(silver, 0.5))});
  s.push_back({Polygon({{15, 15}, {17.5, 23}, {15, 26}, {12.5, 23}}), Flat({150, 155, 168})});
  s.push_back({Box(13.8, 23.5, 16.2, 26.5), Flat({255, 150, 70})});
  s.push_back({Ellipse({15, 11}, 2.2, 3.6), Dome({15, 11}, 2.2, 3.6, {60, 140, 255}, 1.0)});
  return s;
}

Scene GreenDisc() {
  const Colour rim{235, 80, 115};
  const Colour green{80, 200, 90};
  Scene s;
  // Pushed before the discs, so the large one, whose top is at y = 3.5, hides the lower end of
  // this part.
  s.push_back({RoundBox(12, 0.5, 18, 6, 1.0), Cylinder(15, 3, {110, 112, 125}, 0.6)});
  s.push_back({Box(13.3, 1.8, 16.7, 5.5), Flat({35, 36, 44})});
  s.push_back({Circle({15, 16.5}, 13), Dome({15, 16.5}, 13, 13, rim, 0.5)});
  // Covers all but the outer 3 units of the disc beneath, which leaves that as a coloured rim.
  s.push_back({Circle({15, 16.5}, 10), Dome({15, 16.5}, 10, 10, Scale(green, 0.8), 0.3)});
  s.push_back({Circle({15, 16.5}, 5.5), Dome({15, 16.5}, 5.5, 5.5, green, 0.9)});
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    // Sine for x and minus cosine for y start the ring of lights at 12 o'clock and run clockwise:
    // i = 2 lands at (22.8, 16.5). Radius 7.8 places them between the inner dome at 5.5 and the
    // green edge at 10.
    s.push_back({Circle({15 + 7.8 * std::sin(a), 16.5 - 7.8 * std::cos(a)}, 0.9), Flat({200, 255, 190})});
  }
  return s;
}

Scene VioletShuttle() {
  const Colour violet{210, 195, 245};
  Scene s;
  // The gradient depends on y alone, so both wings are coloured alike.
  s.push_back({BothSides(Polygon({{12.5, 14}, {5, 25}, {5.5, 27}, {12.5, 24}})),
               VerticalGradient(14, violet, 27, Scale(violet, 0.6))});
  s.push_back({Polygon({{15, 1}, {17.6, 6}, {18, 24}, {16.8, 28.5}, {13.2, 28.5}, {12, 24}, {12.4, 6}}),
               Cylinder(15, 3.2, violet, 0.7)});
  s.push_back({Ellipse({15, 7.5}, 1.3, 2.6), Flat({110, 80, 170})});
  s.push_back({Box(13.6, 27.5, 16.4, 29), Flat({255, 190, 120})});
  return s;
}

Scene LilacBubbles() {
  const Colour lilac{205, 150, 235};
  struct Bubble {
    Vec C;
    double R;
  };
  // Array order is drawing order: the large middle bubble overlaps those before it, and the top
  // one covers the lower part of the grey cap.
  const Bubble bubbles[] = {{{8.5, 21}, 5.2},  {{21.5, 21}, 5.2}, {{15, 24.5}, 4.6}, {{9, 13}, 5.0},
                            {{21, 13}, 5.0},   {{15, 17}, 6.4},   {{15, 9.5}, 4.4}};
  Scene s;
  s.push_back({Ellipse({15, 5.5}, 3.6, 3.2), Dome({15, 5.5}, 3.6, 3.2, {165, 165, 172}, 0.9)});
  for (const Bubble& b : bubbles) {
    // Pale in the middle and deep at the rim, so the bubble reads as see-through.
    s.push_back({Circle(b.C, b.R), RadialGradient(b.C, b.R, {Mix(lilac, {255, 255, 255}, 0.35), lilac,
                                                            Scale(lilac, 0.62)})});
    // The glint sits 0.57 R from the centre and has radius 0.22 R, so it stays inside its bubble
    // at any size.
    s.push_back({Circle({b.C.X - b.R * 0.4, b.C.Y - b.R * 0.4}, b.R * 0.22), Flat({250, 240, 255})});
  }
  return s;
}

Scene GreyCapsule() {
  const Colour grey{150, 152, 160};
  Scene s;
  s.push_back({Ellipse({15, 15}, 9.5, 13.8), Dome({15, 15}, 9.5, 13.8, grey, 0.7)});
  // Slightly larger than the pale dome drawn next, so a dark frame about 1.2 units wide remains
  // around it.
  s.push_back({Ellipse({15, 11.5}, 7.4, 7.6), Flat({80, 84, 96})});
  s.push_back({Ellipse({15, 11.5}, 6.2, 6.4), Dome({15, 11.5}, 6.2, 6.4, {240, 245, 255}, 0.5)});
  s.push_back({Box(12, 24, 18, 25.2), Flat({95, 98, 110})});
  return s;
}

// Paints pixels directly instead of going through a Scene, so AwayFromKey does not touch these
// colours and exact black can be placed by hand.
RgbImage Projectile() {
  RgbImage image(kSize, kSize, kBlack);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measured from the pixel's centre, hence the 0.5.
      const double d = std::hypot(x + 0.5 - 15, y + 0.5 - 15);
      const double ring = std::exp(-std::pow((d - 5.2) / 1.5, 2));
      // Inside the ring the glow stays at full strength; outside it fades by a factor of e per 2
      // pixels. With the brightness cut at 70 below, the halo ends about 7.3 pixels from the
      // centre.
      const double glow = d > 5.2 ? std::exp(-(d - 5.2) / 2.0) : 1.0;
      const double heat = std::max(ring, 0.6 * glow);
      // The tenth power confines the pale colour to the crest of the ring: a ring value of 0.9
      // gives only 35 % of it.
      const Colour c = Mix({std::min(255.0, 330 * heat), 40 * heat, 25 * heat}, {255, 225, 200}, std::pow(ring, 10));
      // The sparks keyed after the loop lie about 2.5 pixels from the centre, inside this hole.
      // They must follow the loop, which would otherwise paint over them.
      if (d < 3.3) {
        image.At(x, y) = {8, 0, 0};  // nearly black and still drawn: the hole of the ring
      } else if (std::max(c.R, c.G) >= 70) {
        image.At(x, y) = {static_cast<std::uint8_t>(c.R), static_cast<std::uint8_t>(c.G),
                          static_cast<std::uint8_t>(c.B)};
      }
    }
  // Six keyed sparks in the dark centre let the background glint through.
  for (auto [x, y] : {std::pair{14, 12}, {15, 12}, {12, 14}, {17, 15}, {14, 17}, {15, 17}}) image.At(x, y) = kBlack;
  return image;
}

RgbImage Keyed(const Scene& s, Rgb key) { return ToKeyed(RenderScene(s, kSize, kSize), key); }

}  // namespace

// Frames run from 0 to 6, and the seed changes with the frame, so the outline and the flames
// differ between frames. The closures hold copies of `reach`, so the returned scene does not
// depend on this call's locals.
Scene Fireball(int frame) {
  const double radius = 9.0 + frame * 1.55;  // about 18 pixels across at first, past the edges at the end
  const double cool = frame / 6.0;            // later frames burn redder
  const std::uint32_t seed = 101 + static_cast<std::uint32_t>(frame);
  const auto reach = [=](Vec p) {
    const double a = std::atan2(p.Y - 15, p.X - 15);
    // Noise is read along a circle, not along the angle itself, so the outline closes without a
    // jump where atan2 wraps around. The wobble moves the edge between about 0.76 and 1.04 times
    // the radius.
    const double wobble = ValueNoise(std::cos(a) * 2.2 + 5, std::sin(a) * 2.2 + 5, seed);
    return radius * (0.9 + 0.14 * wobble);
  };
  const Region inside = [=](Vec p) { return std::hypot(p.X - 15, p.Y - 15) <= reach(p); };
  const Paint fire = [=](Vec p) {
    const double t = std::hypot(p.X - 15, p.Y - 15) / reach(p);
    const double swirl = Turbulence(p.X * 0.28, p.Y * 0.28, seed + 40);
    // Leaving the swirl aside, heat falls from 1.05 at the centre, clamped to 1, to 0.15 at the
    // edge of frame 0. In frame 6 it would reach -0.30 there, so the clamp leaves a wide dark red
    // border.
    const double heat = std::clamp(1.05 - t * (0.9 + 0.45 * cool) + 0.28 * swirl, 0.0, 1.0);
    const Colour stops[] = {{150, 30, 10}, {225, 70, 10}, {255, 140, 25}, {255, 210, 70}, {255, 250, 210}};
    const double k = heat * 4;
    // Capping at 3 keeps `i + 1` within the five stops when heat is 1. Heat 0.625 gives k = 2.5,
    // halfway between the third and fourth stops.
    const int i = std::min(static_cast<int>(k), 3);
    return Mix(stops[i], stops[i + 1], k - i);
  };
  return {{inside, fire}};
}

RgbImage Sprite(int index) {
  switch (index) {
    case 0: return Keyed(Ship({{158, 162, 172}, {132, 136, 148}}), kBlack);
    case 1: return Keyed(Ship({{160, 95, 205}, {125, 70, 175}, true}), kBlack);
    case 2: return Keyed(Ship({{215, 50, 45}, {180, 35, 35}, false, true, true}), kBlack);
    case 3: return Keyed(SilverArrowhead(), kBlack);
    case 4: return Keyed(GreenDisc(), kBlack);
    case 5: return Keyed(VioletShuttle(), kBlack);
    case 6: return Keyed(LilacBubbles(), kBlack);
    // With a lime key the brightness floor for dark pixels does not apply, so the greys keep their
    // rendered values.
    case 7: return Keyed(GreyCapsule(), kLime);
    case 15: return Projectile();
    // Indices 8 to 14 are the explosion frames 0 to 6.
    default: return Keyed(Fireball(index - 8), kBlack);
  }
}

}  // namespace assetgen
