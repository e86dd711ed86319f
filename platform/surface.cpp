#include "surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tyrdysh {

void FillSurface(Surface& target, std::uint32_t colour) {
  std::fill(target.Pixels.begin(), target.Pixels.end(), colour);
}

void DrawPicture(Surface& target, const Surface& picture, int x, int y) {
  const int left = std::max(0, x), right = std::min(target.Width, x + picture.Width);
  const int top = std::max(0, y), bottom = std::min(target.Height, y + picture.Height);
  for (int row = top; row < bottom; ++row) {
    const std::uint32_t* src = &picture.At(left - x, row - y);
    std::uint32_t* dst = &target.At(left, row);
    for (int i = 0; i < right - left; ++i) {
      if (src[i] & DrawnPixel) dst[i] = src[i] & ~DrawnPixel;
    }
  }
}

namespace {

struct Turn {
  double Cos, Sin;
};

// Quarter turns take exact values so that their pixels map one to one.
Turn TurnFor(int angle) {
  const int a = angle & 255;
  switch (a) {
    case 0:
      return {1, 0};
    case 64:
      return {0, 1};
    case 128:
      return {-1, 0};
    case 192:
      return {0, -1};
    default: {
      const double radians = a * (2 * std::numbers::pi / 256);
      return {std::cos(radians), std::sin(radians)};
    }
  }
}

constexpr double FixedOne = 65536.0;

std::int64_t ToFixed(double v) { return static_cast<std::int64_t>(std::floor(v * FixedOne)); }

// Walks every target pixel whose centre falls on the turned, scaled picture and
// hands it the source pixel under that centre, keyed pixels left out.
template <typename Plot>
void ForEachRotatedPixel(Surface& target, const Surface& picture, const RotatedDraw& d, Plot plot) {
  if (d.Width <= 0 || d.Height <= 0 || picture.Width <= 0 || picture.Height <= 0) return;
  if (!std::isfinite(d.CentreX) || !std::isfinite(d.CentreY)) return;
  const Turn t = TurnFor(d.Angle);
  const double pivotX = d.CentreX * d.Width, pivotY = d.CentreY * d.Height;

  // Bounding box of the four corners, turned clockwise on screen about the pivot.
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (double cx : {0.0, double(d.Width)}) {
    for (double cy : {0.0, double(d.Height)}) {
      const double vx = cx - pivotX, vy = cy - pivotY;
      const double x = d.X + vx * t.Cos - vy * t.Sin, y = d.Y + vx * t.Sin + vy * t.Cos;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  const int left = static_cast<int>(std::max(0.0, std::floor(minX)));
  const int right = static_cast<int>(std::min(double(target.Width), std::ceil(maxX)));
  const int top = static_cast<int>(std::max(0.0, std::floor(minY)));
  const int bottom = static_cast<int>(std::min(double(target.Height), std::ceil(maxY)));
  if (left >= right || top >= bottom) return;

  // Source position of a target pixel centre: turn back, then unscale.
  const double kx = double(picture.Width) / d.Width, ky = double(picture.Height) / d.Height;
  const std::int64_t stepUx = ToFixed(t.Cos * kx), stepVx = ToFixed(-t.Sin * ky);
  const auto limitU = static_cast<std::uint64_t>(picture.Width) << 16;
  const auto limitV = static_cast<std::uint64_t>(picture.Height) << 16;
  const std::uint32_t* src = picture.Pixels.data();
  for (int row = top; row < bottom; ++row) {
    const double vx = left + 0.5 - d.X, vy = row + 0.5 - d.Y;
    std::int64_t u = ToFixed((vx * t.Cos + vy * t.Sin + pivotX) * kx);
    std::int64_t v = ToFixed((-vx * t.Sin + vy * t.Cos + pivotY) * ky);
    std::uint32_t* dst = &target.At(0, row);
    for (int col = left; col < right; ++col, u += stepUx, v += stepVx) {
      if (static_cast<std::uint64_t>(u) >= limitU || static_cast<std::uint64_t>(v) >= limitV)
        continue;
      const std::uint32_t p = src[(v >> 16) * picture.Width + (u >> 16)];
      if (p & DrawnPixel) plot(dst[col], p);
    }
  }
}

}  // namespace

void DrawPictureRotated(Surface& target, const Surface& picture, const RotatedDraw& draw) {
  ForEachRotatedPixel(target, picture, draw,
                      [](std::uint32_t& dst, std::uint32_t p) { dst = p & ~DrawnPixel; });
}

void DrawPictureRotatedAlpha(Surface& target, const Surface& picture, const RotatedDraw& draw,
                             int alpha, bool paletteDisplay) {
  if (alpha <= 0) return;
  if (alpha >= 255 || paletteDisplay) return DrawPictureRotated(target, picture, draw);
  ForEachRotatedPixel(target, picture, draw, [alpha](std::uint32_t& dst, std::uint32_t p) {
    dst = BlendPixel(p, dst, alpha);
  });
}

}  // namespace tyrdysh
