#include "window_geometry.h"

#include <algorithm>
#include <utility>

namespace tyrdysh {

FrameBorders WindowGeometry::Borders() const {
  if (style_ == BorderStyle::None) return {};
  if (const auto frame = window_.Frame()) return *frame;
  const WindowScale scale = Scale();
  return {scale.ToWindow(FallbackFrame.Left), scale.ToWindow(FallbackFrame.Top),
          scale.ToWindow(FallbackFrame.Right), scale.ToWindow(FallbackFrame.Bottom)};
}

bool WindowGeometry::LayOut() {
  const WindowBounds client = window_.Client();
  const WindowScale scale = Scale();
  const ClientArea before = std::exchange(
      area_, {client.Width, client.Height, scale.ToDesign(client.Width), scale.ToDesign(client.Height)});
  return area_.DesignWidth != before.DesignWidth || area_.DesignHeight != before.DesignHeight;
}

WindowScale WindowGeometry::Scale() const { return WindowScale(InFullScreen() ? 1 : desktopScale_); }

void WindowGeometry::FollowDesktopScale(double scale) {
  // A minimised window takes a new scale once restored: sized in the icons'
  // row, it would come back at a size nobody fitted to the work area.
  if (scale == desktopScale_ || window_.Minimised()) return;
  const WindowBounds client = window_.Client();
  const WindowScale before = Scale();
  desktopScale_ = scale;
  before_.reset();  // a frame of the old scale
  // Full screen is shown 1:1; the window takes the new scale when it ends.
  if (InFullScreen()) return;
  const WindowScale after = Scale();
  ApplyMinimumSize();
  const int width = after.ToWindow(before.ToDesign(client.Width));
  const int height = after.ToWindow(before.ToDesign(client.Height));
  const FrameBorders b = Borders();
  PlaceWindow(FitToWorkArea({client.Left - b.Left, client.Top - b.Top, width + b.Left + b.Right,
                             height + b.Top + b.Bottom}));
}

bool WindowGeometry::FullScreenEndedBySystem() { return InFullScreen() && window_.FullScreenEndedBySystem(); }

void WindowGeometry::RestoreDesktopMode() {
  if (InFullScreen()) window_.LeaveFullScreen();
}

void WindowGeometry::ApplyMinimumSize() {
  // The system sizes the window to a new minimum at once; a minimised window
  // sized (under Wine, where it stands in the icons' row) keeps that place as
  // the one it is restored to. Its frame is the same once restored.
  if (window_.Minimised()) return;
  NoteSystemFrame();
  const FrameBorders b = Borders();
  const WindowScale scale = Scale();
  const std::pair<int, int> wanted{scale.ToWindow(Form1::MinWidth) - b.Left - b.Right,
                                   scale.ToWindow(Form1::MinHeight) - b.Top - b.Bottom};
  if (window_.MinimumClientSize() == wanted) return;
  const WindowBounds client = window_.Client();
  window_.SetMinimumClientSize(wanted.first, wanted.second);
  // The system grows a smaller window to a new minimum to the right and down
  // (a frame reported late is thinner than the guess it was placed by): back
  // onto the work area with it.
  if (InFullScreen() || (client.Width >= wanted.first && client.Height >= wanted.second)) return;
  const WindowBounds outer = ScreenBounds(), kept = KeepOnWorkArea(outer);
  if (kept != outer) window_.MoveClient(kept.Left + b.Left, kept.Top + b.Top);
}

void WindowGeometry::KeepMinimumSize() {
  if (window_.Minimised() || InFullScreen()) return;
  const WindowBounds client = window_.Client();
  const auto [minWidth, minHeight] = window_.MinimumClientSize();
  if (client.Width < minWidth || client.Height < minHeight)
    window_.ResizeClient(std::max(client.Width, minWidth), std::max(client.Height, minHeight));
}

void WindowGeometry::PlaceFirstWindow() {
  // Where nothing frames the window (no window manager, or not yet), the window
  // itself is what is centred.
  const bool framed = NoteSystemFrame();
  mode_ = framed ? WindowMode::Placed : WindowMode::CentredUnframed;
  const FrameBorders b = framed ? Borders() : FrameBorders{};
  const WindowBounds client = window_.Client();
  const int width = client.Width + b.Left + b.Right, height = client.Height + b.Top + b.Bottom;
  const WindowBounds screen = window_.Screen();
  // Its top left on the work area, so that on a small screen its caption and
  // toolbar are there.
  const WindowBounds outer = KeepOnWorkArea(
      {screen.Left + (screen.Width - width) / 2, screen.Top + (screen.Height - height) / 2, width, height});
  window_.MoveClient(outer.Left + b.Left, outer.Top + b.Top);
}

void WindowGeometry::NoteFrame() {
  ApplyMinimumSize();
  // A window manager frames the window only once it is shown: the window,
  // centred unframed at first, is centred again by its frame.
  if (mode_ == WindowMode::CentredUnframed && NoteSystemFrame()) PlaceFirstWindow();
  // A frame placed by the guess while the window manager was slow to draw the
  // real one (stalled as full screen ended): it took the client's place asked
  // for as its own, the client lower and smaller than the work area allows.
  // Placed again by the frame it has.
  if (guessed_ && NoteSystemFrame()) PlaceWindow(WindowBounds(*guessed_));  // a copy: PlaceWindow resets it
}

void WindowGeometry::SetBorderStyle(BorderStyle style) {
  // The outer frame stays, to the screen's pixel; the client area takes what
  // the new border leaves.
  NoteSystemFrame();
  const WindowBounds outer = ScreenBounds();
  style_ = style;
  // The system ignores border changes of a full-screen window: LeaveFullScreen applies them.
  if (InFullScreen()) return;
  ApplyBorder();
  mode_ = WindowMode::Placed;
  // Where nothing has ever framed the window, its frame is the program's own
  // guess, which may reach past the screen: a borderless window keeps off that part.
  PlaceWindow(framedBefore_ ? outer : KeepOnWorkArea(outer));
}

void WindowGeometry::ApplyBorder() {
  const bool bordered = style_ != BorderStyle::None;
  window_.SetBorder(bordered, style_ == BorderStyle::Sizeable);
  // A window manager draws the new frame, or takes the old one away, a moment
  // later; the window is placed by its outer frame, so wait for that where a
  // window manager has framed the window before.
  if (framedBefore_) window_.AwaitFrame(bordered);
  ApplyMinimumSize();
}

bool WindowGeometry::NoteSystemFrame() {
  const auto frame = window_.Frame();
  const bool framed = frame && *frame != FrameBorders{};
  framedBefore_ = framedBefore_ || framed;
  return framed;
}

WindowBounds WindowGeometry::Bounds() const {
  if (InFullScreen()) return *pending_;
  return Scale().ToDesign(ScreenBounds());
}

WindowBounds WindowGeometry::ScreenBounds() const {
  const FrameBorders b = Borders();
  const WindowBounds client = window_.Client();
  return {client.Left - b.Left, client.Top - b.Top, client.Width + b.Left + b.Right,
          client.Height + b.Top + b.Bottom};
}

void WindowGeometry::SetBounds(const WindowBounds& bounds) {
  if (InFullScreen()) {
    pending_ = bounds;  // full screen fixes the window until it ends
    return;
  }
  mode_ = WindowMode::Placed;  // the program places the window from now on
  NoteSystemFrame();
  PlaceWindow(FitToWorkArea(Scale().ToWindow(bounds)));
}

void WindowGeometry::PlaceWindow(const WindowBounds& bounds) {
  const FrameBorders b = Borders();
  const bool frameToCome = style_ != BorderStyle::None && framedBefore_ && !window_.Frame();
  guessed_ = frameToCome ? std::optional(bounds) : std::nullopt;
  // Place first: for a window of fixed size SDL moves it again, to where it
  // believes it is, when it sets the size.
  window_.MoveClient(bounds.Left + b.Left, bounds.Top + b.Top);
  window_.ResizeClient(std::max(1, bounds.Width - b.Left - b.Right), std::max(1, bounds.Height - b.Top - b.Bottom));
}

WindowBounds WindowGeometry::FitToWorkArea(WindowBounds bounds) const {
  const std::optional<WindowBounds> work = window_.WorkArea();
  if (!work) return bounds;
  const WindowScale scale = Scale();
  bounds.Width = std::max(std::min(bounds.Width, work->Width), scale.ToWindow(Form1::MinWidth));
  bounds.Height = std::max(std::min(bounds.Height, work->Height), scale.ToWindow(Form1::MinHeight));
  return KeepOnWorkArea(bounds);
}

WindowBounds WindowGeometry::KeepOnWorkArea(WindowBounds bounds) const {
  if (!window_.WorkArea()) return bounds;
  const WindowBounds work = *window_.WorkArea();
  // The far edge first, so that a frame larger than the work area keeps its
  // caption and toolbar on it.
  bounds.Left = std::max(std::min(bounds.Left, work.Left + work.Width - bounds.Width), work.Left);
  bounds.Top = std::max(std::min(bounds.Top, work.Top + work.Height - bounds.Height), work.Top);
  return bounds;
}

int WindowGeometry::ScreenWidth() const { return Scale().ToDesign(window_.Screen().Width); }

int WindowGeometry::ScreenHeight() const { return Scale().ToDesign(window_.Screen().Height); }

std::optional<DisplayMode> WindowGeometry::EnterFullScreen(const DisplayMode& mode) {
  NoteSystemFrame();
  guessed_.reset();  // full screen takes the screen, whatever frame comes
  before_ = ScreenBounds();
  beforeDesign_ = Bounds();
  pending_ = beforeDesign_;
  // Without a window manager nobody sizes a full-screen window, and a browser
  // scales the window's own size: cover the screen first. A window manager
  // sizes it itself, and would keep this frame as the one to return to.
  if (!framedBefore_) PlaceWindow({0, 0, mode.Width, mode.Height});
  const std::optional<DisplayMode> shown = window_.EnterFullScreen(mode);
  if (!shown) {
    ReturnToWindow();
    return std::nullopt;
  }
  mode_ = WindowMode::FullScreen;
  return shown;
}

void WindowGeometry::LeaveFullScreen() {
  if (InFullScreen()) ReturnToWindow();
}

void WindowGeometry::ReturnToWindow() {
  window_.LeaveFullScreen();
  mode_ = WindowMode::Placed;
  ApplyBorder();  // the border asked for while in full screen
  // The system puts back the frame from before full screen; the window keeps
  // the one asked for since, in the desktop's scale, where the work area has room for it.
  const bool unchanged = before_ && *pending_ == beforeDesign_;
  PlaceWindow(unchanged ? *before_ : FitToWorkArea(Scale().ToWindow(*pending_)));
  pending_.reset();
  before_.reset();
}

}  // namespace tyrdysh
