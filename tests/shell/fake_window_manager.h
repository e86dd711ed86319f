// The system's window as a window manager keeps it, in memory: a client area
// on a screen with a panel along the bottom (none without a window manager), a frame the manager draws (at
// once, or only at the next look at the events, a place asked for meanwhile
// taken as the frame's), a minimum it holds or not (Wine), full screen that it
// may refuse or end itself, minimising, and the keyboard's focus, whose loss
// minimises a full-screen window and gives the screen back its desktop mode
// (SDL does so on X11 and Windows).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "window_geometry.h"

namespace tyrdysh {

struct Desktop {
  int Width = 1280, Height = 1024;
  double Scale = 1;          // the desktop's, in quarter steps
  bool Decorates = true;     // a window manager frames windows (none on a bare X server)
  bool AnswersLate = false;  // its frame changes show only at the next look at the events
  bool HoldsMinimum = true;  // the player cannot drag the window below its minimum
  bool RefusesFullScreen = false;
};

class FakeWindowManager final : public SystemWindow {
 public:
  explicit FakeWindowManager(const Desktop& desktop) : desktop_(desktop) {}

  // The window as the program creates it: hidden, unframed, where SDL centres it.
  void Create(int width, int height) {
    client_ = {(desktop_.Width - width) / 2, (desktop_.Height - height) / 2, width, height};
  }

  // ---- what the system does, between the program's passes ----
  // The manager's frame follows the window's border.
  void LookAtEvents() { reported_ = Framed(); }
  void PlayerResizes(int width, int height) {
    const bool holds = desktop_.HoldsMinimum;
    client_.Width = holds ? std::max(width, minimum_.first) : std::max(1, width);
    client_.Height = holds ? std::max(height, minimum_.second) : std::max(1, height);
  }
  void PlayerMoves(int left, int top) {
    client_.Left = left;
    client_.Top = top;
  }
  // Minimised, the window loses the focus; restored, it has it again.
  void SetMinimised(bool minimised) {
    minimised_ = minimised;
    focused_ = !minimised;
  }
  void SetFocused(bool focused) {
    focused_ = focused;
    if (!focused && fullScreen_) minimised_ = true;
  }
  // A window manager that begins or stops answering late, or a screen that
  // begins or stops refusing full screen.
  void SetManager(bool answersLate, bool refusesFullScreen) {
    desktop_.AnswersLate = answersLate;
    desktop_.RefusesFullScreen = refusesFullScreen;
  }
  void EndFullScreen() {
    if (!fullScreen_) return;
    LeaveFullScreen();
    endedBySystem_ = true;
  }
  void SetDesktopScale(double scale) { desktop_.Scale = scale; }

  // ---- what the tests read ----
  const Desktop& Settings() const { return desktop_; }
  // The window's full-screen mode, and the mode the screen shows: the desktop's
  // while that window is minimised.
  const std::optional<DisplayMode>& FullScreenMode() const { return fullScreen_; }
  std::optional<DisplayMode> ShownMode() const { return minimised_ ? std::nullopt : fullScreen_; }
  bool Focused() const { return focused_; }
  bool Bordered() const { return bordered_; }
  bool Resizable() const { return resizable_; }
  // The frame as the screen shows it: none without a window manager.
  WindowBounds Outer() const {
    const FrameBorders b = Framed() ? Thickness() : FrameBorders{};
    return {client_.Left - b.Left, client_.Top - b.Top, client_.Width + b.Left + b.Right,
            client_.Height + b.Top + b.Bottom};
  }
  WindowBounds DesktopWorkArea() const { return {0, 0, desktop_.Width, desktop_.Height - PanelHeight()}; }
  // The modes the screen can take: the common ones below its own, and its own.
  std::vector<DisplayMode> Modes() const {
    std::vector<DisplayMode> modes;
    for (const auto& [w, h] : {std::pair{640, 480}, {800, 600}, {1024, 768}})
      if (w < desktop_.Width && h <= desktop_.Height) modes.push_back({w, h, 32});
    modes.push_back({desktop_.Width, desktop_.Height, 32});
    return modes;
  }

  // ---- SystemWindow ----
  WindowBounds Client() const override { return client_; }
  void MoveClient(int left, int top) override {
    WindowBounds& b = fullScreen_ ? windowed_ : client_;  // kept for when full screen ends
    // SDL asks for the client's place less the frame it has heard of; the
    // manager puts its frame's corner there (X11's north-west gravity). A
    // frame not yet told is taken as none: the client lands lower and to the right.
    const FrameBorders told = Framed() && !reported_ && !fullScreen_ ? Thickness() : FrameBorders{};
    b.Left = left + told.Left;
    b.Top = top + told.Top;
  }
  void ResizeClient(int width, int height) override {
    WindowBounds& b = fullScreen_ ? windowed_ : client_;
    b.Width = std::max(width, minimum_.first);  // SDL holds every size to the minimum
    b.Height = std::max(height, minimum_.second);
  }
  bool Minimised() const override { return minimised_; }
  std::optional<FrameBorders> Frame() const override {
    if (!reported_) return std::nullopt;
    return Thickness();
  }
  void SetBorder(bool bordered, bool resizable) override {
    bordered_ = bordered;
    resizable_ = resizable;
  }
  void AwaitFrame(bool) override {
    if (!desktop_.AnswersLate) LookAtEvents();
  }
  void SetMinimumClientSize(int width, int height) override {
    minimum_ = {width, height};
    if (!fullScreen_) ResizeClient(client_.Width, client_.Height);
  }
  std::pair<int, int> MinimumClientSize() const override { return minimum_; }
  WindowBounds Screen() const override {
    if (const auto shown = ShownMode()) return {0, 0, shown->Width, shown->Height};
    return {0, 0, desktop_.Width, desktop_.Height};
  }
  std::optional<WindowBounds> WorkArea() const override { return DesktopWorkArea(); }
  std::optional<DisplayMode> EnterFullScreen(const DisplayMode& mode) override {
    const std::vector<DisplayMode> modes = Modes();
    if (desktop_.RefusesFullScreen || std::find(modes.begin(), modes.end(), mode) == modes.end())
      return std::nullopt;
    windowed_ = client_;
    fullScreen_ = mode;
    client_ = {0, 0, mode.Width, mode.Height};
    reported_ = false;
    return mode;
  }
  void LeaveFullScreen() override {
    if (!fullScreen_) return;
    fullScreen_.reset();
    client_ = windowed_;  // as SDL puts it back
  }
  bool FullScreenEndedBySystem() override { return std::exchange(endedBySystem_, false); }

 private:
  bool Framed() const { return desktop_.Decorates && bordered_ && !fullScreen_; }
  // A desktop's panel along the bottom; a bare X server has none.
  int PanelHeight() const { return desktop_.Decorates ? int(std::lround(32 * desktop_.Scale)) : 0; }
  // The manager's own frame, thinner than the program's guess, at the desktop's scale.
  FrameBorders Thickness() const {
    const auto at = [this](int px) { return int(std::lround(px * desktop_.Scale)); };
    return {at(2), at(22), at(2), at(2)};
  }

  Desktop desktop_;
  WindowBounds client_, windowed_;
  bool bordered_ = true, resizable_ = true, reported_ = false, minimised_ = false, endedBySystem_ = false,
       focused_ = true;
  std::pair<int, int> minimum_{0, 0};
  std::optional<DisplayMode> fullScreen_;
};

}  // namespace tyrdysh
