// Linux: SIGINT and SIGTERM ask the loop to quit (so a full-screen mode is
// left cleanly), Mesa keeps no shader cache because the program writes nothing,
// and on X11 the window's background is black.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>

#include "system.h"

namespace tyrdysh::host_system {
namespace {

volatile std::sig_atomic_t quitSignalled = 0;
void NoteQuitSignal(int) { quitSignalled = 1; }

// SDL converts the title for WM_NAME through the locale, and in the C locale
// stores the UTF-8 bytes labelled Latin-1: tools that read WM_NAME (xdotool
// search --name, older window managers) see garbage. COMPOUND_TEXT says the
// same title in any locale; where Xlib cannot convert it, UTF8_STRING does.
void SetLegacyTitle(Display* display, Window window, const char* title) {
  char* list[] = {const_cast<char*>(title)};
  XTextProperty text{};
  if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &text) != Success &&
      Xutf8TextListToTextProperty(display, list, 1, XUTF8StringStyle, &text) != Success)
    return;
  XSetWMName(display, window, &text);
  XSetWMIconName(display, window, &text);
  XFree(text.value);
}

}  // namespace

void PrepareEnvironment() {
  // Unless the player asked for one.
  SDL_setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours ask the loop to quit
}

void WatchQuitRequests() {
  std::signal(SIGINT, NoteQuitSignal);
  std::signal(SIGTERM, NoteQuitSignal);
}

bool QuitRequested() { return quitSignalled != 0; }

void PrepareWindow(SDL_Window* window) {
  // SDL leaves an X11 window without a background, so an enlarged window shows
  // whatever lay there (a window manager's white) until the next frame.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
  SetLegacyTitle(display, info.info.x11.window, SDL_GetWindowTitle(window));
  XFlush(display);
}

// X11's window manager is told the minimum with the window's hints.
void ShowWindowAtItsSize(SDL_Window*) {}

}  // namespace tyrdysh::host_system
