/*
 * Finds a full-screen mode for a screen that may not list the requested one. ChooseFullScreenMode
 * returns an exact match at once; otherwise it sorts a copy of the list and runs FirstLarger over
 * it twice, first holding to the requested ratio, then without it. Nothing here keeps state
 * between calls.
 */
#include "display_modes.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace tyrdysh {

namespace {

bool Lists(std::span<const DisplayMode> modes, const DisplayMode& mode) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// Above 8 bits any depth above 8 will do; a palette request takes any depth at least as deep.
bool SuitableDepth(int requested, int offered) {
  return requested > 8 ? offered > 8 : offered >= requested;
}

bool SameRatio(const DisplayMode& a, const DisplayMode& b) {
  // Cross-multiplying avoids the rounding of a division, and long long keeps the products from
  // overflowing: 640x480 and 800x600 both give 384000.
  return static_cast<long long>(a.Width) * b.Height == static_cast<long long>(b.Width) * a.Height;
}

std::optional<DisplayMode> FirstLarger(const DisplayMode& requested,
                                       std::span<const DisplayMode> sorted,
                                       std::span<const DisplayMode> screenModes, bool keepRatio) {
  for (const DisplayMode& m : sorted) {
    if (m.Width < requested.Width || m.Height < requested.Height) continue;
    if (keepRatio && !SameRatio(m, requested)) continue;
    if (!SuitableDepth(requested.BitCount, m.BitCount)) continue;
    // Ascending order meets the shallowest suitable depth first: for a 32-bit request, 800x600 at
    // 16 bits comes before 800x600 at 32, so the requested depth is looked up at this size and
    // preferred.
    const DisplayMode atRequestedDepth{m.Width, m.Height, requested.BitCount};
    return Lists(screenModes, atRequestedDepth) ? atRequestedDepth : m;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DisplayMode> ChooseFullScreenMode(const DisplayMode& requested,
                                                std::span<const DisplayMode> screenModes) {
  if (Lists(screenModes, requested)) return requested;
  std::vector<DisplayMode> sorted(screenModes.begin(), screenModes.end());
  std::sort(sorted.begin(), sorted.end(), [](const DisplayMode& a, const DisplayMode& b) {
    return std::tie(a.Width, a.Height, a.BitCount) < std::tie(b.Width, b.Height, b.BitCount);
  });
  if (auto m = FirstLarger(requested, sorted, screenModes, true)) return m;
  return FirstLarger(requested, sorted, screenModes, false);
}

int OfferedBitCount(int bitsPerPixel) {
  if (bitsPerPixel <= 8) return 8;
  return bitsPerPixel <= 16 ? 16 : 32;
}

std::string DisplayModeError(const DisplayMode& requested) {
  char text[96];
  std::snprintf(text, sizeof text, "Display mode cannot be changed (%dx%d %dbit)", requested.Width,
                requested.Height, requested.BitCount);
  return text;
}

}  // namespace tyrdysh
