// The window's place and size as the program decides them, over a window
// manager in memory: back from full screen at the desktop's scale, a refused
// switch, and the first window on a small screen.
#include "window_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fake_window_manager.h"
#include "shell_fixture.h"

namespace tyrdysh {
namespace {

// The program's calls for the first window and for each press of the
// full-screen button, as Form1 makes them, without the game.
struct Window {
  explicit Window(const Desktop& desktop) : Manager(desktop) {
    Manager.Create(451, 340);
    Geometry.FollowDesktopScale(desktop.Scale);
    Geometry.ApplyMinimumSize();
    Geometry.PlaceFirstWindow();
    Pass();
  }
  void Pass() {
    Manager.LookAtEvents();
    Geometry.NoteFrame();
  }
  // Form1's full screen: borderless, the display started, sized to the mode at 0,0.
  bool EnterFullScreen(const DisplayMode& mode) {
    Geometry.SetBorderStyle(BorderStyle::None);
    if (!Geometry.EnterFullScreen(mode)) return false;
    WindowBounds b = Geometry.Bounds();
    b.Width = std::max(mode.Width, Form1::MinWidth);
    b.Height = std::max(mode.Height, Form1::MinHeight);
    Geometry.SetBounds(b);
    Geometry.SetBounds({0, 0, b.Width, b.Height});
    Pass();
    return true;
  }
  // And back: a fixed border, centred against the screen as it still is.
  void LeaveFullScreen() {
    Geometry.SetBorderStyle(BorderStyle::Single);
    WindowBounds b = Geometry.Bounds();
    b.Left = (Geometry.ScreenWidth() - b.Width) / 2;
    b.Top = (Geometry.ScreenHeight() - b.Height) / 2;
    Geometry.SetBounds(b);
    Geometry.LeaveFullScreen();
    Pass();
  }

  FakeWindowManager Manager;
  WindowGeometry Geometry{Manager};
};

struct ReturnCase {
  const char* Name;
  Desktop Screen;
  DisplayMode Mode;
  WindowBounds Outer;  // back in a window, screen pixels, as the screen shows it
};

class ReturnFromFullScreenTest : public ::testing::TestWithParam<ReturnCase> {};

// The mode's size in design pixels where the work area has room for it, else
// the largest that fits: framed, on the work area, its close box on the screen.
TEST_P(ReturnFromFullScreenTest, TheWindowFitsTheWorkArea) {
  const ReturnCase& c = GetParam();
  Window w(c.Screen);
  ASSERT_TRUE(w.EnterFullScreen(c.Mode));
  EXPECT_EQ(w.Manager.Client(), (WindowBounds{0, 0, c.Mode.Width, c.Mode.Height}));
  w.LeaveFullScreen();
  EXPECT_FALSE(w.Manager.FullScreenMode());
  EXPECT_TRUE(w.Manager.Bordered());
  EXPECT_EQ(w.Manager.Outer(), c.Outer);
}

// The work area is the screen less a panel of 32 pixels at the scale.
INSTANTIATE_TEST_SUITE_P(
    Scales, ReturnFromFullScreenTest,
    ::testing::Values(
        ReturnCase{"FitsAt100", {1280, 1024, 1}, {640, 480, 32}, {0, 0, 640, 480}},
        ReturnCase{"FitsAt150", {1280, 1024, 1.5}, {640, 480, 32}, {0, 0, 960, 720}},
        ReturnCase{"TheScreensOwnModeAt150", {1280, 1024, 1.5}, {1280, 1024, 32}, {0, 0, 1280, 976}},
        ReturnCase{"TheScreensOwnModeAt200", {1280, 1024, 2}, {1280, 1024, 32}, {0, 0, 1280, 960}},
        ReturnCase{"A800x600ModeAt200", {1280, 1024, 2}, {800, 600, 32}, {0, 0, 1280, 960}},
        ReturnCase{"A1024x768ModeAt150OnFullHd", {1920, 1080, 1.5}, {1024, 768, 32}, {0, 0, 1536, 1032}},
        // The manager draws its frame only after the program has placed the
        // window (stalled as full screen ended), and took that place as the frame's.
        ReturnCase{"AManagerLateWithItsFrame", {1024, 768, 1, true, true}, {1024, 768, 32}, {0, 0, 1024, 736}},
        ReturnCase{"AManagerLateWithItsFrameAt150", {1280, 1024, 1.5, true, true}, {640, 480, 32}, {0, 0, 960, 720}},
        // Nothing frames it: the client within the program's own frame, 4 and 29 pixels at the scale.
        ReturnCase{"NoWindowManagerAt200", {1280, 1024, 2, false}, {1280, 1024, 32}, {8, 58, 1264, 958}},
        // The minimum wins over the work area: 350 x 2 is taller than 600 less the panel.
        ReturnCase{"TheMinimumAt200On800x600", {800, 600, 2}, {640, 480, 32}, {0, 0, 800, 700}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct RefusedCase {
  const char* Name;
  double Scale;
  int Left, Top;  // the client's, before the press
};

class RefusedSwitchTest : public ::testing::TestWithParam<RefusedCase> {};

// Borderless where it stood, to the pixel, at any scale: no round trip through
// design pixels moves it.
TEST_P(RefusedSwitchTest, LeavesTheFrameWhereItWas) {
  const RefusedCase& c = GetParam();
  Window w({1280, 1024, c.Scale, true, false, true, true});
  w.Manager.PlayerMoves(c.Left, c.Top);
  w.Pass();
  const WindowBounds before = w.Manager.Outer();
  EXPECT_FALSE(w.EnterFullScreen({640, 480, 32}));
  w.Pass();
  EXPECT_FALSE(w.Manager.Bordered());
  EXPECT_EQ(w.Manager.Outer(), before);
}

INSTANTIATE_TEST_SUITE_P(Scales, RefusedSwitchTest,
                         ::testing::Values(RefusedCase{"At150", 1.5, 169, 60}, RefusedCase{"At200", 2, 57, 61},
                                           RefusedCase{"At125", 1.25, 301, 203},
                                           RefusedCase{"PartlyOffTheScreen", 1.5, -301, 900}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A 320 x 240 screen: the frame's top left, caption and toolbar, on the screen,
// with a window manager and without one (then by the program's own frame).
TEST(FirstWindowTest, KeepsItsTopLeftOnASmallScreen) {
  for (const bool decorates : {true, false}) {
    Window w({320, 240, 1, decorates});
    const WindowBounds outer = w.Manager.Outer();
    EXPECT_EQ(outer.Left, 0) << decorates;
    EXPECT_EQ(outer.Top, 0) << decorates;
  }
  // Where it fits, centred on the screen as before.
  Window w({1024, 768, 1});
  EXPECT_EQ(w.Manager.Outer(), (WindowBounds{(1024 - 455) / 2, (768 - 364) / 2, 455, 364}));
}

}  // namespace
}  // namespace tyrdysh
