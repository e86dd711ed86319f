// Screen modes and the choice of the full-screen mode the screen can take when
// it refuses the requested one: same ratio first, then any larger size.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tyrdysh {

struct DisplayMode {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;  // bits per pixel
  bool operator==(const DisplayMode&) const = default;
};

// What full screen can be asked for: the settings' resolutions, each named by
// the text that gives it, at each of their depths.
struct Resolution {
  std::string_view Text;  // compared exactly
  int Width, Height;
};
inline constexpr Resolution Resolutions[] = {
    {"400x300", 400, 300}, {"512x384", 512, 384},   {"640x480", 640, 480},
    {"800x600", 800, 600}, {"1024x768", 1024, 768},
};
inline constexpr int BitCounts[] = {8, 16, 32};
// Every resolution at every depth, by resolution.
std::vector<DisplayMode> OfferedModes();

// The requested mode itself when the screen lists it; else the first listed mode,
// by width, height and depth ascending, at least as wide and high, with the same
// ratio and a suitable depth; else the same without the ratio. Nothing when no
// listed mode qualifies.
std::optional<DisplayMode> ChooseFullScreenMode(const DisplayMode& requested,
                                                std::span<const DisplayMode> screenModes);

// The report of a mode that cannot be set, filled with the requested mode.
std::string DisplayModeError(const DisplayMode& requested);

}  // namespace tyrdysh
