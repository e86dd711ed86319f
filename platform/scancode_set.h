// Keys by their place on the keyboard (SDL's scancodes), as the shell tells
// the platform which of the keys held the game must not see.
#pragma once

#include <bitset>

namespace tyrdysh {

inline constexpr int ScancodeCount = 512;  // SDL_NUM_SCANCODES
using ScancodeSet = std::bitset<ScancodeCount>;

}  // namespace tyrdysh
