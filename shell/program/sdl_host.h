// The main window on SDL: border, frame and place, the screen's modes, and the
// display's start in a window or in full screen (as the system has it), for Form1.
#pragma once

#include "main_window.h"
#include "sdl_platform.h"
#include "window_scale.h"

struct SDL_Window;

namespace tyrdysh {

class SdlHost final : public MainWindowHost {
 public:
  SdlHost(SDL_Window* window, SdlPlatform& platform) : window_(window), platform_(platform) {}

  // Puts the drawing area under the toolbar for the window's client size now,
  // in design pixels; true when that size changed.
  bool LayOut();
  const ClientArea& Area() const { return area_; }
  // Window pixels per design pixel: the desktop's scale, 1 in full screen.
  WindowScale Scale() const;
  // Reads the desktop's scale again (at start, and when the window may have
  // met another): where it changed, the window takes its design size at the new one.
  void FollowDesktopScale();
  // Leaves full screen on the way out, so the desktop gets its mode back.
  void RestoreDesktopMode();
  // Whether the system ended full screen itself once it had shown it.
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
  bool DisplayRunning() const override;
  void StopDisplay() override;
  void StartDisplayInWindow() override;
  std::optional<DisplayMode> StartDisplayFullScreen(const DisplayMode& mode) override;
  void ShowError(const std::string& text) override;
  TimeOfDay UtcTimeOfDay() const override;

 private:
  // Where the window stands: centred by PlaceFirstWindow before the system
  // framed it (to be centred again by its frame), placed for good, or in full screen.
  enum class WindowMode { CentredUnframed, Placed, FullScreen };

  struct Borders {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  Borders FrameBorders() const;
  // The outer frame in the screen's pixels, as it stands.
  WindowBounds ScreenBounds() const;
  void ApplyBorder();
  void AwaitFrame(bool framed);
  // True when the window manager reports the window's frame.
  bool SystemFrame() const;
  // The same, noting a window manager that frames the window.
  bool NoteSystemFrame();
  // Outer frame in the screen's pixels.
  void PlaceWindow(const WindowBounds& bounds);
  // Out of full screen, or out of a switch the system refused: the window as it was asked for.
  void ReturnToWindow();

  SDL_Window* window_;
  SdlPlatform& platform_;
  double desktopScale_ = 1;
  ClientArea area_;
  BorderStyle style_ = BorderStyle::Sizeable;
  WindowMode mode_ = WindowMode::CentredUnframed;
  bool framedBefore_ = false;  // a window manager has framed the window
  // The frame asked for while in full screen, applied on leaving it.
  std::optional<WindowBounds> pending_;
};

}  // namespace tyrdysh
