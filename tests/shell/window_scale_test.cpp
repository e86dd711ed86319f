// The window's pixels against the design's: the desktop's factor as the
// window takes it, sizes that give each other back, and the pointer's place.
#include "window_scale.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace tyrdysh {
namespace {

TEST(WindowScaleTest, DesktopFactorsInQuarterStepsNeverBelowOne) {
  for (const auto& [desktop, window] : std::vector<std::pair<double, double>>{
           {1.0, 1.0}, {192 / 96.0, 2.0}, {144 / 96.0, 1.5}, {120 / 96.0, 1.25}, {100 / 96.0, 1.0},
           {0.5, 1.0}, {0.0, 1.0}, {3.0, 3.0}, {1.9, 2.0}, {40.0, 8.0}}) {
    EXPECT_EQ(WindowScale::FromDesktop(desktop), window) << desktop;
  }
}

TEST(WindowScaleTest, TheFirstWindowAtEachScale) {
  for (const auto& [factor, width, height] : std::vector<std::tuple<double, int, int>>{
           {1, 451, 340}, {1.25, 563, 425}, {1.5, 676, 510}, {2, 902, 680}, {3, 1353, 1020}}) {
    const WindowScale scale(factor);
    EXPECT_EQ(scale.ToWindow(451), width) << factor;
    EXPECT_EQ(scale.ToWindow(340), height) << factor;
  }
}

// Whatever design size the program sets, it reads the same back from the window.
TEST(WindowScaleTest, DesignSizesComeBackFromTheWindow) {
  for (const double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
    for (int design = 1; design <= 1200; ++design) {
      const WindowScale scale(factor);
      ASSERT_EQ(scale.ToDesign(scale.ToWindow(design)), design) << factor << " " << design;
    }
}

// A window the player sized to any pixel is covered by the design size read.
TEST(WindowScaleTest, AnyWindowSizeIsCovered) {
  for (const double factor : {1.0, 1.25, 1.5, 2.0, 3.0})
    for (int window = 1; window <= 1200; ++window) {
      const int design = WindowScale(factor).ToDesign(window);
      ASSERT_GE(design * factor, window - 1e-6) << factor << " " << window;
      ASSERT_LT((design - 1) * factor, window) << factor << " " << window;
    }
}

TEST(WindowScaleTest, OuterFramesPlacedToTheNearestPixel) {
  const WindowScale scale(1.5);
  EXPECT_EQ(scale.ToWindow(WindowBounds{0, 0, 640, 480}), (WindowBounds{0, 0, 960, 720}));
  EXPECT_EQ(scale.ToWindow(WindowBounds{11, -3, 459, 373}), (WindowBounds{17, -5, 688, 559}));
  EXPECT_EQ(scale.ToDesign(WindowBounds{17, -5, 688, 559}), (WindowBounds{11, -3, 459, 373}));
}

// The pointer falls on the design pixel the window pixel shows, at 200 % and
// at 150 % (451 design pixels in 676), and clicks placed by the design land
// on the window pixel at a design pixel's centre.
TEST(WindowScaleTest, PointsBetweenWindowAndDesign) {
  const ClientArea doubled{902, 680, 451, 340}, half{676, 510, 451, 340}, same{451, 340, 451, 340};
  for (const auto& [area, window, design] : std::vector<std::tuple<ClientArea, int, int>>{
           {doubled, 0, 0}, {doubled, 1, 0}, {doubled, 2, 1}, {doubled, 901, 450},
           {half, 0, 0}, {half, 1, 1}, {half, 2, 1}, {half, 3, 2}, {half, 675, 450},
           {same, 0, 0}, {same, 450, 450}, {doubled, -1, -1}, {doubled, 903, 451}}) {
    EXPECT_EQ(area.ToDesign(window, 0).first, design) << area.WindowWidth << ": " << window;
  }
  for (const ClientArea& area : {doubled, half, same})
    for (int design = 0; design < 451; ++design) {
      const int window = area.ToWindow(design, 0).first;
      ASSERT_EQ(area.ToDesign(window, 0).first, design) << area.WindowWidth << ": " << design;
    }
}

// At 200 % a window of an odd height (the minimum's 675 rows) shows whole
// 2 x 2 blocks with the last design row cut: the pointer meets the block it
// points at, down to the last rows.
TEST(WindowScaleTest, PointsInAWindowShortOfTheWholeMultiple) {
  const ClientArea odd{902, 675, 451, 338};
  for (int y = 0; y < 675; ++y) ASSERT_EQ(odd.ToDesign(0, y).second, y / 2) << y;
  for (int design = 0; design < 337; ++design) ASSERT_EQ(odd.ToWindow(0, design).second, 2 * design + 1);
}

}  // namespace
}  // namespace tyrdysh
