// The direct path of quarter turns against the sampling walk it stands in for:
// every turn, pivot and alpha, at every position across every edge of the
// target, for a small holed picture and a game-sized one with long runs.
#include <gtest/gtest.h>

#include <string>

#include "patterned_target.h"
#include "test_pictures.h"
#include "surface.h"

namespace tyrdysh {
namespace {

struct TurnCase {
  int Angle;
  double CentreX, CentreY;
  int Alpha;
};

class QuarterTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurnTest, MatchesSamplingAtEveryPosition) {
  const TurnCase c = GetParam();
  for (const Surface& pixels : {HoledPicture(), RingedDisc()}) {
    const LoadedPicture picture(pixels);
    // Positions from wholly off the left and top edges to wholly off the right and bottom.
    const int width = picture.Width + 6, height = picture.Height + 4;
    for (int y = -picture.Width - 2; y <= height + picture.Width + 2; ++y) {
      for (int x = -picture.Width - 2; x <= width + picture.Width + 2; ++x) {
        const RotatedDraw draw{x, y, picture.Width, picture.Height, c.CentreX, c.CentreY, c.Angle};
        Surface direct = PatternedTarget(width, height), sampled = direct;
        DrawPictureRotatedAlpha(direct, picture, draw, c.Alpha, false);
        DrawPictureRotatedBySampling(sampled, picture, draw, c.Alpha);
        ASSERT_EQ(direct.Pixels, sampled.Pixels)
            << picture.Width << " x " << picture.Height << " at " << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    TurnsPivotsAlphas, QuarterTurnTest,
    testing::Values(TurnCase{0, 0.5, 0.5, 255}, TurnCase{64, 0.5, 0.5, 255},
                    TurnCase{128, 0.5, 0.5, 255}, TurnCase{192, 0.5, 0.5, 255},
                    TurnCase{-64, 0, 0, 255}, TurnCase{64 + 256, 0, 0, 100}, TurnCase{0, 0, 0, 100},
                    TurnCase{128, 1, 1, 100},
                    // Off-pixel pivots put pixel centres exactly on sampling boundaries.
                    TurnCase{64, 0.3, 0.7, 255}, TurnCase{192, 0.3, 0.7, 128},
                    TurnCase{128, 0.1, 0.5, 200}, TurnCase{0, -0.5, 1.5, 255}),
    [](const auto& info) {
      const TurnCase c = info.param;
      std::string name = "Angle" + std::to_string(c.Angle & 255) + "Alpha" +
                         std::to_string(c.Alpha) + "Pivot" + std::to_string(int(c.CentreX * 10)) +
                         "x" + std::to_string(int(c.CentreY * 10));
      for (char& ch : name)
        if (ch == '-') ch = 'm';
      return name;
    });

}  // namespace
}  // namespace tyrdysh
