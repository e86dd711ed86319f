// The pads plugged in, through SDL's game-controller API (its mapping database
// names every pad's controls alike), and the virtual keys one table maps their
// controls to. Pads come and go while the program runs.
#pragma once

#include <SDL_gamecontroller.h>

#include <array>
#include <bitset>
#include <vector>

namespace tyrdysh {

// One pad's controls at one moment, by SDL's names for them.
struct PadReading {
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> Buttons{};
  // Sticks -32768..32767 (y grows downwards), triggers 0..32767.
  std::array<int, SDL_CONTROLLER_AXIS_MAX> Axes{};
};

// The left stick counts only once one axis is pushed further than this from
// the centre, about a quarter of its travel: worn sticks rest well inside it.
inline constexpr int StickDeadZone = 8000;
// A trigger counts as held once pulled past a quarter of its travel.
inline constexpr int TriggerThreshold = 8192;

// The stick's direction as the game counts directions (1 up, 2 right, 3 down,
// 4 left; 0 inside the dead zone): the axis pushed further wins, the
// horizontal one on a tie.
int StickDirection(int x, int y);

// The virtual keys (by code, 0..255) that the pad's controls hold, by the mapping table.
std::bitset<256> KeysHeldBy(const PadReading& pad);

// Every game controller plugged in, opened as it comes and closed as it goes.
// Needs SDL's game-controller subsystem for its whole life.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens the pads plugged in since the last call, closes those unplugged and
  // reads every pad as SDL's last event pump left it, as the keyboard state is.
  void Take();
  // True if any pad held the virtual key when Take ran.
  bool KeyDown(int virtualKey) const;
  // Keeps a button of the pad (SDL's instance id) from the game until it is
  // released, because its press was used elsewhere (by a dialog).
  void Withhold(SDL_JoystickID pad, SDL_GameControllerButton button);

 private:
  struct Pad {
    SDL_GameController* Controller;
    SDL_JoystickID Id;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> Withheld;
  };
  void CloseUnplugged();
  void OpenPluggedIn();
  static PadReading Read(Pad& pad);

  std::vector<Pad> pads_;
  std::bitset<256> down_;
};

}  // namespace tyrdysh
