/*
 * Drives the new-game and settings dialogs by keys and typed text, then checks the focus, the
 * controls' values and any button pressed. Each test builds its own ShellFixture and shows a
 * dialog through the main window's tool button, which gives the known starting state the expected
 * values rest on. Keys then go one by one to the dialog's Keyboard, which passes them to the
 * focused control. A press comes back from Key as a button id and runs nothing by itself, so the
 * tests that need its effect call the click handler themselves.
 */
#include "dialog_keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

using K = DialogKey;

// What a row of keys leaves behind in the new-game dialog, as it is just shown
// ("Средненько" checked, the old ship selected).
struct NewGameKeysCase {
  const char* Name;
  std::vector<DialogKey> Keys;
  std::size_t Focus;  // tab order: FlatRadioButton1..5, FlatListBox1, Button1
  // A button number counted from 1, while Focus counts from 0: Focus 1 with Checked 2 means the
  // same radio button. The two can differ, as the dialog opens with focus 0 and button 3 checked.
  int Checked;
  std::optional<int> Pressed;  // by the last key
};

class NewGameKeysTest : public ::testing::TestWithParam<NewGameKeysCase> {};

TEST_P(NewGameKeysTest, MoveFocusCheckAndPress) {
  const NewGameKeysCase& c = GetParam();
  ShellFixture f;
  f.Main.ToolButton1Click();
  std::optional<int> pressed;
  // Each key overwrites the result, so a press made by an earlier key in the row would not show in
  // the comparison below.
  for (const DialogKey key : c.Keys) pressed = f.NewGame.Keyboard.Key(key);
  EXPECT_EQ(f.NewGame.Keyboard.FocusIndex(), c.Focus);
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(f.NewGame.Panel1.Checked(b), b == c.Checked) << b;
  EXPECT_EQ(pressed, c.Pressed);
  EXPECT_TRUE(f.NewGame.FlatListBox1.Selected(0));  // no key selects a ship
}

// The radio group is a single tab stop, entered at its checked button: three Tabs go 0, 5, 6 and
// then 2, which is button 3. Arrows move inside the group, wrap at its ends and check where they
// land, so Right, Right, Left goes 0, 1, 2, 1 and leaves button 2 checked.
INSTANTIATE_TEST_SUITE_P(
    Keys, NewGameKeysTest,
    ::testing::Values(
        NewGameKeysCase{"ShownWithFocusOnTheFirstDifficulty", {}, 0, 3, {}},
        NewGameKeysCase{"TabLeavesTheGroupForTheList", {K::Tab}, 5, 3, {}},
        NewGameKeysCase{"TabThenReachesTheStartButton", {K::Tab, K::Tab}, 6, 3, {}},
        NewGameKeysCase{"TabWrapsIntoTheGroupAtItsCheckedButton", {K::Tab, K::Tab, K::Tab}, 2, 3, {}},
        NewGameKeysCase{"ShiftTabFromTheGroupGoesToTheButton", {K::BackTab}, 6, 3, {}},
        NewGameKeysCase{"ShiftTabBackIntoTheGroupAtItsCheckedButton", {K::Tab, K::BackTab}, 2, 3, {}},
        NewGameKeysCase{"DownMovesAndChecks", {K::Down}, 1, 2, {}},
        NewGameKeysCase{"UpWrapsToTheLastButton", {K::Up}, 4, 5, {}},
        NewGameKeysCase{"RightAndLeftMoveLikeDownAndUp", {K::Right, K::Right, K::Left}, 1, 2, {}},
        NewGameKeysCase{"DownWrapsToTheFirstButton", {K::Up, K::Down}, 0, 1, {}},
        NewGameKeysCase{"SpaceChecksTheFocusedButton", {K::Space}, 0, 1, {}},
        NewGameKeysCase{"ArrowsInTheListSelectNoShip", {K::Tab, K::Down, K::Down, K::Up}, 5, 3, {}},
        NewGameKeysCase{"SpaceInTheListDoesNothing", {K::Tab, K::Space}, 5, 3, {}},
        NewGameKeysCase{"SpacePressesTheStartButton", {K::Tab, K::Tab, K::Space}, 6, 3, Form3::Button1Id},
        NewGameKeysCase{"ReturnPressesTheFocusedButton", {K::BackTab, K::Return}, 6, 3, Form3::Button1Id},
        NewGameKeysCase{"ReturnElsewherePressesNothing", {K::Down, K::Return}, 1, 2, {}}));

// Focus is reset when the dialog goes from hidden to shown, not at each click of the tool button.
// The Close between the clicks is what makes the last one start again at 0.
TEST(NewGameKeysTest, ShowingAgainPutsTheFocusBackOnTheFirstDifficulty) {
  ShellFixture f;
  f.Main.ToolButton1Click();
  f.NewGame.Keyboard.Key(K::Tab);
  f.Main.ToolButton1Click();  // shown already: only brought to the front
  EXPECT_EQ(f.NewGame.Keyboard.FocusIndex(), 5u);
  f.NewGame.Close();
  f.Main.ToolButton1Click();
  EXPECT_EQ(f.NewGame.Keyboard.FocusIndex(), 0u);
}

TEST(NewGameKeysTest, AGameStartedByKeysAloneHasTheDifficultyTheKeysChose) {
  ShellFixture f;
  f.Main.ToolButton1Click();
  std::optional<int> pressed;
  // Down moves to button 2 and checks it, the two Tabs pass the list to reach the start button,
  // and Space presses it.
  for (const DialogKey key : {K::Down, K::Tab, K::Tab, K::Space}) pressed = f.NewGame.Keyboard.Key(key);
  // Stops the test here on a mismatch, since running the handler would prove nothing if the keys
  // had not pressed the button.
  ASSERT_EQ(pressed, Form3::Button1Id);
  f.NewGame.Button1Click();  // what the program runs for the press
  EXPECT_EQ(f.TheGame.State.GameMode, Playing);
  EXPECT_EQ(f.TheGame.State.Lives, 4);  // "Легко"
  EXPECT_FALSE(f.NewGame.Visible());
}

// What keys and typing leave in the settings dialog as it is just shown
// (spin edit at 100, no depth checked, "512x384").
struct SettingsKeysCase {
  const char* Name;
  std::vector<DialogKey> Keys;
  std::string Typed;  // after the keys
  std::size_t Focus;  // tab order: SpinEdit1, RadioButton1..3, ComboBox1, BitBtn1
  // Checked is 0 while no depth is checked, otherwise the button's number from 1.
  int Stars, Checked;
  std::string Text;
  bool ListOpen;
  // Set by the last key alone; the typing that follows does not touch it.
  std::optional<int> Pressed;
};

class SettingsKeysTest : public ::testing::TestWithParam<SettingsKeysCase> {};

TEST_P(SettingsKeysTest, StepCheckTypeAndPress) {
  const SettingsKeysCase& c = GetParam();
  ShellFixture f;
  f.Main.ToolButton2Click();
  DialogKeyboard& keys = f.Settings.Keyboard;
  std::optional<int> pressed;
  for (const DialogKey key : c.Keys) pressed = keys.Key(key);
  // Typed text takes its own path into the dialog, apart from the keys, and goes to whichever
  // control the keys left focused.
  if (!c.Typed.empty()) keys.Type(c.Typed);
  EXPECT_EQ(keys.FocusIndex(), c.Focus);
  EXPECT_EQ(f.Settings.SpinEdit1.Value(), c.Stars);
  EXPECT_EQ(f.Settings.BitCountButtons.CheckedButton(), c.Checked);
  EXPECT_EQ(f.Settings.ComboBox1.Text, c.Text);
  EXPECT_EQ(f.Settings.ComboBox1.DroppedDown, c.ListOpen);
  EXPECT_EQ(pressed, c.Pressed);
}

// The first Tab enters the depth group and the second leaves it for the combo box, at focus 4,
// whose text is then selected whole.
const std::vector<DialogKey> ToCombo = {K::Tab, K::Tab};
std::vector<DialogKey> ToComboThen(std::vector<DialogKey> more) {
  std::vector<DialogKey> keys = ToCombo;
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// Typing, Backspace and Delete depend on whether the text is still selected. Home and End drop the
// selection: End and two Backspaces leave "512x3", and "00" makes it "512x300"; Home and Delete
// leave "12x384", and "6" makes it "612x384". After a pick the text is selected again, so "1"
// replaces it all. The Space key adds nothing to the text; the one space comes from the typing.
// Return on an open list closes it and presses no button.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsKeysTest,
    ::testing::Values(
        SettingsKeysCase{"ShownWithFocusOnTheSpinEdit", {}, "", 0, 100, 0, "512x384", false, {}},
        SettingsKeysCase{"EveryUpStepsOnce", {K::Up, K::Up, K::Up, K::Up}, "", 0, 104, 0, "512x384", false, {}},
        SettingsKeysCase{"DownStepsBack", {K::Down}, "", 0, 99, 0, "512x384", false, {}},
        SettingsKeysCase{"TheSpinEditRefusesTyping", {}, "5", 0, 100, 0, "512x384", false, {}},
        SettingsKeysCase{"TabEntersTheUncheckedGroupAtItsFirstButton", {K::Tab}, "", 1, 100, 0, "512x384", false, {}},
        SettingsKeysCase{"DownInTheGroupChecksTheNextDepth", {K::Tab, K::Down}, "", 2, 100, 2, "512x384", false, {}},
        SettingsKeysCase{"SpaceChecksTheFocusedDepth", {K::Tab, K::Space}, "", 1, 100, 1, "512x384", false, {}},
        SettingsKeysCase{"TypingReplacesTheSelectedText", ToCombo, "1024x768", 4, 100, 0, "1024x768", false, {}},
        SettingsKeysCase{"DownPicksTheNextItem", ToComboThen({K::Down}), "", 4, 100, 0, "640x480", false, {}},
        SettingsKeysCase{"UpStopsAtTheFirstItem", ToComboThen({K::Up, K::Up}), "", 4, 100, 0, "400x300", false, {}},
        SettingsKeysCase{"DownStopsAtTheLastItem", ToComboThen({K::Down, K::Down, K::Down}), "", 4, 100, 0, "800x600", false, {}},
        SettingsKeysCase{"PickedTextIsSelectedForTyping", ToComboThen({K::Down}), "1", 4, 100, 0, "1", false, {}},
        SettingsKeysCase{"TypingAtTheCaret", ToComboThen({K::End, K::Backspace, K::Backspace}), "00", 4, 100, 0, "512x300", false, {}},
        SettingsKeysCase{"HomeAndDelete", ToComboThen({K::Home, K::Delete}), "6", 4, 100, 0, "612x384", false, {}},
        SettingsKeysCase{"SpaceInTheComboIsTextNotAPress", ToComboThen({K::End, K::Space}), " ", 4, 100, 0, "512x384 ", false, {}},
        SettingsKeysCase{"OpenListKeyOpensTheList", ToComboThen({K::OpenList}), "", 4, 100, 0, "512x384", true, {}},
        SettingsKeysCase{"ArrowsPickInTheOpenList", ToComboThen({K::OpenList, K::Down}), "", 4, 100, 0, "640x480", true, {}},
        SettingsKeysCase{"ReturnClosesTheList", ToComboThen({K::OpenList, K::Return}), "", 4, 100, 0, "512x384", false, {}},
        SettingsKeysCase{"EscapeClosesTheList", ToComboThen({K::OpenList, K::Escape}), "", 4, 100, 0, "512x384", false, {}},
        SettingsKeysCase{"TabClosesTheListAndMovesOn", ToComboThen({K::OpenList, K::Tab}), "", 5, 100, 0, "512x384", false, {}},
        SettingsKeysCase{"ReturnOnTheButtonPressesIt", ToComboThen({K::Tab, K::Return}), "", 5, 100, 0, "512x384", false, Form2::BitBtn1Id},
        SettingsKeysCase{"TabFromTheButtonWrapsToTheSpinEdit", ToComboThen({K::Tab, K::Tab}), "", 0, 100, 0, "512x384", false, {}}));

TEST(SettingsKeysTest, SettingsAppliedByKeysAlone) {
  ShellFixture f;
  f.Main.ToolButton2Click();
  DialogKeyboard& keys = f.Settings.Keyboard;
  // The spin edit has the focus when the dialog is shown, so five steps down take the stars from
  // 100 to 95.
  for (int i = 0; i < 5; ++i) keys.Key(K::Down);
  keys.Key(K::Tab);
  // Tab entered the unchecked group at button 1 without checking it, so two Downs are needed to
  // check button 3.
  keys.Key(K::Down);
  keys.Key(K::Down);  // 32 bits
  keys.Key(K::Tab);
  // Replaces the old size without any deleting, because reaching the combo box by Tab selected its
  // text.
  keys.Type("1024x768");
  keys.Key(K::Tab);
  ASSERT_EQ(keys.Key(K::Space), Form2::BitBtn1Id);
  // The values reach the game state and the main window's display mode through this handler, which
  // also hides the dialog.
  f.Settings.BitBtn1Click(f.Main);
  EXPECT_EQ(f.TheGame.State.StarsPerLayer, 95);
  EXPECT_EQ(f.Main.Display, (DisplayMode{1024, 768, 32}));
  EXPECT_FALSE(f.Settings.Visible());
}

TEST(DialogKeyboardTest, AClickMovesTheFocusAndAClickOnTheFocusedComboKeepsItsCaret) {
  ShellFixture f;
  f.Main.ToolButton2Click();
  DialogKeyboard& keys = f.Settings.Keyboard;
  keys.FocusOn(f.Settings.BitCountButtons, 3);
  EXPECT_TRUE(keys.IsFocused(f.Settings.BitCountButtons, 3));
  keys.FocusOn(f.Settings.ComboBox1);
  EXPECT_TRUE(f.Settings.ComboBox1.AllSelected);
  // Left drops the selection and moves the caret from the end of "512x384", 7, to 6. Focusing the
  // combo box again must keep both, or a click inside the text would select it all and lose the
  // place.
  keys.Key(K::Left);
  keys.FocusOn(f.Settings.ComboBox1);
  EXPECT_FALSE(f.Settings.ComboBox1.AllSelected);
  EXPECT_EQ(f.Settings.ComboBox1.Caret, 6u);
  // The button is focused and looked up by its id, where the other controls are passed as objects.
  keys.FocusOnId(Form2::BitBtn1Id);
  EXPECT_TRUE(keys.IsFocused(Form2::BitBtn1Id));
  keys.FocusOn(f.Settings.SpinEdit1);
  EXPECT_TRUE(keys.IsFocused(f.Settings.SpinEdit1));
}

}  // namespace
}  // namespace tyrdysh
