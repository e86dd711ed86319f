// The scenarios of the scripted test program, each a named script of frames,
// played the same on every system it names. Regions are named by what they
// show; state says what it says better than pixels. The build registers one
// test per scenario and system from the lines that open a scenario here
// ({"name", systems,), so this table is the one list of them.
#include "game.h"
#include "script.h"
#include "sdl_host.h"

namespace tyrdysh::script {
namespace {

constexpr int AreaTop = SdlHost::ToolBarHeight;  // the drawing area lies under the toolbar

// ---- colours -------------------------------------------------------------
bool Near(double v, int want) { return v > want / 255.0 - 0.03 && v < want / 255.0 + 0.03; }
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
const Colour ButtonFace{"button face", [](double r, double g, double b) {
                          return (Near(r, 212) && Near(g, 208) && Near(b, 200)) ||
                                 (Near(r, 200) && Near(g, 200) && Near(b, 200));
                        }};

// ---- regions -------------------------------------------------------------
int Width(const Capture& c) { return c.Seen.WindowWidth; }
int Height(const Capture& c) { return c.Seen.WindowHeight; }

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
// Where a dialog of the given outer size stands when first shown: centred.
Region CentredCaption(int width, int height) {
  return {"caption of a dialog centred", [=](const Capture& c) {
            return PixelBox{(Width(c) - width) / 2, (Height(c) - height) / 2, width, 18};
          }};
}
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
double Difficulty(const Observed& o) { return o.Difficulty; }
double ShipChosen(const Observed& o) { return o.ShipType; }
double SettingsHasKeys(const Observed& o) { return o.FocusedDialog == "settings"; }

// ---- shared pieces -------------------------------------------------------
// The frame by which a ship started at frame f has faded in: its shield is down.
constexpr int ShieldDown(int f) { return f + FullShield + 10; }

std::vector<Check> GameStarted(int ship) {
  return {Is("new-game dialog closed", NewGameShown, Equal(0)),
          Share{"no new-game caption", NewGameCaptionPlace, CaptionBlue, Below(0.01)},
          Is("playing", ModeOf, Equal(Playing)),
          Is("the chosen ship", ShipChosen, Equal(ship)),
          Share{"HUD lines", HudLines, Bright, AtLeast(0.05)}};
}

std::vector<Check> NewGameShownChecks() {
  return {Is("new-game dialog shown", NewGameShown, Equal(1)),
          Share{"new-game caption", Control("new_game.caption"), CaptionBlue, AtLeast(0.6)},
          Share{"new-game caption centred", NewGameCaptionPlace, CaptionBlue, AtLeast(0.6)}};
}

}  // namespace

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> table = {
      // The title screen: toolbar, banner, the pictures slid in, stars drifting.
      {"title", Everywhere, {
          {10, CaptureStep{"window", {
              Is("client width", [](const Observed& o) { return double(o.WindowWidth); }, Equal(451)),
              Is("client height", [](const Observed& o) { return double(o.WindowHeight); }, Equal(340)),
              Is("caption Тырдыш II", [](const Observed& o) { return double(o.Title == "Тырдыш II"); }, Equal(1)),
              Is("title screen", ModeOf, Equal(Title))}}},
          {150, CaptureStep{"1", {
              Share{"toolbar grey", Toolbar, ToolbarGrey, AtLeast(0.95)},
              Share{"banner on the message line", MessageLine, Bright, AtLeast(0.08)},
              Share{"message line right of the banner", RightOfBanner, Bright, Below(0.01)},
              Share{"title pictures", TitlePictures, Red, AtLeast(0.2)}}}},
          {180, CaptureStep{"2", {Changed{"pixels changed by the drifting stars", "1", Area, AtLeast(20)}}}},
      }},

      // A game by the mouse: the blaster ship flies down the left edge, turns
      // right along the foot of the area and fires.
      {"play", Everywhere, {
          {30, Click{"new_game_button"}},
          {33, CaptureStep{"dialog", NewGameShownChecks()}},
          {35, Click{"new_game.ship2"}},
          {38, Click{"new_game.start"}},
          {42, CaptureStep{"hud", GameStarted(2)}},
          {ShieldDown(40), KeyDown{"Down"}},
          {ShieldDown(40) + 18, KeyUp{"Down"}},
          {ShieldDown(40) + 40, CaptureStep{"down1", {Is("heading down", Heading, Equal(DirDown))}}},
          {ShieldDown(40) + 70, CaptureStep{"down2", {
              Grew("the ship flies down the left edge", ShipY, "down1", AtLeast(9)),
              Is("still at the left edge", ShipX, Equal(0)),
              Share{"the ship drawn where it is", Ship, Purple, AtLeast(0.05)}}}},
          {ShieldDown(40) + 72, KeyDown{"Right"}},
          {ShieldDown(40) + 90, KeyUp{"Right"}},
          {ShieldDown(40) + 92, CaptureStep{"right1", {Is("heading right", Heading, Equal(DirRight))}}},
          {ShieldDown(40) + 110, CaptureStep{"right2", {
              Grew("the ship flies right", ShipX, "right1", AtLeast(9)),
              Changed{"pixels changed by the ship turning right", "right1", Area, AtLeast(200)}}}},
          {ShieldDown(40) + 111, KeyDown{"Space"}},
          {ShieldDown(40) + 126, CaptureStep{"fire", {
              Is("projectiles in flight", Shots, AtLeast(1)),
              Share{"red of the projectiles", Area, Reddish, AtLeast(0.0002), "right2"}}}},
          {ShieldDown(40) + 127, KeyUp{"Space"}},
      }},

      // The credits scroll up from below instead of the title pictures.
      {"credits", Everywhere, {
          {30, Click{"credits_button"}},
          // Lines enter from below at half a pixel a frame.
          {330, CaptureStep{"1", {
              Is("credits shown", ModeOf, Equal(Credits)),
              Share{"title pictures gone", TitlePictures, Red, Below(0.01)},
              Share{"credit lines scrolling up", CreditLines, Bright, AtLeast(0.005)}}}},
      }},

      // The settings by the mouse: the spin edit's down arrow held until one
      // star per layer, then "Готово".
      {"settings", Everywhere, {
          {20, CaptureStep{"before", {Share{"stars at 100 per layer", StarField, StarBlue, AtLeast(0.002)}}}},
          {25, Click{"settings_button"}},
          {28, CaptureStep{"dialog", {
              Is("settings shown", SettingsShown, Equal(1)),
              Is("the settings have the keyboard", SettingsHasKeys, Equal(1)),
              Share{"settings caption", Control("settings.caption"), CaptionBlue, AtLeast(0.6)},
              Share{"settings caption centred", SettingsCaptionPlace, CaptionBlue, AtLeast(0.6)}}}},
          {30, MouseDown{"settings.stars_down"}},
          {400, MouseUp{}},
          {403, CaptureStep{"spun", {Is("held down to the least", SpinValue, Equal(1)),
                                     Is("not applied yet", Stars, Equal(100))}}},
          {405, Click{"settings.done"}},
          {440, CaptureStep{"after", {
              Is("settings closed", SettingsShown, Equal(0)),
              Share{"no settings caption", SettingsCaptionPlace, CaptionBlue, Below(0.01)},
              Is("one star per layer", Stars, Equal(1)),
              Share{"stars at 1 per layer", StarField, StarBlue, Below(0.0003)}}}},
      }},

      // The new-game dialog from the keyboard: the arrow checks the next
      // difficulty, Tab moves past the ship list to the start button.
      {"keyboard_game", Everywhere, {
          {20, Click{"new_game_button"}},
          {23, CaptureStep{"dialog", NewGameShownChecks()}},
          {24, Taps{"Down"}},
          {27, CaptureStep{"chosen", {
              Is("«Легко» checked by the arrow key", Difficulty, Equal(2)),
              Share{"«Легко» dot", RadioDot("new_game.difficulty2"), Dark, AtLeast(0.7)},
              Share{"«Средненько» dot gone", RadioDot("new_game.difficulty3"), Dark, Below(0.3)}}}},
          {28, Taps{"Tab"}},
          {30, Taps{"Tab"}},
          {32, Taps{"Space"}},
          {36, CaptureStep{"hud", GameStarted(1)}},
      }},

      // The settings from the keyboard: 99 taps, ten at a time inside one
      // frame, each counts, down to one star per layer; Tab to "Готово".
      {"keyboard_settings", Everywhere, {
          {20, CaptureStep{"before", {Share{"stars at 100 per layer", StarField, StarBlue, AtLeast(0.002)}}}},
          {25, Click{"settings_button"}},
          {28, Taps{"Down", 10}}, {29, Taps{"Down", 10}}, {30, Taps{"Down", 10}}, {31, Taps{"Down", 10}},
          {32, Taps{"Down", 10}}, {33, Taps{"Down", 10}}, {34, Taps{"Down", 10}}, {35, Taps{"Down", 10}},
          {36, Taps{"Down", 10}}, {37, Taps{"Down", 9}},
          {40, CaptureStep{"spun", {Is("99 steps down", SpinValue, Equal(1)), Is("not applied yet", Stars, Equal(100))}}},
          {41, Taps{"Tab", 3}},
          {43, Taps{"Space"}},
          {60, CaptureStep{"after", {
              Is("settings closed", SettingsShown, Equal(0)),
              Is("one star per layer", Stars, Equal(1)),
              Share{"stars at 1 per layer", StarField, StarBlue, Below(0.0003)}}}},
      }},
  };
  return table;
}

}  // namespace tyrdysh::script
