/*
 * Checks that the new-game dialog's start button turns the chosen difficulty and ship into a fresh
 * first level. The choices sit in the dialog's controls and are read when Button1Click runs, which
 * fills the game state and closes the dialog. The tests first dirty that state, to separate what a
 * new game resets from what it leaves alone.
 */
#include "new_game_dialog.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

struct StartCase {
  const char* Name;
  int Difficulty;  // radio button to click, 0 for none
  int Ship;        // list row to click, -1 for none
  std::int32_t Lives, ShipType, PlayerSpeed, ReloadFrames, Energy, RespawnEnergy;
};

class Button1ClickTest : public ::testing::TestWithParam<StartCase> {};

// Opens the dialog, makes the case's choices and starts. Lives come from the difficulty alone;
// speed, reload and both energies come from the ship.
TEST_P(Button1ClickTest, StartsLevelOneWithTheChosenShipAndLives) {
  const StartCase& c = GetParam();
  ShellFixture f;
  GameState& s = f.TheGame.State;
  // Leftovers of an abandoned game.
  s.PlayerX = 120, s.PlayerY = 80, s.PlayerDir = DirLeft;
  s.Score = 990, s.HitCount = 4, s.MissCount = 6, s.Level = 17, s.ShieldTimer = 3;
  s.Shots[5] = {10, 20, 100, DirRight, 10, 1, true};
  // Thirty active enemies of another kind, so the single active one of kind 1 expected below can
  // only come from the new level.
  for (int i = 1; i <= 30; ++i) s.Enemies[i] = {50, 50, 4, 0, 1, 0, false, true};
  s.MessageText = "Уровень 17";
  const auto shots = s.Shots;

  f.Main.ToolButton1Click();
  // A choice of 0 or -1 leaves the control untouched, so those cases test the dialog's own
  // defaults.
  if (c.Difficulty) f.NewGame.Panel1.Check(c.Difficulty);
  if (c.Ship >= 0) f.NewGame.FlatListBox1.Select(c.Ship);
  f.NewGame.Button1Click();

  EXPECT_EQ(s.Lives, c.Lives);
  EXPECT_EQ(s.ShipType, c.ShipType);
  EXPECT_EQ(s.PlayerSpeed, c.PlayerSpeed);
  EXPECT_EQ(s.ReloadFrames, c.ReloadFrames);
  // The counter starts at the full reload time of the chosen ship.
  EXPECT_EQ(s.ReloadCount, c.ReloadFrames);
  EXPECT_EQ(s.Energy, c.Energy);
  EXPECT_EQ(s.RespawnEnergy, c.RespawnEnergy);
  EXPECT_EQ(s.GameMode, Playing);
  EXPECT_FALSE(f.NewGame.Visible());
  EXPECT_EQ(s.Level, 1);
  EXPECT_EQ(s.ShieldTimer, 255);
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.HitCount, 0);
  EXPECT_EQ(s.MissCount, 0);
  int active = 0;
  for (int i = 1; i <= EnemySlotCount; ++i) {
    if (!s.Enemies[i].Active) continue;
    ++active;
    EXPECT_EQ(s.Enemies[i].Kind, 1);
  }
  EXPECT_EQ(active, 1);
  // Left as the abandoned game had them.
  EXPECT_EQ(s.PlayerX, 120);
  EXPECT_EQ(s.PlayerY, 80);
  EXPECT_EQ(s.PlayerDir, DirLeft);
  EXPECT_EQ(s.Shots, shots);
  EXPECT_EQ(s.MessageText, "Уровень 17");
}

// Difficulty n gives 6 - n lives, so 1 gives 5 and 5 gives 1. List rows count from 0 and ship
// types from 1: row 2 is type 3.
INSTANTIATE_TEST_SUITE_P(
    Choices, Button1ClickTest,
    ::testing::Values(StartCase{"Untouched", 0, -1, 3, 1, 3, 30, 65, 30},
                      StartCase{"VeryEasy", 1, -1, 5, 1, 3, 30, 65, 30},
                      StartCase{"Easy", 2, -1, 4, 1, 3, 30, 65, 30},
                      StartCase{"Medium", 3, -1, 3, 1, 3, 30, 65, 30},
                      StartCase{"Hard", 4, -1, 2, 1, 3, 30, 65, 30},
                      StartCase{"MustDie", 5, -1, 1, 1, 3, 30, 65, 30},
                      StartCase{"OldShip", 0, 0, 3, 1, 3, 30, 65, 30},
                      StartCase{"BlasterShip", 0, 1, 3, 2, 2, 45, 50, 50},
                      StartCase{"FourBarrelShip", 4, 2, 2, 3, 2, 10, 80, 80}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Button1ClickTest, TheChoiceStaysForTheNextGame) {
  ShellFixture f;
  f.NewGame.Panel1.Check(5);
  f.NewGame.FlatListBox1.Select(1);
  f.NewGame.Button1Click();
  f.Main.ToolButton1Click();  // abandon, and start again untouched
  EXPECT_EQ(f.TheGame.State.GameMode, Title);
  // Clears the first game's value, so the single life below must be set by the second start.
  f.TheGame.State.Lives = 0;
  f.NewGame.Button1Click();
  EXPECT_EQ(f.TheGame.State.Lives, 1);
  EXPECT_EQ(f.TheGame.State.ShipType, 2);
}

}  // namespace
}  // namespace tyrdysh
