// Keys, the mouse, the pad, the window's size, the renderer's device and the
// held scene, as a scenario's actions give them.
#include "input_feeder.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "game.h"
#include "main_window.h"
#include "scenes.h"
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

class InputFeeder::Feeder {
 public:
  explicit Feeder(Verdict& verdict) : verdict_(verdict) {}

  void StartPass(const ProgramView& program) {
    if (releaseMouse_) {
      PushMouseButton(program, false, mouseX_, mouseY_);
      releaseMouse_ = false;
    }
    Restore(program);
    if (dragging_) ContinueDrag(program);
    if (mouseHeld_)
      PushMouseButton(program, true, mouseX_, mouseY_);  // held: pressed again each frame
    RepeatHeldKeys(program);
  }
  void Do(const ProgramView&, const AwaitRefocus&) {}
  void Do(const ProgramView&, const CaptureStep&) {}

  int frame_ = 0;

  // ---- keys ----
  void SetKey(const ProgramView& program, const Key& key, bool down, bool repeat = false) {
    // SDL has no call that presses a key: its state array (writable memory
    // behind a const pointer) is set as SDL's own event handling sets it, and
    // the event goes to the queue as a keyboard's would.
    int count = 0;
    Uint8* state = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
    if (key.Code < count) state[key.Code] = down;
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
    if (down && SDL_IsTextInputActive() && sym >= SDLK_a && sym <= SDLK_z) {
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      text.text.windowID = event.key.windowID;
      text.text.text[0] = char(key.Mod ? sym - 'a' + 'A' : sym);
      SDL_PushEvent(&text);
    }
  }

  void RepeatHeldKeys(const ProgramView& program) {
    constexpr int Delay = 30, Every = 2;  // frames: half a second, then 30 a second
    for (auto& [name, since] : held_) {
      const int held = frame_ - since;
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
      held_[press.Key] = frame_;
    }
  }
  void Do(const ProgramView& program, const KeyUp& release) {
    if (const auto key = Known(release.Key)) {
      SetKey(program, *key, false);
      held_.erase(release.Key);
    }
  }
  void Do(const ProgramView& program, const Taps& taps) {
    if (const auto key = Known(taps.Key))
      for (int i = 0; i < taps.Count; ++i) {
        SetKey(program, *key, true);
        SetKey(program, *key, false);
      }
  }

  // ---- the mouse ----
  std::optional<PixelBox> ControlBox(const ProgramView& program, const std::string& name) {
    const auto rect = program.Ui.ControlRect(name);
    if (!rect) {
      verdict_.Fail("no control " + name + " shown at frame " + std::to_string(frame_));
      return std::nullopt;
    }
    return PixelBox{rect->X, rect->Y, rect->Width, rect->Height};
  }

  // To a point in design pixels: the window pixel that shows it.
  void MoveMouse(const ProgramView& program, int x, int y) {
    std::tie(mouseX_, mouseY_) = program.Area.ToWindow(x, y);
    SDL_WarpMouseInWindow(program.Window, mouseX_, mouseY_);
  }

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
    mouseHeld_ = false;
    releaseMouse_ = true;
  }
  void Do(const ProgramView& program, const Drag& drag) {
    if (const auto box = ControlBox(program, drag.Control)) {
      drag_ = drag;
      dragFrom_ = {box->X + drag.GrabX, box->Y + drag.GrabY};
      dragStep_ = 0;
      dragging_ = true;
      PressAt(program, dragFrom_.first, dragFrom_.second);
    }
  }
  void ContinueDrag(const ProgramView& program) {
    ++dragStep_;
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

  // ---- the pad and the window ----
  void Do(const ProgramView&, const PadPlug&) {
    if (!pad_.Plug()) verdict_.Fail(std::string("no virtual pad: ") + SDL_GetError());
  }
  void Do(const ProgramView&, const PadUnplug&) { pad_.Unplug(); }
  void Do(const ProgramView&, const PadDown& press) {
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
    const ClientArea& area = program.Area;
    SDL_SetWindowSize(
        program.Window, int(std::lround(double(size.Width) * area.WindowWidth / area.DesignWidth)),
        int(std::lround(double(size.Height) * area.WindowHeight / area.DesignHeight)));
  }
  void Do(const ProgramView&, const DeviceLoss& loss) { LoseDevice(loss.TargetsOnly); }

  void Do(const ProgramView& program, const HoldHeaviestScene&) {
    const ClientArea& area = program.Area;
    SetUpScene(program.Core, area.DesignWidth, area.DesignHeight - Form1::ToolBarHeight,
               Scene::HeaviestPlay);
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
  std::pair<int, int> dragFrom_;
  int dragStep_ = 0;
  VirtualPad pad_;
  struct HeldScene {
    GameState State;
    RandomGenerator Rng;
  };
  std::optional<HeldScene> scene_;
};

InputFeeder::InputFeeder(Verdict& verdict) : feeder_(std::make_unique<Feeder>(verdict)) {}
InputFeeder::~InputFeeder() = default;

void InputFeeder::StartPass(const ProgramView& program, int frame) {
  feeder_->frame_ = frame;
  feeder_->StartPass(program);
}

void InputFeeder::Do(const ProgramView& program, const Action& action, int frame) {
  feeder_->frame_ = frame;
  std::visit([&](const auto& a) { feeder_->Do(program, a); }, action);
}

}  // namespace tyrdysh::script
