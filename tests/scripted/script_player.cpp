// The scripted test program's player: it takes the place of the shipped
// program's empty probe and plays the scenario named by TYRDYSH_SCRIPT,
// frame by frame: keys, clicks on named controls, a virtual pad, resizes; and
// at its capture frames it reads the picture back as it is about to be shown,
// with the state, and judges it there and then, while the game waits. Each
// check prints a line on stderr ("ok: ..." or "FAIL: ..."), and the last line is
// "script: passed" or "script: failed"; then the program ends as if closed.
// With TYRDYSH_SCRIPT_OUT set to a folder, every capture is saved there as
// <scenario>-<capture>.bmp. TYRDYSH_SCRIPT=list prints the scenarios, each with
// the systems it runs on ("title bare managed wine web"), and ends before SDL
// starts: the tests are registered from it, with no display needed.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "game.h"
#include "main_window.h"
#include "new_game_dialog.h"
#include "probe.h"
#include "scenes.h"
#include "script.h"
#include "sdl_platform.h"
#include "settings_dialog.h"
#include "ui/shell_ui.h"
#include "virtual_pad.h"
#include "window_scale.h"

namespace tyrdysh {
namespace {

using namespace script;

void Say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

bool Holds(double value, const Bound& bound) {
  switch (bound.Is) {
    case Bound::AtLeast: return value >= bound.Limit;
    case Bound::Below: return value < bound.Limit;
    case Bound::Equal: return value == bound.Limit;
  }
  return false;
}

std::string Describe(const Bound& bound) {
  static const char* const Words[] = {">=", "<", "=="};
  return std::string(Words[bound.Is]) + " " + Number(bound.Limit);
}

PixelBox Clip(PixelBox box, const Picture& picture) {
  const int x0 = std::clamp(box.X, 0, picture.Width), y0 = std::clamp(box.Y, 0, picture.Height);
  const int x1 = std::clamp(box.X + box.Width, 0, picture.Width);
  const int y1 = std::clamp(box.Y + box.Height, 0, picture.Height);
  return {x0, y0, x1 - x0, y1 - y0};
}

double ShareOf(const Picture& picture, PixelBox box, const Colour& colour) {
  box = Clip(box, picture);
  if (box.Width <= 0 || box.Height <= 0) return 0;
  int hits = 0;
  for (int y = box.Y; y < box.Y + box.Height; ++y)
    for (int x = box.X; x < box.X + box.Width; ++x) {
      const std::uint32_t p = picture.Pixels[std::size_t(y) * picture.Width + x];
      hits += colour.Test(((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0);
    }
  return double(hits) / (box.Width * box.Height);
}

double Differing(const Picture& a, const Picture& b, PixelBox box) {
  box = Clip(Clip(box, a), b);
  int n = 0;
  for (int y = box.Y; y < box.Y + box.Height; ++y)
    for (int x = box.X; x < box.X + box.Width; ++x)
      n += (a.Pixels[std::size_t(y) * a.Width + x] & 0xFFFFFF) != (b.Pixels[std::size_t(y) * b.Width + x] & 0xFFFFFF);
  return n;
}

// The design pixels (Lo .. Hi, in one axis) that window pixel `at` shows when
// `design` pixels are shown as `shown`; Even: it shows two, each over at least
// 30 % of it.
struct Span {
  int Lo, Hi;
  bool Even;
};
Span Covered(int at, int design, int shown) {
  const double from = double(at) * design / shown, to = double(at + 1) * design / shown;
  const int lo = int(std::floor(from + 1e-9)), hi = std::min(design - 1, int(std::ceil(to - 1e-9)) - 1);
  const double minor = std::min(lo + 1 - from, to - (lo + 1)) / (to - from);
  return {lo, hi, hi == lo + 1 && minor >= 0.3};
}

struct SharpnessFigures {
  int Unlike = 0;   // window pixels outside the colours of the design pixels they show
  int Across = 0;   // window pixels that show two design pixels of clearly other colours evenly
  int Blended = 0;  // of those, the ones between the two, unlike both
};

// Each window pixel against the design pixels it shows, channel by channel; a
// window pixel of one design pixel alone must have its colour exactly.
SharpnessFigures Sharpness(const Picture& design, const Picture& shown) {
  SharpnessFigures f;
  if (design.Width <= 0 || design.Height <= 0) return f;
  const auto channel = [&](int x, int y, int c) {
    return int(design.Pixels[std::size_t(y) * design.Width + x] >> (8 * c)) & 255;
  };
  for (int y = 0; y < shown.Height; ++y) {
    const Span sy = Covered(y, design.Height, shown.Height);
    for (int x = 0; x < shown.Width; ++x) {
      const Span sx = Covered(x, design.Width, shown.Width);
      const std::uint32_t p = shown.Pixels[std::size_t(y) * shown.Width + x];
      const bool alone = sx.Lo == sx.Hi && sy.Lo == sy.Hi;
      // Two design pixels side by side in one axis, the other axis one pixel's.
      const bool even = (sx.Even && sy.Lo == sy.Hi) || (sy.Even && sx.Lo == sx.Hi);
      const int slack = alone ? 0 : 2;  // the filter's rounding
      bool inside = true, unlike = false, between = true;
      for (int c = 0; c < 3; ++c) {
        int lo = 255, hi = 0;
        for (int dy = sy.Lo; dy <= sy.Hi; ++dy)
          for (int dx = sx.Lo; dx <= sx.Hi; ++dx) {
            lo = std::min(lo, channel(dx, dy, c));
            hi = std::max(hi, channel(dx, dy, c));
          }
        const int v = int(p >> (8 * c)) & 255;
        inside = inside && v >= lo - slack && v <= hi + slack;
        if (hi - lo >= 64) {
          unlike = true;
          between = between && v > lo + 8 && v < hi - 8;
        }
      }
      f.Unlike += !inside;
      f.Across += even && unlike;
      f.Blended += even && unlike && between;
    }
  }
  return f;
}

// At a whole scale k, the window pixels that are not exactly the design pixel
// whose k x k block they lie in (at any window size, a last block cut short).
int UnlikeBlocks(const Picture& design, const Picture& shown, int k) {
  int unlike = 0;
  for (int y = 0; y < shown.Height; ++y)
    for (int x = 0; x < shown.Width; ++x) {
      const int dx = std::min(x / k, design.Width - 1), dy = std::min(y / k, design.Height - 1);
      const std::uint32_t want = design.Pixels[std::size_t(dy) * design.Width + dx];
      unlike += ((shown.Pixels[std::size_t(y) * shown.Width + x] ^ want) & 0xFFFFFF) != 0;
    }
  return unlike;
}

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

class Player {
 public:
  Player() {
    const char* name = SDL_getenv("TYRDYSH_SCRIPT");
    if (!name) return;
    for (const Scenario& s : Scenarios())
      if (s.Name == name) scenario_ = &s;
    if (!scenario_) {
      Say(std::string("script: no scenario ") + name);
      std::exit(2);
    }
    if (const char* out = SDL_getenv("TYRDYSH_SCRIPT_OUT")) out_ = out;
    Say("script: " + scenario_->Name);
    SDL_AddEventWatch(WatchFocus, this);
  }

  void StartPass(const ProgramView& program) {
    if (!scenario_) return;
    if (!started_) {
      // The same enemies every run: the seed the program took from the clock, replaced.
      program.Core.Rng.Seed = 20261218;
      started_ = true;
    }
    if (releaseMouse_) {
      PushMouseButton(program, false, mouseX_, mouseY_);
      releaseMouse_ = false;
    }
    Restore(program);
    if (dragging_) ContinueDrag(program);
    if (mouseHeld_) PushMouseButton(program, true, mouseX_, mouseY_);  // held: pressed again each frame
    RepeatHeldKeys(program);
    if (awaiting_ && !Refocused(program)) return;
    const auto& steps = scenario_->Steps;
    while (next_ < steps.size() && Due(steps[next_]) &&
           !std::holds_alternative<CaptureStep>(steps[next_].Do)) {
      std::visit([&](const auto& action) { Do(program, action); }, steps[next_].Do);
      ++next_;
      if (awaiting_) return;
    }
    if (next_ == steps.size() && !ended_) End();
  }

  void BeforePresent(const ProgramView& program) {
    if (!scenario_) return;
    ++frame_;
    // The captures after an await count their frames from its end.
    if (awaiting_) return;
    const auto& steps = scenario_->Steps;
    while (next_ < steps.size() && Due(steps[next_]) &&
           std::holds_alternative<CaptureStep>(steps[next_].Do)) {
      Judge(program, std::get<CaptureStep>(steps[next_].Do));
      ++next_;
    }
  }

 private:
  bool Due(const Step& step) const { return step.Frame + delay_ <= frame_; }

  // Whether the window, which had the keyboard, lost it and has it again.
  bool Refocused(const ProgramView& program) {
    const bool focused = SDL_GetKeyboardFocus() == program.Window;
    if (!focused && !lostFocus_) {
      lostFocus_ = true;
      Say("script: the focus is elsewhere");
    }
    if (!focused && lostFocus_) SayPassWhileAway();
    if (!focused || !lostFocus_) return false;
    awaiting_ = false;
    delay_ = frame_ - scenario_->Steps[next_ - 1].Frame;
    Say("script: the focus is back at frame " + std::to_string(frame_));
    return true;
  }

  // Each pass while the focus is elsewhere, with the pictures shown so far and
  // where the pointer is: a test outside wakes the resting program by moving the
  // pointer over it, and sees from the next pass's line that it drew nothing in
  // the passes between. A pass is named before its events are read, but SDL
  // already holds the pointer where the event that woke it put it.
  void SayPassWhileAway() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    Say("script: a pass while away after picture " + std::to_string(frame_) + ", the pointer at " +
        std::to_string(x) + "," + std::to_string(y));
  }

  // Says so as the focus leaves, while its event is read: an inactive program
  // has no pass after it until its next event.
  static int WatchFocus(void* self, SDL_Event* event) {
    auto& player = *static_cast<Player*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
        player.awaiting_ && !player.lostFocus_) {
      player.lostFocus_ = true;
      Say("script: the focus is elsewhere");
    }
    return 0;
  }

  void Do(const ProgramView&, const AwaitRefocus&) {
    awaiting_ = true;
    lostFocus_ = false;
    Say("script: waiting for the focus to leave and come back");
  }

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
      if (held >= Delay && (held - Delay) % Every == 0) SetKey(program, *KeyNamed(name), true, true);
    }
  }

  std::optional<Key> Known(const std::string& name) {
    const auto key = KeyNamed(name);
    if (!key) Fail("no key named " + name);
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
      Fail("no control " + name + " shown at frame " + std::to_string(frame_));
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
    PushMouseButton(program, true, mouseX_, mouseY_);  // still held at the last step; let go the frame after
    if (dragStep_ == drag_.Frames) {
      dragging_ = false;
      releaseMouse_ = true;
    }
  }

  // ---- the pad and the window ----
  void Do(const ProgramView&, const PadPlug&) {
    if (!pad_.Plug()) Fail(std::string("no virtual pad: ") + SDL_GetError());
  }
  void Do(const ProgramView&, const PadUnplug&) { pad_.Unplug(); }
  void Do(const ProgramView&, const PadDown& press) {
    if (!pad_.Press(SDL_GameControllerGetButtonFromString(press.Button.c_str()), true))
      Fail("pad button " + press.Button + " not pressed");
  }
  void Do(const ProgramView&, const PadUp& release) {
    if (!pad_.Press(SDL_GameControllerGetButtonFromString(release.Button.c_str()), false))
      Fail("pad button " + release.Button + " not released");
  }
  void Do(const ProgramView&, const PadAxis& move) {
    if (!pad_.Move(SDL_GameControllerGetAxisFromString(move.Axis.c_str()), move.Value))
      Fail("pad axis " + move.Axis + " not moved");
  }
  void Do(const ProgramView& program, const Resize& size) {
    const ClientArea& area = program.Area;
    SDL_SetWindowSize(program.Window, int(std::lround(double(size.Width) * area.WindowWidth / area.DesignWidth)),
                      int(std::lround(double(size.Height) * area.WindowHeight / area.DesignHeight)));
  }
  void Do(const ProgramView&, const DeviceLoss& loss) { LoseDevice(loss.TargetsOnly); }

  void Do(const ProgramView& program, const HoldHeaviestScene&) {
    const ClientArea& area = program.Area;
    SetUpScene(program.Core, area.DesignWidth, area.DesignHeight - Form1::ToolBarHeight, Scene::HeaviestPlay);
    scene_ = HeldScene{program.Core.State, program.Core.Rng};
  }
  // The held scene back as it was set up (a copy: cheap beside the frame).
  void Restore(const ProgramView& program) const {
    if (!scene_) return;
    program.Core.State = scene_->State;
    program.Core.Rng = scene_->Rng;
  }
  void Do(const ProgramView&, const CaptureStep&) {}

  // ---- captures ----
  Observed Observe(const ProgramView& program) const {
    Observed o;
    o.Frame = frame_;
    SDL_GetWindowPosition(program.Window, &o.WindowX, &o.WindowY);
    SDL_GetWindowSize(program.Window, &o.WindowWidth, &o.WindowHeight);
    o.DesignWidth = program.Area.DesignWidth;
    o.DesignHeight = program.Area.DesignHeight;
    if (const char* dpi = SDL_getenv("TYRDYSH_SCRIPT_DPI")) o.DesktopDpi = std::atoi(dpi);
    SDL_GetWindowBordersSize(program.Window, &o.FrameTop, &o.FrameLeft, &o.FrameBottom, &o.FrameRight);
    const int display = std::max(0, SDL_GetWindowDisplayIndex(program.Window));
    SDL_Rect screen{};
    SDL_GetDisplayBounds(display, &screen);
    o.ScreenWidth = screen.w;
    o.ScreenHeight = screen.h;
    SDL_Rect work{};
    SDL_GetDisplayUsableBounds(display, &work);
    o.WorkX = work.x;
    o.WorkY = work.y;
    o.WorkWidth = work.w;
    o.WorkHeight = work.h;
    o.Title = SDL_GetWindowTitle(program.Window);
    const GameState& s = program.Core.State;
    o.Mode = s.GameMode;
    o.Level = s.Level;
    o.Score = s.Score;
    o.Lives = s.Lives;
    o.Energy = s.Energy;
    o.PlayerX = s.PlayerX;
    o.PlayerY = s.PlayerY;
    o.PlayerDir = s.PlayerDir;
    o.ShieldTimer = s.ShieldTimer;
    o.ShipType = s.ShipType;
    for (int i = 1; i <= ShotSlotCount; ++i) o.ShotsInFlight += s.Shots[i].Active;
    o.Hits = s.HitCount;
    o.Misses = s.MissCount;
    o.StarsPerLayer = s.StarsPerLayer;
    o.FullScreen = program.Main.FullScreen();
    o.NewGameShown = program.NewGame.Visible();
    o.SettingsShown = program.Settings.Visible();
    o.FocusedDialog = std::string(program.Ui.FocusedDialog());
    if (o.FocusedDialog == "new_game") o.FocusStop = int(program.NewGame.Keyboard.FocusIndex());
    if (o.FocusedDialog == "settings") o.FocusStop = int(program.Settings.Keyboard.FocusIndex());
    o.Difficulty = program.NewGame.Panel1.CheckedButton();
    o.SpinValue = program.Settings.SpinEdit1.Value();
    o.LostTextureUses = LostTextureUses();
    for (int i = 0; i < Ships.Count; ++i)
      if (program.NewGame.FlatListBox1.Selected(i)) o.Ship = i + 1;
    return o;
  }

  // The picture as drawn, in design pixels: the texture it was drawn into
  // where it was scaled, else the window's.
  Picture ReadDrawn(const ProgramView& program) const {
    SDL_Texture* drawn = program.Platform.DrawnPicture();
    if (!drawn) return ReadPicture(program);
    SDL_SetRenderTarget(program.Renderer, drawn);
    Picture p = ReadPicture(program);
    SDL_SetRenderTarget(program.Renderer, nullptr);
    return p;
  }

  // The render target's pixels.
  Picture ReadPicture(const ProgramView& program) const {
    // Direct3D 11 binds a new target only at the next drawing, and reads from
    // the one bound: a point drawn wholly transparent binds it and changes nothing.
    SDL_SetRenderDrawBlendMode(program.Renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(program.Renderer, 0, 0, 0, 0);
    SDL_RenderDrawPoint(program.Renderer, 0, 0);
    Picture p;
    SDL_GetRendererOutputSize(program.Renderer, &p.Width, &p.Height);
    p.Pixels.resize(std::size_t(p.Width) * p.Height);
    if (SDL_RenderReadPixels(program.Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, p.Pixels.data(),
                             p.Width * 4) != 0)
      Say(std::string("FAIL: the picture cannot be read: ") + SDL_GetError());
    return p;
  }

  void Save(const std::string& name, const Picture& p) const {
    if (out_.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(p.Pixels.data()), p.Width, p.Height, 32, p.Width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SaveBMP(surface, (out_ + "/" + scenario_->Name + "-" + name + ".bmp").c_str());
    SDL_FreeSurface(surface);
  }

  void Judge(const ProgramView& program, const CaptureStep& step) {
    Capture capture{ReadDrawn(program), ReadPicture(program), Observe(program),
                    [&program](std::string_view name) -> std::optional<PixelBox> {
                      const auto rect = program.Ui.ControlRect(name);
                      if (!rect) return std::nullopt;
                      return PixelBox{rect->X, rect->Y, rect->Width, rect->Height};
                    }};
    Save(step.Name, capture.Shot);
    if (capture.Shown.Width != capture.Shot.Width) Save(step.Name + "-shown", capture.Shown);
    const Observed& o = capture.Seen;
    Say("capture " + step.Name + " at frame " + std::to_string(frame_) + ": mode " +
        std::to_string(o.Mode) + ", level " + std::to_string(o.Level) + ", ship at " +
        std::to_string(o.PlayerX) + "," + std::to_string(o.PlayerY) + " heading " +
        std::to_string(o.PlayerDir) + ", shots " + std::to_string(o.ShotsInFlight) + ", window " +
        std::to_string(o.WindowWidth) + "x" + std::to_string(o.WindowHeight) + ", dialog '" +
        o.FocusedDialog + "' stop " + std::to_string(o.FocusStop));
    for (const Check& check : step.Checks)
      std::visit([&](const auto& c) { Run(capture, c); }, check);
    captures_.insert_or_assign(step.Name, std::move(capture));
  }

  void Report(const std::string& what, double value, const Bound& must) {
    const bool ok = Holds(value, must);
    if (!ok) ++failures_;
    Say(std::string(ok ? "ok: " : "FAIL: ") + what + " = " + Number(value) + " (" + Describe(must) + ")");
  }

  const Capture* Earlier(const std::string& name) {
    const auto found = captures_.find(name);
    if (found == captures_.end()) Fail("no earlier capture " + name);
    return found == captures_.end() ? nullptr : &found->second;
  }

  void Run(const Capture& c, const Share& check) {
    const double now = ShareOf(c.Shot, check.In.Box(c), check.Is);
    if (check.Since.empty()) return Report(check.What, now, check.Must);
    if (const Capture* since = Earlier(check.Since))
      Report(check.What, now - ShareOf(since->Shot, check.In.Box(c), check.Is), check.Must);
  }
  void Run(const Capture& c, const Changed& check) {
    if (const Capture* since = Earlier(check.Since))
      Report(check.What, Differing(since->Shot, c.Shot, check.In.Box(c)), check.Must);
  }
  void Run(const Capture& c, const State& check) {
    const Capture* since = check.Since.empty() ? &c : Earlier(check.Since);
    if (since) Report(check.What, check.Value(c.Seen, since->Seen), check.Must);
  }

  void Run(const Capture& c, const Sharp& check) {
    const SharpnessFigures f = Sharpness(c.Shot, c.Shown);
    Report(check.What + ": window pixels unlike the design pixels they show", f.Unlike, Equal(0));
    // Full screen is shown 1:1.
    const int dpi = c.Seen.FullScreen ? 96 : c.Seen.DesktopDpi;
    if (dpi % 96 == 0) {
      if (const int k = dpi / 96; k > 1)
        Report(check.What + ": window pixels unlike their design pixel's " + std::to_string(k) + " x " +
                   std::to_string(k) + " block", UnlikeBlocks(c.Shot, c.Shown, k), Equal(0));
    } else if (c.Shown.Width % c.Shot.Width != 0 || c.Shown.Height % c.Shot.Height != 0) {
      Report(check.What + ": share of the window pixels evenly across two unlike design pixels that blend them",
             f.Across ? double(f.Blended) / f.Across : 0, AtLeast(0.9));
    }
  }

  void Fail(const std::string& why) {
    ++failures_;
    Say("FAIL: " + why);
  }

  void End() {
    ended_ = true;
    Say(failures_ ? "script: failed" : "script: passed");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }

  const Scenario* scenario_ = nullptr;
  std::string out_;
  std::size_t next_ = 0;
  int frame_ = 0;
  bool started_ = false, ended_ = false;
  int failures_ = 0;
  int delay_ = 0;  // frames spent waiting for the focus to come back
  bool awaiting_ = false, lostFocus_ = false;
  std::map<std::string, int> held_;  // keys held, by the frame they went down
  int mouseX_ = 0, mouseY_ = 0;
  bool mouseHeld_ = false, releaseMouse_ = false;
  bool dragging_ = false;
  Drag drag_;
  std::pair<int, int> dragFrom_;
  int dragStep_ = 0;
  VirtualPad pad_;
  std::map<std::string, Capture> captures_;
  struct HeldScene {
    GameState State;
    RandomGenerator Rng;
  };
  std::optional<HeldScene> scene_;
};

void ListScenarios() {
  for (const Scenario& s : Scenarios()) {
    std::string line = s.Name;
    for (const auto& [where, name] : WhereNames)
      if (s.Where & where) line.append(" ").append(name);
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

Player& ThePlayer() {
  static Player player;
  return player;
}

}  // namespace

namespace probe {
void BeforeStart() {
  const char* name = SDL_getenv("TYRDYSH_SCRIPT");
  if (!name || std::string_view(name) != "list") return;
  ListScenarios();
  std::exit(0);
}
void StartPass(const ProgramView& program) { ThePlayer().StartPass(program); }
void BeforePresent(const ProgramView& program) { ThePlayer().BeforePresent(program); }
}  // namespace probe

}  // namespace tyrdysh
