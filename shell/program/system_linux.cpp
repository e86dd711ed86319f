// Linux: SIGINT and SIGTERM ask the loop to quit (so a full-screen mode is
// left cleanly), Mesa keeps no shader cache because the program writes nothing,
// and on X11 the window's background is black.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "system.h"

namespace tyrdysh::host_system {
namespace {

std::atomic<bool> loopWatches = false, quitSignalled = false;

sigset_t QuitSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// Takes the quit signals one by one, off any signal handler: a quit event
// pushed from here wakes the loop even while it sleeps on the event queue (an
// inactive window), which a flag set by a handler would not. Before the loop
// watches (SDL failed to start, say) and at a second signal while the program
// is still ending, the signal ends it at once.
void WatchSignals() {
  const sigset_t signals = QuitSignals();
  int signal = 0;
  while (sigwait(&signals, &signal) == 0) {
    if (!loopWatches || quitSignalled.exchange(true)) std::_Exit(128 + signal);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace

void PrepareEnvironment() {
  // Unless the player asked for one.
  SDL_setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours ask the loop to quit
  // Blocked before SDL, Mesa or the sound start their threads, which inherit
  // the mask: only the watcher's sigwait ever takes these signals.
  const sigset_t signals = QuitSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(WatchSignals).detach();
}

void WatchQuitRequests() { loopWatches = true; }

bool QuitRequested() { return quitSignalled; }

void PrepareWindow(SDL_Window* window) {
  // SDL leaves an X11 window without a background, so an enlarged window shows
  // whatever lay there (a window manager's white) until the next frame.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
  XFlush(display);
}

}  // namespace tyrdysh::host_system
