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

SDL_DisplayMode ScreenMode(SDL_Window* window) {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode);
  return mode;
}

}  // namespace

SdlHost::Borders SdlHost::FrameBorders() const {
  if (style_ == BorderStyle::None) return {};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!SystemFrame()) {
    const WindowScale scale = Scale();
    return {scale.ToWindow(FallbackLeft), scale.ToWindow(FallbackTop), scale.ToWindow(FallbackRight),
            scale.ToWindow(FallbackBottom)};
  }
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  return {left, top, right, bottom};
}

bool SdlHost::LayOut() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const WindowScale scale = Scale();
  const ClientArea before = std::exchange(area_, {width, height, scale.ToDesign(width), scale.ToDesign(height)});
  platform_.SetFrameSize(area_.DesignWidth, area_.DesignHeight);
  platform_.SetDrawingArea(0, Form1::ToolBarHeight, area_.DesignWidth, area_.DesignHeight - Form1::ToolBarHeight);
  return area_.DesignWidth != before.DesignWidth || area_.DesignHeight != before.DesignHeight;
}

WindowScale SdlHost::Scale() const { return WindowScale(mode_ == WindowMode::FullScreen ? 1 : desktopScale_); }

void SdlHost::FollowDesktopScale() {
  const double scale = WindowScale::FromDesktop(host_system::DesktopScale(window_));
  if (scale == desktopScale_) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const WindowScale before = Scale();
  desktopScale_ = scale;
  // Full screen is shown 1:1; the window takes the new scale when it ends.
  if (mode_ == WindowMode::FullScreen) return;
  const WindowScale after = Scale();
  ApplyMinimumSize();
  SDL_SetWindowSize(window_, after.ToWindow(before.ToDesign(width)), after.ToWindow(before.ToDesign(height)));
}

bool SdlHost::FullScreenEndedBySystem() {
  return mode_ == WindowMode::FullScreen && host_system::FullScreenEndedBySystem();
}

void SdlHost::RestoreDesktopMode() {
  if (mode_ == WindowMode::FullScreen) host_system::LeaveFullScreen(window_);
}

void SdlHost::ApplyMinimumSize() {
  // SDL sizes the window to a new minimum at once; a minimised window sized
  // (under Wine, where it stands in the icons' row) keeps that place as the
  // one it is restored to. Its frame is the same once restored.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) return;
  NoteSystemFrame();
  const Borders b = FrameBorders();
  const WindowScale scale = Scale();
  const int width = scale.ToWindow(Form1::MinWidth) - b.Left - b.Right;
  const int height = scale.ToWindow(Form1::MinHeight) - b.Top - b.Bottom;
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
  const bool framed = NoteSystemFrame();
  mode_ = framed ? WindowMode::Placed : WindowMode::CentredUnframed;
  const Borders b = framed ? FrameBorders() : Borders{};
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  width += b.Left + b.Right;
  height += b.Top + b.Bottom;
  const SDL_DisplayMode screen = ScreenMode(window_);
  SDL_SetWindowPosition(window_, (screen.w - width) / 2 + b.Left, (screen.h - height) / 2 + b.Top);
}

void SdlHost::NoteFrame() {
  ApplyMinimumSize();
  // A window manager frames the window only once it is shown: the window,
  // centred unframed at first, is centred again by its frame.
  if (mode_ == WindowMode::CentredUnframed && NoteSystemFrame()) PlaceFirstWindow();
}

void SdlHost::SetBorderStyle(BorderStyle style) {
  // The outer frame stays, to the screen's pixel; the client area takes what
  // the new border leaves.
  NoteSystemFrame();
  const WindowBounds outer = ScreenBounds();
  style_ = style;
  // SDL ignores border changes of a full-screen window: StopDisplay applies them.
  if (mode_ == WindowMode::FullScreen) return;
  ApplyBorder();
  mode_ = WindowMode::Placed;
  PlaceWindow(outer);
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
  for (int waited = 0; waited < FrameWaitMs && NoteSystemFrame() != framed; waited += 5) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
}

bool SdlHost::SystemFrame() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
         top + left + bottom + right > 0;
}

bool SdlHost::NoteSystemFrame() {
  const bool framed = SystemFrame();
  framedBefore_ = framedBefore_ || framed;
  return framed;
}

WindowBounds SdlHost::Bounds() const {
  if (mode_ == WindowMode::FullScreen) return *pending_;
  return Scale().ToDesign(ScreenBounds());
}

WindowBounds SdlHost::ScreenBounds() const {
  const Borders b = FrameBorders();
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  return {x - b.Left, y - b.Top, width + b.Left + b.Right, height + b.Top + b.Bottom};
}

void SdlHost::SetBounds(const WindowBounds& bounds) {
  if (mode_ == WindowMode::FullScreen) {
    pending_ = bounds;  // full screen fixes the window until it ends
    return;
  }
  mode_ = WindowMode::Placed;  // the program places the window from now on
  NoteSystemFrame();
  PlaceWindow(Scale().ToWindow(bounds));
}

void SdlHost::PlaceWindow(const WindowBounds& bounds) {
  const Borders b = FrameBorders();
  // Place first: for a window of fixed size SDL moves it again, to where it
  // believes it is, when it sets the size.
  SDL_SetWindowPosition(window_, bounds.Left + b.Left, bounds.Top + b.Top);
  SDL_SetWindowSize(window_, std::max(1, bounds.Width - b.Left - b.Right),
                    std::max(1, bounds.Height - b.Top - b.Bottom));
}

int SdlHost::ScreenWidth() const { return Scale().ToDesign(ScreenMode(window_).w); }

int SdlHost::ScreenHeight() const { return Scale().ToDesign(ScreenMode(window_).h); }

std::vector<DisplayMode> SdlHost::ScreenModes() const { return host_system::FullScreenModes(window_); }

bool SdlHost::DisplayRunning() const { return platform_.DisplayRunning(); }

void SdlHost::StopDisplay() {
  platform_.FinaliseDisplay();
  if (mode_ == WindowMode::FullScreen) ReturnToWindow();
}

void SdlHost::ReturnToWindow() {
  host_system::LeaveFullScreen(window_);
  mode_ = WindowMode::Placed;
  ApplyBorder();  // the border asked for while in full screen
  // SDL puts back the frame from before full screen; the window keeps the one asked for since.
  PlaceWindow(Scale().ToWindow(*pending_));
  pending_.reset();
}

void SdlHost::StartDisplayInWindow() {
  platform_.SetPaletteDisplay(false);
  platform_.InitialiseDisplay();
}

std::optional<DisplayMode> SdlHost::StartDisplayFullScreen(const DisplayMode& mode) {
  NoteSystemFrame();
  pending_ = Bounds();
  // Without a window manager nobody sizes a full-screen window, and a browser
  // scales the window's own size: cover the screen first, and let that settle
  // before the switch. A window manager sizes it itself, and would keep this
  // frame as the one to return to.
  if (!framedBefore_) {
    PlaceWindow({0, 0, mode.Width, mode.Height});
    SDL_PumpEvents();
  }
  const std::optional<DisplayMode> shown = host_system::EnterFullScreen(window_, mode);
  if (!shown) {
    ReturnToWindow();
    return std::nullopt;
  }
  mode_ = WindowMode::FullScreen;
  platform_.SetPaletteDisplay(shown->BitCount <= 8);
  platform_.InitialiseDisplay();
  return shown;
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
