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

std::bitset<256> OnScreenKeys() { return {}; }

namespace {

// Video drivers with no events of their own (no window system behind them).
// SDL's wait would poll there every millisecond for ever.
bool DriverHasEvents() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || (SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0);
}

SDL_sem* eventPushed = nullptr;

int NoteEventPushed(void*, SDL_Event*) {
  SDL_SemPost(eventPushed);
  return 0;
}

// Where no system sends events, only one pushed from another thread (a quit
// request) can end the wait: it sleeps on a semaphore that every pushed event
// posts, and looks at the devices (pads plugged in) four times a second.
void WaitForPushedEvent() {
  if (!eventPushed) {
    eventPushed = SDL_CreateSemaphore(0);
    SDL_AddEventWatch(NoteEventPushed, nullptr);
  }
  while (SDL_SemTryWait(eventPushed) == 0) {
  }
  SDL_PumpEvents();
  if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) SDL_SemWaitTimeout(eventPushed, 250);
}

}  // namespace

// Blocks on the event queue; the event stays there for the pass that takes it.
// While a pad is plugged in SDL would wake every millisecond to read it, though
// an inactive program reads no pad: the pads are left alone until it wakes.
void WaitForEvent() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (DriverHasEvents())
    SDL_WaitEvent(nullptr);
  else
    WaitForPushedEvent();
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");
}

bool ScalesFullScreenModes() { return false; }
bool ShowScaledFullScreen(bool) { return false; }
bool ScaledFullScreenShown() { return false; }

}  // namespace tyrdysh::host_system
