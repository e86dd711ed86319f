// The dialogs' controls on their own: each keeps its rules whoever drives it.
#include "controls.h"

#include <gtest/gtest.h>

#include <string>

#include "shell_fixture.h"  // names the cases in test output

namespace tyrdysh {
namespace {

// Buttons are numbered from 1, so 6 and 0 lie just outside the group on either side. Checking
// either must leave button 4 as it was, neither moving nor clearing the check.
TEST(RadioGroupTest, KeepsExactlyOneCheckedOnceOneIs) {
  RadioGroup<5> group;
  for (int b = 1; b <= 5; ++b) EXPECT_FALSE(group.Checked(b));
  group.Check(2);
  group.Check(4);
  group.Check(4);  // clicking the checked one leaves it checked
  group.Check(6);  // no such button
  group.Check(0);
  // One pass shows both halves of the rule: 4 is checked, and 2, checked earlier, has been cleared
  // by it.
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(group.Checked(b), b == 4) << b;
}

// Items count from 0 here, so 3 is one past the end. Selecting 3 or -1 changes nothing, and asking
// about them answers false.
TEST(SelectionListTest, AClickMovesTheSelectionAndNothingClearsIt) {
  SelectionList<3> list;
  list.Select(2);
  list.Select(1);
  list.Select(-1);
  list.Select(3);
  EXPECT_FALSE(list.Selected(0));
  EXPECT_TRUE(list.Selected(1));
  EXPECT_FALSE(list.Selected(2));
  EXPECT_FALSE(list.Selected(3));  // no item there
  EXPECT_FALSE(list.Selected(-1));
}

// The braces give minimum, maximum and starting value. From 2 the first step down reaches 1 and
// the other two are held there. From 1 it takes 999 steps to reach 1000, so the last 6 of the 1005
// must change nothing.
TEST(SpinEditTest, StepsWithinItsRange) {
  SpinEdit spin{1, 1000, 2};
  spin.StepDown();
  spin.StepDown();
  spin.StepDown();
  EXPECT_EQ(spin.Value(), 1);
  for (int i = 0; i < 1005; ++i) spin.StepUp();
  EXPECT_EQ(spin.Value(), 1000);
}

// Editing the combo box's text at its caret, by whole UTF-8 characters.
struct ComboEditCase {
  const char* Name;
  std::string Text;
  // A byte offset into the UTF-8 text, not a count of letters: the end of "1х" is 3, as the
  // Cyrillic letter takes two bytes.
  std::size_t Caret;
  void (*Edit)(ComboBox&);
  std::string ExpectedText;
  std::size_t ExpectedCaret;
};

class ComboEditTest : public ::testing::TestWithParam<ComboEditCase> {};

TEST_P(ComboEditTest, EditsAtTheCaret) {
  const ComboEditCase& c = GetParam();
  ComboBox combo{{"400x300"}, c.Text, c.Caret};
  c.Edit(combo);
  EXPECT_EQ(combo.Text, c.ExpectedText);
  EXPECT_EQ(combo.Caret, c.ExpectedCaret);
}

// Typing "2x3" at offset 2 of "5184" gives "51" + "2x3" + "84", with the caret after the new text
// at 2 + 3 = 5. PickNext(-1) finds no current item to step from, so it takes the first one and
// puts the caret at its end, 7.
INSTANTIATE_TEST_SUITE_P(
    Edits, ComboEditTest,
    ::testing::Values(
        ComboEditCase{"TypeInTheMiddle", "5184", 2, [](ComboBox& c) { c.Type("2x3"); }, "512x384", 5},
        ComboEditCase{"BackspaceAtTheStartDoesNothing", "512", 0, [](ComboBox& c) { c.Backspace(); }, "512", 0},
        ComboEditCase{"DeleteAtTheEndDoesNothing", "512", 3, [](ComboBox& c) { c.Delete(); }, "512", 3},
        ComboEditCase{"BackspaceTakesAWholeCyrillicLetter", "1х", 3, [](ComboBox& c) { c.Backspace(); }, "1", 1},
        ComboEditCase{"DeleteTakesAWholeCyrillicLetter", "х1", 0, [](ComboBox& c) { c.Delete(); }, "1", 0},
        ComboEditCase{"LeftStepsOverAWholeLetter", "1х", 3, [](ComboBox& c) { c.CaretLeft(); }, "1х", 1},
        ComboEditCase{"RightStepsOverAWholeLetter", "х1", 0, [](ComboBox& c) { c.CaretRight(); }, "х1", 2},
        ComboEditCase{"SelectedTextGoesWithBackspace", "512", 1,
                      [](ComboBox& c) { c.SelectAll(); c.Backspace(); }, "", 0},
        ComboEditCase{"PickNextFromAnUnlistedTextTakesTheFirst", "1024x768", 8,
                      [](ComboBox& c) { c.PickNext(-1); }, "400x300", 7}));

}  // namespace
}  // namespace tyrdysh
