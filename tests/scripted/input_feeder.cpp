// Keys, the mouse, the pad, the window's size, the renderer's device and the
// held scene, as a scenario's actions give them.
#include "input_feeder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "game.h"
#include "main_window.h"
#include "scenes.h"
#include "touch_screen.h"
#include "ui/shell_ui.h"
#include "virtual_pad.h"
#include "window_scale.h"

namespace tyrdysh::script {
namespace {

// A key as SDL's name gives it, with Shift where the name says "Shift+".
struct Key {
  SDL_Scancode Code = SDL_SCANCODE_UNKNOWN;
  Uint16 Mod = KMOD_NONE;
};

// The prefix counts only at the very start and is cut off before the lookup: "Shift+A" gives A's
// scancode with left Shift, while any other prefix stays in the name and is looked up with it. A
// name SDL doesn't know gives nullopt.
std::optional<Key> KeyNamed(std::string name) {
  Key key;
  if (name.rfind("Shift+", 0) == 0) {
    key.Mod = KMOD_LSHIFT;
    name.erase(0, 6);
  }
  key.Code = SDL_GetScancodeFromName(name.c_str());
  if (key.Code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return key;
}

}  // namespace

// Carries out each action and keeps what must go on in later passes: held keys, the mouse button,
// a drag, sliding fingers, a tap and a held scene. The Do overloads set that state and StartPass
// moves it forward.
class InputFeeder::Feeder {
 public:
  explicit Feeder(Verdict& verdict) : verdict_(verdict) {}

  void StartPass(const ProgramView& program) {
    // This comes before ContinueDrag, which may set the flag itself: the release then waits for
    // the next pass, and press and release never share one.
    if (releaseMouse_) {
      PushMouseButton(program, false, mouseX_, mouseY_);
      releaseMouse_ = false;
    }
    Restore(program);
    if (dragging_) ContinueDrag(program);
    if (mouseHeld_)
      PushMouseButton(program, true, mouseX_, mouseY_);  // held: pressed again each frame
    RepeatHeldKeys(program);
    ContinueFingers();
  }
  // Nothing to feed for these two, but std::visit needs an overload for every kind of action.
  void Do(const ProgramView&, const AwaitRefocus&) {}
  void Do(const ProgramView&, const CaptureStep&) {}

  // InputFeeder sets this before each call; key repeats and the tap's lift are timed by it.
  int frame_ = 0;

  // ---- keys ----
  void SetKey(const ProgramView& program, const Key& key, bool down, bool repeat = false) {
    // SDL has no call that presses a key: its state array (writable memory
    // behind a const pointer) is set as SDL's own event handling sets it, and
    // the event goes to the queue as a keyboard's would.
    int count = 0;
    Uint8* state = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
    if (key.Code < count) state[key.Code] = down;
    // This replaces the whole modifier state: a release, or a press of a key without "Shift+",
    // clears a Shift set by an earlier one.
    const Uint16 mod = down ? key.Mod : Uint16(KMOD_NONE);
    SDL_SetModState(SDL_Keymod(mod));
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(program.Window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = key.Code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key.Code);
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
    // A letter typed gives its text too, where SDL takes text.
    const SDL_Keycode sym = event.key.keysym.sym;
    // Repeats come through here as well, so a held letter types again. Other keys give no text.
    if (down && SDL_IsTextInputActive() && sym >= SDLK_a && sym <= SDLK_z) {
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      text.text.windowID = event.key.windowID;
      // The keycode is the unshifted letter, so Shift is applied by hand: for Shift+B, 98 - 97 +
      // 65 = 66, 'B'. The zeroed event ends the string after it.
      text.text.text[0] = char(key.Mod ? sym - 'a' + 'A' : sym);
      SDL_PushEvent(&text);
    }
  }

  void RepeatHeldKeys(const ProgramView& program) {
    constexpr int Delay = 30, Every = 2;  // frames: half a second, then 30 a second
    for (auto& [name, since] : held_) {
      const int held = frame_ - since;
      // A key that went down at frame 100 repeats at 130, 132, 134 and so on. The lookup below
      // can't come back empty, as only names that Known accepted get into held_.
      if (held >= Delay && (held - Delay) % Every == 0)
        SetKey(program, *KeyNamed(name), true, true);
    }
  }

  std::optional<Key> Known(const std::string& name) {
    const auto key = KeyNamed(name);
    if (!key) verdict_.Fail("no key named " + name);
    return key;
  }

  void Do(const ProgramView& program, const KeyDown& press) {
    if (const auto key = Known(press.Key)) {
      SetKey(program, *key, true);
      // Kept under the name as written, so KeyUp must spell it the same way to stop the repeats.
      // Pressing it again starts the delay anew.
      held_[press.Key] = frame_;
    }
  }
  void Do(const ProgramView& program, const KeyUp& release) {
    if (const auto key = Known(release.Key)) {
      SetKey(program, *key, false);
      held_.erase(release.Key);
    }
  }
  // Both halves go out in one call and the key never enters held_. Afterwards the state array
  // reads "up" again, so the taps can be seen only as queued events.
  void Do(const ProgramView& program, const Taps& taps) {
    if (const auto key = Known(taps.Key))
      for (int i = 0; i < taps.Count; ++i) {
        SetKey(program, *key, true);
        SetKey(program, *key, false);
      }
  }

  // ---- the mouse ----
  std::optional<PixelBox> ControlBox(const ProgramView& program, const std::string& name) {
    // Asked anew for each action, so a control that has moved is hit where it is now. The box is
    // in design pixels.
    const auto rect = program.Ui.ControlRect(name);
    if (!rect) {
      verdict_.Fail("no control " + name + " shown at frame " + std::to_string(frame_));
      return std::nullopt;
    }
    return PixelBox{rect->X, rect->Y, rect->Width, rect->Height};
  }

  // To a point in design pixels: the window pixel that shows it.
  void MoveMouse(const ProgramView& program, int x, int y) {
    // Kept in window pixels, so later presses and the release reuse the spot without converting it
    // again.
    std::tie(mouseX_, mouseY_) = program.Area.ToWindow(x, y);
    SDL_WarpMouseInWindow(program.Window, mouseX_, mouseY_);
  }

  // Takes window pixels, unlike MoveMouse and PressAt, which take design pixels.
  void PushMouseButton(const ProgramView& program, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(program.Window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  void PressAt(const ProgramView& program, int x, int y) {
    MoveMouse(program, x, y);
    PushMouseButton(program, true, mouseX_, mouseY_);
  }

  void Do(const ProgramView& program, const Click& click) {
    if (const auto box = ControlBox(program, click.Control)) {
      PressAt(program, box->X + box->Width / 2, box->Y + box->Height / 2);
      // The button goes up at the start of the next pass, so the press stands alone for one frame.
      releaseMouse_ = true;
    }
  }
  void Do(const ProgramView& program, const MouseDown& press) {
    if (const auto box = ControlBox(program, press.Control)) {
      PressAt(program, box->X + box->Width / 2, box->Y + box->Height / 2);
      mouseHeld_ = true;
    }
  }
  void Do(const ProgramView&, const MouseUp&) {
    // Cleared at once, so the next StartPass sends the release with no new press behind it. It
    // lands wherever the pointer was last moved.
    mouseHeld_ = false;
    releaseMouse_ = true;
  }
  void Do(const ProgramView& program, const Drag& drag) {
    if (const auto box = ControlBox(program, drag.Control)) {
      drag_ = drag;
      // The grab offset counts from the control's top left corner, not from its centre as a click
      // does.
      dragFrom_ = {box->X + drag.GrabX, box->Y + drag.GrabY};
      dragStep_ = 0;
      dragging_ = true;
      PressAt(program, dragFrom_.first, dragFrom_.second);
    }
  }
  void ContinueDrag(const ProgramView& program) {
    ++dragStep_;
    // Each step is reckoned from the start, multiplying before dividing, so rounding never adds
    // up: 10 pixels in 4 frames gives 2, 5, 7, 10, where adding 10 / 4 each time would stop at 8.
    const int x = dragFrom_.first + drag_.Dx * dragStep_ / drag_.Frames;
    const int y = dragFrom_.second + drag_.Dy * dragStep_ / drag_.Frames;
    MoveMouse(program, x, y);
    PushMouseButton(program, true, mouseX_,
                    mouseY_);  // still held at the last step; let go the frame after
    if (dragStep_ == drag_.Frames) {
      dragging_ = false;
      releaseMouse_ = true;
    }
  }

  // ---- fingers ----
  // A place's page point now: a control of the program, the drawing area, or
  // one of the page's own.
  std::optional<PagePoint> PointOf(const ProgramView& program, const Place& place) {
    constexpr std::pair<const char*, int> PadKeys[] = {{"pad.up", 38},   {"pad.down", 40},
                                                       {"pad.left", 37}, {"pad.right", 39},
                                                       {"pad.fire", 32}, {"pad.details", 68}};
    // The order matters: a name's position here is the number given to PageCommandCentre.
    constexpr const char* Commands[] = {"page.new_game", "page.settings", "page.credits",
                                        "page.full_screen"};
    std::optional<PagePoint> at;
    // Kept apart from the point itself: a page name that has no point now must fail below, not be
    // looked up as a control of the program.
    bool named = false;
    for (const auto& [name, key] : PadKeys)
      if (place.Name == name) named = true, at = PageKeyCentre(key);
    for (int i = 0; i < int(std::size(Commands)); ++i)
      if (place.Name == Commands[i]) named = true, at = PageCommandCentre(i);
    if (named) {
      // Here the offset is in page units; for a control or the drawing area it is in design
      // pixels, added before the conversion.
      if (at) at = PagePoint{at->first + place.X, at->second + place.Y};
    } else {
      const ClientArea& area = program.Area;
      PixelBox box{0, Form1::ToolBarHeight, area.DesignWidth,
                   area.DesignHeight - Form1::ToolBarHeight};
      if (place.Name != "area") {
        const auto control = ControlBox(program, place.Name);
        // ControlBox has already reported the failure.
        if (!control) return std::nullopt;
        box = *control;
      }
      const auto [x, y] =
          area.ToWindow(box.X + box.Width / 2 + place.X, box.Y + box.Height / 2 + place.Y);
      at = PagePointOf(program.Window, x, y);
    }
    if (!at)
      verdict_.Fail("no touch screen with " + place.Name + " at frame " + std::to_string(frame_));
    return at;
  }

  // The point is taken by value because callers pass one that lives in fingers_, and lifting
  // erases that entry before the point is used.
  void Touch(FingerPhase phase, int finger, PagePoint at) {
    if (phase == FingerPhase::Up)
      fingers_.erase(finger);
    else
      fingers_[finger] = at;
    if (!TouchPage(phase, finger, at))
      verdict_.Fail("finger " + std::to_string(finger) + " not " +
                    (phase == FingerPhase::Down   ? "put down"
                     : phase == FingerPhase::Move ? "moved"
                                                  : "lifted"));
  }

  void Do(const ProgramView& program, const FingerDown& down) {
    if (const auto at = PointOf(program, down.At)) Touch(FingerPhase::Down, down.Finger, *at);
  }
  void Do(const ProgramView& program, const FingerMove& move) {
    const auto from = fingers_.find(move.Finger);
    if (from == fingers_.end())
      return verdict_.Fail("finger " + std::to_string(move.Finger) + " moved, not down");
    // The target is worked out once, now, and the first step comes with the next pass. A new move
    // replaces a slide under way, starting from where the finger has got to. Zero frames count as
    // one, which keeps the division by Frames valid.
    if (const auto to = PointOf(program, move.To))
      slides_[move.Finger] = Slide{from->second, *to, 0, std::max(1, move.Frames)};
  }
  void Do(const ProgramView&, const FingerUp& up) {
    const auto at = fingers_.find(up.Finger);
    if (at == fingers_.end())
      return verdict_.Fail("finger " + std::to_string(up.Finger) + " lifted, not down");
    // Otherwise the next pass would move the lifted finger and enter it in fingers_ again.
    slides_.erase(up.Finger);
    Touch(FingerPhase::Up, up.Finger, at->second);
  }
  void Do(const ProgramView& program, const Tap& tap) {
    if (fingers_.count(TapFinger)) return verdict_.Fail("a tap while the last is down");
    if (const auto at = PointOf(program, tap.At)) {
      Touch(FingerPhase::Down, TapFinger, *at);
      // A tap at frame 50 is lifted by the pass of frame 53. Until then another tap is refused,
      // since they share one finger.
      tapLiftedAt_ = frame_ + 3;
    }
  }
  // Each pass, the slides' next steps and the tap's lift when due.
  void ContinueFingers() {
    for (auto it = slides_.begin(); it != slides_.end();) {
      Slide& s = it->second;
      ++s.Step;
      // From 100 to 200 in 4 frames: 125, 150, 175, 200. The last fraction is exactly 1, so the
      // slide ends on its target.
      const double k = double(s.Step) / s.Frames;
      Touch(FingerPhase::Move, it->first,
            {s.From.first + (s.To.first - s.From.first) * k,
             s.From.second + (s.To.second - s.From.second) * k});
      // Erasing invalidates the iterator, so the loop steps on from the one erase returns.
      it = s.Step == s.Frames ? slides_.erase(it) : std::next(it);
    }
    if (fingers_.count(TapFinger) && frame_ >= tapLiftedAt_)
      Touch(FingerPhase::Up, TapFinger, fingers_[TapFinger]);
  }

  // ---- the pad and the window ----
  void Do(const ProgramView&, const PadPlug&) {
    if (!pad_.Plug()) verdict_.Fail(std::string("no virtual pad: ") + SDL_GetError());
  }
  void Do(const ProgramView&, const PadUnplug&) { pad_.Unplug(); }
  void Do(const ProgramView&, const PadDown& press) {
    // A name SDL doesn't know becomes its invalid button, which is handed to Press like any other.
    if (!pad_.Press(SDL_GameControllerGetButtonFromString(press.Button.c_str()), true))
      verdict_.Fail("pad button " + press.Button + " not pressed");
  }
  void Do(const ProgramView&, const PadUp& release) {
    if (!pad_.Press(SDL_GameControllerGetButtonFromString(release.Button.c_str()), false))
      verdict_.Fail("pad button " + release.Button + " not released");
  }
  void Do(const ProgramView&, const PadAxis& move) {
    if (!pad_.Move(SDL_GameControllerGetAxisFromString(move.Axis.c_str()), move.Value))
      verdict_.Fail("pad axis " + move.Axis + " not moved");
  }
  void Do(const ProgramView& program, const Resize& size) {
    // The size is given in design pixels and scaled by the window's present ratio: with a window
    // 960 wide showing a design width of 640, asking for 800 sets 1200.
    const ClientArea& area = program.Area;
    SDL_SetWindowSize(
        program.Window, int(std::lround(double(size.Width) * area.WindowWidth / area.DesignWidth)),
        int(std::lround(double(size.Height) * area.WindowHeight / area.DesignHeight)));
  }
  // Every live texture is lost either way; TargetsOnly chooses just which event reports it.
  void Do(const ProgramView&, const DeviceLoss& loss) { LoseDevice(loss.TargetsOnly); }

  void Do(const ProgramView& program, const HoldHeaviestScene&) {
    const ClientArea& area = program.Area;
    SetUpScene(program.Core, area.DesignWidth, area.DesignHeight - Form1::ToolBarHeight,
               Scene::HeaviestPlay);
    // The generator is kept with the state, so each pass starts with the same random numbers to
    // come as well as the same scene. No action lets the scene go; holding again replaces it.
    scene_ = HeldScene{program.Core.State, program.Core.Rng};
  }
  // The held scene back as it was set up (a copy: cheap beside the frame).
  void Restore(const ProgramView& program) const {
    if (!scene_) return;
    program.Core.State = scene_->State;
    program.Core.Rng = scene_->Rng;
  }

 private:
  Verdict& verdict_;
  std::map<std::string, int> held_;  // keys held, by the frame they went down
  int mouseX_ = 0, mouseY_ = 0;
  bool mouseHeld_ = false, releaseMouse_ = false;
  bool dragging_ = false;
  Drag drag_;
  // In design pixels, unlike mouseX_ and mouseY_.
  std::pair<int, int> dragFrom_;
  int dragStep_ = 0;
  VirtualPad pad_;
  static constexpr int TapFinger = 9;  // a number of its own, clear of the scenarios' fingers
  std::map<int, PagePoint> fingers_;   // the fingers down, where they are
  struct Slide {
    PagePoint From, To;
    int Step, Frames;
  };
  std::map<int, Slide> slides_;  // the fingers sliding, by number
  int tapLiftedAt_ = 0;
  struct HeldScene {
    GameState State;
    RandomGenerator Rng;
  };
  std::optional<HeldScene> scene_;
};

InputFeeder::InputFeeder(Verdict& verdict) : feeder_(std::make_unique<Feeder>(verdict)) {}
// Defined here, where Feeder is complete, as the unique_ptr must be able to delete it.
InputFeeder::~InputFeeder() = default;

void InputFeeder::StartPass(const ProgramView& program, int frame) {
  feeder_->frame_ = frame;
  feeder_->StartPass(program);
}

void InputFeeder::Do(const ProgramView& program, const Action& action, int frame) {
  feeder_->frame_ = frame;
  // The overload is chosen by the action's type, so a new kind of action won't compile until
  // Feeder has a Do for it.
  std::visit([&](const auto& a) { feeder_->Do(program, a); }, action);
}

}  // namespace tyrdysh::script
