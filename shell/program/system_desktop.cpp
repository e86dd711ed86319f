// What Linux and Windows do alike: the window is the system's own, with its
// own focus, and the screen really changes its mode.
#include <SDL.h>

#include "system.h"

namespace tyrdysh::host_system {

bool LoopPacesFrames() { return false; }

void ShowWindow(SDL_Window* window) { SDL_ShowWindow(window); }

bool HasKeyboard(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void IdleWait(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

bool ScalesFullScreenModes() { return false; }
bool ShowScaledFullScreen(bool) { return false; }

}  // namespace tyrdysh::host_system
