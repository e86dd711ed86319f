// The main window's place and size on the screen: its frame, its minimum, the
// desktop's scale and full screen, decided here over a small interface of what
// the system's window does (SystemWindow), which the SDL program implements
// and the tests fake as a window manager would behave.
#pragma once

#include <optional>
#include <utility>

#include "display_modes.h"
#include "main_window.h"
#include "window_scale.h"

namespace tyrdysh {

// The frame's borders around the client area, screen pixels.
struct FrameBorders {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const FrameBorders&) const = default;
};
// The classic frame of a sizeable window: 459 x 373 outside for 451 x 340
// inside, in design pixels. Taken where the system reports no frame (no window
// manager yet, or Wayland).
constexpr FrameBorders FallbackFrame{4, 29, 4, 4};

// The system's window, in the screen's pixels; the client area is what the
// program draws into.
class SystemWindow {
 public:
  virtual ~SystemWindow() = default;

  virtual WindowBounds Client() const = 0;
  virtual void MoveClient(int left, int top) = 0;
  virtual void ResizeClient(int width, int height) = 0;
  virtual bool Minimised() const = 0;
  // The frame as the window manager reports it; nothing where none is reported
  // (no window manager, or not yet, or a system that never tells).
  virtual std::optional<FrameBorders> Frame() const = 0;
  virtual void SetBorder(bool bordered, bool resizable) = 0;
  // Gives a window manager a moment to draw the frame, or take it away.
  virtual void AwaitFrame(bool framed) = 0;
  virtual void SetMinimumClientSize(int width, int height) = 0;
  virtual std::pair<int, int> MinimumClientSize() const = 0;
  // The screen as it is now (the full-screen mode while one is set), and the
  // part of it the desktop's panels leave to windows: nothing where windows
  // are not kept to one (a page, which scrolls).
  virtual WindowBounds Screen() const = 0;
  virtual std::optional<WindowBounds> WorkArea() const = 0;
  // The mode the screen shows, or nothing when the system refused.
  virtual std::optional<DisplayMode> EnterFullScreen(const DisplayMode& mode) = 0;
  virtual void LeaveFullScreen() = 0;
  virtual bool FullScreenEndedBySystem() = 0;
};

class WindowGeometry {
 public:
  explicit WindowGeometry(SystemWindow& window) : window_(window) {}

  // Lays the client area out for the window's size now; true when its size
  // in design pixels changed.
  bool LayOut();
  const ClientArea& Area() const { return area_; }
  // Window pixels per design pixel: the desktop's scale, 1 in full screen.
  WindowScale Scale() const;
  // A new desktop scale (as WindowScale::FromDesktop gives it): the window
  // takes its design size at the new one, as far as the work area allows.
  void FollowDesktopScale(double scale);
  bool InFullScreen() const { return mode_ == WindowMode::FullScreen; }
  bool FullScreenEndedBySystem();
  void RestoreDesktopMode();
  // The minimum outer size as a client size for the current border.
  void ApplyMinimumSize();
  // After a change of size: a system that does not hold the window to its
  // minimum (Wine for a sizeable window) is corrected.
  void KeepMinimumSize();
  // Centres the first window on the screen by its outer frame as far as it is
  // known before the window is shown (none yet under an X window manager),
  // its top left on the work area.
  void PlaceFirstWindow();
  // After the system has shown or moved the window: its frame may be new.
  void NoteFrame();

  // The window part of MainWindowHost, in design pixels.
  void SetBorderStyle(BorderStyle style);
  WindowBounds Bounds() const;
  void SetBounds(const WindowBounds& bounds);
  int ScreenWidth() const;
  int ScreenHeight() const;
  // Full screen at `mode`, or nothing when refused: then the window is back
  // where it was, to the pixel.
  std::optional<DisplayMode> EnterFullScreen(const DisplayMode& mode);
  // Ends full screen, if on: the window takes the frame asked for meanwhile.
  void LeaveFullScreen();

 private:
  // Where the window stands: centred by PlaceFirstWindow before the system
  // framed it (to be centred again by its frame), placed for good, or in full screen.
  enum class WindowMode { CentredUnframed, Placed, FullScreen };

  FrameBorders Borders() const;
  // The outer frame in the screen's pixels, as it stands.
  WindowBounds ScreenBounds() const;
  void ApplyBorder();
  // True when the window manager reports the window's frame; notes one that does.
  bool NoteSystemFrame();
  // Outer frame in the screen's pixels.
  void PlaceWindow(const WindowBounds& bounds);
  // A frame the program places: no larger than the work area, where the
  // minimum allows, and with as much of it on the work area as fits, top left first.
  WindowBounds FitToWorkArea(WindowBounds bounds) const;
  WindowBounds KeepOnWorkArea(WindowBounds bounds) const;
  // Out of full screen, or out of a switch the system refused.
  void ReturnToWindow();

  SystemWindow& window_;
  double desktopScale_ = 1;
  ClientArea area_;
  BorderStyle style_ = BorderStyle::Sizeable;
  WindowMode mode_ = WindowMode::CentredUnframed;
  bool framedBefore_ = false;  // a window manager has framed the window
  // The frame asked for while in full screen, applied on leaving it.
  std::optional<WindowBounds> pending_;
  // The frame before full screen, to the screen's pixel, and its design size
  // as pending_ started: where nothing asked for another since, the window
  // goes back there exactly, not by a round trip through design pixels.
  std::optional<WindowBounds> before_;
  WindowBounds beforeDesign_;
  // The frame last placed by the program's guess where a window manager's own
  // was still to come, to be placed again once it has come.
  std::optional<WindowBounds> guessed_;
};

}  // namespace tyrdysh
