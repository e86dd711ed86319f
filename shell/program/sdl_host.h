// The main window on SDL: border, frame and place, the screen's modes, and the
// display's start in a window or in exclusive full screen, for Form1.
#pragma once

#include "main_window.h"
#include "sdl_platform.h"

struct SDL_Window;

namespace tyrdysh {

class SdlHost final : public MainWindowHost {
 public:
  static constexpr int ToolBarHeight = 26;

  SdlHost(SDL_Window* window, SdlPlatform& platform) : window_(window), platform_(platform) {}

  // Puts the drawing area under the toolbar for the window's client size now.
  void LayOut();
  bool InExclusiveMode() const;
  // Leaves full screen on the way out, so the desktop gets its mode back.
  void RestoreDesktopMode();
  // The minimum outer size as a client size for the current border.
  void ApplyMinimumSize();

  void SetBorderStyle(BorderStyle style) override;
  WindowBounds Bounds() const override;
  void SetBounds(const WindowBounds& bounds) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  std::vector<DisplayMode> ScreenModes() const override;
  void StopDisplay() override;
  void StartDisplayInWindow() override;
  std::optional<DisplayMode> StartDisplayFullScreen(const DisplayMode& mode) override;
  void ShowError(const std::string& text) override;
  TimeOfDay UtcTimeOfDay() const override;

 private:
  struct Borders {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  Borders FrameBorders() const;
  void ApplyBorder();
  void AwaitFrame();
  // True when the window manager reports the window's frame.
  bool SystemFrame() const;
  void PlaceWindow(const WindowBounds& bounds);
  int DisplayIndex() const;

  SDL_Window* window_;
  SdlPlatform& platform_;
  BorderStyle style_ = BorderStyle::Sizeable;
  mutable bool framedBefore_ = false;  // a window manager has framed the window
  // The frame asked for while the screen is in full screen, applied on leaving it.
  std::optional<WindowBounds> pending_;

};

}  // namespace tyrdysh
