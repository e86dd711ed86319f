// Windows: the session's end (log-off, shut-down) asks the loop to quit, so a
// full-screen mode is left cleanly, as SIGTERM does on Linux. Closing the
// window already arrives as SDL's quit event; a GUI program gets no Ctrl+C.
// There is no Mesa shader cache to turn off here: Windows' GPU drivers keep
// their caches themselves, whatever the program does.
#include <SDL.h>

#include <atomic>

#include "system.h"

namespace tyrdysh::host_system {
namespace {

// The values of <winuser.h>, named here so this file needs no <windows.h>.
constexpr unsigned kQueryEndSession = 0x0011;  // WM_QUERYENDSESSION
constexpr unsigned kEndSession = 0x0016;       // WM_ENDSESSION

std::atomic<bool> sessionEnding = false;

void NoteSessionEnd(void*, void*, unsigned int message, Uint64 wParam, Sint64) {
  if (message == kQueryEndSession || (message == kEndSession && wParam != 0)) sessionEnding = true;
}

}  // namespace

void PrepareEnvironment() {
  // Direct3D 11 keeps up with the window after a full-screen mode ends; SDL's
  // first choice, Direct3D 9, went on drawing at the full-screen size, scaled
  // into the smaller window. SDL falls back to the others where it fails.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "direct3d11");
}

void WatchQuitRequests() { SDL_SetWindowsMessageHook(NoteSessionEnd, nullptr); }

bool QuitRequested() { return sessionEnding; }

// SDL's window class has no background brush, so Windows paints no colour of
// its own into a grown client area.
void PrepareWindow(SDL_Window*) {}

}  // namespace tyrdysh::host_system
