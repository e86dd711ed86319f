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
// Once the window exists: the system fills area the window gains by a resize in
// the display's black, not its own colour, before the program draws there.
void PrepareWindow(SDL_Window* window);
// Calls pass() until it returns false: a plain loop on the desktop.
void RunLoop(const std::function<bool()>& pass);
// Sleeps until the system has an event for the program (an inactive pass has
// nothing else to do). Where the system drives the loop itself, returns at once.
void WaitForEvent();

}  // namespace tyrdysh::host_system
