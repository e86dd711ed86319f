// Random walks of the main window through what a player and the system do to
// it: full screen granted, refused or ended by the system and back, minimising,
// resizing and moving it anywhere, the desktop's scale changing, the settings
// applied; on desktops of every size and scale, under window managers that
// answer late or not at all. After every step the window must fit, keep its
// minimum, agree with its mode and show its design size. RapidCheck shrinks a
// failing walk to the shortest that still fails and prints it with the
// RC_PARAMS that replay it.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <ostream>
#include <sstream>
#include <string>

#include "fake_window_manager.h"
#include "game.h"
#include "main_window.h"
#include "new_game_dialog.h"
#include "recording_platform.h"
#include "settings_dialog.h"
#include "window_geometry.h"

namespace tyrdysh {

void showValue(const Desktop& d, std::ostream& os) {
  os << d.Width << " x " << d.Height << " at " << d.Scale * 100 << " %"
     << (d.Decorates ? ", a window manager" : ", no window manager") << (d.AnswersLate ? " answering late" : "")
     << (d.HoldsMinimum ? "" : ", the minimum not held") << (d.RefusesFullScreen ? ", full screen refused" : "");
}

void showValue(const WindowBounds& b, std::ostream& os) {
  os << b.Width << " x " << b.Height << " at " << b.Left << "," << b.Top;
}

namespace {

constexpr int ClientWidth = 451, ClientHeight = 340;  // the first window's, as the program makes it

// The program over the fake window: Form1 and its dialogs, the geometry, and
// the message loop's handling of the window's events, as the program wires them.
class WindowHost final : public MainWindowHost {
 public:
  explicit WindowHost(WindowGeometry& geometry, FakeWindowManager& window) : geometry_(geometry), window_(window) {}

  void SetBorderStyle(BorderStyle style) override { geometry_.SetBorderStyle(style); }
  WindowBounds Bounds() const override { return geometry_.Bounds(); }
  void SetBounds(const WindowBounds& bounds) override { geometry_.SetBounds(bounds); }
  int ScreenWidth() const override { return geometry_.ScreenWidth(); }
  int ScreenHeight() const override { return geometry_.ScreenHeight(); }
  std::vector<DisplayMode> ScreenModes() const override { return window_.Modes(); }
  bool DisplayRunning() const override { return running_; }
  void StopDisplay() override {
    running_ = false;
    geometry_.LeaveFullScreen();
  }
  void StartDisplayInWindow() override { running_ = true; }
  std::optional<DisplayMode> StartDisplayFullScreen(const DisplayMode& mode) override {
    const auto shown = geometry_.EnterFullScreen(mode);
    running_ = shown.has_value();
    return shown;
  }
  void ShowError(const std::string&) override { ++errors_; }
  TimeOfDay UtcTimeOfDay() const override { return {}; }

  int Errors() const { return errors_; }

 private:
  WindowGeometry& geometry_;
  FakeWindowManager& window_;
  bool running_ = true;
  int errors_ = 0;
};

struct Program {
  explicit Program(const Desktop& desktop) : Window(desktop) {
    Window.Create(ClientWidth, ClientHeight);  // SDL makes it so; the scale follows
    Geometry.FollowDesktopScale(desktop.Scale);
    Geometry.ApplyMinimumSize();
    Geometry.PlaceFirstWindow();
    LayOutArea();
    Main.FormCreate();
    NewGame.FormCreate();
    Pass();  // shown: the window manager frames it
  }

  // One pass of the message loop: the window's events, then what the system
  // ended itself.
  void Pass() {
    Window.LookAtEvents();
    Geometry.NoteFrame();
    Geometry.KeepMinimumSize();
    Geometry.FollowDesktopScale(Window.Settings().Scale);
    LayOut();
    if (Geometry.FullScreenEndedBySystem()) {
      Main.ToolButton5Click();
      Window.LookAtEvents();
      Geometry.NoteFrame();
      LayOut();
    }
  }

  // Every change of the size in design pixels runs the resize handler.
  void LayOut() {
    if (LayOutArea()) Main.FormResize();
  }
  bool LayOutArea() {
    const bool changed = Geometry.LayOut();
    Area.W = Geometry.Area().DesignWidth;
    Area.H = Geometry.Area().DesignHeight - Form1::ToolBarHeight;
    return changed;
  }

  FakeWindowManager Window;
  WindowGeometry Geometry{Window};
  WindowHost Host{Geometry, Window};
  RecordingPlatform Area;
  Game TheGame{Area};
  Form3 NewGame{TheGame};
  Form2 Settings;
  Form1 Main{TheGame, Area, Host, NewGame, Settings};
};

// What the walk knows of the window, to choose the next step and to say what
// the window must show.
struct Model {
  Desktop Desk;
  DisplayMode Requested{640, 480, 16};  // Form1's Display
  bool FullScreen = false;  // the border says so: shown, or refused
  bool Shown = false;       // full screen granted and on
  bool Minimised = false;
  bool Sizeable = true;
  // The player last put the window where it is, which the program leaves alone.
  bool PlacedByPlayer = false;

  // The mode the screen takes for the one asked, or nothing where it refuses.
  std::optional<DisplayMode> Grants() const {
    if (Desk.RefusesFullScreen) return std::nullopt;
    return ChooseFullScreenMode(Requested, FakeWindowManager(Desk).Modes());
  }
  void EnterFullScreen() {
    const auto granted = Grants();
    Shown = granted.has_value();
    if (granted) Requested = *granted;
  }
};

using Step = rc::state::Command<Model, Program>;

bool Inside(const WindowBounds& inner, const WindowBounds& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top &&
         inner.Left + inner.Width <= outer.Left + outer.Width && inner.Top + inner.Height <= outer.Top + outer.Height;
}

std::string Text(const WindowBounds& b) {
  std::ostringstream os;
  showValue(b, os);
  return os.str();
}

// What must hold after every step.
void CheckInvariants(const Model& m, const Program& p) {
  if (m.Minimised) return;
  const FakeWindowManager& w = p.Window;
  const WindowBounds client = w.Client();
  RC_LOG() << (m.Shown ? "full screen: " : m.FullScreen ? "refused, borderless: " : "windowed: ") << "the frame "
           << Text(w.Outer()) << ", the client " << Text(client) << "\n";
  const bool shown = m.Shown;
  // The mode and the window agree.
  RC_ASSERT(p.Main.FullScreen() == m.FullScreen);
  RC_ASSERT(p.Main.DisplayRunning() == (!m.FullScreen || m.Shown));
  RC_ASSERT(w.FullScreenMode().has_value() == shown);
  if (shown) {
    RC_ASSERT(*w.FullScreenMode() == p.Main.Display);
    RC_ASSERT(client == (WindowBounds{0, 0, p.Main.Display.Width, p.Main.Display.Height}));
  } else {
    RC_ASSERT(w.Bordered() == !p.Main.FullScreen());
    RC_ASSERT(w.Resizable() == (p.Main.GetBorderStyle() == BorderStyle::Sizeable));
  }
  // The design size is the client's over the scale, and the game's W and H follow it.
  const WindowScale scale(shown ? 1 : w.Settings().Scale);
  const ClientArea& area = p.Geometry.Area();
  RC_ASSERT(area == (ClientArea{client.Width, client.Height, scale.ToDesign(client.Width), scale.ToDesign(client.Height)}));
  RC_ASSERT(p.Area.W == area.DesignWidth);
  RC_ASSERT(p.Area.H == area.DesignHeight - Form1::ToolBarHeight);
  if (shown) return;
  // The frame as the screen shows it is at least the minimum at the scale,
  // once the window manager has told its frame; where none frames it, with
  // the program's own guess of a frame (4 pixels, a caption of 29).
  const WindowBounds outer = w.Outer();
  const bool told = w.Frame() || !w.Bordered();
  if (told || !w.Settings().Decorates) {
    const int guessedWidth = told ? 0 : 2 * scale.ToWindow(4);
    const int guessedHeight = told ? 0 : scale.ToWindow(29) + scale.ToWindow(4);
    RC_ASSERT(outer.Width + guessedWidth >= scale.ToWindow(Form1::MinWidth));
    RC_ASSERT(outer.Height + guessedHeight >= scale.ToWindow(Form1::MinHeight));
  }
  if (m.PlacedByPlayer) return;
  // On the work area: all of it where the minimum fits there, else its top left.
  const WindowBounds work = w.DesktopWorkArea();
  if (scale.ToWindow(Form1::MinWidth) <= work.Width && scale.ToWindow(Form1::MinHeight) <= work.Height)
    RC_ASSERT(Inside(outer, work));
  else
    RC_ASSERT(outer.Left >= work.Left && outer.Top >= work.Top);
}

// ---- the steps ----------------------------------------------------------

struct PressFullScreen : Step {
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised); }
  void apply(Model& m) const override {
    m.FullScreen = !m.FullScreen;
    if (m.FullScreen) return m.EnterFullScreen();
    m.Shown = false;
    m.Sizeable = false;
    m.PlacedByPlayer = false;  // the program centres it
  }
  void run(const Model& m, Program& p) const override {
    const WindowBounds before = p.Window.Outer();
    p.Main.ToolButton5Click();
    p.Pass();
    const Model after = nextState(m);
    // A refused switch leaves the frame where it was, borderless. (Without a
    // window manager the program's own guess of a frame becomes client area.)
    if (after.FullScreen && !after.Shown && p.Window.Settings().Decorates) RC_ASSERT(p.Window.Outer() == before);
    CheckInvariants(after, p);
  }
  void show(std::ostream& os) const override { os << "press the full-screen button"; }
};

struct SystemEndsFullScreen : Step {
  void checkPreconditions(const Model& m) const override { RC_PRE(m.Shown && !m.Minimised); }
  void apply(Model& m) const override {
    m.FullScreen = m.Shown = false;
    m.Sizeable = false;
    m.PlacedByPlayer = false;
  }
  void run(const Model& m, Program& p) const override {
    p.Window.EndFullScreen();
    p.Pass();
    CheckInvariants(nextState(m), p);
  }
  void show(std::ostream& os) const override { os << "the system ends full screen"; }
};

struct Minimise : Step {
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && !m.FullScreen); }
  void apply(Model& m) const override { m.Minimised = true; }
  void run(const Model& m, Program& p) const override {
    p.Window.SetMinimised(true);
    p.Pass();
    CheckInvariants(nextState(m), p);
  }
  void show(std::ostream& os) const override { os << "minimise"; }
};

struct Restore : Step {
  void checkPreconditions(const Model& m) const override { RC_PRE(m.Minimised); }
  void apply(Model& m) const override { m.Minimised = false; }
  void run(const Model& m, Program& p) const override {
    p.Window.SetMinimised(false);
    p.Pass();
    CheckInvariants(nextState(m), p);
  }
  void show(std::ostream& os) const override { os << "restore"; }
};

struct PlayerResizes : Step {
  int Width = *rc::gen::inRange(1, 4000);
  int Height = *rc::gen::inRange(1, 2400);
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && !m.FullScreen && m.Sizeable); }
  void apply(Model& m) const override { m.PlacedByPlayer = true; }
  void run(const Model& m, Program& p) const override {
    p.Window.PlayerResizes(Width, Height);
    p.Pass();
    CheckInvariants(nextState(m), p);
  }
  void show(std::ostream& os) const override { os << "drag the frame to a client of " << Width << " x " << Height; }
};

struct PlayerMoves : Step {
  int Left = *rc::gen::inRange(-2000, 4000);
  int Top = *rc::gen::inRange(-1000, 2400);
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && !m.FullScreen); }
  void apply(Model& m) const override { m.PlacedByPlayer = true; }
  void run(const Model& m, Program& p) const override {
    p.Window.PlayerMoves(Left, Top);
    p.Pass();
    CheckInvariants(nextState(m), p);
  }
  void show(std::ostream& os) const override { os << "drag the caption: client at " << Left << "," << Top; }
};

struct DesktopScaleChanges : Step {
  double Scale = *rc::gen::inRange(4, 13) / 4.0;
  void apply(Model& m) const override {
    // The window takes its design size at the new scale: the program places it.
    if (!m.FullScreen && !m.Minimised && Scale != m.Desk.Scale) m.PlacedByPlayer = false;
    m.Desk.Scale = Scale;
  }
  void run(const Model& m, Program& p) const override {
    p.Window.SetDesktopScale(Scale);
    p.Pass();
    CheckInvariants(nextState(m), p);
  }
  void show(std::ostream& os) const override { os << "the desktop's scale becomes " << Scale * 100 << " %"; }
};

struct ApplySettings : Step {
  std::string Text = *rc::gen::element<std::string>("400x300", "512x384", "640x480", "800x600", "1024x768");
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised); }
  void apply(Model& m) const override {
    for (const Resolution& r : Resolutions)
      if (r.Text == Text) m.Requested.Width = r.Width, m.Requested.Height = r.Height;
    if (!m.FullScreen) return;
    m.PlacedByPlayer = false;  // sized and placed by the program
    m.EnterFullScreen();
  }
  void run(const Model& m, Program& p) const override {
    p.Main.ToolButton2Click();
    p.Settings.ComboBox1.Text = Text;
    p.Settings.BitBtn1Click(p.Main);
    p.Pass();
    CheckInvariants(nextState(m), p);
  }
  void show(std::ostream& os) const override { os << "apply the settings with " << Text; }
};

rc::Gen<Desktop> Desktops() {
  using Size = std::pair<int, int>;
  return rc::gen::apply(
      [](Size size, int quarters, bool decorates, bool late, bool holds, bool refuses) {
        return Desktop{size.first, size.second, quarters / 4.0, decorates, late, holds, refuses};
      },
      rc::gen::element(Size{800, 600}, Size{1024, 768}, Size{1280, 1024}, Size{1366, 768}, Size{1600, 900},
                       Size{1920, 1080}, Size{2560, 1440}, Size{3840, 2160}),
      rc::gen::inRange(4, 13), rc::gen::element(true, true, false), rc::gen::arbitrary<bool>(),
      rc::gen::element(true, true, false), rc::gen::element(false, false, true));
}

RC_GTEST_PROP(WindowModelTest, EveryWalkKeepsTheWindowOnTheScreenAndAgreeingWithItsMode, ()) {
  const Desktop desktop = *Desktops();
  Program program(desktop);
  Model start;
  start.Desk = desktop;
  CheckInvariants(start, program);
  rc::state::check(start, program,
                   rc::state::gen::execOneOfWithArgs<PressFullScreen, SystemEndsFullScreen, Minimise, Restore,
                                                     PlayerResizes, PlayerMoves, DesktopScaleChanges, ApplySettings>());
}

}  // namespace
}  // namespace tyrdysh
