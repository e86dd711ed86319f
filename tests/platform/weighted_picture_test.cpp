// Weighted draws against the blend they stand in for, pixel for pixel: at every
// position across every edge of the target, with pivots on and off pixel
// centres and one weighted picture weighed again for each alpha; and the draws
// it does not serve, which blend as usual.
#include <gtest/gtest.h>

#include <string>

#include "patterned_target.h"
#include "surface.h"
#include "test_pictures.h"

namespace tyrdysh {
namespace {

// Runs far apart (two stretches in a row) and a width that is no multiple of
// four, so the last block reaches past the picture's edge.
Surface TwoWings() {
  const char* art[] = {
      "aaa..........bbbbbb",
      "aaaaaa...c...bbbbbb",
      "...................",
      "......cccccccc.....",
  };
  Surface s(19, 4);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      s.At(x, y) = art[y][x] == '.' ? 0x00ABCDEFu
                                    : (0x203040u * (art[y][x] - 'a' + 1) + x) | DrawnPixel;
  return s;
}

// The back surface ignores its alpha byte, but a keyed pixel must leave it too.
Surface TargetWithAlphaBytes(int width, int height) {
  Surface s = PatternedTarget(width, height);
  for (std::size_t i = 0; i < s.Pixels.size(); ++i)
    s.Pixels[i] |= std::uint32_t(i * 37 % 256) << 24;
  return s;
}

struct Pivot {
  double X, Y;
};

class WeightedPictureTest : public testing::TestWithParam<Pivot> {};

TEST_P(WeightedPictureTest, MatchesTheBlendAtEveryPositionAndAlpha) {
  const Pivot pivot = GetParam();
  for (const Surface& pixels : {HoledPicture(), RingedDisc(), TwoWings()}) {
    const LoadedPicture picture(pixels);
    WeightedPicture weighted(picture, 254);
    for (const int alpha : {1, 100, 37, 254}) {
      weighted.Reweigh(alpha);
      const int width = picture.Width + 9, height = picture.Height + 4;
      for (int y = -picture.Height - 2; y <= height + picture.Height + 2; ++y) {
        for (int x = -picture.Width - 2; x <= width + picture.Width + 2; ++x) {
          for (const int angle : {0, 256}) {
            const RotatedDraw draw{x, y, picture.Width, picture.Height, pivot.X, pivot.Y, angle};
            Surface fast = TargetWithAlphaBytes(width, height), usual = fast;
            DrawPictureWeighted(fast, weighted, draw);
            DrawPictureRotatedAlpha(usual, picture, draw, alpha, false);
            ASSERT_EQ(fast.Pixels, usual.Pixels) << picture.Width << " x " << picture.Height
                                                 << " at " << x << ", " << y << ", alpha " << alpha;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pivots, WeightedPictureTest,
                         // Off-pixel pivots put pixel centres on sampling boundaries.
                         testing::Values(Pivot{0.5, 0.5}, Pivot{0, 0}, Pivot{1, 1}, Pivot{0.3, 0.7},
                                         Pivot{-0.5, 1.5}, Pivot{0.25, 0.75}),
                         [](const auto& info) {
                           return "Pivot" + std::to_string(int(info.param.X * 10 + 10)) + "x" +
                                  std::to_string(int(info.param.Y * 10 + 10));
                         });

// Turned or scaled draws are not upright at the picture's own size: they take
// the usual blend.
TEST(WeightedPictureOtherDraws, BlendAsUsual) {
  const LoadedPicture picture(RingedDisc());
  const WeightedPicture weighted(picture, 100);
  const RotatedDraw draws[] = {
      {20, 20, 30, 30, 0.5, 0.5, 64}, {20, 20, 30, 30, 0.5, 0.5, 3}, {20, 20, 32, 30, 0.5, 0.5, 0},
      {20, 20, 30, 15, 0.5, 0.5, 0},  {2, 20, 30, 30, 0.5, 0.5, 128},
  };
  for (const RotatedDraw& draw : draws) {
    Surface fast = TargetWithAlphaBytes(50, 40), usual = fast;
    DrawPictureWeighted(fast, weighted, draw);
    DrawPictureRotatedAlpha(usual, picture, draw, 100, false);
    ASSERT_EQ(fast.Pixels, usual.Pixels) << "angle " << draw.Angle << ", " << draw.Width << " x "
                                         << draw.Height;
    ASSERT_NE(fast.Pixels, TargetWithAlphaBytes(50, 40).Pixels) << "nothing drawn";
  }
}

}  // namespace
}  // namespace tyrdysh
