// A target with a different colour at every pixel, so that a misplaced or
// missing blend shows, for the tests that compare two ways of drawing.
#pragma once

#include <cstdint>

#include "surface.h"

namespace tyrdysh {

inline Surface PatternedTarget(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      s.At(x, y) = (0x0A0B0Cu * static_cast<std::uint32_t>(x + width * y)) & 0xFFFFFFu;
  return s;
}

}  // namespace tyrdysh
