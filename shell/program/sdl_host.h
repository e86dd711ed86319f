// The main window on SDL: the system's window for WindowGeometry, which
// decides its place and size, and the display's start in a window or in full
// screen (as the system has it), for Form1.
#pragma once

#include "main_window.h"
#include "sdl_platform.h"
#include "window_geometry.h"
#include "window_scale.h"

struct SDL_Window;

namespace tyrdysh {

// The system's window through SDL.
class SdlWindow final : public SystemWindow {
 public:
  explicit SdlWindow(SDL_Window* window) : window_(window) {}

  WindowBounds Client() const override;
  void MoveClient(int left, int top) override;
  void ResizeClient(int width, int height) override;
  bool Minimised() const override;
  std::optional<FrameBorders> Frame() const override;
  void SetBorder(bool bordered, bool resizable) override;
  void AwaitFrame(bool framed) override;
  void SetMinimumClientSize(int width, int height) override;
  std::pair<int, int> MinimumClientSize() const override;
  WindowBounds Screen() const override;
  std::optional<WindowBounds> WorkArea() const override;
  std::optional<DisplayMode> EnterFullScreen(const DisplayMode& mode) override;
  void LeaveFullScreen() override;
  bool FullScreenEndedBySystem() override;

 private:
  SDL_Window* window_;
};

class SdlHost final : public MainWindowHost {
 public:
  SdlHost(SDL_Window* window, SdlPlatform& platform) : window_(window), platform_(platform) {}

  // Puts the drawing area under the toolbar for the window's client size now,
  // in design pixels; true when that size changed.
  bool LayOut();
  const ClientArea& Area() const { return geometry_.Area(); }
  // Reads the desktop's scale again (at start, and when the window may have
  // met another): where it changed, the window takes its design size at the new one.
  void FollowDesktopScale();
  // Leaves full screen on the way out, so the desktop gets its mode back.
  void RestoreDesktopMode() { geometry_.RestoreDesktopMode(); }
  // Whether the system ended full screen itself once it had shown it.
  bool FullScreenEndedBySystem() { return geometry_.FullScreenEndedBySystem(); }
  void ApplyMinimumSize() { geometry_.ApplyMinimumSize(); }
  void KeepMinimumSize() { geometry_.KeepMinimumSize(); }
  void PlaceFirstWindow() { geometry_.PlaceFirstWindow(); }
  void NoteFrame() { geometry_.NoteFrame(); }

  void SetBorderStyle(BorderStyle style) override { geometry_.SetBorderStyle(style); }
  WindowBounds Bounds() const override { return geometry_.Bounds(); }
  void SetBounds(const WindowBounds& bounds) override { geometry_.SetBounds(bounds); }
  int ScreenWidth() const override { return geometry_.ScreenWidth(); }
  int ScreenHeight() const override { return geometry_.ScreenHeight(); }
  std::vector<DisplayMode> ScreenModes() const override;
  bool DisplayRunning() const override;
  void StopDisplay() override;
  void StartDisplayInWindow() override;
  std::optional<DisplayMode> StartDisplayFullScreen(const DisplayMode& mode) override;
  void ShowError(const std::string& text) override;
  TimeOfDay UtcTimeOfDay() const override;

 private:
  SDL_Window* window_;
  SdlPlatform& platform_;
  SdlWindow system_{window_};
  WindowGeometry geometry_{system_};
};

}  // namespace tyrdysh
