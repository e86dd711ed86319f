// Random walks of the main window through what a player and the system do to
// it: full screen granted, refused or ended by the system and back, minimising,
// resizing and moving it anywhere, the desktop's scale changing, the focus lost
// and regained, a window manager that begins to answer late or a screen that
// begins to refuse, the settings applied, the dialogs opened, closed and
// dragged, keys pressed, held and released across them, and the quit signals
// at any point; on desktops of every size and scale. After every step the
// window must fit, keep its minimum, agree with its mode and show its design
// size; each shown dialog keeps its caption on the drawing area; no key a
// dialog took reaches the game until released; and once the program has ended
// the screen is in the desktop's mode. RapidCheck shrinks a failing walk to the
// shortest that still fails and prints it, with the RC_PARAMS that replay it
// and as a scenario for tests/scripted/scenarios.cpp.
#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "dialog_placement.h"
#include "fake_window_manager.h"
#include "game.h"
#include "main_window.h"
#include "new_game_dialog.h"
#include "quit_requests.h"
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
// A dialog's caption, in design pixels, as the classic look draws it.
constexpr int CaptionHeight = 18;

// The keys the walk presses: those the dialogs use, and D, which only the game does.
struct Key {
  const char* Name;  // SDL's, as the scripted table names keys
  SDL_Keycode Sym;
  SDL_Scancode Scancode;
};
constexpr Key Keys[] = {{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE}, {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN},
                        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB},       {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN},
                        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, {"D", SDLK_d, SDL_SCANCODE_D}};
constexpr int KeyCount = int(std::size(Keys));

// What the walk expects of the window, to choose the next step and to say what
// the window must show.
struct Model {
  Desktop Desk;
  DisplayMode Requested{640, 480, 16};  // Form1's Display
  bool FullScreen = false;  // the border says so: shown, or refused
  bool Shown = false;       // full screen granted and on
  bool Minimised = false;
  bool Focused = true;
  bool Sizeable = true;
  // The player last put the window where it is, which the program leaves alone.
  bool PlacedByPlayer = false;
  bool Held[KeyCount] = {};  // by the player, as Keys lists them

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
  // The settings' button pressed with `text` in the resolution's box.
  void ApplySettings(std::string_view text) {
    for (const Resolution& r : Resolutions)
      if (r.Text == text) Requested.Width = r.Width, Requested.Height = r.Height;
    if (!FullScreen) return;
    PlacedByPlayer = false;  // sized and placed by the program
    EnterFullScreen();
  }
};

// The program over the fake window: the host's display and error box.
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
  // The box blocks the loop until closed; a quit signal closes it.
  void ShowError(const std::string&) override {
    if (OnError) OnError();
  }
  TimeOfDay UtcTimeOfDay() const override { return {}; }

  std::function<void()> OnError;

 private:
  WindowGeometry& geometry_;
  FakeWindowManager& window_;
  bool running_ = true;
};

// A dialog as the window layer shows it: its outer size with the caption, in
// design pixels, and its place once shown.
struct DialogView {
  DialogWindow& Dialog;
  DialogKeyboard& Keyboard;
  const char* Name;  // as the scripted table names its controls
  int Width, Height, ButtonId;
  std::optional<PixelRect> Place;
  bool PlacedWhole = false;  // in the last pass: just raised, or the area resized
};

// The program over the fake window: Form1 and its dialogs, the geometry, the
// dialogs' keyboard, and the message loop's handling of the window's events and
// of a quit request, as the program wires them.
struct Program {
  explicit Program(const Desktop& desktop) : Window(desktop) {
    Window.Create(ClientWidth, ClientHeight);  // SDL makes it so; the scale follows
    Geometry.FollowDesktopScale(desktop.Scale);
    Geometry.ApplyMinimumSize();
    Geometry.PlaceFirstWindow();
    LayOutArea();
    Main.FormCreate();
    NewGame.FormCreate();
    Quit.LoopWatches();
    Pass();  // shown: the window manager frames it
  }

  // One pass of the message loop: the window's events; then, while it has the
  // focus, what the system ended itself, the dialogs and their commands. (The
  // program also lays the dialogs out while inactive where the system asks for
  // a repaint; no key comes then.)
  void Pass() {
    Window.LookAtEvents();
    Geometry.NoteFrame();
    Geometry.KeepMinimumSize();
    Geometry.FollowDesktopScale(Window.Settings().Scale);
    LayOut();
    if (Quit.Pending()) return End();
    if (!Window.Focused()) return;
    if (Geometry.FullScreenEndedBySystem()) {
      Main.ToolButton5Click();
      Window.LookAtEvents();
      Geometry.NoteFrame();
      LayOut();
    }
    BuildDialogs();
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

  // The program's end: the loop returns, and the window gives the screen back.
  void End() {
    Geometry.RestoreDesktopMode();
    Ended = true;
  }

  // ---- the dialogs, as the window layer (ShellUi, DialogFrame) runs them ----
  PixelRect DialogArea() const {
    const ClientArea& a = Geometry.Area();
    return {0, Form1::ToolBarHeight, a.DesignWidth, a.DesignHeight - Form1::ToolBarHeight};
  }
  // The keyboard's owner: ImGui's focused window; clicked, a window takes it
  // and comes to the front of the focus order; a click on the game takes it
  // from all; the focused dialog closed, the front window shown takes it.
  void FocusOn(const void* window) {
    std::erase(FocusOrder, window);
    FocusOrder.push_back(window);
    Focused = window;
  }
  void BuildDialogs() {
    const auto shown = [this](const void* w) {
      return w == ToolBar || std::any_of(Dialogs.begin(), Dialogs.end(),
                                         [w](const DialogView& d) { return &d == w && d.Dialog.Visible(); });
    };
    if (Focused && !shown(Focused))
      Focused = *std::find_if(FocusOrder.rbegin(), FocusOrder.rend(), shown);
    const ClientArea& a = Geometry.Area();
    const bool resized = std::pair{a.DesignWidth, a.DesignHeight} != LastBuilt;
    LastBuilt = {a.DesignWidth, a.DesignHeight};
    bool keyboardTaken = false;
    std::vector<DialogView*> pressed;
    for (DialogView& d : Dialogs) {
      if (!d.Dialog.Visible()) continue;
      const bool raised = d.Dialog.TakeRaiseRequest();
      const PixelRect centred{int(std::floor((a.DesignWidth - d.Width) / 2.0)),
                              int(std::floor((a.DesignHeight - d.Height) / 2.0)), d.Width, d.Height};
      d.Place = PlaceDialog(d.Place.value_or(centred), CaptionHeight, DialogArea(), raised || resized);
      d.PlacedWhole = raised || resized;
      if (raised) FocusOn(&d);
      if (Focused != &d) continue;
      keyboardTaken = true;
      NoteKeysTaken();
      if (Input.FeedTo(d.Keyboard, d.ButtonId, [](PadButton) { return std::nullopt; })) pressed.push_back(&d);
    }
    for (auto& [scancode, down] : Events)
      if (!down) Taken.erase(scancode);
    Events.clear();
    Input.Clear();
    KeyboardTaken = keyboardTaken;
    KeysKept = Input.KeysKeptFromGame(keyboardTaken);
    for (DialogView* d : pressed) RunCommand(*d);
  }
  // A key pressed while a dialog has the keyboard is the dialog's until released.
  void NoteKeysTaken() {
    for (auto& [scancode, down] : Events)
      if (down) Taken.insert(scancode);
      else Taken.erase(scancode);
    Events.clear();
  }
  void RunCommand(DialogView& d) {
    RanCommands = true;
    if (&d.Dialog == &NewGame) return NewGame.Button1Click();
    Settings.BitBtn1Click(Main);
    SettingsApplied = true;
  }

  // ---- what the player and the system do between passes ----
  void Press(const Key& k) {
    Input.PressKey(k.Sym, 0, k.Scancode);
    Events.emplace_back(k.Scancode, true);
  }
  void Release(const Key& k) {
    Input.ReleaseKey(k.Scancode);
    Events.emplace_back(k.Scancode, false);
  }

  FakeWindowManager Window;
  WindowGeometry Geometry{Window};
  WindowHost Host{Geometry, Window};
  RecordingPlatform Area;
  Game TheGame{Area};
  Form3 NewGame{TheGame};
  Form2 Settings;
  Form1 Main{TheGame, Area, Host, NewGame, Settings};
  QuitRequests Quit;
  DialogInput Input;
  bool Ended = false, Killed = false;  // Killed: ended at once, by a signal

  const void* const ToolBar = this;  // the toolbar's window, in the focus order
  std::vector<DialogView> Dialogs{
      {NewGame, NewGame.Keyboard, "new_game", 194, 199, Form3::Button1Id, {}},
      {Settings, Settings.Keyboard, "settings", 261, 204, Form2::BitBtn1Id, {}}};
  std::vector<const void*> FocusOrder{ToolBar};
  const void* Focused = ToolBar;
  std::pair<int, int> LastBuilt{-1, -1};
  // The key events since the last pass (scancode, pressed), and the keys a
  // dialog took and that are not released since.
  std::vector<std::pair<int, bool>> Events;
  std::set<int> Taken;
  ScancodeSet KeysKept;
  bool KeyboardTaken = false;  // by a dialog, in the last pass
  // The commands of a dialog's button pressed by a key in the last pass, and
  // whether one applied the settings.
  bool RanCommands = false, SettingsApplied = false;
};

// The walk as a scenario of the scripted table, a step's rows ten or more
// frames apart; on the table's systems most like the walk's desktop (Wine's
// window manager does not hold the minimum).
class Scenario {
 public:
  void Start(const Desktop& d) {
    std::ostringstream os;
    showValue(d, os);
    lines_ = {"      // A window walk's failure; the walk ran on " + os.str() + " (the table's",
              "      // desktops are its own: a bare and a managed X server, Wine, and Scaled at 150 % and 200 %).",
              std::string("      {\"window_walk\", ") + (d.Decorates ? "Managed" : "Bare") +
                  (d.HoldsMinimum ? "" : " | Wine") + (d.Scale != 1 ? " | Scaled" : "") + ", {"};
    frame_ = 10;
    ended_ = false;
  }
  // Steps the scripted program can do, as rows of the table.
  void Row(const std::string& action, int frames = 10) {
    lines_.push_back(std::string(ended_ ? "          // " : "          ") + "{" + std::to_string(frame_) + ", " +
                     action + "},");
    frame_ += frames;
  }
  // What it cannot do, as a comment.
  void Unscripted(const std::string& what) { Note("not scripted: " + what); }
  void Note(const std::string& text) { lines_.push_back("          // " + text); }
  void ProgramEnds() {
    lines_.push_back("          // the program ends; the walk goes on in a new run, its rows commented out");
    ended_ = true;
  }
  std::string Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    const std::string end = std::to_string(frame_);
    return text + "          {" + end + ", CaptureStep{\"walked\", {\n" +
           "              Is(\"client width against the design's at the desktop's scale\", "
           "ClientWidthAsExpected, Equal(0)),\n"
           "              Is(\"client height against the design's at the desktop's scale\", "
           "ClientHeightAsExpected, Equal(0))}}},\n      }},\n";
  }

 private:
  std::vector<std::string> lines_;
  int frame_ = 10;
  bool ended_ = false;
};

// The system under test: the program as it runs now (a new one after it ended),
// what the walk expects of it, and the walk as a scenario.
struct Run {
  explicit Run(const Model& start) : Expect(start), Now(std::make_unique<Program>(start.Desk)) {
    Script.Start(start.Desk);
  }
  Model Expect;
  std::unique_ptr<Program> Now;
  Scenario Script;
};

using Step = rc::state::Command<Model, Run>;

bool Inside(const WindowBounds& inner, const WindowBounds& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top &&
         inner.Left + inner.Width <= outer.Left + outer.Width && inner.Top + inner.Height <= outer.Top + outer.Height;
}

std::string Text(const WindowBounds& b) {
  std::ostringstream os;
  showValue(b, os);
  return os.str();
}

// Each shown dialog can be reached: its caption on the drawing area (all of
// its width where the dialog is no wider than the area, else across it), and
// all of it there where it fits, once just shown or after the area changed size.
void CheckDialogs(const Program& p) {
  const PixelRect area = p.DialogArea();
  for (const DialogView& d : p.Dialogs) {
    if (!d.Dialog.Visible() || !d.Place) continue;
    const PixelRect r = *d.Place;
    RC_LOG() << "  " << d.Name << " at " << r.X << "," << r.Y << " over an area of " << area.Width << " x "
             << area.Height << "\n";
    if (r.Width <= area.Width)
      RC_ASSERT(r.X >= area.X && r.X + r.Width <= area.X + area.Width);
    else
      RC_ASSERT(r.X <= area.X && r.X + r.Width >= area.X + area.Width);
    if (CaptionHeight <= area.Height) RC_ASSERT(r.Y >= area.Y && r.Y + CaptionHeight <= area.Y + area.Height);
    if (d.PlacedWhole && r.Width <= area.Width && r.Height <= area.Height)
      RC_ASSERT(r.Y + r.Height <= area.Y + area.Height);
  }
}

// No key a dialog took reaches the game while held; every other key does,
// unless a dialog has the keyboard.
void CheckKeys(const Model& m, const Program& p) {
  const bool dialogHasKeyboard = p.KeyboardTaken;
  for (int k = 0; k < KeyCount; ++k) {
    if (!m.Held[k]) continue;
    const bool taken = p.Taken.count(Keys[k].Scancode) > 0;
    RC_LOG() << "  " << Keys[k].Name << " held" << (taken ? ", taken by a dialog" : "") << "\n";
    RC_ASSERT(p.KeysKept.test(std::size_t(Keys[k].Scancode)) == (taken || dialogHasKeyboard));
  }
}

// What must hold after every step.
void CheckInvariants(const Model& m, const Program& p) {
  const FakeWindowManager& w = p.Window;
  if (p.Ended) {
    RC_LOG() << (p.Killed ? "killed\n" : "ended\n");
    // The screen is back in the desktop's mode: the program left full screen
    // as it ended; killed, it could not (a minimised window gave it back).
    RC_ASSERT(!w.ShownMode().has_value());
    if (!p.Killed) RC_ASSERT(!w.FullScreenMode().has_value());
    return;
  }
  // A full-screen window without the focus is minimised, the desktop's mode shown.
  RC_ASSERT(w.ShownMode().has_value() == (m.Shown && !m.Minimised));
  if (m.Minimised) return;
  const WindowBounds client = w.Client();
  RC_LOG() << (m.Shown ? "full screen: " : m.FullScreen ? "refused, borderless: " : "windowed: ") << "the frame "
           << Text(w.Outer()) << ", the client " << Text(client) << (m.Focused ? "" : ", without the focus") << "\n";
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
  if (m.Focused) {
    CheckDialogs(p);
    CheckKeys(m, p);
  }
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
// Each runs on the program as the walk expects it now (Run::Expect), which a
// key that applied the settings may have moved from the walk's own model.

struct WalkStep : Step {
  void run(const Model&, Run& r) const final {
    // The program itself may have done what the walk's own model did not
    // foresee (a key that pressed the settings' button): a step chosen for
    // another state then does nothing.
    if (!rc::state::isValidCommand(*this, r.Expect)) return r.Script.Unscripted("(nothing to do) " + Shown());
    Model after = r.Expect;
    apply(after);
    Program& p = *r.Now;
    const WindowBounds before = p.Window.Outer();
    p.SettingsApplied = p.RanCommands = false;
    Do(p, r.Expect, r.Script);
    // What a dialog's button did shows to the window at the next pass's events.
    if (p.RanCommands) p.Pass();
    if (p.SettingsApplied) after.ApplySettings(p.Settings.ComboBox1.Text);
    Check(after, p, before);
    r.Expect = after;
    if (p.Ended) Restart(r);
  }
  void show(std::ostream& os) const final { os << Shown(); }

  // What the step does to the program, as the table would script it.
  virtual void Do(Program& p, const Model& before, Scenario& script) const = 0;
  virtual void Check(const Model& after, const Program& p, const WindowBounds&) const {
    CheckInvariants(after, p);
  }
  virtual std::string Shown() const = 0;

  // Started anew on the same desktop, once the program ended.
  static void Restart(Run& r) {
    r.Script.ProgramEnds();
    Model fresh;
    fresh.Desk = r.Expect.Desk;
    r.Expect = fresh;
    r.Now = std::make_unique<Program>(fresh.Desk);
  }
};

struct PressFullScreen : WalkStep {
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && m.Focused); }
  void apply(Model& m) const override {
    m.FullScreen = !m.FullScreen;
    if (m.FullScreen) return m.EnterFullScreen();
    m.Shown = false;
    m.Sizeable = false;
    m.PlacedByPlayer = false;  // the program centres it
  }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row("Click{\"full_screen_button\"}", 20);
    p.FocusOn(p.ToolBar);
    p.Main.ToolButton5Click();
    p.Pass();
  }
  void Check(const Model& after, const Program& p, const WindowBounds& before) const override {
    // A refused switch leaves the frame where it was, borderless. (Without a
    // window manager the program's own guess of a frame becomes client area.)
    if (after.FullScreen && !after.Shown && p.Window.Settings().Decorates) RC_ASSERT(p.Window.Outer() == before);
    CheckInvariants(after, p);
  }
  std::string Shown() const override { return "press the full-screen button"; }
};

struct SystemEndsFullScreen : WalkStep {
  void checkPreconditions(const Model& m) const override { RC_PRE(m.Shown && !m.Minimised); }
  void apply(Model& m) const override {
    m.FullScreen = m.Shown = false;
    m.Sizeable = false;
    m.PlacedByPlayer = false;
  }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Unscripted("the system ends full screen");
    p.Window.EndFullScreen();
    p.Pass();
  }
  std::string Shown() const override { return "the system ends full screen"; }
};

// The player's and the system's doings that release every key: SDL sends
// their releases as the window loses the keyboard.
void ReleaseAll(Model& m) { std::fill(std::begin(m.Held), std::end(m.Held), false); }
void ReleaseAll(Program& p, const Model& before) {
  for (int k = 0; k < KeyCount; ++k)
    if (before.Held[k]) p.Release(Keys[k]);
}

struct Minimise : WalkStep {
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && !m.FullScreen); }
  void apply(Model& m) const override {
    m.Minimised = true;
    m.Focused = false;
    ReleaseAll(m);
  }
  void Do(Program& p, const Model& before, Scenario& script) const override {
    script.Unscripted("minimise");
    ReleaseAll(p, before);
    p.Window.SetMinimised(true);
    p.Pass();
  }
  std::string Shown() const override { return "minimise"; }
};

struct Restore : WalkStep {
  void checkPreconditions(const Model& m) const override { RC_PRE(m.Minimised); }
  void apply(Model& m) const override {
    m.Minimised = false;
    m.Focused = true;
  }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row("AwaitRefocus{}");
    script.Note("^ restored from the task bar (a test outside does it)");
    p.Window.SetMinimised(false);
    p.Pass();
  }
  std::string Shown() const override { return "restore, the focus with it"; }
};

struct LoseFocus : WalkStep {
  void checkPreconditions(const Model& m) const override { RC_PRE(m.Focused && !m.Minimised); }
  void apply(Model& m) const override {
    m.Focused = false;
    m.Minimised = m.Shown;  // SDL minimises a full-screen window, the desktop's mode back
    ReleaseAll(m);
  }
  void Do(Program& p, const Model& before, Scenario& script) const override {
    script.Unscripted("another window takes the focus");
    ReleaseAll(p, before);
    p.Window.SetFocused(false);
    p.Pass();
  }
  std::string Shown() const override { return "another window takes the focus"; }
};

struct RegainFocus : WalkStep {
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Focused && !m.Minimised); }
  void apply(Model& m) const override { m.Focused = true; }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row("AwaitRefocus{}");
    script.Note("^ the focus leaves and comes back (a test outside moves it)");
    p.Window.SetFocused(true);
    p.Pass();
  }
  std::string Shown() const override { return "the focus comes back"; }
};

struct PlayerResizes : WalkStep {
  int Width = *rc::gen::inRange(1, 4000);
  int Height = *rc::gen::inRange(1, 2400);
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && !m.FullScreen && m.Sizeable); }
  void apply(Model& m) const override { m.PlacedByPlayer = true; }
  void Do(Program& p, const Model&, Scenario& script) const override {
    const double scale = p.Window.Settings().Scale;
    script.Row("Resize{" + std::to_string(std::lround(Width / scale)) + ", " +
               std::to_string(std::lround(Height / scale)) + "}");
    p.Window.PlayerResizes(Width, Height);
    p.Pass();
  }
  std::string Shown() const override {
    return "drag the frame to a client of " + std::to_string(Width) + " x " + std::to_string(Height);
  }
};

struct PlayerMoves : WalkStep {
  int Left = *rc::gen::inRange(-2000, 4000);
  int Top = *rc::gen::inRange(-1000, 2400);
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && !m.FullScreen); }
  void apply(Model& m) const override { m.PlacedByPlayer = true; }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Unscripted(Shown());
    p.Window.PlayerMoves(Left, Top);
    p.Pass();
  }
  std::string Shown() const override {
    return "drag the caption: client at " + std::to_string(Left) + "," + std::to_string(Top);
  }
};

struct DesktopScaleChanges : WalkStep {
  double Scale = *rc::gen::inRange(4, 13) / 4.0;
  void apply(Model& m) const override {
    // The window takes its design size at the new scale: the program places it.
    if (!m.FullScreen && !m.Minimised && Scale != m.Desk.Scale) m.PlacedByPlayer = false;
    m.Desk.Scale = Scale;
  }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Unscripted(Shown());
    p.Window.SetDesktopScale(Scale);
    p.Pass();
  }
  std::string Shown() const override {
    return "the desktop's scale becomes " + std::to_string(int(Scale * 100)) + " %";
  }
};

struct ManagerChanges : WalkStep {
  bool Late = *rc::gen::arbitrary<bool>();
  bool Refuses = *rc::gen::element(false, false, true);
  void apply(Model& m) const override {
    m.Desk.AnswersLate = Late;
    m.Desk.RefusesFullScreen = Refuses;
  }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Unscripted(Shown());
    p.Window.SetManager(Late, Refuses);
    p.Pass();
  }
  std::string Shown() const override {
    return std::string("from now on the window manager answers ") + (Late ? "late" : "at once") +
           ", the screen " + (Refuses ? "refuses" : "takes") + " full screen";
  }
};

struct ApplySettings : WalkStep {
  std::string Text = *rc::gen::element<std::string>("400x300", "512x384", "640x480", "800x600", "1024x768");
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && m.Focused); }
  void apply(Model& m) const override { m.ApplySettings(Text); }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row("Click{\"settings_button\"}", 5);
    const auto item = std::find_if(std::begin(Resolutions), std::end(Resolutions),
                                   [this](const Resolution& r) { return r.Text == Text; }) - std::begin(Resolutions);
    if (Text == "1024x768") {
      script.Unscripted("\"1024x768\" typed into the resolution's box");
    } else {
      script.Row("Click{\"settings.resolution_open\"}", 5);
      script.Row("Click{\"settings.resolution_item" + std::to_string(item + 1) + "\"}", 5);
    }
    script.Row("Click{\"settings.done\"}", 20);
    p.Main.ToolButton2Click();
    p.FocusOn(&p.Dialogs[1]);
    p.Settings.ComboBox1.Text = Text;
    p.Settings.BitBtn1Click(p.Main);
    p.Pass();
  }
  std::string Shown() const override { return "apply the settings with " + Text; }
};

struct OpenDialog : WalkStep {
  bool Settings = *rc::gen::arbitrary<bool>();
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && m.Focused); }
  void apply(Model&) const override {}
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row(Settings ? "Click{\"settings_button\"}" : "Click{\"new_game_button\"}");
    p.FocusOn(p.ToolBar);
    if (Settings)
      p.Main.ToolButton2Click();
    else
      p.Main.ToolButton1Click();
    p.Pass();
  }
  std::string Shown() const override { return Settings ? "open the settings" : "open the new game"; }
};

struct CloseDialog : WalkStep {
  bool Settings = *rc::gen::arbitrary<bool>();
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && m.Focused); }
  void apply(Model&) const override {}
  void Do(Program& p, const Model&, Scenario& script) const override {
    DialogView& d = p.Dialogs[Settings];
    if (!d.Dialog.Visible()) return script.Unscripted("(not shown) " + Shown());
    script.Row("Click{\"" + std::string(d.Name) + ".close\"}");
    p.FocusOn(&d);
    d.Dialog.Close();
    p.Pass();
  }
  std::string Shown() const override { return Settings ? "close the settings" : "close the new game"; }
};

// -most..most, shrinking towards 0.
rc::Gen<int> Offset(int most) {
  return rc::gen::map(rc::gen::inRange(0, 2 * most + 1), [](int v) { return v % 2 ? -(v + 1) / 2 : v / 2; });
}

struct DragDialog : WalkStep {
  bool Settings = *rc::gen::arbitrary<bool>();
  int Dx = *Offset(1200);
  int Dy = *Offset(900);
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && m.Focused); }
  void apply(Model&) const override {}
  void Do(Program& p, const Model&, Scenario& script) const override {
    DialogView& d = p.Dialogs[Settings];
    if (!d.Dialog.Visible() || !d.Place) return script.Unscripted("(not shown) " + Shown());
    script.Row("Drag{\"" + std::string(d.Name) + ".caption\", 10, 8, " + std::to_string(Dx) + ", " +
               std::to_string(Dy) + ", 10}", 15);
    p.FocusOn(&d);
    d.Place->X += Dx;  // ImGui moves it with the pointer; the pass keeps it reachable
    d.Place->Y += Dy;
    p.Pass();
  }
  std::string Shown() const override {
    return std::string("drag the ") + (Settings ? "settings" : "new game") + " by " + std::to_string(Dx) + "," +
           std::to_string(Dy);
  }
};

struct ClickTheGame : WalkStep {
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && m.Focused); }
  void apply(Model&) const override {}
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Unscripted("a click on the game, beside the dialogs");
    p.Focused = nullptr;
    p.Pass();
  }
  std::string Shown() const override { return "click the game, beside the dialogs"; }
};

struct PressKey : WalkStep {
  int K = *rc::gen::inRange(0, KeyCount);
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Minimised && m.Focused); }
  void apply(Model& m) const override { m.Held[K] = true; }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row("KeyDown{\"" + std::string(Keys[K].Name) + "\"}");
    p.Press(Keys[K]);  // held already: the keyboard repeats it
    p.Pass();
  }
  std::string Shown() const override { return std::string("press ") + Keys[K].Name + " (or it repeats)"; }
};

struct ReleaseKey : WalkStep {
  int K = *rc::gen::inRange(0, KeyCount);
  void checkPreconditions(const Model& m) const override { RC_PRE(m.Held[K] && m.Focused); }
  void apply(Model& m) const override { m.Held[K] = false; }
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row("KeyUp{\"" + std::string(Keys[K].Name) + "\"}");
    p.Release(Keys[K]);
    p.Pass();
  }
  std::string Shown() const override { return std::string("release ") + Keys[K].Name; }
};

struct TapKey : WalkStep {
  int K = *rc::gen::inRange(0, KeyCount);
  void checkPreconditions(const Model& m) const override { RC_PRE(!m.Held[K] && !m.Minimised && m.Focused); }
  void apply(Model&) const override {}
  void Do(Program& p, const Model&, Scenario& script) const override {
    script.Row("Taps{\"" + std::string(Keys[K].Name) + "\"}");
    p.Press(Keys[K]);
    p.Release(Keys[K]);
    p.Pass();
  }
  std::string Shown() const override { return std::string("tap ") + Keys[K].Name + " within a frame"; }
};

// A quit signal, taken at the next pass; or at the error box of a refused
// switch, which it closes.
struct Signal : WalkStep {
  std::string Name = *rc::gen::element<std::string>("SIGTERM", "SIGINT", "SIGHUP", "SIGQUIT");
  bool AtErrorBox = *rc::gen::arbitrary<bool>();
  void checkPreconditions(const Model& m) const override {
    RC_PRE(!AtErrorBox || (m.Desk.RefusesFullScreen && !m.FullScreen && !m.Minimised && m.Focused));
  }
  void apply(Model& m) const override {
    if (AtErrorBox) m.FullScreen = true;  // the refused switch
  }
  void Do(Program& p, const Model&, Scenario& script) const override {
    if (AtErrorBox) {
      script.Row("Click{\"full_screen_button\"}");
      p.Host.OnError = [&p] { Request(p); };
      p.Main.ToolButton5Click();
      p.Host.OnError = nullptr;
    } else {
      Request(p);
    }
    script.Unscripted(Name + (AtErrorBox ? " while the error box is up" : "") + " (the quit tests send signals)");
    p.Pass();
    RC_ASSERT(p.Ended);
  }
  static void Request(Program& p) {
    if (p.Quit.Requested() == QuitRequests::Answer::EndAtOnce) p.Ended = p.Killed = true;  // as it stands
  }
  std::string Shown() const override { return Name + (AtErrorBox ? " at the error box of a refused switch" : ""); }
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
  Model start;
  start.Desk = desktop;
  const auto walk = *rc::state::gen::commands(
      start, rc::state::gen::execOneOfWithArgs<PressFullScreen, SystemEndsFullScreen, Minimise, Restore, LoseFocus,
                                               RegainFocus, PlayerResizes, PlayerMoves, DesktopScaleChanges,
                                               ManagerChanges, ApplySettings, OpenDialog, CloseDialog, DragDialog,
                                               ClickTheGame, PressKey, ReleaseKey, TapKey, Signal>());
  Run run(start);
  CheckInvariants(start, *run.Now);
  try {
    for (const auto& step : walk) step->run(run.Expect, run);
  } catch (const rc::detail::CaseResult& failed) {
    const std::string& what = failed.description;  // "file:line:\nRC_ASSERT(...)\n..."
    const std::size_t check = what.find("RC_ASSERT");
    run.Script.Note("^ the walk failed here: " + what.substr(check, what.find('\n', check) - check));
    RC_LOG() << "\nThe walk as a scenario for tests/scripted/scenarios.cpp:\n" << run.Script.Text();
    throw;
  }
}

}  // namespace
}  // namespace tyrdysh
