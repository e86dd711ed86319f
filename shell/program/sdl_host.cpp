#include "sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "system.h"

namespace tyrdysh {

namespace {

constexpr int FrameWaitMs = 500;  // for a window manager's new frame

int DisplayOf(SDL_Window* window) { return std::max(0, SDL_GetWindowDisplayIndex(window)); }

}  // namespace

WindowBounds SdlWindow::Client() const {
  WindowBounds b;
  SDL_GetWindowPosition(window_, &b.Left, &b.Top);
  SDL_GetWindowSize(window_, &b.Width, &b.Height);
  return b;
}

void SdlWindow::MoveClient(int left, int top) { SDL_SetWindowPosition(window_, left, top); }

void SdlWindow::ResizeClient(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool SdlWindow::Minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

std::optional<FrameBorders> SdlWindow::Frame() const {
  // Zeros until a window manager has decorated the window, -1 on Wayland.
  FrameBorders b;
  if (SDL_GetWindowBordersSize(window_, &b.Top, &b.Left, &b.Bottom, &b.Right) != 0 || b == FrameBorders{})
    return std::nullopt;
  return b;
}

void SdlWindow::SetBorder(bool bordered, bool resizable) {
  SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

// SDL moves the window by the frame it last heard of: the events bring the new one.
void SdlWindow::AwaitFrame(bool framed) {
  for (int waited = 0; waited < FrameWaitMs && Frame().has_value() != framed; waited += 5) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
}

void SdlWindow::SetMinimumClientSize(int width, int height) { SDL_SetWindowMinimumSize(window_, width, height); }

std::pair<int, int> SdlWindow::MinimumClientSize() const {
  std::pair<int, int> size;
  SDL_GetWindowMinimumSize(window_, &size.first, &size.second);
  return size;
}


WindowBounds SdlWindow::Screen() const {
  SDL_Rect r{};
  SDL_GetDisplayBounds(DisplayOf(window_), &r);
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(DisplayOf(window_), &mode);
  return {r.x, r.y, mode.w, mode.h};
}

std::optional<WindowBounds> SdlWindow::WorkArea() const {
  if (!host_system::KeepsToWorkArea()) return std::nullopt;
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(DisplayOf(window_), &r) != 0 || r.w <= 0 || r.h <= 0) return Screen();
  return WindowBounds{r.x, r.y, r.w, r.h};
}

std::optional<DisplayMode> SdlWindow::EnterFullScreen(const DisplayMode& mode) {
  // Lets the window's new place and size settle before the switch.
  SDL_PumpEvents();
  return host_system::EnterFullScreen(window_, mode);
}

void SdlWindow::LeaveFullScreen() { host_system::LeaveFullScreen(window_); }

bool SdlWindow::FullScreenEndedBySystem() { return host_system::FullScreenEndedBySystem(); }

bool SdlHost::LayOut() {
  const bool changed = geometry_.LayOut();
  const ClientArea& area = geometry_.Area();
  platform_.SetFrameSize(area.DesignWidth, area.DesignHeight);
  platform_.SetDrawingArea(0, Form1::ToolBarHeight, area.DesignWidth, area.DesignHeight - Form1::ToolBarHeight);
  return changed;
}

void SdlHost::FollowDesktopScale() {
  geometry_.FollowDesktopScale(WindowScale::FromDesktop(host_system::DesktopScale(window_)));
}

std::vector<DisplayMode> SdlHost::ScreenModes() const { return host_system::FullScreenModes(window_); }

bool SdlHost::DisplayRunning() const { return platform_.DisplayRunning(); }

void SdlHost::StopDisplay() {
  platform_.FinaliseDisplay();
  geometry_.LeaveFullScreen();
}

void SdlHost::StartDisplayInWindow() {
  platform_.SetPaletteDisplay(false);
  platform_.InitialiseDisplay();
}

std::optional<DisplayMode> SdlHost::StartDisplayFullScreen(const DisplayMode& mode) {
  const std::optional<DisplayMode> shown = geometry_.EnterFullScreen(mode);
  if (!shown) return std::nullopt;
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
