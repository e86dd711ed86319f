/*
 * Samples layered shapes into pixels and turns the result into keyed, masked or smooth-alpha
 * images. The region and paint functions return closures that own copies of their arguments, so a
 * Scene can outlive the code that built it. RenderScene calls those closures at a grid of points
 * per pixel and stores mean colour and coverage separately in a Coverage. ToKeyed, ToMasked and
 * ToSmooth then differ in how they treat partly covered pixels. Y grows downwards throughout.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {


std::uint8_t ToByte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

Rgb ToRgb(Colour c) { return {ToByte(c.R), ToByte(c.G), ToByte(c.B)}; }

// Expects a normal of about unit length, with z towards the viewer. The light vector is itself
// close to unit length, so a surface facing the viewer with shine 0 gets 0.30 + 0.85 * 0.70 =
// 0.895. The power of 24 keeps the highlight small, and results above 1 are left for Lit to
// handle.
double Lambert(double nx, double ny, double nz, double shine) {
  // Light from the upper left and in front.
  const double lx = -0.45, ly = -0.55, lz = 0.70;
  const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  const double hz = lz + 1.0, hx = lx, hy = ly;  // half vector towards a viewer straight ahead
  const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 24.0);
  return 0.30 + 0.85 * diffuse + shine * specular * 1.6;
}

Colour Lit(Colour base, double light) {
  // Over-bright light turns towards white, like a highlight on metal.
  Colour c = Scale(base, std::min(light, 1.0));
  // Light 1.5 mixes in 40 % white; from 2.25 on the result is pure white.
  if (light > 1.0) c = Mix(c, {255, 255, 255}, std::min(1.0, (light - 1.0) * 0.8));
  return c;
}

// A pixel is on the edge if it or one of its eight neighbours is less than half covered. Leaving
// the picture counts as uncovered, so figures cut off by the border have an edge there too.
bool IsEdge(const Coverage& c, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= c.Width || ny >= c.Height) return true;
      if (c.Cover[static_cast<std::size_t>(ny) * c.Width + nx] < 0.5) return true;
    }
  return false;
}

// With a black key, dark colours are scaled up by one factor so that their hue survives: {32, 16,
// 0} on an edge becomes {64, 32, 0}. Pure black has no hue to scale and turns grey. With another
// key, only an exact match is changed.
Rgb AwayFromKey(Rgb p, Rgb key, bool edge) {
  const int brightest = std::max({p.R, p.G, p.B});
  const int floor = edge ? 64 : 12;
  if (key == Rgb{0, 0, 0} && brightest < floor) {
    if (brightest == 0) return {static_cast<std::uint8_t>(floor), static_cast<std::uint8_t>(floor),
                                static_cast<std::uint8_t>(floor)};
    const double k = static_cast<double>(floor) / brightest;
    return ToRgb({p.R * k, p.G * k, p.B * k});
  }
  if (p == key) p.R = static_cast<std::uint8_t>(p.R + 8);
  return p;
}

}  // namespace

Colour Mix(Colour a, Colour b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

Colour Scale(Colour c, double k) { return {c.R * k, c.G * k, c.B * k}; }

// Takes 36 samples per pixel, or 9 when a pixel spans less than half a unit.
Coverage RenderScene(const Scene& scene, int width, int height, double unitsPerPixel) {
  // Small pictures need fine edges; large renderings have pixels to spare.
  const int samples = unitsPerPixel < 0.5 ? 3 : 6;
  Coverage out{width, height, std::vector<Colour>(static_cast<std::size_t>(width) * height),
               std::vector<double>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Colour sum;
      int covered = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const Vec p{(x + (sx + 0.5) / samples) * unitsPerPixel,
                      (y + (sy + 0.5) / samples) * unitsPerPixel};
          // Walks from the top layer down and stops at the first hit, so hidden layers are not
          // shaded.
          for (auto layer = scene.rbegin(); layer != scene.rend(); ++layer) {
            if (!layer->Inside(p)) continue;
            const Colour c = layer->Shade(p);
            sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B};
            ++covered;
            break;
          }
        }
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      out.Cover[i] = static_cast<double>(covered) / (samples * samples);
      // Divides by the covered samples, not by all of them, so the empty part of an edge pixel
      // does not darken its colour. With 18 of 36 samples hit, Cover is 0.5 and the colour is the
      // mean of those 18.
      if (covered > 0) out.Colours[i] = Scale(sum, 1.0 / covered);
    }
  return out;
}

RgbImage ToKeyed(const Coverage& c, Rgb key) {
  RgbImage image(c.Width, c.Height, key);
  for (int y = 0; y < c.Height; ++y)
    for (int x = 0; x < c.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * c.Width + x;
      if (c.Cover[i] >= 0.5) image.At(x, y) = AwayFromKey(ToRgb(c.Colours[i]), key, IsEdge(c, x, y));
    }
  return image;
}

RgbaImage ToMasked(const Coverage& c) {
  RgbaImage image(c.Width, c.Height);
  for (std::size_t i = 0; i < c.Cover.size(); ++i)
    if (c.Cover[i] >= 0.5) {
      const Rgb p = ToRgb(c.Colours[i]);
      image.Pixels[i] = {p.R, p.G, p.B, 255};
    }
  return image;
}

// Colour is not multiplied by alpha; an uncovered pixel comes out as black with alpha 0.
RgbaImage ToSmooth(const Coverage& c) {
  RgbaImage image(c.Width, c.Height);
  for (std::size_t i = 0; i < c.Cover.size(); ++i) {
    const Rgb p = ToRgb(c.Colours[i]);
    image.Pixels[i] = {p.R, p.G, p.B, ToByte(c.Cover[i] * 255.0)};
  }
  return image;
}

Region Circle(Vec c, double r) { return Ellipse(c, r, r); }

Region Ellipse(Vec c, double rx, double ry) {
  return [=](Vec p) {
    const double dx = (p.X - c.X) / rx, dy = (p.Y - c.Y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

Region Box(double x0, double y0, double x1, double y1) {
  return [=](Vec p) { return p.X >= x0 && p.X <= x1 && p.Y >= y0 && p.Y <= y1; };
}

// qx and qy measure how far the point lies beyond the box shrunk by the radius, and are 0 along
// the straight sides. For a box from 0 to 10 with radius 2, the point (0.5, 0.5) gives 1.5 and
// 1.5; 4.5 exceeds 4, so the corner is cut.
Region RoundBox(double x0, double y0, double x1, double y1, double radius) {
  return [=](Vec p) {
    const double qx = std::max({x0 + radius - p.X, p.X - (x1 - radius), 0.0});
    const double qy = std::max({y0 + radius - p.Y, p.Y - (y1 - radius), 0.0});
    return p.X >= x0 && p.X <= x1 && p.Y >= y0 && p.Y <= y1 && qx * qx + qy * qy <= radius * radius;
  };
}

// Counts the edges crossed by a ray to the right; an odd count is inside. `j` trails `i` and
// starts at the last point, which closes the outline. The uneven comparison of the two ends skips
// horizontal edges, so the division never sees a zero height.
Region Polygon(std::vector<Vec> points) {
  return [pts = std::move(points)](Vec p) {
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec a = pts[i], b = pts[j];
      if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
        inside = !inside;
    }
    return inside;
  };
}

// Finds the nearest point on the segment, with t clamped to its ends, and compares squared
// distances. When both ends coincide, t is 0 and the shape is a circle.
Region Capsule(Vec a, Vec b, double radius) {
  return [=](Vec p) {
    const double vx = b.X - a.X, vy = b.Y - a.Y;
    const double len2 = vx * vx + vy * vy;
    const double t = len2 > 0 ? std::clamp(((p.X - a.X) * vx + (p.Y - a.Y) * vy) / len2, 0.0, 1.0) : 0.0;
    const double dx = p.X - (a.X + vx * t), dy = p.Y - (a.Y + vy * t);
    return dx * dx + dy * dy <= radius * radius;
  };
}

// Angles are raised by full turns until they reach a0, so an arc may cross 12 o'clock: with a0 =
// 300 and a1 = 420, a point at 30 degrees becomes 390 and is inside. Nothing lowers an angle, so
// a0 must be at least -180.
Region Arc(Vec c, double radius, double halfWidth, double a0, double a1) {
  return [=](Vec p) {
    const double dx = p.X - c.X, dy = p.Y - c.Y;
    const double d = std::hypot(dx, dy);
    if (std::abs(d - radius) > halfWidth) return false;
    double angle = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;  // clockwise from 12 o'clock
    while (angle < a0) angle += 360.0;
    return angle <= a1;
  };
}

Region Union(std::vector<Region> parts) {
  return [ps = std::move(parts)](Vec p) {
    return std::any_of(ps.begin(), ps.end(), [&](const Region& r) { return r(p); });
  };
}

Region Minus(Region a, Region b) {
  return [=](Vec p) { return a(p) && !b(p); };
}

Region Intersect(Region a, Region b) {
  return [=](Vec p) { return a(p) && b(p); };
}

// The result is the union of the region and twelve copies shifted by `by`, one per 30 degrees. A
// point outside costs 13 calls of `r`, which multiplies when Grown is nested.
Region Grown(Region r, double by) {
  return [=](Vec p) {
    for (int i = 0; i < 12; ++i) {
      const double a = i * std::numbers::pi / 6;
      if (r({p.X + by * std::cos(a), p.Y + by * std::sin(a)})) return true;
    }
    return r(p);
  };
}

Paint Flat(Colour c) {
  return [=](Vec) { return c; };
}

// Treats the point as lying on a unit half sphere. Beyond the ellipse nz stays 0 instead of
// becoming the root of a negative number.
Paint Dome(Vec c, double rx, double ry, Colour base, double shine) {
  return [=](Vec p) {
    const double nx = std::clamp((p.X - c.X) / rx, -1.0, 1.0);
    const double ny = std::clamp((p.Y - c.Y) / ry, -1.0, 1.0);
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    return Lit(base, Lambert(nx, ny, nz, shine));
  };
}

Paint Cylinder(double centreX, double halfWidth, Colour base, double shine) {
  return [=](Vec p) {
    const double nx = std::clamp((p.X - centreX) / halfWidth, -1.0, 1.0);
    const double nz = std::sqrt(1.0 - nx * nx);
    // The fixed -0.15 tilts the surface slightly up towards the light.
    return Lit(base, Lambert(nx, -0.15, nz, shine));
  };
}

// Points beyond y0 and y1 take the end colours; the two heights must differ.
Paint VerticalGradient(double y0, Colour top, double y1, Colour bottom) {
  return [=](Vec p) { return Mix(top, bottom, std::clamp((p.Y - y0) / (y1 - y0), 0.0, 1.0)); };
}

// Needs at least two stops, spread evenly from centre to radius; with three, halfway out is
// exactly the second. Capping `i` lets the rim use the last pair with weight 1.
Paint RadialGradient(Vec c, double r, std::vector<Colour> stops) {
  return [=, s = std::move(stops)](Vec p) {
    const double t = std::clamp(std::hypot(p.X - c.X, p.Y - c.Y) / r, 0.0, 1.0) * (s.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(t), s.size() - 2);
    return Mix(s[i], s[i + 1], t - i);
  };
}

}  // namespace assetgen
