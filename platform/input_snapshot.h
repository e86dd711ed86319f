// The input snapshot of a frame: the keyboard, every pad and the system's
// on-screen controls, as one event pump left them, answered by Windows
// virtual-key code.
#pragma once

#include <bitset>
#include <cstdint>

#include "gamepads.h"
#include "keyboard.h"

namespace tyrdysh {

class InputSnapshot {
 public:
  // The keyboard from an SDL scancode array (SDL_GetKeyboardState), `count`
  // entries long, and the pads from SDL's game controllers.
  void Take(const std::uint8_t* scancodeState, int count);
  // The virtual keys (by code, 0..255) the on-screen controls hold now (a
  // touch screen's); the next Take sees them.
  void SetOnScreenKeys(std::bitset<256> keys) { onScreenNow_ = keys; }
  // True if the keyboard, any pad or the on-screen controls held the key when
  // the snapshot was taken.
  bool KeyDown(int virtualKey) const;
  Gamepads& Pads() { return pads_; }

 private:
  KeyboardSnapshot keyboard_;
  Gamepads pads_;
  std::bitset<256> onScreenNow_, onScreen_;
};

}  // namespace tyrdysh
