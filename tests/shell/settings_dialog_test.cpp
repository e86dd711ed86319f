/*
 * Checks how the settings dialog's controls become the display mode and the star count.
 * BitBtn1Click reads the controls, stores the results in the main window and the game, and
 * restarts the display, in a window or in full screen as it was before. In full screen it also
 * resizes the window, and a mode that cannot be set leaves the dialog open. Closing the dialog
 * applies nothing but keeps the edits in the controls.
 */
#include "settings_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

using DisplayState = FakeHost::DisplayState;

// No depth button is checked at first, and the size shown is 512x384 although the main window
// starts with 640x480. Applying the untouched dialog therefore changes the size and keeps the
// depth.
TEST(Form2Test, StartsAsTheDialogWasMade) {
  Form2 dialog;
  EXPECT_EQ(dialog.SpinEdit1.Value(), 100);
  EXPECT_EQ(dialog.SpinEdit1.MinValue(), 1);
  EXPECT_EQ(dialog.SpinEdit1.MaxValue(), 1000);
  for (int b = 1; b <= 3; ++b) EXPECT_FALSE(dialog.BitCountButtons.Checked(b));
  EXPECT_EQ(dialog.ComboBox1.Text, "512x384");
  EXPECT_EQ(dialog.ComboBox1.Items,
            (std::vector<std::string>{"400x300", "512x384", "640x480", "800x600"}));
  EXPECT_FALSE(dialog.Visible());
}

struct ApplyCase {
  const char* Name;
  // Runs after the dialog is shown and before its button is pressed, standing in for the user's
  // changes.
  std::function<void(Form2&)> Edit;
  DisplayMode DisplayAfter;
  std::int32_t StarsAfter;
};

// Sets the text directly, so it can hold a size that is not among the list's items, such as
// 1024x768.
void Type(Form2& d, const char* text) { d.ComboBox1.Text = text; }

class ApplyInAWindowTest : public ::testing::TestWithParam<ApplyCase> {};

// In a window the mode is only stored: the display restarts once, but the window keeps its bounds
// and border whatever size was chosen.
TEST_P(ApplyInAWindowTest, StoresTheModeRestartsTheDisplayAndCloses) {
  const ApplyCase& c = GetParam();
  ShellFixture f;
  const WindowBounds window = f.Host.Window;
  f.Main.ToolButton2Click();
  c.Edit(f.Settings);
  f.Settings.BitBtn1Click(f.Main);
  EXPECT_EQ(f.Main.Display, c.DisplayAfter);
  EXPECT_EQ(f.TheGame.State.StarsPerLayer, c.StarsAfter);
  EXPECT_EQ(f.Host.Display, DisplayState::InWindow);
  EXPECT_EQ(f.Host.DisplayStarts, 1);
  EXPECT_EQ(f.Host.Window, window);
  EXPECT_EQ(f.Host.Style, BorderStyle::Sizeable);
  EXPECT_FALSE(f.Settings.Visible());
}

// The text must match a known size exactly. A capital X, a blank anywhere or an empty text gives
// 640x480, not an error and not the previous size. 1024x768 is accepted though the list does not
// offer it.
INSTANTIATE_TEST_SUITE_P(
    Edits, ApplyInAWindowTest,
    ::testing::Values(
        ApplyCase{"Untouched", [](Form2&) {}, {512, 384, 16}, 100},
        ApplyCase{"TypedLargest", [](Form2& d) { Type(d, "1024x768"); }, {1024, 768, 16}, 100},
        ApplyCase{"PickedItem", [](Form2& d) { d.ComboBox1.Pick(3); }, {800, 600, 16}, 100},
        ApplyCase{"CapitalX", [](Form2& d) { Type(d, "1024X768"); }, {640, 480, 16}, 100},
        ApplyCase{"LeadingBlank", [](Form2& d) { Type(d, " 800x600"); }, {640, 480, 16}, 100},
        ApplyCase{"TrailingBlank", [](Form2& d) { Type(d, "800x600 "); }, {640, 480, 16}, 100},
        ApplyCase{"BlanksAroundX", [](Form2& d) { Type(d, "800 x 600"); }, {640, 480, 16}, 100},
        ApplyCase{"Empty", [](Form2& d) { Type(d, ""); }, {640, 480, 16}, 100},
        ApplyCase{"Palette", [](Form2& d) { d.BitCountButtons.Check(1); }, {512, 384, 8}, 100},
        ApplyCase{"TrueColour", [](Form2& d) { d.BitCountButtons.Check(3); }, {512, 384, 32}, 100},
        ApplyCase{"HighColourAfterTrue",
                  [](Form2& d) {
                    d.BitCountButtons.Check(3);
                    d.BitCountButtons.Check(2);
                  },
                  {512, 384, 16}, 100},
        ApplyCase{"OneStar",
                  [](Form2& d) {
                    // More steps than the range has: 100 less 200 stops at the minimum of 1.
                    for (int i = 0; i < 200; ++i) d.SpinEdit1.StepDown();
                  },
                  {512, 384, 16}, 1},
        ApplyCase{"AllStars",
                  [](Form2& d) {
                    // 100 and 950 more would be 1050, so the value stops at the maximum of 1000.
                    for (int i = 0; i < 950; ++i) d.SpinEdit1.StepUp();
                  },
                  {512, 384, 16}, 1000}),
    [](const auto& info) { return std::string(info.param.Name); });

// Only the number of stars in use changes; their positions stay, unlike after a resize.
TEST(ApplyInAWindowTest, DoesNotScatterTheStarsForANewCount) {
  ShellFixture f;
  const auto stars = f.TheGame.State.Stars;
  f.Settings.SpinEdit1.StepDown();
  f.Settings.BitBtn1Click(f.Main);
  EXPECT_EQ(f.TheGame.State.StarsPerLayer, 99);
  EXPECT_EQ(f.TheGame.State.Stars, stars);
}

// The checked button is read at each press, not only when it changes. The second press thus puts
// back 8 bit over the 32 set in between.
TEST(ApplyInAWindowTest, ACheckedDepthIsAppliedAgainEveryTime) {
  ShellFixture f;
  f.Settings.BitCountButtons.Check(1);
  f.Settings.BitBtn1Click(f.Main);
  f.Main.Display.BitCount = 32;  // as a screen that set another depth leaves it
  f.Settings.BitBtn1Click(f.Main);
  EXPECT_EQ(f.Main.Display.BitCount, 8);
}

// DisplayAfter and WindowAfter can differ, because the window is sized from the request and
// Display takes the mode the screen set.
struct FullScreenApplyCase {
  const char* Name;
  std::function<void(Form2&)> Edit;
  std::vector<DisplayMode> Screen;
  DisplayMode DisplayAfter;
  WindowBounds WindowAfter;
  DisplayState ScreenAfter;
  std::vector<std::string> Errors;
};

class ApplyInFullScreenTest : public ::testing::TestWithParam<FullScreenApplyCase> {};

// Enters full screen with the host's default modes and only then swaps in the case's list, so that
// the list affects the dialog's switch alone. The star count is raised by one in each case to show
// that it is applied even when the mode is refused.
TEST_P(ApplyInFullScreenTest, SizesTheWindowFirstThenSwitchesTheScreen) {
  const FullScreenApplyCase& c = GetParam();
  ShellFixture f;
  f.Main.ToolButton5Click();
  ASSERT_EQ(f.Host.Display, DisplayState::FullScreen);
  f.Host.Modes = c.Screen;
  // Far outside any window here, so the resize leaves the ship exactly at the new width; without a
  // border that is the window's full width.
  f.TheGame.State.PlayerX = 5000;
  f.Main.ToolButton2Click();
  c.Edit(f.Settings);
  f.Settings.SpinEdit1.StepUp();
  f.Settings.BitBtn1Click(f.Main);

  EXPECT_EQ(f.Main.Display, c.DisplayAfter);
  EXPECT_EQ(f.Host.Window, c.WindowAfter);
  EXPECT_EQ(f.Host.Display, c.ScreenAfter);
  EXPECT_EQ(f.Host.Errors, c.Errors);
  EXPECT_EQ(f.Settings.Visible(), !c.Errors.empty());  // a refused mode keeps the dialog open
  EXPECT_EQ(f.TheGame.State.StarsPerLayer, 101);      // applied before the display starts
  EXPECT_EQ(f.TheGame.State.PlayerX, c.WindowAfter.Width);  // the resize pulled the ship in
  EXPECT_TRUE(f.Main.FullScreen());
}

// With only 640x480 listed, a 512x384 request sets the larger mode but leaves a 512 x 384 window,
// whereas the full screen button sizes the window to the mode set. The 350 minimum height still
// holds for 400x300. A refused 1024x768 stays in Display and in the window's size while the
// display is down.
INSTANTIATE_TEST_SUITE_P(
    Edits, ApplyInFullScreenTest,
    ::testing::Values(
        FullScreenApplyCase{"Untouched", [](Form2&) {}, {{512, 384, 16}, {640, 480, 16}},
                            {512, 384, 16}, {0, 0, 512, 384}, DisplayState::FullScreen, {}},
        FullScreenApplyCase{"SmallestKeepsTheMinimumHeight", [](Form2& d) { d.ComboBox1.Pick(0); },
                            {{400, 300, 16}}, {400, 300, 16}, {0, 0, 400, 350},
                            DisplayState::FullScreen, {}},
        FullScreenApplyCase{"LargerModeTakenWindowKeepsTheRequest", [](Form2&) {},
                            {{640, 480, 16}}, {640, 480, 16}, {0, 0, 512, 384},
                            DisplayState::FullScreen, {}},
        FullScreenApplyCase{"RefusedMode", [](Form2& d) { Type(d, "1024x768"); },
                            {{800, 600, 32}}, {1024, 768, 16}, {0, 0, 1024, 768},
                            DisplayState::Down,
                            {"Display mode cannot be changed (1024x768 16bit)"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Where full screen offers every mode the game can ask for (a browser's), each
// text the dialog takes and each depth is had exactly as asked.
TEST(OfferedModesTest, GiveEverySettingAsAsked) {
  const struct {
    const char* Text;
    int Width, Height;
  } sizes[] = {{"400x300", 400, 300}, {"512x384", 512, 384}, {"640x480", 640, 480},
               {"800x600", 800, 600}, {"1024x768", 1024, 768}};
  for (const auto& size : sizes) {
    // Pairs each depth button with the bits it stands for.
    for (const auto& [button, bits] : {std::pair{1, 8}, {2, 16}, {3, 32}}) {
      // A new fixture for each of the 15 combinations, so no size, depth or error carries over
      // from the one before.
      ShellFixture f;
      f.Host.Modes = OfferedModes();
      // Full screen must come first, since in a window the dialog's button would not change the
      // host's screen mode.
      f.Main.ToolButton5Click();
      Type(f.Settings, size.Text);
      f.Settings.BitCountButtons.Check(button);
      f.Settings.BitBtn1Click(f.Main);
      EXPECT_EQ(f.Host.ScreenMode, (DisplayMode{size.Width, size.Height, bits})) << size.Text << " " << bits;
      EXPECT_TRUE(f.Host.Errors.empty());
    }
  }
}

// After the close the mode, the star count and the display are as before. The second showing finds
// the edits still in the controls, and pressing the button without touching them applies all
// three.
TEST(CloseBoxTest, AppliesNothingAndKeepsTheControlsForNextTime) {
  ShellFixture f;
  f.Main.ToolButton2Click();
  f.Settings.BitCountButtons.Check(3);
  f.Settings.ComboBox1.Pick(3);
  f.Settings.SpinEdit1.StepDown();
  f.Settings.Close();
  EXPECT_EQ(f.Main.Display, (DisplayMode{640, 480, 16}));
  EXPECT_EQ(f.TheGame.State.StarsPerLayer, 100);
  // Not even a restart with the old mode is allowed here.
  EXPECT_EQ(f.Host.DisplayStarts, 0);

  f.Main.ToolButton2Click();
  EXPECT_TRUE(f.Settings.BitCountButtons.Checked(3));
  EXPECT_EQ(f.Settings.ComboBox1.Text, "800x600");
  f.Settings.BitBtn1Click(f.Main);
  EXPECT_EQ(f.Main.Display, (DisplayMode{800, 600, 32}));
  EXPECT_EQ(f.TheGame.State.StarsPerLayer, 99);
}

}  // namespace
}  // namespace tyrdysh
