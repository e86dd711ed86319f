// A virtual game controller on SDL's virtual joysticks, for the tests that
// play a pad: its buttons and axes are SDL's, in SDL's order. SDL's joystick
// or game-controller part must have started.
#pragma once

#include <SDL.h>

namespace tyrdysh {

class VirtualPad {
 public:
  VirtualPad() = default;
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() { Unplug(); }

  // Plugged in with every button up, the sticks centred and the triggers
  // released; false where SDL refuses (SDL_GetError says why).
  bool Plug() {
    if (joystick_) return true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!joystick_) return false;
    Move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    return true;
  }

  // Once SDL's joystick part has ended (SDL_Quit: the scripted program's pad
  // outlives it) it has closed, freed and detached the pad itself.
  void Unplug() {
    if (!joystick_) return;
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
      joystick_ = nullptr;
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }

  bool Press(SDL_GameControllerButton button, bool down = true) {
    return joystick_ && button > SDL_CONTROLLER_BUTTON_INVALID &&
           button < SDL_CONTROLLER_BUTTON_MAX &&
           SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
  }

  // The axis as the controller reports it: a stick -32768..32767, a trigger
  // 0 (released) ..32767 (the controller spreads that over the joystick's whole range).
  bool Move(SDL_GameControllerAxis axis, int value) {
    const bool trigger =
        axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return joystick_ && axis > SDL_CONTROLLER_AXIS_INVALID && axis < SDL_CONTROLLER_AXIS_MAX &&
           SDL_JoystickSetVirtualAxis(joystick_, axis,
                                      Sint16(trigger ? value * 2 - 32768 : value)) == 0;
  }

  SDL_JoystickID Id() const { return SDL_JoystickInstanceID(joystick_); }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace tyrdysh
