/*
 * Drives the main window's handlers against FakeHost and checks the game state, the dialogs and
 * the host afterwards. It covers creation, resizing, the toolbar buttons, and the switch to full
 * screen and back, including a switch that fails. The host changes the shared drawing area when
 * the border or bounds change and calls the resize handler, so the ship's position shows at which
 * step of a switch the resize ran. ToolButton5Click works as a toggle, so the tests that press it
 * twice depend on the state the first press left.
 */
#include "main_window.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

using DisplayState = FakeHost::DisplayState;

// The seed must come from the host's clock, which FakeHost holds at 13:45:30.250, but only after
// the stars are scattered. Seeding first would give each run a different sky.
TEST(FormCreateTest, StartsOnTheTitleWithStarsScatteredBeforeSeeding) {
  ShellFixture f;
  const GameState& s = f.TheGame.State;
  EXPECT_EQ(s.MessageText, BannerText);
  EXPECT_EQ(s.TitleSlide, 100);
  EXPECT_EQ(s.StarsPerLayer, 100);
  EXPECT_EQ(s.GameMode, Title);
  EXPECT_EQ(s.PlayerX, 0);
  EXPECT_EQ(s.PlayerDir, 0);
  EXPECT_EQ(f.TheGame.Rng.Seed, RandomGenerator::SeedFromTimeOfDay(13, 45, 30, 250));

  // The same pattern in every run: the scatter of an unseeded generator at 451 x 314.
  RecordingPlatform area;
  Game unseeded(area);
  unseeded.ScatterStars();
  Game seeded(area);
  // Scatters as FormCreate would if it seeded first. The assertion that the two patterns differ is
  // needed, since otherwise the last check could not tell one order from the other.
  seeded.Rng.Seed = f.TheGame.Rng.Seed;
  seeded.ScatterStars();
  ASSERT_NE(unseeded.State.Stars, seeded.State.Stars);
  EXPECT_EQ(s.Stars, unseeded.State.Stars);
}

// The ship's position before the resize, the new drawing area, and the position expected after it.
struct ResizeCase {
  int PlayerX, PlayerY, Width, Height, ExpectedX, ExpectedY;
};

class FormResizeTest : public ::testing::TestWithParam<ResizeCase> {};

// A second game on the same area acts as the reference: it starts from the same generator state
// and scatters at the new size. Equal stars and equal generators afterwards mean that FormResize
// drew the same random numbers and no others.
TEST_P(FormResizeTest, ScattersAllStarsAgainAndPullsTheShipInside) {
  const ResizeCase& c = GetParam();
  ShellFixture f;
  GameState& s = f.TheGame.State;
  s.PlayerX = c.PlayerX;
  s.PlayerY = c.PlayerY;
  s.StarsPerLayer = 1;  // all 1000 slots are scattered whatever the count in use
  // Lies outside all the tested areas, to show that only the ship is pulled in and enemies stay
  // where they are.
  s.Enemies[1] = {700, 700, 1, 0, 2, 5, false, true};
  const auto enemies = s.Enemies;

  Game expected(f.Area);
  // Must be copied before FormResize runs, as scattering moves the generator on.
  expected.Rng = f.TheGame.Rng;
  // Setting the area directly does not call the resize handler, so the test calls FormResize
  // itself below.
  f.Area.W = c.Width;
  f.Area.H = c.Height;
  expected.ScatterStars();
  f.Main.FormResize();

  EXPECT_EQ(s.PlayerX, c.ExpectedX);
  EXPECT_EQ(s.PlayerY, c.ExpectedY);
  EXPECT_EQ(s.Stars, expected.State.Stars);
  EXPECT_EQ(f.TheGame.Rng, expected.Rng);
  EXPECT_EQ(s.Enemies, enemies);
}

// The limit is the area's width and height themselves, not one less: at width 400 an x of 400
// stays and 401 becomes 400. Each direction is limited on its own, so 100, 350 in a 451 x 300 area
// becomes 100, 300.
INSTANTIATE_TEST_SUITE_P(Sizes, FormResizeTest,
                         ::testing::Values(ResizeCase{500, 100, 400, 314, 400, 100},
                                           ResizeCase{400, 100, 400, 314, 400, 100},
                                           ResizeCase{401, 301, 400, 300, 400, 300},
                                           ResizeCase{100, 350, 451, 300, 100, 300},
                                           ResizeCase{100, 300, 451, 300, 100, 300},
                                           ResizeCase{900, 900, 640, 454, 640, 454},
                                           ResizeCase{0, 0, 400, 300, 0, 0}));

enum class Button { NewGame, Settings, Credits };

struct ToolbarCase {
  const char* Name;
  Button Pressed;
  std::uint8_t ModeBefore;
  std::uint8_t ModeAfter;
  std::int32_t ScrollPosAfter;
  bool NewGameShown, SettingsShown;
};

class ToolbarTest : public ::testing::TestWithParam<ToolbarCase> {};

// New game and credits leave the current mode, while settings lets play go on. Only credits moves
// ScrollPos, back to 650, even when the credits are already showing.
TEST_P(ToolbarTest, SetsTheModeAndShowsItsDialog) {
  const ToolbarCase& c = GetParam();
  ShellFixture f;
  GameState& s = f.TheGame.State;
  s.GameMode = c.ModeBefore;
  // Values unlike those a handler would set, so that a field left alone can be told from one
  // reset.
  s.ScrollPos = 123;
  s.TitleSlide = 7;
  switch (c.Pressed) {
    case Button::NewGame: f.Main.ToolButton1Click(); break;
    case Button::Settings: f.Main.ToolButton2Click(); break;
    case Button::Credits: f.Main.ToolButton3Click(); break;
  }
  EXPECT_EQ(s.GameMode, c.ModeAfter);
  EXPECT_EQ(s.ScrollPos, c.ScrollPosAfter);
  EXPECT_EQ(s.TitleSlide, 7);
  EXPECT_EQ(f.NewGame.Visible(), c.NewGameShown);
  EXPECT_EQ(f.NewGame.TakeRaiseRequest(), c.NewGameShown);
  EXPECT_EQ(f.Settings.Visible(), c.SettingsShown);
  EXPECT_EQ(f.Settings.TakeRaiseRequest(), c.SettingsShown);
  EXPECT_EQ(f.Host.Style, BorderStyle::Sizeable);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolbarTest,
    ::testing::Values(ToolbarCase{"NewGameAbandonsPlay", Button::NewGame, Playing, Title, 123, true, false},
                      ToolbarCase{"NewGameFromCredits", Button::NewGame, Credits, Title, 123, true, false},
                      ToolbarCase{"SettingsLeavesPlayGoing", Button::Settings, Playing, Playing, 123, false, true},
                      ToolbarCase{"CreditsAbandonPlay", Button::Credits, Playing, Credits, 650, false, false},
                      ToolbarCase{"CreditsRestartScrolling", Button::Credits, Credits, Credits, 650, false, false},
                      ToolbarCase{"CreditsFromTheStory", Button::Credits, Story, Credits, 650, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The dialog is already visible at the second press, which must still ask for it to be raised and
// still put the mode from Credits back to Title.
TEST(ToolbarTest, ShowingAShownDialogBringsItToTheFrontAgain) {
  ShellFixture f;
  f.Main.ToolButton1Click();
  ASSERT_TRUE(f.NewGame.TakeRaiseRequest());
  f.TheGame.State.GameMode = Credits;
  f.Main.ToolButton1Click();
  EXPECT_TRUE(f.NewGame.Visible());
  EXPECT_TRUE(f.NewGame.TakeRaiseRequest());
  EXPECT_EQ(f.TheGame.State.GameMode, Title);
}

// The ship is put far outside before each switch, so its position afterwards records the drawing
// area at the resize. Without its border the 459 x 373 window leaves 459 x 347 under the 26 pixel
// toolbar. The later growth to 640 x 480 does not move the ship, as a resize only pulls it
// inwards.
TEST(FullScreenTest, SwitchesToTheModeAndBackToAFixedWindow) {
  ShellFixture f;
  f.TheGame.State.PlayerX = 1000;
  f.TheGame.State.PlayerY = 1000;

  f.Main.ToolButton5Click();
  EXPECT_TRUE(f.Main.FullScreen());
  EXPECT_EQ(f.Host.Style, BorderStyle::None);
  EXPECT_EQ(f.Host.Display, DisplayState::FullScreen);
  EXPECT_EQ(f.Host.ScreenMode, (DisplayMode{640, 480, 16}));
  EXPECT_EQ(f.Host.Window, (WindowBounds{0, 0, 640, 480}));
  EXPECT_TRUE(f.Main.FullScreenOption());
  // FormResize ran when the border went, before the window grew to the mode.
  EXPECT_EQ(f.TheGame.State.PlayerX, 459);
  EXPECT_EQ(f.TheGame.State.PlayerY, 347);
  f.TheGame.State.PlayerX = 1000;
  f.TheGame.State.PlayerY = 1000;

  f.Main.ToolButton5Click();
  EXPECT_FALSE(f.Main.FullScreen());
  EXPECT_EQ(f.Host.Style, BorderStyle::Single);
  EXPECT_EQ(f.Host.Display, DisplayState::InWindow);
  // The centring has to use the screen size from before the display stops. StopDisplay puts the
  // host back to 1280 x 1024, where the same window would land at 320, 272.
  EXPECT_EQ(f.Host.Window, (WindowBounds{0, 0, 640, 480}));  // centred on the 640 x 480 screen
  EXPECT_FALSE(f.Main.FullScreenOption());
  EXPECT_EQ(f.TheGame.State.PlayerX, 640 - 8);  // the new border's client change resized
  EXPECT_EQ(f.TheGame.State.PlayerY, 480 - 33 - 26);
  EXPECT_TRUE(f.Host.Errors.empty());
}

// ScreenSets, when given, is the mode the host reports back instead of the one it was asked for.
struct FullScreenModeCase {
  const char* Name;
  DisplayMode Requested;
  std::vector<DisplayMode> Screen;
  std::optional<DisplayMode> ScreenSets;
  DisplayMode DisplayAfter;
  WindowBounds WindowAfter;
};

class FullScreenModeTest : public ::testing::TestWithParam<FullScreenModeCase> {};

// The mode can change twice on the way: from the request to a listed mode, and from that to what
// the screen really sets. Display and the window both follow the last one, so asking for 640x480
// and getting 800x600 gives an 800 x 600 window. The window is never lower than 350, which is why
// 400x300 gives 400 x 350.
TEST_P(FullScreenModeTest, SizesTheWindowToTheModeActuallySet) {
  const FullScreenModeCase& c = GetParam();
  ShellFixture f;
  f.Main.Display = c.Requested;
  f.Host.Modes = c.Screen;
  f.Host.ModeTheScreenSets = c.ScreenSets;
  f.Main.ToolButton5Click();
  EXPECT_EQ(f.Main.Display, c.DisplayAfter);
  EXPECT_EQ(f.Host.Window, c.WindowAfter);
  EXPECT_EQ(f.Host.Display, DisplayState::FullScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FullScreenModeTest,
    ::testing::Values(
        FullScreenModeCase{"MinimumHeightWins", {400, 300, 16}, {{400, 300, 16}}, std::nullopt,
                           {400, 300, 16}, {0, 0, 400, 350}},
        FullScreenModeCase{"LargerModeOfTheScreen", {640, 480, 16}, {{1024, 768, 24}}, std::nullopt,
                           {1024, 768, 24}, {0, 0, 1024, 768}},
        FullScreenModeCase{"ScreenSetsAnotherMode", {640, 480, 16}, {{640, 480, 16}},
                           DisplayMode{800, 600, 32}, {800, 600, 32}, {0, 0, 800, 600}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct FailureCase {
  const char* Name;
  std::vector<DisplayMode> Screen;
  bool ScreenRefuses;
};

class FullScreenFailureTest : public ::testing::TestWithParam<FailureCase> {};

// The switch fails either because no listed mode holds 640x480 or because the host refuses the
// chosen one, and both must end alike. The border is gone and the display down, but the bounds and
// the requested mode are untouched. FullScreen stays true, so the next press goes back to a window
// instead of trying the mode again.
TEST_P(FullScreenFailureTest, ReportsLeavesTheDisplayDownAndTheNextPressReturns) {
  const FailureCase& c = GetParam();
  ShellFixture f;
  f.Host.Modes = c.Screen;
  f.Host.RefuseModes = c.ScreenRefuses;
  const WindowBounds before = f.Host.Window;

  f.Main.ToolButton5Click();
  EXPECT_EQ(f.Host.Errors, std::vector<std::string>{"Display mode cannot be changed (640x480 16bit)"});
  EXPECT_TRUE(f.Main.FullScreen());
  EXPECT_EQ(f.Host.Style, BorderStyle::None);
  EXPECT_EQ(f.Host.Window, before);
  EXPECT_EQ(f.Host.Display, DisplayState::Down);
  EXPECT_FALSE(f.Main.DisplayRunning());
  EXPECT_EQ(f.Main.Display, (DisplayMode{640, 480, 16}));

  f.Main.ToolButton5Click();
  EXPECT_EQ(f.Host.Style, BorderStyle::Single);
  EXPECT_EQ(f.Host.Display, DisplayState::InWindow);
  // Centred on the desktop at 410, 325, not put back at the 415, 325 it had before.
  EXPECT_EQ(f.Host.Window, (WindowBounds{(FakeHost::DesktopWidth - 459) / 2,
                                         (FakeHost::DesktopHeight - 373) / 2, 459, 373}));
  // Still the one report from the first press; going back adds none.
  EXPECT_EQ(f.Host.Errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Failures, FullScreenFailureTest,
                         ::testing::Values(FailureCase{"NoModeFits", {{600, 400, 32}}, false},
                                           FailureCase{"ScreenRefusesTheChoice", {{640, 480, 16}}, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tyrdysh
