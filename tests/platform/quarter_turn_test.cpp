// The direct path of quarter turns against the sampling walk it stands in for:
// every turn, pivot and alpha, at every position across every edge of the target.
#include <gtest/gtest.h>

#include <string>

#include "surface.h"

namespace tyrdysh {
namespace {

// 5 x 3 with keyed pixels at both ends of rows, inside a row, a keyed column and
// a pixel one step off the key colour, so runs start, stop and vanish.
Surface HoledPicture() {
  const char* art[] = {
      ".ab.c",
      "d.ef.",
      "..gh.",
  };
  Surface s(5, 3);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      s.At(x, y) = art[y][x] == '.' ? 0u : (0x102030u * (art[y][x] - 'a' + 1)) | DrawnPixel;
  s.At(4, 0) = 0x000001u | DrawnPixel;
  return s;
}

// A background with a different colour at every pixel, so a misplaced blend shows.
Surface PatternedTarget() {
  Surface s(9, 7);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) s.At(x, y) = 0x0A0B0Cu * static_cast<std::uint32_t>(x + 9 * y);
  return s;
}

struct TurnCase {
  int Angle;
  double CentreX, CentreY;
  int Alpha;
};

class QuarterTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurnTest, MatchesSamplingAtEveryPosition) {
  const LoadedPicture picture(HoledPicture());
  const TurnCase c = GetParam();
  for (int y = -8; y <= 15; ++y) {
    for (int x = -8; x <= 17; ++x) {
      const RotatedDraw draw{x, y, picture.Width, picture.Height, c.CentreX, c.CentreY, c.Angle};
      Surface direct = PatternedTarget(), sampled = PatternedTarget();
      DrawPictureRotatedAlpha(direct, picture, draw, c.Alpha, false);
      DrawPictureRotatedBySampling(sampled, picture, draw, c.Alpha);
      ASSERT_EQ(direct.Pixels, sampled.Pixels) << "at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    TurnsPivotsAlphas, QuarterTurnTest,
    testing::Values(TurnCase{0, 0.5, 0.5, 255}, TurnCase{64, 0.5, 0.5, 255},
                    TurnCase{128, 0.5, 0.5, 255}, TurnCase{192, 0.5, 0.5, 255},
                    TurnCase{-64, 0, 0, 255}, TurnCase{64 + 256, 0, 0, 100},
                    TurnCase{0, 0, 0, 100}, TurnCase{128, 1, 1, 100},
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
