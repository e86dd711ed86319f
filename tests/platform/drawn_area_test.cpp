// A loaded picture is drawn only where it has drawn pixels: rows and columns of
// keyed pixels around them are never walked. Such draws against the walk over
// the whole picture, for quarter turns at every position and for odd turns and
// scales; and turned draws, of pictures too long for one walk among them,
// against where the picture's pixels lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "patterned_target.h"
#include "surface.h"

namespace tyrdysh {
namespace {

// '#' is drawn, '.' keyed; every drawn pixel has a colour of its own.
Surface PictureFrom(const std::vector<std::string>& art) {
  Surface s(static_cast<int>(art[0].size()), static_cast<int>(art.size()));
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      s.At(x, y) =
          art[y][x] == '#' ? ((0x010305u * (x + 16 * y + 1)) & 0xFFFFFFu) | DrawnPixel : 0u;
  return s;
}

// Keyed rows and columns on every side, wider on some, and keyed pixels inside.
const std::vector<std::string> Framed = {
    "............", "............", "............", "....####....", "...##..###..",
    "...#.#####..", "....####....", "............", "............",
};
// One drawn pixel, off centre.
const std::vector<std::string> Speck = {".....", ".....", "...#.", ".....", "....."};
// Drawn pixels in two corners: nothing to leave out.
const std::vector<std::string> Corners = {"#...", "....", "...#"};
const std::vector<std::string> AllKeyed = {"....", "...."};

const std::vector<std::string>* const Pictures[] = {&Framed, &Speck, &Corners, &AllKeyed};

// Draws `draw` both ways on a patterned target; the loaded picture keeps to its
// drawn pixels, the plain one is walked whole.
void ExpectSameAsWholeWalk(const Surface& pixels, const RotatedDraw& draw, int alpha, int width,
                           int height) {
  const LoadedPicture picture(pixels);
  Surface kept = PatternedTarget(width, height), whole = kept;
  DrawPictureRotatedAlpha(kept, picture, draw, alpha, false);
  DrawPictureRotatedBySampling(whole, pixels, draw, alpha);
  ASSERT_EQ(kept.Pixels, whole.Pixels)
      << pixels.Width << " x " << pixels.Height << " at " << draw.X << ", " << draw.Y << " as "
      << draw.Width << " x " << draw.Height << ", angle " << draw.Angle << ", pivot "
      << draw.CentreX << ", " << draw.CentreY << ", alpha " << alpha;
}

TEST(DrawnAreaTest, QuarterTurnsMatchTheWholeWalkAtEveryPosition) {
  for (const auto* art : Pictures) {
    const Surface pixels = PictureFrom(*art);
    const int width = pixels.Width + 4, height = pixels.Height + 3;
    const int reach = std::max(pixels.Width, pixels.Height) + 2;
    for (const int angle : {0, 64, 128, 192}) {
      // Whole-pixel, half-pixel and off-pixel pivots: steps from row to row
      // exact and not.
      for (const auto& [cx, cy] : {std::pair{0.5, 0.5}, {0.0, 0.0}, {0.3, 0.7}, {1.0, 0.25}}) {
        for (const int alpha : {255, 100}) {
          for (int y = -reach; y <= height + reach; ++y)
            for (int x = -reach; x <= width + reach; ++x)
              ExpectSameAsWholeWalk(pixels, {x, y, pixels.Width, pixels.Height, cx, cy, angle},
                                    alpha, width, height);
        }
      }
    }
  }
}

TEST(DrawnAreaTest, OddTurnsAndScalesMatchTheWholeWalk) {
  struct Size {
    int Width, Height;
  };
  for (const auto* art : Pictures) {
    const Surface pixels = PictureFrom(*art);
    // Shrunk, as is, stretched one way, and blown up so far that the walk along
    // a row drifts by more than a target pixel.
    for (const Size size : {Size{5, 3}, Size{pixels.Width, pixels.Height}, Size{40, 9},
                            Size{pixels.Width * 160, pixels.Height * 160}}) {
      const int width = std::min(size.Width, 700) + 20, height = std::min(size.Height, 700) + 20;
      for (const int angle : {3, 32, 77, 100, 161, 250}) {
        for (const auto& [x, y] : {std::pair{width / 2, height / 2}, {0, 0}, {width, 5}}) {
          ExpectSameAsWholeWalk(pixels, {x, y, size.Width, size.Height, 0.5, 0.5, angle}, 130,
                                width, height);
          ExpectSameAsWholeWalk(pixels, {x, y, size.Width, size.Height, 0.2, 0.9, angle}, 255,
                                width, height);
        }
      }
    }
  }
}

struct GeometryCase {
  const char* Name;
  int PictureWidth, PictureHeight;
  int DrawWidth, DrawHeight;
  double CentreX, CentreY;
  int Angle;
  int TargetWidth, TargetHeight;
};

class SampledGeometryTest : public testing::TestWithParam<GeometryCase> {};

// A walk takes at most 65536 pixels each way: a picture this long is two pieces,
// and a pivot at this fraction of its length lies on the seam between them.
constexpr int Long = 65536 + 64;
constexpr double Seam = 65536.0 / Long;

// Each target pixel shows the picture pixel under its centre. Pictures longer
// than 65536 pixels one way are walked in pieces, here with the seam between
// two under the pivot; targets taller than a batch of rows; and quarter turns,
// which take their own way.
TEST_P(SampledGeometryTest, ShowsThePicturePixelUnderEachCentre) {
  const GeometryCase c = GetParam();
  Surface pixels(c.PictureWidth, c.PictureHeight);
  for (int y = 0; y < pixels.Height; ++y)
    for (int x = 0; x < pixels.Width; ++x)
      pixels.At(x, y) = static_cast<std::uint32_t>(y * pixels.Width + x) | DrawnPixel;
  const LoadedPicture picture(pixels);
  const RotatedDraw draw{c.TargetWidth / 2, c.TargetHeight / 2, c.DrawWidth, c.DrawHeight,
                         c.CentreX,         c.CentreY,          c.Angle};
  Surface target(c.TargetWidth, c.TargetHeight, 0);
  DrawPictureRotated(target, picture, draw);

  const double radians = c.Angle * 2 * std::numbers::pi / 256;
  const double cos = std::cos(radians), sin = std::sin(radians);
  const double kx = double(c.PictureWidth) / c.DrawWidth,
               ky = double(c.PictureHeight) / c.DrawHeight;
  // Centres this close to a pixel edge may fall either side of it: the walk
  // rounds to a 65536th of a pixel and drifts by as much each step.
  const auto clear = [](double t) { return std::abs(t - std::round(t)) > 0.01; };
  int checked = 0, drawn = 0, pastTheFirstPiece = 0;
  for (int ty = 0; ty < c.TargetHeight; ++ty) {
    for (int tx = 0; tx < c.TargetWidth; ++tx) {
      const double vx = tx + 0.5 - draw.X, vy = ty + 0.5 - draw.Y;
      const double u = (vx * cos + vy * sin + c.CentreX * c.DrawWidth) * kx;
      const double v = (-vx * sin + vy * cos + c.CentreY * c.DrawHeight) * ky;
      if (!clear(u) || !clear(v)) continue;
      const bool inside = u >= 0 && u < pixels.Width && v >= 0 && v < pixels.Height;
      const std::uint32_t expected = inside ? pixels.At(int(u), int(v)) & ~DrawnPixel : 0u;
      ASSERT_EQ(target.At(tx, ty), expected)
          << "target " << tx << ", " << ty << ", source " << u << ", " << v;
      ++checked, drawn += inside;
      pastTheFirstPiece += inside && std::max(u, v) >= 65536;
    }
  }
  EXPECT_GT(checked, c.TargetWidth * c.TargetHeight * 3 / 4);
  EXPECT_GT(drawn, c.TargetWidth * c.TargetHeight / 10);
  if (std::max(c.PictureWidth, c.PictureHeight) > 65536) {
    EXPECT_GT(pastTheFirstPiece, drawn / 4);
    EXPECT_LT(pastTheFirstPiece, drawn * 3 / 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SampledGeometryTest,
    testing::Values(GeometryCase{"WiderThanOneWalk", Long, 16, Long, 16, Seam, 0.5, 20, 40, 40},
                    GeometryCase{"TallerThanOneWalk", 16, Long, 16, Long, 0.5, Seam, 20, 40, 150},
                    GeometryCase{"BlownUpOverManyRows", 16, 16, 200, 200, 0.5, 0.5, 37, 120, 160},
                    // Quarter turns at their own size, placed without the corner loop.
                    GeometryCase{"QuarterTurn", 24, 10, 24, 10, 1.0, 0.3, 64, 40, 40},
                    GeometryCase{"HalfTurn", 24, 10, 24, 10, 1.0, 0.3, 128, 40, 40},
                    GeometryCase{"ThreeQuarterTurn", 24, 10, 24, 10, 1.0, 0.3, 192, 40, 40},
                    GeometryCase{"NoTurn", 24, 10, 24, 10, 0.3, 0.9, 0, 40, 40}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tyrdysh
