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
  // Whether the system ended its scaled full screen itself once it had shown it.
  bool FullScreenEndedBySystem();
  // The minimum outer size as a client size for the current border.
  void ApplyMinimumSize();
  // After a change of size: a system that does not hold the window to its
  // minimum (Wine for a sizeable window) is corrected.
  void KeepMinimumSize();
  // Centres the first window on the screen by its outer frame as far as it is
  // known before the window is shown (none yet under an X window manager).
  void PlaceFirstWindow();
  // After the system has shown or moved the window: its frame may be new.
  void NoteFrame();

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
  void AwaitFrame(bool framed);
  // True when the window manager reports the window's frame.
  bool SystemFrame() const;
  void PlaceWindow(const WindowBounds& bounds);
  std::optional<DisplayMode> StartScaledFullScreen(const DisplayMode& mode);
  void LeaveFullScreen();
  int DisplayIndex() const;

  SDL_Window* window_;
  SdlPlatform& platform_;
  BorderStyle style_ = BorderStyle::Sizeable;
  mutable bool framedBefore_ = false;  // a window manager has framed the window
  bool firstPlaced_ = true;            // still where PlaceFirstWindow put it
  bool firstFramed_ = false;           // and that by the system's own frame
  // The frame asked for while the screen is in full screen, applied on leaving it.
  std::optional<WindowBounds> pending_;

  bool scaledFullScreen_ = false;  // the system's scaled full screen, not a screen mode
  bool scaledShown_ = false;       // and the system has shown it
};

}  // namespace tyrdysh
