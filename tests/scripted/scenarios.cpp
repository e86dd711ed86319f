// The scenarios of the scripted test program, each a named script of frames,
// played the same on every system it names. Regions are named by what they
// show; state says what it says better than pixels. Each system's tests are
// registered from the program's list of this table (TYRDYSH_SCRIPT=list), so
// it is the one list of them.
#include "game.h"
#include "script.h"
#include "vocabulary.h"

namespace tyrdysh::script {
namespace {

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

// A pad button pressed for nine frames and released for nine, from frame f on.
void PadPress(std::vector<Step>& steps, int& f, const std::string& button) {
  steps.push_back({f, PadDown{button}});
  steps.push_back({f + 9, PadUp{button}});
  f += 18;
}

// The whole game from a pad plugged in while the program runs: Start opens the
// dialog, the D-pad chooses, A starts; the D-pad and stick turn, X shows the
// detailed display, the trigger fires until the pad is pulled out. Plugged in
// again, Start abandons the game for the dialog, the A that starts the next
// one, held on, does not fire too, and B closes the dialog.
std::vector<Step> PadGame() {
  std::vector<Step> s{{10, PadPlug{}}};
  int f = 40;
  PadPress(s, f, "start");
  s.push_back({f, CaptureStep{"dialog", NewGameShownChecks()}});
  for (const char* press : {"dpdown", "dpdown", "dpdown", "dpdown", "dpright", "dpdown"}) PadPress(s, f, press);
  s.push_back({f, CaptureStep{"chosen", {
      Is("«Тырдыш MUST DIE!!!» checked", Difficulty, Equal(5)),
      Share{"«Тырдыш MUST DIE!!!» dot", RadioDot("new_game.difficulty5"), Dark, AtLeast(0.75)},
      Share{"«Средненько» dot gone", RadioDot("new_game.difficulty3"), Dark, Below(0.25)},
      Is("blaster ship selected", [](const Observed& o) { return double(o.Ship); }, Equal(2)),
      Share{"blaster ship's row lit", Control("new_game.ship2"), CaptionBlue, AtLeast(0.5)},
      Share{"old ship's row no longer lit", Control("new_game.ship1"), CaptionBlue, Below(0.05)}}}});
  PadPress(s, f, "dpright");
  PadPress(s, f, "a");
  const int started = f;
  s.push_back({f, CaptureStep{"started", GameStarted(2)}});
  s.push_back({f + 1, PadDown{"x"}});
  s.push_back({f + 20, CaptureStep{"detailed", {
      Share{"detailed display while X is held", DetailedHud, Bright, AtLeast(0.05)}}}});
  s.push_back({f + 21, PadUp{"x"}});
  f = ShieldDown(started);
  s.push_back({f, PadDown{"dpdown"}});
  s.push_back({f + 18, PadUp{"dpdown"}});
  s.push_back({f + 40, CaptureStep{"down1", {Is("heading down", Heading, Equal(DirDown))}}});
  s.push_back({f + 70, CaptureStep{"down2", {
      Grew("the D-pad turns the ship down the left edge", ShipY, "down1", AtLeast(9)),
      Share{"the ship drawn where it is", Ship, Purple, AtLeast(0.05)}}}});
  f += 72;
  s.push_back({f, PadAxis{"leftx", 30000}});
  s.push_back({f + 18, PadAxis{"leftx", 0}});
  s.push_back({f + 20, CaptureStep{"right1", {Is("the stick turns the ship right", Heading, Equal(DirRight))}}});
  s.push_back({f + 38, CaptureStep{"right2", {
      Grew("the ship flies right", ShipX, "right1", AtLeast(9)),
      Changed{"pixels changed by the ship turning right", "right1", Area, AtLeast(200)}}}});
  f += 39;
  s.push_back({f, PadAxis{"righttrigger", 32767}});
  s.push_back({f + 15, CaptureStep{"fire", {
      Is("the trigger fires", Shots, AtLeast(1)),
      Share{"red of the projectiles", Area, Reddish, AtLeast(0.0002), "right2"}}}});
  s.push_back({f + 17, PadUnplug{}});  // the trigger still held
  // By then the last projectiles have left the screen.
  s.push_back({f + 110, CaptureStep{"unplugged", {
      Is("pulled out, the pad fires no more", Shots, Equal(0)),
      Share{"no red of projectiles", Area, Reddish, Below(0.0001), "right2"}}}});
  f += 112;
  s.push_back({f, PadPlug{}});
  f += 18;
  PadPress(s, f, "dpleft");
  PadPress(s, f, "start");
  s.push_back({f, CaptureStep{"again", NewGameShownChecks()}});
  PadPress(s, f, "dpleft");  // from the first difficulty round to the start button
  s.push_back({f, PadDown{"a"}});
  s.push_back({f + 18, CaptureStep{"held", {
      Is("dialog closed again", NewGameShown, Equal(0)),
      Is("no shot while the A that started the game is held", Shots, Equal(0)),
      Share{"no red of projectiles", Area, Reddish, Below(0.0001)}}}});
  s.push_back({f + 19, PadUp{"a"}});
  f += 22;
  s.push_back({f, PadDown{"a"}});
  s.push_back({f + 9, CaptureStep{"released", {
      Is("pressed again, A fires", Shots, AtLeast(1))}}});
  s.push_back({f + 10, PadUp{"a"}});
  f += 13;
  PadPress(s, f, "start");
  PadPress(s, f, "b");
  s.push_back({f + 110, CaptureStep{"closed", {
      Is("B closes the dialog", NewGameShown, Equal(0)),
      Is("the title screen behind it", ModeOf, Equal(Title)),
      Share{"title pictures", TitlePictures, Red, AtLeast(0.2)}}}});
  return s;
}

// A renderer that loses its device while the settings are shown, at frame 151:
// the next picture shows the game's image, the toolbar with its icons and the
// dialog with its text as before, drawn with none of the lost textures, and
// the game's image goes on moving.
std::vector<Step> DeviceLossSteps(bool targetsOnly) {
  return {
      {20, Click{"settings_button"}},
      {150, CaptureStep{"before", {
          Is("settings shown", SettingsShown, Equal(1)),
          Share{"title pictures", TitlePictures, Red, AtLeast(0.1)}}}},
      {151, DeviceLoss{targetsOnly}},
      {152, CaptureStep{"after", {
          Is("no lost texture drawn or filled", LostUses, Equal(0)),
          Share{"toolbar grey", Toolbar, ToolbarGrey, AtLeast(0.95)},
          Changed{"toolbar and icons as before", "before", WholeToolbar, Below(1)},
          Changed{"dialog's caption as before", "before", Control("settings.caption"), Below(1)},
          Changed{"dialog's button as before", "before", Control("settings.done"), Below(1)},
          Share{"title pictures as before", TitlePictures, Red, AtLeast(-0.02), "before"}}}},
      {182, CaptureStep{"later", {
          Is("no lost texture drawn or filled", LostUses, Equal(0)),
          Changed{"pixels changed by the drifting stars", "after", Area, AtLeast(20)}}}},
  };
}

// ---- a dialog's keys and its dragging ------------------------------------

// Each dialog's button pressed by Space and by Return, tapped (0.1 s) and held
// on past the dialog's closing (0.7 s, repeating). «Готово» is pressed during
// a game the mouse started. The key the dialog took fires nothing however
// long it stays down; pressed anew, Space fires.
std::vector<Step> DialogButtonKeys() {
  struct Press {
    const char* Key;
    int Frames;
    const char* How;
  };
  const Press presses[] = {{"Space", 6, "tapped"}, {"Space", 42, "held"}, {"Return", 6, "tapped"},
                           {"Return", 42, "held"}};
  std::vector<Step> s;
  int f = 20;
  for (const bool done : {false, true})
    for (const Press& p : presses) {
      const std::string name = std::string(done ? "done_" : "start_") + p.Key + "_" + p.How;
      s.push_back({f, Click{"new_game_button"}});
      if (done) {
        s.push_back({f + 5, Click{"new_game.start"}});
        s.push_back({f + 9, Click{"settings_button"}});
        s.push_back({f + 13, Taps{"Tab", 3}});
        f += 15;
      } else {
        s.push_back({f + 4, Taps{"Tab", 2}});
        f += 6;
      }
      s.push_back({f, CaptureStep{name + "_focused", {
          Is(done ? "«Готово» has the focus" : "«Убить-замочить!!!!!» has the focus", FocusStopOf,
             Equal(done ? 5 : 6))}}});
      s.push_back({f + 1, KeyDown{p.Key}});
      const std::string press = std::string(p.Key) + " " + p.How + " on " + (done ? "«Готово»" : "the start button");
      s.push_back({f + p.Frames, CaptureStep{name, {
          Is(press + ": dialog closed", done ? SettingsShown : NewGameShown, Equal(0)),
          Is(press + ": playing", ModeOf, Equal(Playing)),
          Is(press + ": no shot fired while it is held", ShotsFired, Equal(0))}}});
      s.push_back({f + p.Frames + 1, KeyUp{p.Key}});
      s.push_back({f + p.Frames + 5, CaptureStep{name + "_released", {
          Is(press + ": no shot fired after its release", ShotsFired, Equal(0))}}});
      f += p.Frames + 8;
    }
  s.push_back({f, KeyDown{"Space"}});
  s.push_back({f + 6, CaptureStep{"fired", {Is("Space pressed anew fires", ShotsFired, AtLeast(1))}}});
  s.push_back({f + 7, KeyUp{"Space"}});
  return s;
}

struct DrawnControl {
  std::string Name;
  Colour Is;
  double Share;  // at least, of its place
};

// ---- a touch screen -------------------------------------------------------
// A game by fingers alone on the phone's page: taps on the page's "Новая
// игра", the easiest difficulty, the blaster ship and the start button; then a
// thumb on the pad's down arrow takes the ship down the left edge, slid onto
// the right arrow turns it, and a second finger holds fire while the thumb
// slides on to the up arrow: two fingers at once. Lifted, the firing stops, and a touch on the game area
// itself neither turns nor fires.
std::vector<Step> TouchGame() {
  const int s = ShieldDown(60);
  return {
      {30, Tap{{"page.new_game"}}},
      // Where a touch screen's layout for fingers puts it: its caption drawn where the program says.
      {40, CaptureStep{"dialog", {Is("new-game dialog shown", NewGameShown, Equal(1)),
                                  Share{"new-game caption", Control("new_game.caption"), CaptionBlue, AtLeast(0.6)}}}},
      {42, Tap{{"new_game.difficulty1"}}},
      {50, Tap{{"new_game.ship2"}}},
      {58, CaptureStep{"chosen", {
          Is("«Совсем легко» checked by a tap", Difficulty, Equal(1)),
          Is("the blaster ship selected by a tap", [](const Observed& o) { return double(o.Ship); }, Equal(2))}}},
      {60, Tap{{"new_game.start"}}},
      {70, CaptureStep{"started", GameStarted(2)}},
      {s, FingerDown{1, {"pad.down"}}},
      {s + 18, CaptureStep{"down1", {Is("heading down", Heading, Equal(DirDown))}}},
      {s + 40, CaptureStep{"down2", {
          Grew("the pad's down arrow takes the ship down the left edge", ShipY, "down1", AtLeast(9)),
          Is("still at the left edge", ShipX, Equal(0))}}},
      {s + 42, FingerMove{1, {"pad.right"}, 6}},
      {s + 50, FingerDown{2, {"pad.fire"}}},
      {s + 52, CaptureStep{"right1", {Is("the thumb slid onto the right arrow turns the ship", Heading, Equal(DirRight))}}},
      {s + 70, CaptureStep{"both", {
          Grew("the ship flies right", ShipX, "right1", AtLeast(9)),
          Is("projectiles in flight from the second finger while the thumb steers", Shots, AtLeast(1))}}},
      {s + 72, FingerMove{1, {"pad.up"}, 6}},
      {s + 82, CaptureStep{"up", {
          Is("the thumb slid on while fire is held turns the ship up", Heading, Equal(DirUp)),
          Is("projectiles still in flight", Shots, AtLeast(1))}}},
      {s + 84, FingerUp{2}},
      {s + 84, FingerUp{1}},
      // By now the ship stands at the top edge, where each shot it fires leaves
      // the picture at once: a missed shot counted.
      {s + 150, CaptureStep{"lifted", {Is("no projectile in flight once the fingers are lifted", Shots, Equal(0))}}},
      {s + 152, Tap{{"area"}}},
      {s + 210, CaptureStep{"let go", {
          Grew("no shot fired with the fingers lifted and the game area touched", ShotsFired, "lifted", Equal(0)),
          Is("still heading up after a touch on the game area", Heading, Equal(DirUp))}}},
  };
}

// The settings by fingers: the page's "Настройки", the caption dragged down by
// a finger (a dialog laid out for fingers may fill the width, so it cannot move
// sideways), the spin edit's up arrow tapped five times, "Готово", which
// applies it; shown again, its close box.
std::vector<Step> TouchSettings() {
  // A finger's move comes in whole page pixels: the dialog follows to within a design pixel.
  std::vector<Step> s{
      {20, Tap{{"page.settings"}}},
      {30, CaptureStep{"dialog", {Is("settings shown by a tap", SettingsShown, Equal(1)),
                                  Share{"settings caption", Control("settings.caption"), CaptionBlue, AtLeast(0.6)}}}},
      {32, FingerDown{3, {"settings.caption"}}},
      {34, FingerMove{3, {"settings.caption", 0, 40}, 6}},
      {42, FingerUp{3}},
      {45, CaptureStep{"dragged", {
          Grew("the caption followed the finger down", CaptionY, "dialog", AtLeast(39)),
          Grew("no farther than the finger", CaptionY, "dialog", Below(41.5)),
          Grew("nor sideways", CaptionX, "dialog", Equal(0)),
          Share{"the caption drawn where it went", Control("settings.caption"), CaptionBlue, AtLeast(0.6)}}}},
  };
  int f = 50;
  for (int i = 0; i < 5; ++i, f += 8) s.push_back({f, Tap{{"settings.stars_up"}}});
  s.push_back({f, CaptureStep{"spun", {Is("five taps on the up arrow", SpinValue, Equal(105))}}});
  s.push_back({f + 2, Tap{{"settings.done"}}});
  s.push_back({f + 12, CaptureStep{"applied", {Is("closed by «Готово»", SettingsShown, Equal(0)),
                                               Is("the stars applied", Stars, Equal(105))}}});
  s.push_back({f + 14, Tap{{"page.settings"}}});
  s.push_back({f + 24, CaptureStep{"again", {Is("shown again", SettingsShown, Equal(1))}}});
  s.push_back({f + 26, Tap{{"settings.close"}}});
  s.push_back({f + 36, CaptureStep{"closed", {Is("closed by its close box", SettingsShown, Equal(0))}}});
  return s;
}

// A dialog of that outer size dragged by its caption past each edge of the
// main window in turn (right, left, top, bottom), its picture taken while the
// button is still held. The caption stays where it can be reached, and the
// caption with its title and the dialog's controls are drawn where the frame
// is. Each drag starts where the last left the dialog; past the bottom only
// the caption is left in the picture.
std::vector<Step> DraggedPastEdges(const std::string& dialog, int width, int height,
                                   const std::vector<DrawnControl>& controls) {
  const int y0 = (340 - height) / 2;  // centred as first shown
  struct Edge {
    const char* Name;
    int GrabX, GrabY, Dx, Dy;
    std::function<std::pair<int, int>(const Capture&)> Caption;  // where it is kept
  };
  const Edge edges[] = {
      {"right", 10, 8, 200, 0, [=](const Capture& c) { return std::pair{Width(c) - width, y0}; }},
      {"left", width / 2, 8, -(451 - width / 2 - 10), 0, [=](const Capture&) { return std::pair{0, y0}; }},
      {"top", width / 2, 8, 0, -(y0 + 4), [](const Capture&) { return std::pair{0, AreaTop}; }},
      {"bottom", width / 2, 2, 0, 338 - (AreaTop + 2), [](const Capture& c) { return std::pair{0, Height(c) - 18}; }},
  };
  std::vector<Step> s{{20, Click{dialog + "_button"}}};
  int f = 25;
  for (const Edge& edge : edges) {
    s.push_back({f, Drag{dialog + ".caption", edge.GrabX, edge.GrabY, edge.Dx, edge.Dy, 10}});
    const auto caption = edge.Caption;
    const std::string past = std::string(" dragged past the ") + edge.Name + " edge";
    std::vector<Check> checks = {
        Share{"caption kept inside" + past, Region{"the caption's place", [=](const Capture& c) {
                const auto [x, y] = caption(c);
                return PixelBox{x, y, width, 18};
              }}, CaptionBlue, AtLeast(0.7)},
        Share{"the caption's title" + past, Region{"the title at the caption's left", [=](const Capture& c) {
                const auto [x, y] = caption(c);
                return PixelBox{x + 3, y + 2, 60, 14};
              }}, TitleWhite, AtLeast(0.06)}};
    if (edge.Dy <= 0)
      for (const DrawnControl& control : controls)
        checks.push_back(Share{control.Name + " drawn where the frame is" + past,
                               Control(dialog + "." + control.Name), control.Is, AtLeast(control.Share)});
    // The drag's tenth step, the button still held.
    s.push_back({f + 11, CaptureStep{std::string("past_") + edge.Name, std::move(checks)}});
    f += 15;
  }
  return s;
}

}  // namespace

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> table = {
      // The first window: its size, its outer frame centred on the screen
      // (where the system frames nothing, the window itself), and its caption.
      {"window", Bare | Wine | Scaled, {
          {10, CaptureStep{"window", {
              Is("client width against the design's at the desktop's scale", ClientWidthAsExpected, Equal(0)),
              Is("client height against the design's at the desktop's scale", ClientHeightAsExpected, Equal(0)),
              Is("width in design pixels", DesignWidth, Equal(451)),
              Is("height in design pixels", DesignHeight, Equal(340)),
              Is("frame's left edge centred", [](const Observed& o) {
                   const auto [left, width] = OuterX(o);
                   return double(left - (o.ScreenWidth - width) / 2);
                 }, Equal(0)),
              Is("frame's top edge centred", [](const Observed& o) {
                   const auto [top, height] = OuterY(o);
                   return double(top - (o.ScreenHeight - height) / 2);
                 }, Equal(0)),
              Is("caption Тырдыш II", [](const Observed& o) { return double(o.Title == "Тырдыш II"); }, Equal(1))}}},
      }},

      // The title screen: toolbar, banner, the pictures slid in, stars drifting.
      {"title", Everywhere, {
          {10, CaptureStep{"start", {Is("title screen", ModeOf, Equal(Title))}}},
          {150, CaptureStep{"1", {
              Share{"toolbar grey", Toolbar, ToolbarGrey, AtLeast(0.95)},
              Share{"banner on the message line", MessageLine, Bright, AtLeast(0.08)},
              Share{"message line right of the banner", RightOfBanner, Bright, Below(0.01)},
              Share{"title pictures", TitlePictures, Red, AtLeast(0.2)}}}},
          {180, CaptureStep{"2", {Changed{"pixels changed by the drifting stars", "1", Area, AtLeast(20)}}}},
      }},

      // A game by the mouse: the blaster ship flies down the left edge, turns
      // right along the foot of the area and fires.
      {"play", Everywhere | Scaled, {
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

      // The settings: a click gives the spin edit the arrow keys, Down held
      // repeats to one star per layer; its arrows held repeat too; "Готово".
      {"settings", Everywhere, {
          {20, CaptureStep{"before", {Share{"stars at 100 per layer", StarField, StarBlue, AtLeast(0.002)}}}},
          {25, Click{"settings_button"}},
          {28, CaptureStep{"dialog", {
              Is("settings shown", SettingsShown, Equal(1)),
              Is("the settings have the keyboard", SettingsHasKeys, Equal(1)),
              Share{"settings caption", Control("settings.caption"), CaptionBlue, AtLeast(0.6)},
              Share{"settings caption centred", SettingsCaptionPlace, CaptionBlue, AtLeast(0.6)}}}},
          {30, Click{"settings.stars"}},
          {33, KeyDown{"Down"}},
          {300, KeyUp{"Down"}},
          {303, CaptureStep{"spun", {Is("Down held to the least", SpinValue, Equal(1)),
                                     Is("not applied yet", Stars, Equal(100))}}},
          {305, MouseDown{"settings.stars_up"}},
          {365, MouseUp{}},
          {368, CaptureStep{"up", {Is("the up arrow held", SpinValue, AtLeast(5))}}},
          {370, MouseDown{"settings.stars_down"}},
          {500, MouseUp{}},
          {503, CaptureStep{"down", {Is("the down arrow held back to the least", SpinValue, Equal(1))}}},
          {505, Click{"settings.done"}},
          {540, CaptureStep{"after", {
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

      // The keys are the game's only while no dialog has them: the spin edit
      // takes Down and the combo box "d", and then the game has them again.
      {"keys_kept", Everywhere, {
          {20, Click{"new_game_button"}},
          {23, Taps{"Tab"}},
          {25, Taps{"Tab"}},
          {27, Taps{"Space"}},
          {31, CaptureStep{"game", GameStarted(1)}},
          {ShieldDown(27), KeyDown{"D"}},
          {ShieldDown(27) + 18, CaptureStep{"game_d", {
              Share{"detailed display while the game has the keys", DetailedHud, HudWhite, AtLeast(0.05)}}}},
          {ShieldDown(27) + 19, KeyUp{"D"}},
          {ShieldDown(27) + 22, Click{"settings_button"}},
          {ShieldDown(27) + 26, CaptureStep{"unspun", {Is("the settings have the keyboard", SettingsHasKeys, Equal(1))}}},
          {ShieldDown(27) + 27, KeyDown{"Down"}},
          {ShieldDown(27) + 87, KeyUp{"Down"}},
          {ShieldDown(27) + 90, CaptureStep{"spun", {
              Is("the spin edit took Down", SpinValue, Below(100)),
              Is("ship still standing", Heading, Equal(0)),
              Grew("ship still in the corner", ShipY, "unspun", Equal(0)),
              Changed{"the ship's corner unchanged", "unspun", ShipCorner, Below(8)}}}},
          {ShieldDown(27) + 91, Taps{"Tab", 2}},  // the combo box
          {ShieldDown(27) + 93, KeyDown{"D"}},
          {ShieldDown(27) + 111, CaptureStep{"typed_d", {
              Is("the combo box has the focus", [](const Observed& o) { return double(o.FocusStop); }, Equal(4)),
              Share{"no detailed display while \"d\" is typed into the combo box", DetailedHud, HudWhite,
                    Below(0.01)}}}},
          {ShieldDown(27) + 112, KeyUp{"D"}},
          {ShieldDown(27) + 114, Taps{"Tab"}},
          {ShieldDown(27) + 116, Taps{"Space"}},  // "Готово": the keys are the game's again
          {ShieldDown(27) + 120, KeyDown{"Down"}},
          {ShieldDown(27) + 180, KeyUp{"Down"}},
          {ShieldDown(27) + 182, CaptureStep{"flown", {
              Is("settings closed", SettingsShown, Equal(0)),
              Is("heading down", Heading, Equal(DirDown)),
              Grew("the ship flies down once the dialog is closed", ShipY, "spun", AtLeast(9)),
              Share{"the ship drawn where it is", Ship, Lit, AtLeast(0.05)}}}},
      }},

      // A dialog stays where it can be reached: dragged by its caption into the
      // lower right corner, the caption stays inside; the window shrunk, it
      // moves back as little as needed to lie wholly inside.
      {"reachable", Everywhere | Scaled, {
          {20, Click{"settings_button"}},
          {24, Drag{"settings.caption", 10, 8, 344, 262, 10}},  // the pointer stays in the window
          {40, CaptureStep{"dragged", {
              Share{"caption inside after the drag", Region{"the foot of the area's right end", [](const Capture& c) {
                      return PixelBox{Width(c) - 259, Height(c) - 18, 257, 18};
                    }}, CaptionBlue, AtLeast(0.6)}}}},
          {42, Resize{420, 330}},
          {80, CaptureStep{"shrunk", {
              Is("width in design pixels", DesignWidth, Equal(420)),
              Share{"caption where the dialog fits into the lower right corner",
                    Region{"a dialog's caption in the lower right corner", [](const Capture& c) {
                      return PixelBox{Width(c) - 259, Height(c) - 204, 257, 18};
                    }}, CaptionBlue, AtLeast(0.6)},
              Share{"\"Готово\" inside the shrunk window", Region{"the button of a dialog in the corner",
                    [](const Capture& c) { return PixelBox{Width(c) - 168, Height(c) - 27, 75, 25}; }},
                    ButtonFace, AtLeast(0.5)}}}},
      }},

      // Not in a browser: its SDL has no virtual joystick (no HIDAPI there).
      {"pad", Bare | Managed | Wine, PadGame()},

      // A pad plugged in while another window has the focus (the idle test
      // outside moves it and measures); active again, the pad is read again.
      // The program at rest while the focus is elsewhere (tests/e2e wakes it with
      // the pointer and reads what it drew from the passes it reports), and
      // running again once the focus is back.
      {"rest", Outside, {
          {9, CaptureStep{"left", {}}},
          {10, AwaitRefocus{}},
          {30, CaptureStep{"back", {Changed{"pixels changed by the drifting stars since the focus left",
                                            "left", Area, AtLeast(20)}}}},
      }},
      {"pad_idle", Outside, {
          {10, PadPlug{}},
          {20, AwaitRefocus{}},
          {30, PadDown{"start"}},
          {39, PadUp{"start"}},
          {42, CaptureStep{"woken", NewGameShownChecks()}},
      }},

      // A game of the blaster ship, 500 frames flying and 500 firing, for the
      // web page's frame costs (bench/web_frame_costs.mjs times them; nothing
      // here is timed).
      {"game_frames", Outside, {
          {30, Click{"new_game_button"}},
          {35, Click{"new_game.ship2"}},
          {38, Click{"new_game.start"}},
          {42, CaptureStep{"started", GameStarted(2)}},
          {560, KeyDown{"Space"}},
          {1060, KeyUp{"Space"}},
          {1065, CaptureStep{"end", {}}},
      }},
      // The heaviest scene of the frame benchmark held frame after frame, for the
      // web page's frame costs (bench/web_frame_costs.mjs times them; nothing here is timed).
      {"heaviest_frames", Bare | Web, {
          {10, KeyDown{"D"}},
          {10, HoldHeaviestScene{}},
          {20, CaptureStep{"held", {
              Is("1000 stars per layer", Stars, Equal(1000)),
              Is("hundreds of projectiles in flight", Shots, AtLeast(700)),
              Share{"detailed display while D is held", DetailedHud, Bright, AtLeast(0.05)}}}},
          {1020, CaptureStep{"still held", {Is("projectiles still in flight", Shots, AtLeast(700))}}},
      }},

      // ---- losses of the renderer's device, and a program the system ends ----
      {"device_loss", Bare | Wine, DeviceLossSteps(false)},
      {"targets_reset", Bare | Wine, DeviceLossSteps(true)},

      // States the quit test outside (tests/e2e/quit) ends the program in by a
      // signal or the session's end; each waits for it at its last step. The
      // test moves the focus away or minimises the window itself.
      {"quit_wait", Outside, {{10, AwaitRefocus{}}}},
      {"quit_dialog", Outside, {
          {10, Click{"settings_button"}},
          {14, CaptureStep{"dialog", {Is("settings shown", SettingsShown, Equal(1))}}},
          {15, AwaitRefocus{}},
      }},
      {"quit_full_screen", Outside, {
          {10, Click{"full_screen_button"}},
          {40, CaptureStep{"full", {Is("full screen", FullScreenShown, Equal(1))}}},
          {41, AwaitRefocus{}},
      }},
      // With the refused mode's message box up, which holds the loop. On a
      // screen smaller than any mode (the test's 600 x 400) the first switch is
      // refused; or the settings' 512 x 384 takes full screen at the screen's
      // own 600 x 400, and then their 800 x 600 is refused. Neither reaches its
      // last step while the box is up.
      {"quit_refused", Outside, {{10, Click{"full_screen_button"}}, {20, AwaitRefocus{}}}},
      {"quit_refused_settings", Outside, {
          {10, Click{"settings_button"}},
          {14, Click{"settings.done"}},
          {18, Click{"full_screen_button"}},
          {48, CaptureStep{"full", {Is("full screen", FullScreenShown, Equal(1))}}},
          {49, Click{"settings_button"}},
          {53, Click{"settings.resolution_open"}},
          {57, Click{"settings.resolution_item4"}},
          {61, Click{"settings.done"}},
          {70, AwaitRefocus{}},
      }},

      // ---- the desktop's scale ----
      // The picture as the window shows it, at 100 % exactly as drawn, at 200 %
      // each design pixel as 2 x 2, at 150 % sharp-bilinear; the toolbar's and
      // the dialogs' controls take their clicks wherever they are shown.
      {"desktop_scale", Bare | Wine | Scaled, {
          {10, CaptureStep{"title", {
              Is("client width against the design's at the desktop's scale", ClientWidthAsExpected, Equal(0)),
              Is("client height against the design's at the desktop's scale", ClientHeightAsExpected, Equal(0)),
              Share{"toolbar grey", Toolbar, ToolbarGrey, AtLeast(0.95)},
              Sharp{"title screen"}}}},
          {20, Click{"new_game_button"}},
          {23, CaptureStep{"dialog", [] {
              std::vector<Check> checks = NewGameShownChecks();
              checks.push_back(Sharp{"new-game dialog"});
              return checks;
            }()}},
          {24, Click{"new_game.difficulty5"}},
          {26, Click{"new_game.ship3"}},
          {28, CaptureStep{"chosen", {
              Is("«Тырдыш MUST DIE!!!» checked", Difficulty, Equal(5)),
              Is("four-barrel ship selected", [](const Observed& o) { return double(o.Ship); }, Equal(3))}}},
          {29, Click{"new_game.start"}},
          {33, CaptureStep{"game", GameStarted(3)}},
          {35, Click{"settings_button"}},
          {38, Click{"settings.stars_up"}},
          {41, Click{"settings.done"}},
          {45, CaptureStep{"settings", {
              Is("settings closed", SettingsShown, Equal(0)),
              Is("one star more per layer", Stars, Equal(101)),
              Sharp{"game under way"}}}},
      }},

      // Full screen and back: full screen has no scale; the window takes the
      // desktop's again and fits the work area, and is drawn sharp at it.
      {"full_screen_back", Scaled, {
          {10, Click{"full_screen_button"}},
          {40, CaptureStep{"full", {Is("full screen", FullScreenShown, Equal(1))}}},
          {41, Click{"full_screen_button"}},
          {80, CaptureStep{"back", BackFromFullScreen("full")}},
          // Once the title pictures have slid in: all of it sharp at the scale.
          {200, CaptureStep{"drawn", {
              Share{"title pictures", TitlePictures, Red, AtLeast(0.2)},
              Share{"banner on the message line", MessageLine, Bright, AtLeast(0.08)},
              Sharp{"back in a window"}}}},
      }},

      // ---- the window and its window manager ----
      // The new-game dialog pulled back inside by a shrinking window is drawn
      // whole: the black frame round the ship list keeps all its rows.
      {"pulled_back", Everywhere | Scaled, {
          {20, Click{"new_game_button"}},
          {23, CaptureStep{"shown", ShipListFrame()}},
          {24, Drag{"new_game.caption", 10, 8, 344, 260, 10}},  // the pointer stays in the window
          {42, Resize{420, 330}},
          {80, CaptureStep{"shrunk", [] {
              std::vector<Check> checks = ShipListFrame();
              checks.push_back(Share{"caption where the dialog fits into the lower right corner",
                                     Region{"a dialog's caption in the lower right corner", [](const Capture& c) {
                                       return PixelBox{Width(c) - 192, Height(c) - 199, 190, 18};
                                     }}, CaptionBlue, AtLeast(0.6)});
              return checks;
            }()}},
      }},

      // ---- a dialog's keys and its dragging ----
      // A key that pressed a dialog's button reaches the game only once it is pressed anew.
      {"dialog_button_keys", Everywhere, DialogButtonKeys()},
      // A dialog dragged past an edge is drawn whole where its frame is, while dragged.
      {"settings_dragged_past_edges", Everywhere, DraggedPastEdges("settings", 261, 204, {
          {"stars", White, 0.3}, {"stars_up", Dark, 0.1}, {"stars_down", Dark, 0.04}, {"resolution", White, 0.4},
          {"resolution_open", Dark, 0.015}, {"done", Dark, 0.012}})},
      {"new_game_dragged_past_edges", Everywhere, DraggedPastEdges("new_game", 194, 199, {
          {"difficulty1", Dark, 0.07}, {"ship1", CaptionBlue, 0.4}, {"start", Dark, 0.015}})},

      // ---- fingers on a touch screen (the phone's page) ----
      {"touch_game", Web | Touch, TouchGame()},
      {"touch_settings", Web | Touch, TouchSettings()},
  };
  return table;
}

}  // namespace tyrdysh::script
