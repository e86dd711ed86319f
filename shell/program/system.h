// What differs between the systems the program runs on, behind one small
// interface. Each system has its own file (system_<name>.cpp), chosen by the
// build; nothing else in the program asks which system it is on.
#pragma once

#include <functional>

struct SDL_Window;

namespace tyrdysh::host_system {

// Before SDL starts: the environment the program needs from the system.
void PrepareEnvironment();
// From now on the system's own requests to quit (signals and the like) are noted.
void WatchQuitRequests();
bool QuitRequested();
// Calls pass() until it returns false: a plain loop on the desktop; on the web
// one pass per animation frame, at most 85 a second, and it never returns.
void RunLoop(SDL_Window* window, const std::function<bool()>& pass);
// Whether the window has the keyboard (on the web: the game's canvas itself).
bool HasKeyboard(SDL_Window* window);
// An idle pass's rest: sleeps on the event queue for up to `ms`; on the web,
// where nothing may block, it returns at once.
void IdleWait(int ms);

}  // namespace tyrdysh::host_system
