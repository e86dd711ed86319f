// Plain pixel buffers shared by the drawing code and the file writers.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgb {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const Rgb&) const = default;
};

struct Rgba {
  std::uint8_t R = 0, G = 0, B = 0, A = 0;
  bool operator==(const Rgba&) const = default;
};

// Top row first; drawing code and writers share this order.
template <typename Pixel>
struct Raster {
  int Width = 0;
  int Height = 0;
  std::vector<Pixel> Pixels;

  Raster() = default;
  Raster(int width, int height, Pixel fill = {})
      : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}
  Pixel& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  const Pixel& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

using RgbImage = Raster<Rgb>;
using RgbaImage = Raster<Rgba>;

// An 8-bit picture: indices into a palette of exactly 256 colours.
struct IndexedImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Indices;
  std::vector<Rgb> Palette;
};

}  // namespace assetgen
