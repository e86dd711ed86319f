// One button of one pad as SDL names them, for the shell to tell the platform
// which presses it used.
#pragma once

namespace tyrdysh {

struct PadButtonId {
  int Pad = 0;     // SDL's instance id of the pad (SDL_JoystickID)
  int Button = 0;  // an SDL_GameControllerButton
  bool operator==(const PadButtonId&) const = default;
};

}  // namespace tyrdysh
