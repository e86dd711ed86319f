// A tiny vector painter: figures are layers of (region, paint) evaluated at
// many points per pixel, so edges come out smooth at any output size.
#pragma once

#include <functional>
#include <vector>

#include "image.h"

namespace assetgen {

struct Vec {
  double X = 0, Y = 0;
};

struct Colour {
  double R = 0, G = 0, B = 0;  // 0..255
};

Colour Mix(Colour a, Colour b, double t);
Colour Scale(Colour c, double k);

using Region = std::function<bool(Vec)>;
using Paint = std::function<Colour(Vec)>;

struct Layer {
  Region Inside;
  Paint Shade;
};

// Later layers cover earlier ones.
using Scene = std::vector<Layer>;

// Per pixel: the mean colour of the covered sample points and the covered share.
struct Coverage {
  int Width = 0;
  int Height = 0;
  std::vector<Colour> Colours;
  std::vector<double> Cover;  // 0..1
};

// Renders a scene to width x height pixels; one pixel spans unitsPerPixel scene units.
Coverage RenderScene(const Scene& scene, int width, int height, double unitsPerPixel = 1.0);

// Pixels covered at least half way keep their colour unblended; the rest take
// the key. Opaque colours never come out equal to the key, and those on the
// figure's edge are kept bright enough not to show a dark rim.
RgbImage ToKeyed(const Coverage& c, Rgb key);

// Alpha only 0 or 255, by the same half-way rule.
RgbaImage ToMasked(const Coverage& c);

// Smooth alpha, for large renderings.
RgbaImage ToSmooth(const Coverage& c);

// Regions.
Region Circle(Vec c, double r);
Region Ellipse(Vec c, double rx, double ry);
Region Box(double x0, double y0, double x1, double y1);
Region RoundBox(double x0, double y0, double x1, double y1, double radius);
Region Polygon(std::vector<Vec> points);
Region Capsule(Vec a, Vec b, double radius);
// A ring segment from angle a0 to a1 in degrees, clockwise from 12 o'clock.
Region Arc(Vec c, double radius, double halfWidth, double a0, double a1);
Region Union(std::vector<Region> parts);
Region Minus(Region a, Region b);
Region Intersect(Region a, Region b);
// Grows a region by about `by` units, for rims and outlines.
Region Grown(Region r, double by);

// Paints.
Paint Flat(Colour c);
// Lit like a dome bulging out of the picture, light from the upper left.
Paint Dome(Vec c, double rx, double ry, Colour base, double shine = 0.6);
// Lit like a vertical cylinder of the given half width.
Paint Cylinder(double centreX, double halfWidth, Colour base, double shine = 0.5);
Paint VerticalGradient(double y0, Colour top, double y1, Colour bottom);
Paint RadialGradient(Vec c, double r, std::vector<Colour> stops);

}  // namespace assetgen
