#include "sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "system.h"

namespace tyrdysh {

namespace {

// The classic frame of a sizeable window: 459 x 373 outside for 451 x 340 inside.
// Taken where the system reports no frame (no window manager yet, or Wayland).
constexpr int FallbackLeft = 4, FallbackRight = 4, FallbackTop = 29, FallbackBottom = 4;
constexpr int FrameWaitMs = 500;  // for a window manager's new frame

// Where the system shows full screen by scaling, every size and depth the game
// offers is to be had.
std::vector<DisplayMode> ScaledModes() {
  std::vector<DisplayMode> modes;
  for (const auto& [width, height] : {std::pair{400, 300}, {512, 384}, {640, 480}, {800, 600}, {1024, 768}})
    for (const int bits : {8, 16, 32}) modes.push_back({width, height, bits});
  return modes;
}

}  // namespace

SdlHost::Borders SdlHost::FrameBorders() const {
  if (style_ == BorderStyle::None) return {};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!SystemFrame()) return {FallbackLeft, FallbackTop, FallbackRight, FallbackBottom};
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  return {left, top, right, bottom};
}

int SdlHost::DisplayIndex() const { return std::max(0, SDL_GetWindowDisplayIndex(window_)); }

void SdlHost::LayOut() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  platform_.SetDrawingArea(0, ToolBarHeight, width, height - ToolBarHeight);
}

bool SdlHost::InExclusiveMode() const {
  return scaledFullScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHost::LeaveFullScreen() {
  if (scaledFullScreen_)
    host_system::ShowScaledFullScreen(false);
  else
    SDL_SetWindowFullscreen(window_, 0);
  scaledFullScreen_ = scaledShown_ = false;
}

bool SdlHost::FullScreenEndedBySystem() {
  if (!scaledFullScreen_) return false;
  // The system shows it a little after it is asked for.
  const bool shown = host_system::ScaledFullScreenShown();
  scaledShown_ = scaledShown_ || shown;
  return scaledShown_ && !shown;
}

void SdlHost::RestoreDesktopMode() {
  if (InExclusiveMode()) LeaveFullScreen();
}

void SdlHost::ApplyMinimumSize() {
  // SDL sizes the window to a new minimum at once; a minimised window sized
  // (under Wine, where it stands in the icons' row) keeps that place as the
  // one it is restored to. Its frame is the same once restored.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) return;
  const Borders b = FrameBorders();
  const int width = Form1::MinWidth - b.Left - b.Right, height = Form1::MinHeight - b.Top - b.Bottom;
  int setWidth = 0, setHeight = 0;
  SDL_GetWindowMinimumSize(window_, &setWidth, &setHeight);
  if (setWidth != width || setHeight != height) SDL_SetWindowMinimumSize(window_, width, height);
}

void SdlHost::KeepMinimumSize() {
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
  int width = 0, height = 0, minWidth = 0, minHeight = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetWindowMinimumSize(window_, &minWidth, &minHeight);
  if (width < minWidth || height < minHeight)
    SDL_SetWindowSize(window_, std::max(width, minWidth), std::max(height, minHeight));
  else if (width == minWidth || height == minHeight)
    host_system::ShowWindowAtItsSize(window_);  // the system may have held it to the minimum itself
}

void SdlHost::PlaceFirstWindow() {
  // Where nothing frames the window (no window manager, or not yet), the window
  // itself is what is centred.
  firstFramed_ = SystemFrame();
  const Borders b = firstFramed_ ? FrameBorders() : Borders{};
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  width += b.Left + b.Right;
  height += b.Top + b.Bottom;
  SDL_SetWindowPosition(window_, (ScreenWidth() - width) / 2 + b.Left, (ScreenHeight() - height) / 2 + b.Top);
}

void SdlHost::NoteFrame() {
  ApplyMinimumSize();
  // A window manager frames the window only once it is shown: the window,
  // centred unframed at first, is centred again by its frame.
  if (firstPlaced_ && !firstFramed_ && SystemFrame()) PlaceFirstWindow();
}

void SdlHost::SetBorderStyle(BorderStyle style) {
  // The outer frame stays; the client area takes what the new border leaves.
  const WindowBounds outer = Bounds();
  style_ = style;
  // SDL ignores border changes of a full-screen window: StopDisplay applies them.
  if (!InExclusiveMode()) ApplyBorder();
  SetBounds(outer);
}

void SdlHost::ApplyBorder() {
  const bool bordered = style_ != BorderStyle::None;
  SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(window_, style_ == BorderStyle::Sizeable ? SDL_TRUE : SDL_FALSE);
  AwaitFrame(bordered);
  ApplyMinimumSize();
}

// A window manager draws the new frame, or takes the old one away, a moment
// later; the window is placed by its outer frame (and SDL moves it by the frame
// it last heard of), so wait for that, briefly, where a window manager has
// framed the window before.
void SdlHost::AwaitFrame(bool framed) {
  if (!framedBefore_) return;
  for (int waited = 0; waited < FrameWaitMs && SystemFrame() != framed; waited += 5) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
}

bool SdlHost::SystemFrame() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                      top + left + bottom + right > 0;
  if (framed) framedBefore_ = true;
  return framed;
}

WindowBounds SdlHost::Bounds() const {
  if (InExclusiveMode() && pending_) return *pending_;
  const Borders b = FrameBorders();
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  return {x - b.Left, y - b.Top, width + b.Left + b.Right, height + b.Top + b.Bottom};
}

void SdlHost::SetBounds(const WindowBounds& bounds) {
  firstPlaced_ = false;  // the program places the window from now on
  if (InExclusiveMode()) {
    pending_ = bounds;  // the screen mode fixes the window until full screen ends
    return;
  }
  PlaceWindow(bounds);
}

void SdlHost::PlaceWindow(const WindowBounds& bounds) {
  const Borders b = FrameBorders();
  // Place first: for a window of fixed size SDL moves it again, to where it
  // believes it is, when it sets the size.
  SDL_SetWindowPosition(window_, bounds.Left + b.Left, bounds.Top + b.Top);
  SDL_SetWindowSize(window_, std::max(1, bounds.Width - b.Left - b.Right),
                    std::max(1, bounds.Height - b.Top - b.Bottom));
}

int SdlHost::ScreenWidth() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(DisplayIndex(), &mode);
  return mode.w;
}

int SdlHost::ScreenHeight() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(DisplayIndex(), &mode);
  return mode.h;
}

std::vector<DisplayMode> SdlHost::ScreenModes() const {
  if (host_system::ScalesFullScreenModes()) return ScaledModes();
  std::vector<DisplayMode> modes;
  const int display = DisplayIndex();
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    const DisplayMode mode{m.w, m.h, int(SDL_BITSPERPIXEL(m.format))};
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
  }
  return modes;
}

void SdlHost::StopDisplay() {
  platform_.FinaliseDisplay();
  if (!InExclusiveMode()) return;
  LeaveFullScreen();
  ApplyBorder();  // the border asked for while in full screen
  // SDL puts back the frame from before full screen; the window keeps the one asked for since.
  if (pending_) PlaceWindow(*pending_);
  pending_.reset();
}

void SdlHost::StartDisplayInWindow() {
  platform_.SetPaletteDisplay(false);
  platform_.InitialiseDisplay();
}

std::optional<DisplayMode> SdlHost::StartDisplayFullScreen(const DisplayMode& mode) {
  if (host_system::ScalesFullScreenModes()) return StartScaledFullScreen(mode);
  const int display = DisplayIndex();
  // SDL lists the highest refresh rate of a size and depth first.
  SDL_DisplayMode wanted{};
  bool listed = false;
  for (int i = 0; i < SDL_GetNumDisplayModes(display) && !listed; ++i) {
    SDL_GetDisplayMode(display, i, &wanted);
    listed = wanted.w == mode.Width && wanted.h == mode.Height &&
             int(SDL_BITSPERPIXEL(wanted.format)) == mode.BitCount;
  }
  if (!listed) return std::nullopt;
  const WindowBounds before = Bounds();
  // Without a window manager nobody sizes a full-screen window: cover the screen
  // first, and let that settle before the switch. A window manager sizes it
  // itself, and would keep this frame as the one to return to.
  if (!framedBefore_) {
    PlaceWindow({0, 0, mode.Width, mode.Height});
    SDL_PumpEvents();
  }
  pending_ = before;
  if (SDL_SetWindowDisplayMode(window_, &wanted) != 0 ||
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
    StopDisplay();
    PlaceWindow(before);
    return std::nullopt;
  }
  // SDL may fall back to another mode and still report success: take what the screen shows.
  SDL_DisplayMode set{};
  if (SDL_GetCurrentDisplayMode(display, &set) != 0) set = wanted;
  const DisplayMode actual{set.w, set.h, int(SDL_BITSPERPIXEL(set.format))};
  platform_.SetPaletteDisplay(actual.BitCount <= 8);
  platform_.InitialiseDisplay();
  return actual;
}

// The window takes the mode's size, and the system shows it over the whole
// screen, scaled with square pixels; the screen keeps its own mode.
std::optional<DisplayMode> SdlHost::StartScaledFullScreen(const DisplayMode& mode) {
  const WindowBounds before = Bounds();
  PlaceWindow({0, 0, mode.Width, mode.Height});
  if (!host_system::ShowScaledFullScreen(true)) {
    PlaceWindow(before);
    return std::nullopt;
  }
  scaledFullScreen_ = true;
  scaledShown_ = false;
  pending_ = before;
  platform_.SetPaletteDisplay(mode.BitCount <= 8);
  platform_.InitialiseDisplay();
  return mode;
}

void SdlHost::ShowError(const std::string& text) {
  // The box keeps the program's loop waiting (under Wine without a window
  // manager some two seconds past its OK): the window shows its new state
  // under it, the drawing area black where the display is down.
  platform_.Repaint();
  // Where no message box can be shown (no fonts on a bare X server), the report goes to stderr.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Тырдыш II", text.c_str(), window_) != 0)
    std::fprintf(stderr, "%s\n", text.c_str());
}

TimeOfDay SdlHost::UtcTimeOfDay() const {
  using namespace std::chrono;
  // The system clock counts UTC; a day of it is 86 400 000 ms.
  const auto sinceMidnight = duration_cast<milliseconds>(system_clock::now().time_since_epoch()) % days(1);
  const auto ms = static_cast<int>(sinceMidnight.count());
  return {ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
}

}  // namespace tyrdysh
