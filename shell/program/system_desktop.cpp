// What Linux and Windows do alike: the window is the system's own, with its
// own focus, and full screen really changes the screen's mode.
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "system.h"

namespace tyrdysh::host_system {

void RunLoop(const std::function<bool()>& pass) {
  while (pass()) {
  }
}

bool LoopPacesFrames() { return false; }

bool SoundAfterFirstFrame() { return false; }

void ShowWindow(SDL_Window* window) { SDL_ShowWindow(window); }

bool HasKeyboard(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

std::bitset<256> OnScreenKeys() { return {}; }

std::vector<Command> TakeOnScreenCommands() { return {}; }

void WantText(bool) {}

void AnswerControlQueries(std::function<NamedRects()>) {}

std::optional<double> FingerScale() { return std::nullopt; }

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

// Whether the screen's mode may change under SDL: while the window is in full
// screen (SDL itself leaves the mode and takes it again as the window is
// minimised and restored) and for a moment after a switch of the program's.
bool fullScreen = false;
std::optional<Uint32> switchedAt;
constexpr Uint32 SwitchSettleMs = 1000;

bool ModeMayChange() {
  return fullScreen || (switchedAt && !SDL_TICKS_PASSED(SDL_GetTicks(), *switchedAt + SwitchSettleMs));
}

void NoteModeSwitch() { switchedAt = SDL_GetTicks(); }

// SDL (X11) holds back a change of the focus that comes right after a change of
// the screen's mode for 200 ms, and hands it over only at a later look at the
// queue, which an endless wait never takes: back in full screen by Alt+Tab,
// the window would have the focus and not know it. Where the mode may change,
// the wait looks again four times a second; elsewhere it sleeps until an event.
void WaitOnQueue() {
  constexpr int LookAgainMs = 250;
  while (ModeMayChange())
    if (SDL_WaitEventTimeout(nullptr, LookAgainMs)) return;
  SDL_WaitEvent(nullptr);
}

}  // namespace

// Blocks on the event queue; the event stays there for the pass that takes it.
// While a pad is plugged in SDL would wake every millisecond to read it, though
// an inactive program reads no pad: the pads are left alone until it wakes.
void WaitForEvent() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (DriverHasEvents())
    WaitOnQueue();
  else
    WaitForPushedEvent();
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");
}

namespace {

// At the depth the game counts in: SDL says 15 for a 16-bit mode of five bits
// a colour (Wine does) and 24 for a 32-bit one.
DisplayMode ModeOf(const SDL_DisplayMode& mode) {
  return {mode.w, mode.h, OfferedBitCount(int(SDL_BITSPERPIXEL(mode.format)))};
}

int DisplayOf(SDL_Window* window) { return std::max(0, SDL_GetWindowDisplayIndex(window)); }

// SDL puts a pointer that was over the window back at its place in the window
// once the switch is made, by where the window stood at that moment, which a
// window manager then changes: the pointer jumped with no hand on the mouse (up
// by the caption's height after full screen and back under openbox). The
// pointer stays where it is on the screen.
int SetFullScreenKeepingPointer(SDL_Window* window, Uint32 flags) {
  int x = 0, y = 0;
  const bool over = SDL_GetMouseFocus() == window;
  SDL_GetGlobalMouseState(&x, &y);
  const int result = SDL_SetWindowFullscreen(window, flags);
  int nowX = 0, nowY = 0;
  SDL_GetGlobalMouseState(&nowX, &nowY);
  if (over && (nowX != x || nowY != y)) SDL_WarpMouseGlobal(x, y);
  return result;
}

}  // namespace

std::vector<DisplayMode> FullScreenModes(SDL_Window* window) {
  std::vector<DisplayMode> modes;
  const int display = DisplayOf(window);
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    if (std::find(modes.begin(), modes.end(), ModeOf(m)) == modes.end()) modes.push_back(ModeOf(m));
  }
  return modes;
}

std::optional<DisplayMode> EnterFullScreen(SDL_Window* window, const DisplayMode& mode) {
  const int display = DisplayOf(window);
  // SDL lists the highest refresh rate of a size and depth first.
  SDL_DisplayMode wanted{};
  bool listed = false;
  for (int i = 0; i < SDL_GetNumDisplayModes(display) && !listed; ++i)
    listed = SDL_GetDisplayMode(display, i, &wanted) == 0 && ModeOf(wanted) == mode;
  if (!listed || SDL_SetWindowDisplayMode(window, &wanted) != 0) return std::nullopt;
  NoteModeSwitch();
  if (SetFullScreenKeepingPointer(window, SDL_WINDOW_FULLSCREEN) != 0) return std::nullopt;
  fullScreen = true;
  // SDL may fall back to another mode and still report success: take what the screen shows.
  SDL_DisplayMode set{};
  return ModeOf(SDL_GetCurrentDisplayMode(display, &set) == 0 ? set : wanted);
}

void LeaveFullScreen(SDL_Window* window) {
  SetFullScreenKeepingPointer(window, 0);
  if (std::exchange(fullScreen, false)) NoteModeSwitch();
}

bool KeepsToWorkArea() { return true; }

bool FullScreenEndedBySystem() { return false; }

// SDL's Direct3D renderer makes its device again itself and keeps its own state.
SDL_Renderer* RenewRenderer(SDL_Window*, SDL_Renderer* renderer) { return renderer; }

}  // namespace tyrdysh::host_system
