// What each picture and sound index holds: size, format and colour key.
#pragma once

#include <array>
#include <cstdint>

namespace tyrdysh {

enum class ColourKey : std::uint8_t { None, Black, Lime };

struct PictureInfo {
  int Width;
  int Height;
  int BitsPerPixel;  // 24, or 8 with a 256-colour palette
  ColourKey Key;
};

inline constexpr std::array<PictureInfo, 4> ImageListTable{{
    {1, 1, 24, ColourKey::None},      // star dot, layers 1 and 2
    {2, 2, 24, ColourKey::None},      // star dot, layer 3
    {200, 100, 24, ColourKey::Black}, // title lettering
    {70, 100, 24, ColourKey::Black},  // title numeral 2
}};

inline constexpr std::array<PictureInfo, 16> SpriteListTable{{
    {30, 30, 8, ColourKey::Black},   // 0 old ship
    {30, 30, 8, ColourKey::Black},   // 1 blaster ship
    {30, 30, 8, ColourKey::Black},   // 2 four-barrel ship
    {30, 30, 8, ColourKey::Black},   // 3 enemy kind 1
    {30, 30, 8, ColourKey::Black},   // 4 enemy kind 2
    {30, 30, 24, ColourKey::Black},  // 5 enemy kind 3
    {30, 30, 8, ColourKey::Black},   // 6 enemy kind 4
    {30, 30, 8, ColourKey::Lime},    // 7 enemy kind 5
    {30, 30, 8, ColourKey::Black},   // 8..14 explosion frames 0..6
    {30, 30, 8, ColourKey::Black},
    {30, 30, 8, ColourKey::Black},
    {30, 30, 8, ColourKey::Black},
    {30, 30, 8, ColourKey::Black},
    {30, 30, 8, ColourKey::Black},
    {30, 30, 8, ColourKey::Black},
    {30, 30, 24, ColourKey::Black},  // 15 blaster projectile
}};

struct SoundInfo {
  int SampleRate;
  int BitsPerSample;
  int SampleCount;  // mono
};

inline constexpr std::array<SoundInfo, 4> WaveListTable{{
    {22050, 8, 30080},   // ray shot
    {16000, 16, 10728},  // blaster shot
    {16000, 16, 21456},  // four-barrel shot
    {11025, 16, 11953},  // explosion
}};

// Icons are stored 32-bit with alpha 0 or 255 (a one-bit mask).
struct IconInfo {
  int Width;
  int Height;
  int MaxColours;  // distinct opaque colours; 0: true colour
};

inline constexpr std::array<IconInfo, 4> ToolIconTable{{
    {16, 16, 0},  // 0 new game: star field
    {16, 16, 0},  // 1 settings: fireball
    {16, 16, 0},  // 2 credits: question mark
    {16, 16, 0},  // 3 full screen: bird
}};

inline constexpr std::array<IconInfo, 2> WindowIconTable{{
    {32, 32, 256},  // 0 main window and program
    {32, 32, 16},   // 1 settings dialog
}};

// Renderings of the main window icon for the desktop entry.
inline constexpr std::array<int, 4> DesktopIconSizes{48, 64, 128, 256};
// The same icon as the Windows program's icon resource, one image per size.
inline constexpr std::array<int, 4> WindowsIconSizes{16, 32, 48, 256};

constexpr std::uint32_t KeyColourRgb(ColourKey key) {
  return key == ColourKey::Lime ? 0x00FF00u : 0x000000u;
}

}  // namespace tyrdysh
