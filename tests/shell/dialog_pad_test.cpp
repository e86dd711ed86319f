// The pad in the dialogs: a game chosen and started, and the settings
// changed, by pad presses alone.
#include "dialog_pad.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

using enum PadButton;

// Shows the new-game dialog as Start does and presses the buttons in turn;
// runs the start button's handler when A presses it, as the program does.
void PlayNewGame(ShellFixture& f, const std::vector<PadButton>& presses) {
  f.Main.ToolButton1Click();
  for (const PadButton button : presses) {
    ASSERT_TRUE(f.NewGame.Visible()) << "a press after the dialog closed";
    if (PressPad(f.NewGame, button) == Form3::Button1Id) f.NewGame.Button1Click();
  }
}

struct NewGameCase {
  const char* Name;
  std::vector<PadButton> Presses;
  bool Started;  // else the dialog stays open with these choices
  int Difficulty, Ship;
};

class NewGamePadTest : public testing::TestWithParam<NewGameCase> {};

TEST_P(NewGamePadTest, ChoosesAndStarts) {
  const NewGameCase& c = GetParam();
  ShellFixture f;
  PlayNewGame(f, c.Presses);
  const GameState& s = f.TheGame.State;
  EXPECT_EQ(f.NewGame.Visible(), !c.Started);
  EXPECT_EQ(s.GameMode, c.Started ? Playing : Title);
  EXPECT_TRUE(f.NewGame.Panel1.Checked(c.Difficulty));
  EXPECT_TRUE(f.NewGame.FlatListBox1.Selected(c.Ship));
  if (c.Started) {
    EXPECT_EQ(s.Lives, Difficulties[c.Difficulty].Lives);
    EXPECT_EQ(s.ShipType, Ships[c.Ship + 1].ShipType);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, NewGamePadTest,
    testing::Values(
        // The focus starts on the first difficulty; left goes round to the start button.
        NewGameCase{"LeftAndAStartsTheDefaults", {DpadLeft, A}, true, 3, 0},
        NewGameCase{"HardestAndTheBlasterShip",
                    {DpadDown, DpadDown, DpadDown, DpadDown, DpadRight, DpadDown, DpadRight, A},
                    true, 5, 1},
        NewGameCase{"AChecksTheFocusedDifficulty", {A, DpadRight, DpadRight, A}, true, 1, 0},
        // Up from the first difficulty goes round to the last, as the arrow keys do.
        NewGameCase{"UpGoesRoundTheDifficulties", {DpadUp}, false, 5, 0},
        NewGameCase{"DownGoesRoundTheDifficulties", {DpadUp, DpadDown}, false, 1, 0},
        // Right enters the radio group again at its checked button.
        NewGameCase{"FocusComesBackToTheChecked",
                    {DpadDown, DpadRight, DpadRight, DpadRight, DpadDown}, false, 3, 0},
        NewGameCase{"ShipListStopsAtItsEnds",
                    {DpadRight, DpadDown, DpadDown, DpadDown, DpadDown}, false, 3, 2},
        NewGameCase{"ShipListUpFromTheLast",
                    {DpadRight, DpadDown, DpadDown, DpadUp, DpadRight, A}, true, 3, 1},
        NewGameCase{"DpadOnTheButtonDoesNothing",
                    {DpadLeft, DpadUp, DpadDown, A}, true, 3, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NewGamePadTest, BClosesAsTheCloseBoxDoes) {
  ShellFixture f;
  f.TheGame.State.GameMode = Credits;
  f.Main.ToolButton1Click();
  EXPECT_EQ(PressPad(f.NewGame, DpadDown), std::nullopt);
  EXPECT_EQ(PressPad(f.NewGame, B), std::nullopt);
  EXPECT_FALSE(f.NewGame.Visible());
  EXPECT_TRUE(f.NewGame.Panel1.Checked(2));  // kept for the next showing
  EXPECT_EQ(f.TheGame.State.GameMode, Title);  // the new-game command's, nothing more
}

TEST(NewGamePadTest, ShownAgainTheChoicesStayAndTheFocusIsOnTheFirstDifficulty) {
  ShellFixture f;
  PlayNewGame(f, {DpadDown, DpadRight, DpadDown, DpadDown, DpadRight, A});
  ASSERT_EQ(f.TheGame.State.ShipType, 3);
  PlayNewGame(f, {A});  // checks the focused first difficulty, starting nothing
  EXPECT_TRUE(f.NewGame.Visible());
  EXPECT_TRUE(f.NewGame.Panel1.Checked(1));
  EXPECT_TRUE(f.NewGame.FlatListBox1.Selected(2));
}

TEST(SettingsPadTest, EveryControlFromThePad) {
  ShellFixture f;
  Form2& d = f.Settings;
  f.Main.ToolButton2Click();
  for (const PadButton button : {DpadDown, DpadDown, DpadUp,  // the spin edit: 99
                                 DpadRight, DpadDown,          // the second depth
                                 DpadRight, A, DpadDown, A,    // the combo's list: the next item
                                 DpadRight})
    ASSERT_EQ(PressPad(d, button), std::nullopt);
  EXPECT_EQ(d.SpinEdit1.Value(), 99);
  EXPECT_TRUE(d.BitCountButtons.Checked(2));
  EXPECT_EQ(d.ComboBox1.Text, "640x480");
  EXPECT_FALSE(d.ComboBox1.DroppedDown);
  EXPECT_EQ(PressPad(d, A), Form2::BitBtn1Id);
  EXPECT_EQ(PressPad(d, B), std::nullopt);
  EXPECT_FALSE(d.Visible());
}

TEST(StepSelectionTest, FromNoSelectionTheFirstItem) {
  SelectionList<3> list;
  StepSelection(list, -1);
  EXPECT_TRUE(list.Selected(0));
  StepSelection(list, +1);
  EXPECT_TRUE(list.Selected(1));
  EXPECT_FALSE(list.Selected(0));
}

}  // namespace
}  // namespace tyrdysh
