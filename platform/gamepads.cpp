#include "gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace tyrdysh {

namespace {

// A control of a pad that can hold a key.
struct PadControl {
  enum class Kind { Button, LeftStick, Trigger } Type;
  int Which;  // the SDL button, the stick direction (1..4) or the SDL trigger axis
};

constexpr int Up = 1, Right = 2, Down = 3, Left = 4;
constexpr auto Button = PadControl::Kind::Button, LeftStick = PadControl::Kind::LeftStick,
               Trigger = PadControl::Kind::Trigger;

// The mapping: pad control and the virtual key it holds.
constexpr struct {
  PadControl Control;
  int VirtualKey;
} PadKeyMap[] = {
    {{Button, SDL_CONTROLLER_BUTTON_DPAD_UP}, 38},
    {{Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 39},
    {{Button, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 40},
    {{Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 37},
    {{LeftStick, Up}, 38},
    {{LeftStick, Right}, 39},
    {{LeftStick, Down}, 40},
    {{LeftStick, Left}, 37},
    {{Button, SDL_CONTROLLER_BUTTON_A}, 32},  // fire
    {{Trigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}, 32},
    {{Button, SDL_CONTROLLER_BUTTON_X}, 68},  // the detailed display
    {{Button, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, 68},
};

bool Holds(const PadReading& pad, PadControl control) {
  switch (control.Type) {
    case Button: return pad.Buttons[static_cast<std::size_t>(control.Which)];
    case LeftStick:
      return StickDirection(pad.Axes[SDL_CONTROLLER_AXIS_LEFTX],
                            pad.Axes[SDL_CONTROLLER_AXIS_LEFTY]) == control.Which;
    case Trigger: return pad.Axes[static_cast<std::size_t>(control.Which)] > TriggerThreshold;
  }
  return false;
}

}  // namespace

int StickDirection(int x, int y) {
  const int ax = std::abs(x), ay = std::abs(y);
  if (std::max(ax, ay) <= StickDeadZone) return 0;
  if (ax >= ay) return x > 0 ? Right : Left;
  return y > 0 ? Down : Up;
}

std::bitset<256> KeysHeldBy(const PadReading& pad) {
  std::bitset<256> keys;
  for (const auto& row : PadKeyMap)
    if (Holds(pad, row.Control)) keys.set(static_cast<std::size_t>(row.VirtualKey));
  return keys;
}

Gamepads::~Gamepads() {
  for (const Pad& pad : pads_) SDL_GameControllerClose(pad.Controller);
}

void Gamepads::Take() {
  CloseUnplugged();
  OpenPluggedIn();
  down_.reset();
  for (Pad& pad : pads_) down_ |= KeysHeldBy(Read(pad));
}

bool Gamepads::KeyDown(int virtualKey) const {
  return virtualKey >= 1 && virtualKey <= 255 && down_.test(static_cast<std::size_t>(virtualKey));
}

void Gamepads::Withhold(SDL_JoystickID id, SDL_GameControllerButton button) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  for (Pad& pad : pads_)
    if (pad.Id == id) pad.Withheld.set(static_cast<std::size_t>(button));
}

// An unplugged pad holds nothing more: its buttons are released with it.
void Gamepads::CloseUnplugged() {
  std::erase_if(pads_, [](const Pad& pad) {
    if (SDL_GameControllerGetAttached(pad.Controller)) return false;
    SDL_GameControllerClose(pad.Controller);
    return true;
  });
}

void Gamepads::OpenPluggedIn() {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    const auto known = [&](const Pad& pad) { return pad.Id == id; };
    // Known pads first: SDL_IsGameController searches the mapping database,
    // and for a pad SDL maps itself adds a mapping each time, so asking every
    // frame grew slower by the frame (measured: 17 to 43 us a frame for one pad).
    if (std::any_of(pads_.begin(), pads_.end(), known) || !SDL_IsGameController(index)) continue;
    if (SDL_GameController* controller = SDL_GameControllerOpen(index))
      pads_.push_back({controller, id, {}});
  }
}

// Withheld buttons read as released; each is given back once released.
PadReading Gamepads::Read(Pad& pad) {
  PadReading reading;
  for (std::size_t b = 0; b < reading.Buttons.size(); ++b) {
    const auto button = static_cast<SDL_GameControllerButton>(b);
    const bool held = SDL_GameControllerGetButton(pad.Controller, button) != 0;
    if (!held) pad.Withheld.reset(b);
    reading.Buttons[b] = held && !pad.Withheld.test(b);
  }
  for (std::size_t a = 0; a < reading.Axes.size(); ++a) {
    const auto axis = static_cast<SDL_GameControllerAxis>(a);
    reading.Axes[a] = SDL_GameControllerGetAxis(pad.Controller, axis);
  }
  return reading;
}

}  // namespace tyrdysh
