#include "finger_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tyrdysh {
namespace {

// The page pixels per design pixel of the phones' and tablets' pictures (the
// density's whole part over the density, 2/3 on a phone of density 3), and
// full screen's smaller ones.
constexpr double Scales[] = {0.5, 2 / 3.0, 2 / 2.75, 2 / 2.625, 3 / 3.5, 1, 3 / 2.625};
// The least picture a phone gives the game, turned: 352 x 360 page pixels.
constexpr double RoomPage[] = {352, 360};
// The widest difficulty caption ("Тырдыш MUST DIE!!!") and the stars' label
// in bold, in page pixels at 12 page pixels' text, with some to spare.
constexpr double DifficultyPage = 135, StarsLabelPage = 175;

int DesignOf(double page, double scale) { return int(std::ceil(page / scale)); }

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// Every control a finger uses: 44 x 44 page pixels or more, inside the dialog,
// clear of every other; the dialog, its caption included, in the room.
void ExpectFingerSized(const FingerLayout& layout, const FingerSizes& sizes,
                       std::pair<int, int> room, const std::vector<std::string>& controls) {
  const double p = sizes.PagePerPixel;
  EXPECT_LE(layout.Width, room.first);
  EXPECT_LE(layout.Caption + layout.Height, room.second);
  EXPECT_GE(layout.Caption * p, 44 - 1e-9);
  for (const std::string& name : controls) {
    const PixelRect r = layout.At(name);
    EXPECT_GE(r.Width * p, 44 - 1e-9) << name;
    EXPECT_GE(r.Height * p, 44 - 1e-9) << name;
    EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.X + r.Width <= layout.Width &&
                r.Y + r.Height <= layout.Height)
        << name << " at " << r.X << "," << r.Y << " " << r.Width << "x" << r.Height << " in "
        << layout.Width << "x" << layout.Height;
    for (const std::string& other : controls)
      EXPECT_TRUE(other == name || !Overlap(r, layout.At(other))) << name << " over " << other;
  }
}

class FingerLayoutTest : public ::testing::TestWithParam<double> {
 protected:
  FingerSizes Sizes{GetParam()};
  std::pair<int, int> Room{int(RoomPage[0] / GetParam()), int(RoomPage[1] / GetParam())};
};

TEST_P(FingerLayoutTest, TextAndMarksAreBigEnough) {
  EXPECT_GE(Sizes.Text * GetParam(), 12 - 1e-9);
  EXPECT_GE(Sizes.Mark * GetParam(), 24 - 1e-9);
  EXPECT_LT((Sizes.Touch - 1) * GetParam(), 44);  // and no bigger than it must be
}

TEST_P(FingerLayoutTest, NewGameFitsFingers) {
  const FingerLayout layout =
      LayOutNewGameForFingers(Sizes, DesignOf(DifficultyPage, GetParam()), Room);
  ExpectFingerSized(layout, Sizes, Room,
                    {"difficulty1", "difficulty2", "difficulty3", "difficulty4", "difficulty5",
                     "ship1", "ship2", "ship3", "start"});
  // The ships' names have at least two lines of 12 page pixels to wrap into.
  EXPECT_GE(layout.At("ship1").Width * GetParam(), 150);
}

TEST_P(FingerLayoutTest, SettingsFitFingers) {
  const FingerLayout layout =
      LayOutSettingsForFingers(Sizes, DesignOf(StarsLabelPage, GetParam()), Room);
  ExpectFingerSized(layout, Sizes, Room,
                    {"stars", "stars_down", "stars_up", "depth1", "depth2", "depth3",
                     "resolution_field", "done"});
  // The labels clear of the controls too.
  for (const char* label : {"label_stars", "label_depth", "label_resolution"})
    for (const char* control : {"stars", "stars_up", "depth1", "resolution_field"})
      EXPECT_FALSE(Overlap(layout.At(label), layout.At(control))) << label << " over " << control;
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, FingerLayoutTest, ::testing::ValuesIn(Scales));

// A room too low for the gaps: they shrink, the controls keep a finger's size.
TEST(FingerLayout, SettingsInALowRoomLoseTheirGapsFirst) {
  const FingerSizes sizes(2 / 3.0);
  const std::pair<int, int> low{528, 7 * sizes.Touch + 2 * (sizes.Text + sizes.Gap / 2) + 4 + 14};
  const FingerLayout layout = LayOutSettingsForFingers(sizes, 262, low);
  EXPECT_LE(layout.Caption + layout.Height, low.second);
  EXPECT_EQ(layout.At("depth1").Height, sizes.Touch);
}

// Where the stars' label and its spin edit do not fit side by side, the spin
// goes under the label.
TEST(FingerLayout, StarsSpinUnderALongLabel) {
  const FingerSizes sizes(1);
  const FingerLayout layout = LayOutSettingsForFingers(sizes, 300, {352, 360});
  EXPECT_GE(layout.At("stars").Y, layout.At("label_stars").Y + layout.At("label_stars").Height);
}

}  // namespace
}  // namespace tyrdysh
