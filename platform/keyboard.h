// The keyboard snapshot of a frame, answered by Windows virtual-key code.
#pragma once

#include <array>
#include <cstdint>

namespace tyrdysh {

class KeyboardSnapshot {
 public:
  // Copies the state of every mapped key from an SDL scancode array
  // (SDL_GetKeyboardState), `count` entries long.
  void Take(const std::uint8_t* scancodeState, int count);
  // True if the key was down when the snapshot was taken; false outside 1..255.
  bool KeyDown(int virtualKey) const;

 private:
  std::array<bool, 256> down_{};
};

}  // namespace tyrdysh
