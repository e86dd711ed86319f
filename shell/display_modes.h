// Screen modes and the choice of the full-screen mode the screen can take when
// it refuses the requested one: same ratio first, then any larger size.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tyrdysh {

struct DisplayMode {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;  // bits per pixel
  bool operator==(const DisplayMode&) const = default;
};

// The requested mode itself when the screen lists it; else the first listed mode,
// by width, height and depth ascending, at least as wide and high, with the same
// ratio and a suitable depth; else the same without the ratio. Nothing when no
// listed mode qualifies.
std::optional<DisplayMode> ChooseFullScreenMode(const DisplayMode& requested,
                                                std::span<const DisplayMode> screenModes);

// The depth the game offers (8, 16 or 32 bits per pixel) that a screen's mode
// of `bitsPerPixel` significant bits has: a palette, high colour (15 or 16) or
// true colour (24 or 32).
int OfferedBitCount(int bitsPerPixel);

// The report of a mode that cannot be set, filled with the requested mode.
std::string DisplayModeError(const DisplayMode& requested);

}  // namespace tyrdysh
