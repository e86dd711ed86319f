#include "dialog_placement.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

// The drawing area of the window at its creation size, under the toolbar.
constexpr PixelRect Area{0, 26, 451, 314};
constexpr int Caption = 18;

struct PlacementCase {
  const char* Name;
  PixelRect Dialog;
  PixelRect Shown;    // as shown and after a resize
  PixelRect Dragged;  // while dragged
};

class DialogPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPlacementTest, MovedAsLittleAsNeeded) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(PlaceInside(c.Dialog, Caption, Area), c.Shown);
  EXPECT_EQ(KeepCaptionInside(c.Dialog, Caption, Area), c.Dragged);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, DialogPlacementTest,
    ::testing::Values(
        PlacementCase{"InsideStays", {100, 60, 194, 199}, {100, 60, 194, 199}, {100, 60, 194, 199}},
        PlacementCase{"TouchingTheEdgesStays", {257, 141, 194, 199}, {257, 141, 194, 199}, {257, 141, 194, 199}},
        PlacementCase{"PastTheRightEdge", {300, 60, 194, 199}, {257, 60, 194, 199}, {257, 60, 194, 199}},
        PlacementCase{"PastTheLeftEdge", {-50, 60, 194, 199}, {0, 60, 194, 199}, {0, 60, 194, 199}},
        PlacementCase{"OverTheToolbar", {100, 10, 194, 199}, {100, 26, 194, 199}, {100, 26, 194, 199}},
        PlacementCase{"BodyBelowTheBottom", {100, 250, 194, 199}, {100, 141, 194, 199}, {100, 250, 194, 199}},
        PlacementCase{"CaptionBelowTheBottom", {100, 330, 194, 199}, {100, 141, 194, 199}, {100, 322, 194, 199}},
        PlacementCase{"OutInBothDirections", {600, 500, 261, 204}, {190, 136, 261, 204}, {190, 322, 261, 204}},
        // Taller than the area: its whole caption, as little moved as that allows.
        PlacementCase{"TallerStaysWhereTheCaptionIsInside", {10, 200, 194, 400}, {10, 200, 194, 400}, {10, 200, 194, 400}},
        PlacementCase{"TallerWithTheCaptionOut", {10, 330, 194, 400}, {10, 322, 194, 400}, {10, 322, 194, 400}},
        // Wider than the area: it covers the area's whole width.
        PlacementCase{"WiderCoversTheWidth", {30, 60, 500, 199}, {0, 60, 500, 199}, {0, 60, 500, 199}},
        PlacementCase{"WiderFarLeftCoversTheWidth", {-100, 60, 500, 199}, {-49, 60, 500, 199}, {-49, 60, 500, 199}}));

}  // namespace
}  // namespace tyrdysh
