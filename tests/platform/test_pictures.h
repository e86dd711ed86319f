// Pictures for the tests that compare two ways of drawing: a small one with
// holes where runs start, stop and vanish, and a game-sized one with long runs.
#pragma once

#include <cstdint>

#include "surface.h"

namespace tyrdysh {

// 5 x 3 with keyed pixels at both ends of rows, inside a row, a keyed column and
// a pixel one step off the key colour, so runs start, stop and vanish.
inline Surface HoledPicture() {
  const char* art[] = {
      ".ab.c",
      "d.ef.",
      "..gh.",
  };
  Surface s(5, 3);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      s.At(x, y) = art[y][x] == '.' ? 0u : (0x102030u * (art[y][x] - 'a' + 1)) | DrawnPixel;
  s.At(4, 0) = 0x000001u | DrawnPixel;
  return s;
}

// A game-sized sprite: a disc with a keyed ring, runs long enough for the
// blends that take several pixels at once.
inline Surface RingedDisc() {
  Surface s(30, 30);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      const int r2 = (2 * x - 29) * (2 * x - 29) + (2 * y - 29) * (2 * y - 29);
      const bool drawn = r2 < 4 * 14 * 14 && (r2 < 4 * 6 * 6 || r2 > 4 * 8 * 8);
      const std::uint32_t colour = (0x030507u * static_cast<std::uint32_t>(x * 31 + y)) & 0xFFFFFFu;
      s.At(x, y) = drawn ? colour | DrawnPixel : 0u;
    }
  return s;
}

}  // namespace tyrdysh
