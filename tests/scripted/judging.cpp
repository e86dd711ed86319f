// Judging a capture: its picture and state read out, and each check.
#include "judging.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game.h"
#include "main_window.h"
#include "new_game_dialog.h"
#include "sdl_platform.h"
#include "settings_dialog.h"
#include "ui/shell_ui.h"
#include "window_scale.h"

namespace tyrdysh::script {
namespace {

// Six significant digits, for the printed line only: 1/3 reads 0.333333. Holds compares the
// unrounded value, so a failed line may show a figure that looks equal to its limit.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// Equal is exact, with no tolerance, which suits counts, flags and whole-number state. A NaN holds
// under none of the three.
bool Holds(double value, const Bound& bound) {
  switch (bound.Is) {
    case Bound::AtLeast: return value >= bound.Limit;
    case Bound::Below: return value < bound.Limit;
    case Bound::Equal: return value == bound.Limit;
  }
  return false;
}

// Words is indexed by the enumerator's value, so its order must follow that of Bound's kinds. A
// new kind needs a word here and a case in Holds.
std::string Describe(const Bound& bound) {
  static const char* const Words[] = {">=", "<", "=="};
  return std::string(Words[bound.Is]) + " " + Number(bound.Limit);
}

// Clamps both edges rather than the size, so a box that starts left of the picture loses only its
// outer part: X -5 with Width 20 becomes 0 .. 15. A box wholly outside comes out empty.
PixelBox Clip(PixelBox box, const Picture& picture) {
  const int x0 = std::clamp(box.X, 0, picture.Width), y0 = std::clamp(box.Y, 0, picture.Height);
  const int x1 = std::clamp(box.X + box.Width, 0, picture.Width);
  const int y1 = std::clamp(box.Y + box.Height, 0, picture.Height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The share is of the part inside the picture, not of the whole box: a control half outside is
// judged by its visible half. An empty box gives 0, which fails an AtLeast above 0 but passes a
// Below.
double ShareOf(const Picture& picture, PixelBox box, const Colour& colour) {
  box = Clip(box, picture);
  if (box.Width <= 0 || box.Height <= 0) return 0;
  int hits = 0;
  for (int y = box.Y; y < box.Y + box.Height; ++y)
    for (int x = box.X; x < box.X + box.Width; ++x) {
      // ARGB8888: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7; alpha is left out.
      // 0xFF0000 is tested as 1, 0, 0.
      const std::uint32_t p = picture.Pixels[std::size_t(y) * picture.Width + x];
      hits += colour.Test(((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0);
    }
  return double(hits) / (box.Width * box.Height);
}

double Differing(const Picture& a, const Picture& b, PixelBox box) {
  // Clipped to both pictures, since the window may have been resized between two captures. Each
  // picture is then indexed with its own width.
  box = Clip(Clip(box, a), b);
  int n = 0;
  for (int y = box.Y; y < box.Y + box.Height; ++y)
    for (int x = box.X; x < box.X + box.Width; ++x)
      n += (a.Pixels[std::size_t(y) * a.Width + x] & 0xFFFFFF) !=
           (b.Pixels[std::size_t(y) * b.Width + x] & 0xFFFFFF);
  return n;
}

// The design pixels (Lo .. Hi, in one axis) that window pixel `at` shows when
// `design` pixels are shown as `shown`; Even: it shows two, each over at least
// 30 % of it.
struct Span {
  int Lo, Hi;
  bool Even;
};
// Maps the window pixel's two edges back into design pixels. With 2 design pixels shown as 3,
// window pixel 1 runs from 0.667 to 1.333: Lo 0, Hi 1, half of it over each, so Even. Window pixel
// 0 ends at 0.667 and shows design pixel 0 alone.
Span Covered(int at, int design, int shown) {
  const double from = double(at) * design / shown, to = double(at + 1) * design / shown;
  // The 1e-9 absorbs floating-point error where an edge falls on a design pixel's border; without
  // it a sliver of the neighbour would count as shown, and the pixel would no longer be held to
  // one exact colour.
  const int lo = int(std::floor(from + 1e-9)),
            hi = std::min(design - 1, int(std::ceil(to - 1e-9)) - 1);
  // The smaller of the two parts, as a fraction of the window pixel. It means something only when
  // exactly two design pixels are covered, hence the test of hi beside it.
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
    // Channel 0 is blue, 1 green, 2 red.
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
      // between starts true and is cleared by any clearly differing channel that is not blended.
      // It says nothing unless unlike is set too, so the counts below ask for both.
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
        // Only channels at least 64 apart can tell a blend from a copy. At the least even share,
        // 30 % of 64 is about 19, well clear of the 8 allowed for being near one side. Between 0
        // and 255, a value of 128 is blended, while 0 or 255 is a plain copy.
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
      // The clamp serves a window that is no whole multiple of k: with 451 design pixels, k = 2
      // and a window 903 wide, x = 902 gives 451 and is held to the last column, 450.
      const int dx = std::min(x / k, design.Width - 1), dy = std::min(y / k, design.Height - 1);
      const std::uint32_t want = design.Pixels[std::size_t(dy) * design.Width + dx];
      unlike += ((shown.Pixels[std::size_t(y) * shown.Width + x] ^ want) & 0xFFFFFF) != 0;
    }
  return unlike;
}

// The render target's pixels.
Picture ReadPicture(const ProgramView& program) {
  // Direct3D 11 binds a new target only at the next drawing, and reads from
  // the one bound: a point drawn wholly transparent binds it and changes nothing.
  SDL_SetRenderDrawBlendMode(program.Renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(program.Renderer, 0, 0, 0, 0);
  SDL_RenderDrawPoint(program.Renderer, 0, 0);
  Picture p;
  // While a texture is the render target, SDL gives that texture's size here, so the same reading
  // serves ReadDrawn and the window.
  SDL_GetRendererOutputSize(program.Renderer, &p.Width, &p.Height);
  p.Pixels.resize(std::size_t(p.Width) * p.Height);
  if (SDL_RenderReadPixels(program.Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, p.Pixels.data(),
                           p.Width * 4) != 0)
    Say(std::string("FAIL: the picture cannot be read: ") + SDL_GetError());
  return p;
}

// The picture as drawn, in design pixels: the texture it was drawn into
// where it was scaled, else the window's.
Picture ReadDrawn(const ProgramView& program) {
  SDL_Texture* drawn = program.Platform.DrawnPicture();
  if (!drawn) return ReadPicture(program);
  SDL_SetRenderTarget(program.Renderer, drawn);
  Picture p = ReadPicture(program);
  // Back to the window: otherwise the ReadPicture that follows in Judge::Take would read the
  // texture again, and the next frame would be drawn into it.
  SDL_SetRenderTarget(program.Renderer, nullptr);
  return p;
}

}  // namespace

void Say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void Verdict::Fail(const std::string& why) {
  ++failures_;
  Say("FAIL: " + why);
}

// Passed or failed, each check leaves one line, such as "ok: toolbar grey = 0.98 (>= 0.95)"; only
// a failed one is counted.
void Verdict::Report(const std::string& what, double value, const Bound& must) {
  const bool ok = Holds(value, must);
  if (!ok) ++failures_;
  Say(std::string(ok ? "ok: " : "FAIL: ") + what + " = " + Number(value) + " (" + Describe(must) +
      ")");
}

// Copies the figures out of the running program, so that a later check can compare with them after
// the game has moved on.
Observed Judge::Observe(const ProgramView& program, int frame) const {
  Observed o;
  o.Frame = frame;
  SDL_GetWindowPosition(program.Window, &o.WindowX, &o.WindowY);
  SDL_GetWindowSize(program.Window, &o.WindowWidth, &o.WindowHeight);
  o.DesignWidth = program.Area.DesignWidth;
  o.DesignHeight = program.Area.DesignHeight;
  if (const char* dpi = SDL_getenv("TYRDYSH_SCRIPT_DPI")) o.DesktopDpi = std::atoi(dpi);
  SDL_GetWindowBordersSize(program.Window, &o.FrameTop, &o.FrameLeft, &o.FrameBottom,
                           &o.FrameRight);
  // SDL returns a negative index on failure; the first display is used then.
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
  // Shot slots are numbered from 1, so the last index is ShotSlotCount itself.
  for (int i = 1; i <= ShotSlotCount; ++i) o.ShotsInFlight += s.Shots[i].Active;
  o.Hits = s.HitCount;
  o.Misses = s.MissCount;
  o.StarsPerLayer = s.StarsPerLayer;
  o.FullScreen = program.Main.FullScreen();
  o.NewGameShown = program.NewGame.Visible();
  o.SettingsShown = program.Settings.Visible();
  o.FocusedDialog = std::string(program.Ui.FocusedDialog());
  // FocusStop is filled in only from the dialog that has the focus; with neither focused it keeps
  // its initial value.
  if (o.FocusedDialog == "new_game") o.FocusStop = int(program.NewGame.Keyboard.FocusIndex());
  if (o.FocusedDialog == "settings") o.FocusStop = int(program.Settings.Keyboard.FocusIndex());
  if (const auto caption = program.Ui.ControlRect(o.FocusedDialog + ".caption")) {
    o.CaptionX = caption->X;
    o.CaptionY = caption->Y;
  }
  o.Difficulty = program.NewGame.Panel1.CheckedButton();
  o.SpinValue = program.Settings.SpinEdit1.Value();
  o.LostTextureUses = LostTextureUses();
  // List rows count from 0, ships from 1, as in the control names: the row of new_game.ship2 gives
  // Ship 2.
  for (int i = 0; i < Ships.Count; ++i)
    if (program.NewGame.FlatListBox1.Selected(i)) o.Ship = i + 1;
  return o;
}

void Judge::Save(const std::string& name, const Picture& p) const {
  if (out_.empty()) return;
  // The surface borrows the picture's pixels without copying them, so it must be freed before p
  // goes. The const_cast is only for SDL's signature: saving reads the pixels.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(p.Pixels.data()), p.Width,
                                         p.Height, 32, p.Width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SaveBMP(surface, (out_ + "/" + scenario_ + "-" + name + ".bmp").c_str());
  SDL_FreeSurface(surface);
}

void Judge::Take(const ProgramView& program, const CaptureStep& step, int frame) {
  Capture capture{ReadDrawn(program), ReadPicture(program), Observe(program, frame),
                  [&program](std::string_view name) -> std::optional<PixelBox> {
                    const auto rect = program.Ui.ControlRect(name);
                    if (!rect) return std::nullopt;
                    return PixelBox{rect->X, rect->Y, rect->Width, rect->Height};
                  }};
  Save(step.Name, capture.Shot);
  if (capture.Shown.Width != capture.Shot.Width) Save(step.Name + "-shown", capture.Shown);
  const Observed& o = capture.Seen;
  Say("capture " + step.Name + " at frame " + std::to_string(frame) + ": mode " +
      std::to_string(o.Mode) + ", level " + std::to_string(o.Level) + ", ship at " +
      std::to_string(o.PlayerX) + "," + std::to_string(o.PlayerY) + " heading " +
      std::to_string(o.PlayerDir) + ", shots " + std::to_string(o.ShotsInFlight) + ", window " +
      std::to_string(o.WindowWidth) + "x" + std::to_string(o.WindowHeight) + ", dialog '" +
      o.FocusedDialog + "' stop " + std::to_string(o.FocusStop));
  // The check's type picks the Run overload; a new kind of check does not compile until it has
  // one.
  for (const Check& check : step.Checks) std::visit([&](const auto& c) { Run(capture, c); }, check);
  // Stored after the checks have run, since this moves the capture away, and so a check can
  // compare only with captures taken before. A repeated name replaces the older capture.
  captures_.insert_or_assign(step.Name, std::move(capture));
}

// A missing name counts as one failure, and the null result makes the caller skip its comparison.
// The pointer stays good while other captures are added, as map entries do not move.
const Capture* Judge::Earlier(const std::string& name) {
  const auto found = captures_.find(name);
  if (found == captures_.end()) verdict_.Fail("no earlier capture " + name);
  return found == captures_.end() ? nullptr : &found->second;
}

void Judge::Run(const Capture& c, const Share& check) {
  // The region is placed by the present capture and used for the earlier picture as well, so both
  // shares are of the same spot. With Since, the bound is on the difference: AtLeast(-0.02) allows
  // a loss of two hundredths.
  const double now = ShareOf(c.Shot, check.In.Box(c), check.Is);
  if (check.Since.empty()) return verdict_.Report(check.What, now, check.Must);
  if (const Capture* since = Earlier(check.Since))
    verdict_.Report(check.What, now - ShareOf(since->Shot, check.In.Box(c), check.Is), check.Must);
}
void Judge::Run(const Capture& c, const Changed& check) {
  if (const Capture* since = Earlier(check.Since))
    verdict_.Report(check.What, Differing(since->Shot, c.Shot, check.In.Box(c)), check.Must);
}
void Judge::Run(const Capture& c, const State& check) {
  // Without Since the capture stands in for the earlier one too, so Value can always be given two
  // states.
  const Capture* since = check.Since.empty() ? &c : Earlier(check.Since);
  if (since) verdict_.Report(check.What, check.Value(c.Seen, since->Seen), check.Must);
}

void Judge::Run(const Capture& c, const Sharp& check) {
  const SharpnessFigures f = Sharpness(c.Shot, c.Shown);
  verdict_.Report(check.What + ": window pixels unlike the design pixels they show", f.Unlike,
                  Equal(0));
  // Full screen is shown 1:1.
  const int dpi = c.Seen.FullScreen ? 96 : c.Seen.DesktopDpi;
  // 96 dpi is scale 1, where the first report already asks for exact pixels; 192 gives k = 2 and
  // the block test. 144 is no whole scale and goes on to the blending test, unless the window
  // still came out a whole multiple of the design.
  if (dpi % 96 == 0) {
    if (const int k = dpi / 96; k > 1)
      verdict_.Report(check.What + ": window pixels unlike their design pixel's " + std::to_string(k) +
                          " x " + std::to_string(k) + " block",
                      UnlikeBlocks(c.Shot, c.Shown, k), Equal(0));
  } else if (c.Shown.Width % c.Shot.Width != 0 || c.Shown.Height % c.Shot.Height != 0) {
    // With no window pixel evenly across two unlike design pixels the share is 0 and the check
    // fails, so the captured picture must have sharp edges to judge by.
    verdict_.Report(
        check.What +
            ": share of the window pixels evenly across two unlike design pixels that blend them",
        f.Across ? double(f.Blended) / f.Across : 0, AtLeast(0.9));
  }
}

}  // namespace tyrdysh::script
