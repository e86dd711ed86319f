// What Linux and Windows do alike: the window is the system's own, with its
// own focus, and the screen really changes its mode.
#include <SDL.h>

#include "system.h"

namespace tyrdysh::host_system {

void RunLoop(const std::function<bool()>& pass) {
  while (pass()) {
  }
}

bool LoopPacesFrames() { return false; }

void ShowWindow(SDL_Window* window) { SDL_ShowWindow(window); }

bool HasKeyboard(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// Blocks on the event queue; the event stays there for the pass that takes it.
// While a pad is plugged in SDL would wake every millisecond to read it, though
// an inactive program reads no pad: the pads are left alone until it wakes.
void WaitForEvent() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  SDL_WaitEvent(nullptr);
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");
}

bool ScalesFullScreenModes() { return false; }
bool ShowScaledFullScreen(bool) { return false; }
bool ScaledFullScreenShown() { return false; }

}  // namespace tyrdysh::host_system
