// The input snapshot of a frame: the keyboard and every pad, as one event pump
// left them, answered by Windows virtual-key code.
#pragma once

#include <cstdint>

#include "gamepads.h"
#include "keyboard.h"

namespace tyrdysh {

class InputSnapshot {
 public:
  // The keyboard from an SDL scancode array (SDL_GetKeyboardState), `count`
  // entries long, and the pads from SDL's game controllers.
  void Take(const std::uint8_t* scancodeState, int count);
  // True if the keyboard or any pad held the key when the snapshot was taken.
  bool KeyDown(int virtualKey) const;
  Gamepads& Pads() { return pads_; }

 private:
  KeyboardSnapshot keyboard_;
  Gamepads pads_;
};

}  // namespace tyrdysh
