// Linux: SIGINT and SIGTERM ask the loop to quit (so a full-screen mode is
// left cleanly), and Mesa keeps no shader cache because the program writes nothing.
#include <SDL.h>

#include <csignal>

#include "system.h"

namespace tyrdysh::host_system {
namespace {

volatile std::sig_atomic_t quitSignalled = 0;
void NoteQuitSignal(int) { quitSignalled = 1; }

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

void RunLoop(const std::function<bool()>& pass) {
  while (pass()) {
  }
}

// Blocks on the event queue; the event stays there for the pass that takes it.
void WaitForEvent() { SDL_WaitEvent(nullptr); }

}  // namespace tyrdysh::host_system
