// A main window host in memory: a window with borders on a screen with a list of
// modes, a display that is down, in a window or in full screen, and the error
// reports it was asked to show. Size changes resize the drawing area under the
// toolbar and call the resize handler, as the real window does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "main_window.h"
#include "recording_platform.h"

namespace tyrdysh {

class FakeHost final : public MainWindowHost {
 public:
  static constexpr int BorderWidth = 8, BorderHeight = 33;
  static constexpr int DesktopWidth = 1280, DesktopHeight = 1024;

  enum class DisplayState { Down, InWindow, FullScreen };

  explicit FakeHost(RecordingPlatform& area) : area_(area) { UpdateArea(); }

  std::vector<DisplayMode> Modes{{640, 480, 16}, {640, 480, 32}, {800, 600, 32}, {1280, 1024, 32}};
  // When set, the screen takes this mode whatever is asked, as a driver may.
  std::optional<DisplayMode> ModeTheScreenSets;
  bool RefuseModes = false;

  BorderStyle Style = BorderStyle::Sizeable;
  WindowBounds Window{415, 325, 459, 373};
  DisplayState Display = DisplayState::InWindow;
  DisplayMode ScreenMode{DesktopWidth, DesktopHeight, 32};
  std::vector<std::string> Errors;
  std::function<void()> OnResize;
  int DisplayStarts = 0;

  void SetBorderStyle(BorderStyle style) override {
    Style = style;
    UpdateArea();
  }
  WindowBounds Bounds() const override { return Window; }
  void SetBounds(const WindowBounds& bounds) override {
    Window = bounds;
    UpdateArea();
  }
  int ScreenWidth() const override { return ScreenMode.Width; }
  int ScreenHeight() const override { return ScreenMode.Height; }

  std::vector<DisplayMode> ScreenModes() const override { return Modes; }
  bool DisplayRunning() const override { return Display != DisplayState::Down; }
  void StopDisplay() override {
    Display = DisplayState::Down;
    ScreenMode = {DesktopWidth, DesktopHeight, 32};
  }
  void StartDisplayInWindow() override {
    Display = DisplayState::InWindow;
    ++DisplayStarts;
  }
  std::optional<DisplayMode> StartDisplayFullScreen(const DisplayMode& mode) override {
    if (RefuseModes) return std::nullopt;
    ScreenMode = ModeTheScreenSets.value_or(mode);
    Display = DisplayState::FullScreen;
    ++DisplayStarts;
    return ScreenMode;
  }

  void ShowError(const std::string& text) override { Errors.push_back(text); }
  TimeOfDay UtcTimeOfDay() const override { return {13, 45, 30, 250}; }

 private:
  // The client area is the outer frame less the borders; the toolbar takes its top.
  void UpdateArea() {
    const bool framed = Style != BorderStyle::None;
    const int w = Window.Width - (framed ? BorderWidth : 0);
    const int h = Window.Height - (framed ? BorderHeight : 0) - Form1::ToolBarHeight;
    if (w == area_.W && h == area_.H) return;
    area_.W = w;
    area_.H = h;
    if (OnResize) OnResize();
  }

  RecordingPlatform& area_;
};

}  // namespace tyrdysh
