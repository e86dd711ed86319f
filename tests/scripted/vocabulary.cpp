// The scenarios' vocabulary: the colours, regions and values of the state
// that their checks name (vocabulary.h).
#include "vocabulary.h"

#include <algorithm>
#include <cmath>

#include "window_geometry.h"

namespace tyrdysh::script {

// ---- colours -------------------------------------------------------------
namespace {
bool Near(double v, int want) { return v > want / 255.0 - 0.03 && v < want / 255.0 + 0.03; }
}  // namespace
const Colour ToolbarGrey{"toolbar grey", [](double r, double g, double b) {
                           return Near(r, 200) && Near(g, 200) && Near(b, 200);
                         }};
const Colour Bright{"bright", [](double r, double g, double b) { return std::max({r, g, b}) > 0.7; }};
const Colour Lit{"not black", [](double r, double g, double b) { return std::max({r, g, b}) > 0.1; }};
const Colour Dark{"dark", [](double r, double g, double b) { return std::max({r, g, b}) < 0.3; }};
// The HUD's text is pure white, which no enemy of the first level has.
const Colour HudWhite{"HUD white", [](double r, double g, double b) { return std::min({r, g, b}) > 0.95; }};
const Colour Red{"red", [](double r, double g, double b) { return r > 0.6 && g < 0.35 && b < 0.35; }};
// Also a red drawn at low alpha over black: the projectiles.
const Colour Reddish{"reddish", [](double r, double g, double b) { return r > 0.2 && r > 2 * g && r > 2 * b; }};
const Colour CaptionBlue{"caption blue", [](double r, double g, double b) {
                           return std::abs(r - 10 / 255.0) < 0.05 && std::abs(g - 36 / 255.0) < 0.05 &&
                                  std::abs(b - 106 / 255.0) < 0.05;
                         }};
const Colour StarBlue{"star blue", [](double r, double, double b) { return b > 0.4 && b > r + 0.15; }};
// The blaster ship, not the grey enemies.
const Colour Purple{"purple", [](double r, double g, double b) { return b > 0.5 && b - g > 0.2 && r - g > 0.1; }};
const Colour White{"white", [](double r, double g, double b) { return std::min({r, g, b}) > 0.9; }};
const Colour ButtonFace{"button face", [](double r, double g, double b) {
                          return (Near(r, 212) && Near(g, 208) && Near(b, 200)) ||
                                 (Near(r, 200) && Near(g, 200) && Near(b, 200));
                        }};

// ---- regions -------------------------------------------------------------
// The picture's, in design pixels.
int Width(const Capture& c) { return c.Seen.DesignWidth; }
int Height(const Capture& c) { return c.Seen.DesignHeight; }

const Region Toolbar{"toolbar", [](const Capture& c) { return PixelBox{100, 4, Width(c) - 111, 18}; }};
const Region MessageLine{"message line", [](const Capture& c) { return PixelBox{0, Height(c) - 22, 360, 16}; }};
const Region RightOfBanner{"right of the banner",
                           [](const Capture& c) { return PixelBox{380, Height(c) - 22, 70, 16}; }};
const Region TitlePictures{"title pictures", [](const Capture&) { return PixelBox{0, AreaTop + 90, 270, 110}; }};
const Region HudLines{"HUD lines", [](const Capture&) { return PixelBox{0, AreaTop + 1, 90, 50}; }};
const Region DetailedHud{"detailed HUD lines", [](const Capture&) { return PixelBox{0, AreaTop + 54, 90, 36}; }};
const Region Area{"drawing area", [](const Capture& c) {
                    return PixelBox{0, AreaTop, Width(c), Height(c) - AreaTop};
                  }};
const Region StarField{"star field above the message line", [](const Capture& c) {
                         return PixelBox{0, AreaTop, Width(c), Height(c) - AreaTop - 30};
                       }};
const Region CreditLines{"lower half of the area", [](const Capture& c) {
                           return PixelBox{0, AreaTop + 150, Width(c), 130};
                         }};
// The ship's sprite where the state puts its centre.
const Region Ship{"the ship", [](const Capture& c) {
                    return PixelBox{c.Seen.PlayerX - SpriteSize / 2, AreaTop + c.Seen.PlayerY - SpriteSize / 2,
                                    SpriteSize, SpriteSize};
                  }};
// The quarter of the ship that shows in the top left corner, where it starts.
const Region ShipCorner{"the ship's corner", [](const Capture&) { return PixelBox{0, AreaTop, 16, 16}; }};

// A control as the shell laid it out in this capture (nothing where it is not shown).
Region Control(const std::string& name) {
  return {name, [name](const Capture& c) { return c.Control(name).value_or(PixelBox{}); }};
}
// The dot of a radio button: the middle of its circle at the left of the control.
Region RadioDot(const std::string& name) {
  return {name + " dot", [name](const Capture& c) {
            const PixelBox b = c.Control(name).value_or(PixelBox{-10, -10, 0, 0});
            return PixelBox{b.X + 6, b.Y + 6, 3, 3};
          }};
}
namespace {
// Where a dialog of the given outer size stands when first shown: centred.
Region CentredCaption(int width, int height) {
  return {"caption of a dialog centred", [=](const Capture& c) {
            return PixelBox{(Width(c) - width) / 2, (Height(c) - height) / 2, width, 18};
          }};
}
}  // namespace
const Region NewGameCaptionPlace = CentredCaption(194, 199);
const Region SettingsCaptionPlace = CentredCaption(261, 204);

// ---- state ---------------------------------------------------------------
State Is(std::string what, double (*value)(const Observed&), Bound must) {
  return {std::move(what), [value](const Observed& o, const Observed&) { return value(o); }, must};
}
// The growth of a value since an earlier capture.
State Grew(std::string what, double (*value)(const Observed&), std::string since, Bound must) {
  return {std::move(what), [value](const Observed& o, const Observed& s) { return value(o) - value(s); },
          must, std::move(since)};
}

double ModeOf(const Observed& o) { return o.Mode; }
double NewGameShown(const Observed& o) { return o.NewGameShown; }
double SettingsShown(const Observed& o) { return o.SettingsShown; }
double ShipX(const Observed& o) { return o.PlayerX; }
double ShipY(const Observed& o) { return o.PlayerY; }
double Heading(const Observed& o) { return o.PlayerDir; }
double Shots(const Observed& o) { return o.ShotsInFlight; }
double Stars(const Observed& o) { return o.StarsPerLayer; }
double SpinValue(const Observed& o) { return o.SpinValue; }
double CaptionX(const Observed& o) { return o.CaptionX; }
double CaptionY(const Observed& o) { return o.CaptionY; }
double Difficulty(const Observed& o) { return o.Difficulty; }
double ShipChosen(const Observed& o) { return o.ShipType; }
double SettingsHasKeys(const Observed& o) { return o.FocusedDialog == "settings"; }

// The outer frame's left edge and width, top edge and height, by the frame
// the system reports (none on a bare X server).
std::pair<int, int> OuterX(const Observed& o) {
  return {o.WindowX - o.FrameLeft, o.WindowWidth + o.FrameLeft + o.FrameRight};
}
std::pair<int, int> OuterY(const Observed& o) {
  return {o.WindowY - o.FrameTop, o.WindowHeight + o.FrameTop + o.FrameBottom};
}

// The 2-pixel black pen round the new-game dialog's ship list: its top and
// bottom edges, each two whole rows, and the rows beside them not black.
std::vector<Check> ShipListFrame() {
  const Colour black{"black", [](double r, double g, double b) { return std::max({r, g, b}) < 0.05; }};
  const auto row = [](int dy) {
    return Region{"row " + std::to_string(dy) + " of the new-game dialog", [dy](const Capture& c) {
                    const PixelBox caption = c.Control("new_game.caption").value_or(PixelBox{-1000, -1000, 0, 0});
                    return PixelBox{caption.X + 10, caption.Y + caption.Height + dy, 170, 1};
                  }};
  };
  std::vector<Check> checks;
  for (const int edge : {100, 150})
    for (const int dy : {edge - 1, edge, edge + 1, edge + 2}) {
      const bool pen = dy == edge || dy == edge + 1;
      checks.push_back(Share{std::string(pen ? "pen" : "no pen") + " at client row " + std::to_string(dy) +
                                 " of the ship list's frame",
                             row(dy), black, pen ? AtLeast(0.98) : Below(0.02)});
    }
  return checks;
}

namespace {
// The first window's client area in window pixels on a desktop of that many
// dots per inch: the design's 451 x 340 at its scale, whole pixels, rounded down.
struct ClientSize {
  int Dpi, Width, Height;
};
constexpr ClientSize FirstClientSizes[] = {{96, 451, 340}, {144, 676, 510}, {192, 902, 680}};
double FirstClientWidth(const Observed& o) {
  for (const ClientSize& size : FirstClientSizes)
    if (size.Dpi == o.DesktopDpi) return size.Width;
  return -1;
}
double FirstClientHeight(const Observed& o) {
  for (const ClientSize& size : FirstClientSizes)
    if (size.Dpi == o.DesktopDpi) return size.Height;
  return -1;
}
}  // namespace
double ClientWidthAsExpected(const Observed& o) { return o.WindowWidth - FirstClientWidth(o); }
double ClientHeightAsExpected(const Observed& o) { return o.WindowHeight - FirstClientHeight(o); }
double DesignWidth(const Observed& o) { return o.DesignWidth; }
double DesignHeight(const Observed& o) { return o.DesignHeight; }

namespace {
// A length in design pixels in window pixels at the desktop's scale, as the
// program rounds it (down).
int AtScale(int design, const Observed& o) { return int(std::floor(design * o.DesktopDpi / 96.0 + 1e-9)); }
// How far a span reaches past another's ends, in pixels, both ends together.
int Past(int start, int length, int within, int withinLength) {
  return std::max(0, within - start) + std::max(0, start + length - (within + withinLength));
}
// The outer frame the program places the window by: the system's, or where it
// reports none (a bare X server) the program's own guess at the scale.
Observed Placed(Observed o) {
  if (o.FrameLeft || o.FrameTop || o.FrameRight || o.FrameBottom) return o;
  o.FrameLeft = AtScale(FallbackFrame.Left, o);
  o.FrameTop = AtScale(FallbackFrame.Top, o);
  o.FrameRight = AtScale(FallbackFrame.Right, o);
  o.FrameBottom = AtScale(FallbackFrame.Bottom, o);
  return o;
}
}  // namespace
double FramePastWorkAreaX(const Observed& o) {
  const auto [left, width] = OuterX(Placed(o));
  return Past(left, width, o.WorkX, o.WorkWidth);
}
double FramePastWorkAreaY(const Observed& o) {
  const auto [top, height] = OuterY(Placed(o));
  return Past(top, height, o.WorkY, o.WorkHeight);
}
double FrameOverMinimumWidth(const Observed& o) { return OuterX(Placed(o)).second - AtScale(Form1::MinWidth, o); }
double FrameOverMinimumHeight(const Observed& o) {
  return OuterY(Placed(o)).second - AtScale(Form1::MinHeight, o);
}

// Back in a window after the full screen of capture `since`: framed within the
// work area, never below the minimum, as large as the full-screen mode at the
// desktop's scale where the work area has room for it and else as large as it
// has.
std::vector<Check> BackFromFullScreen(const std::string& since) {
  return {
      Is("windowed again", FullScreenShown, Equal(0)),
      Is("frame's pixels past the work area's left and right", FramePastWorkAreaX, Equal(0)),
      Is("frame's pixels past the work area's top and bottom", FramePastWorkAreaY, Equal(0)),
      Is("frame's width over the minimum at the desktop's scale", FrameOverMinimumWidth, AtLeast(0)),
      Is("frame's height over the minimum at the desktop's scale", FrameOverMinimumHeight, AtLeast(0)),
      State{"frame's width against the mode's at the scale, or the work area's where that is less",
            [](const Observed& o, const Observed& full) {
              return double(OuterX(Placed(o)).second - std::min(AtScale(full.WindowWidth, o), o.WorkWidth));
            }, Equal(0), since},
      State{"frame's height against the mode's at the scale, or the work area's where that is less",
            [](const Observed& o, const Observed& full) {
              return double(OuterY(Placed(o)).second - std::min(AtScale(full.WindowHeight, o), o.WorkHeight));
            }, Equal(0), since},
      Share{"toolbar grey", Toolbar, ToolbarGrey, AtLeast(0.95)}};
}

double LostUses(const Observed& o) { return o.LostTextureUses; }
double FullScreenShown(const Observed& o) { return o.FullScreen; }
const Region WholeToolbar{"toolbar with its icons", [](const Capture& c) {
                            return PixelBox{0, 0, Width(c), Form1::ToolBarHeight};
                          }};

double ShotsFired(const Observed& o) { return o.Hits + o.Misses; }
double FocusStopOf(const Observed& o) { return o.FocusStop; }

// The caption's text, white smoothed into the caption's blue; no picture of the game's.
const Colour TitleWhite{"title white", [](double r, double g, double b) { return std::min({r, g, b}) > 0.6; }};

}  // namespace tyrdysh::script
