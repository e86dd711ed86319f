// Pixel-exact tests of the blits on in-memory surfaces.
#include "surface.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tyrdysh {
namespace {

// Letters stand for colours; '.' is a keyed picture pixel, '-' the background.
const std::map<char, std::uint32_t> Palette = {
    {'A', 0xFF0000}, {'B', 0x00FF00}, {'C', 0x0000FF}, {'D', 0xFFFF00},
    {'E', 0xFF00FF}, {'F', 0x00FFFF}, {'G', 0x808080}, {'-', 0x102030},
};

// Turns rows of letters into a picture. The first row sets the width, so there must be at least
// one row and the others must be no shorter than it. Palette.at throws on a letter the palette
// lacks, so a typo stops the test instead of drawing a wrong colour.
LoadedPicture PictureFrom(const std::vector<std::string>& art) {
  Surface s(static_cast<int>(art[0].size()), static_cast<int>(art.size()));
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      const char c = art[y][x];
      // A keyed pixel is plain 0, without the DrawnPixel mark that the other pixels carry. The |
      // binds tighter than the ?:, so only palette colours get the mark.
      s.At(x, y) = c == '.' ? 0u : Palette.at(c) | DrawnPixel;
    }
  return LoadedPicture(std::move(s));
}

// The way back from pixels to letters, so that a failure prints two readable pictures. The match
// is exact: a colour slightly off, or one with DrawnPixel still set, comes out as '?' and fails
// the comparison.
std::vector<std::string> ArtOf(const Surface& s) {
  std::vector<std::string> art;
  for (int y = 0; y < s.Height; ++y) {
    std::string row;
    for (int x = 0; x < s.Width; ++x) {
      char letter = '?';
      for (const auto& [c, colour] : Palette)
        if (colour == s.At(x, y)) letter = c;
      row += letter;
    }
    art.push_back(row);
  }
  return art;
}

// Every expected picture drawn on this must have 6 rows of 8 letters, or the comparison fails on
// size alone.
Surface Background() { return Surface(8, 6, Palette.at('-')); }

// 4 x 2, so the centre pivot (2, 1) falls on a pixel corner.
const std::vector<std::string> Picture = {
    "AB.F",
    "CDEG",
};

// Draw lists x, y, width, height, the pivot as fractions of the size, and the angle in 256ths of a
// turn. The pivot lands on the corner point (x, y) of the target, not on a pixel centre.
struct RotatedCase {
  const char* Name;
  RotatedDraw Draw;
  std::vector<std::string> Expected;
};

class RotatedDrawTest : public testing::TestWithParam<RotatedCase> {};

// Compares the whole target, so a stray pixel outside the picture fails as surely as a missing
// one.
TEST_P(RotatedDrawTest, DrawsExactPixels) {
  Surface target = Background();
  DrawPictureRotated(target, PictureFrom(Picture), GetParam().Draw);
  EXPECT_EQ(ArtOf(target), GetParam().Expected);
}

const std::vector<std::string> Empty(6, "--------");

// Positive angles turn clockwise on the screen. In CentrePivotQuarter the centre of A lies at
// (-1.5, -0.5) from the pivot; a quarter turn takes that to (0.5, -1.5), and from (3, 3) this is
// (3.5, 1.5), so A fills pixel (3, 1). In QuarterClippedAtLeft the row AB.F runs down column 0
// with a gap at its key, while CDEG falls in column -1 and is cut off. The lambda names the cases,
// so each Name must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Turns, RotatedDrawTest,
    testing::Values(
        RotatedCase{"TopLeftPivotUnturned",
                    {1, 1, 4, 2, 0, 0, 0},
                    {"--------", "-AB-F---", "-CDEG---", "--------", "--------", "--------"}},
        RotatedCase{"TopLeftPivotQuarter",
                    {3, 1, 4, 2, 0, 0, 64},
                    {"--------", "-CA-----", "-DB-----", "-E------", "-GF-----", "--------"}},
        RotatedCase{"TopLeftPivotHalf",
                    {5, 3, 4, 2, 0, 0, 128},
                    {"--------", "-GEDC---", "-F-BA---", "--------", "--------", "--------"}},
        RotatedCase{"TopLeftPivotThreeQuarters",
                    {2, 5, 4, 2, 0, 0, 192},
                    {"--------", "--FG----", "---E----", "--BD----", "--AC----", "--------"}},
        RotatedCase{"MinusQuarterIsThreeQuarters",
                    {2, 5, 4, 2, 0, 0, -64},
                    {"--------", "--FG----", "---E----", "--BD----", "--AC----", "--------"}},
        RotatedCase{"FullTurnsAreDropped",
                    {3, 1, 4, 2, 0, 0, 64 + 512},
                    {"--------", "-CA-----", "-DB-----", "-E------", "-GF-----", "--------"}},
        RotatedCase{"CentrePivotUnturned",
                    {3, 2, 4, 2, 0.5, 0.5, 0},
                    {"--------", "-AB-F---", "-CDEG---", "--------", "--------", "--------"}},
        RotatedCase{"CentrePivotQuarter",
                    {3, 3, 4, 2, 0.5, 0.5, 64},
                    {"--------", "--CA----", "--DB----", "--E-----", "--GF----", "--------"}},
        RotatedCase{"CentrePivotHalf",
                    {3, 2, 4, 2, 0.5, 0.5, 128},
                    {"--------", "-GEDC---", "-F-BA---", "--------", "--------", "--------"}},
        RotatedCase{"CentrePivotThreeQuarters",
                    {3, 3, 4, 2, 0.5, 0.5, 192},
                    {"--------", "--FG----", "---E----", "--BD----", "--AC----", "--------"}},
        RotatedCase{"ScaledTwice",
                    {0, 1, 8, 4, 0, 0, 0},
                    {"--------", "AABB--FF", "AABB--FF", "CCDDEEGG", "CCDDEEGG", "--------"}},
        // Target pixel centres sample the source at 1 and 3.
        RotatedCase{"ScaledToHalfWidth",
                    {0, 0, 2, 2, 0, 0, 0},
                    {"BF------", "DG------", "--------", "--------", "--------", "--------"}},
        RotatedCase{"ClippedAtLeft",
                    {-2, 0, 4, 2, 0, 0, 0},
                    {"-F------", "EG------", "--------", "--------", "--------", "--------"}},
        RotatedCase{"ClippedAtRight",
                    {6, 0, 4, 2, 0, 0, 0},
                    {"------AB", "------CD", "--------", "--------", "--------", "--------"}},
        RotatedCase{"ClippedAtTop",
                    {0, -1, 4, 2, 0, 0, 0},
                    {"CDEG----", "--------", "--------", "--------", "--------", "--------"}},
        RotatedCase{"ClippedAtBottom",
                    {0, 5, 4, 2, 0, 0, 0},
                    {"--------", "--------", "--------", "--------", "--------", "AB-F----"}},
        RotatedCase{"QuarterClippedAtLeft",
                    {1, 1, 4, 2, 0, 0, 64},
                    {"--------", "A-------", "B-------", "--------", "F-------", "--------"}},
        RotatedCase{"FarOutside", {-1000000, 2000000, 4, 2, 0.5, 0.5, 64}, Empty},
        RotatedCase{"ZeroWidth", {3, 3, 0, 2, 0.5, 0.5, 0}, Empty},
        RotatedCase{"NegativeHeight", {3, 3, 4, -2, 0.5, 0.5, 0}, Empty}),
    [](const auto& info) { return std::string(info.param.Name); });

// At an angle off the quarter turns the exact edge pixels depend on rounding, so this checks the
// area and a few points well clear of the edge instead of a full picture.
TEST(RotatedDrawTest, OddTurnCoversThePictureArea) {
  const LoadedPicture solid(Surface(30, 30, 0xFF0000 | DrawnPixel));
  Surface target(60, 60, 0);
  DrawPictureRotated(target, solid, {30, 30, 30, 30, 0.5, 0.5, 32});  // an eighth turn
  int drawn = 0;
  for (std::uint32_t p : target.Pixels) drawn += p == 0xFF0000;
  // Turning keeps the area of 30 x 30 = 900 pixels; the 5 percent of slack is for the jagged
  // edges.
  EXPECT_NEAR(drawn, 900, 45);
  EXPECT_EQ(target.At(30, 30), 0xFF0000u);
  // The corners of the unturned square lie outside the turned one.
  EXPECT_EQ(target.At(16, 16), 0u);
  // Unturned, the square would cover 15 to 44 both ways and include this pixel. Turned, it holds
  // the points whose horizontal and vertical distances from the centre add up to at most 15 *
  // sqrt(2), about 21.2; here they add up to 13.5 + 13.5 = 27.
  EXPECT_EQ(target.At(43, 43), 0u);
  // The tips of the diamond reach about 21 pixels out from the centre.
  EXPECT_EQ(target.At(30, 10), 0xFF0000u);
  // The centre of this pixel is 22.5 up and 0.5 across, 23 in sum and so outside, while row 10
  // gives 19.5 + 0.5 = 20 and is inside.
  EXPECT_EQ(target.At(30, 7), 0u);
}

// X and Y are the target position of the picture's top left pixel and may be negative.
struct PlainCase {
  const char* Name;
  int X, Y;
  std::vector<std::string> Expected;
};

class PlainDrawTest : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainDrawTest, CopiesWithKeyAndClipping) {
  Surface target = Background();
  DrawPicture(target, PictureFrom(Picture), GetParam().X, GetParam().Y);
  EXPECT_EQ(ArtOf(target), GetParam().Expected);
}

// Each edge case leaves one row or column of the picture on the target: at x = -3 only its last
// column, F over G, remains. Outside starts at x = 8, the first column past the 8 wide target.
INSTANTIATE_TEST_SUITE_P(
    Edges, PlainDrawTest,
    testing::Values(
        PlainCase{"Inside",
                  2,
                  3,
                  {"--------", "--------", "--------", "--AB-F--", "--CDEG--", "--------"}},
        PlainCase{"Left",
                  -3,
                  0,
                  {"F-------", "G-------", "--------", "--------", "--------", "--------"}},
        PlainCase{"Right",
                  7,
                  1,
                  {"--------", "-------A", "-------C", "--------", "--------", "--------"}},
        PlainCase{
            "Top", 4, -1, {"----CDEG", "--------", "--------", "--------", "--------", "--------"}},
        PlainCase{"Bottom",
                  0,
                  5,
                  {"--------", "--------", "--------", "--------", "--------", "AB-F----"}},
        PlainCase{"Outside", 8, 0, Empty}),
    [](const auto& info) { return std::string(info.param.Name); });

struct AlphaCase {
  const char* Name;
  int Alpha;
  bool PaletteDisplay;
  std::uint32_t Expected;
};

class AlphaDrawTest : public testing::TestWithParam<AlphaCase> {};

// Red rises from 0 to 255, green from 64 to 128 and blue falls from 255 to 0, so swapped channels
// or swapped weights give a different result.
constexpr std::uint32_t Ink = 0xFF8000, Ground = 0x0040FF;

// The picture has one drawn and one keyed pixel side by side; the keyed one must leave the ground
// as it was at every alpha, opaque and palette draws included.
TEST_P(AlphaDrawTest, BlendsDrawnPixelsOnly) {
  Surface pixels(2, 1, Ink | DrawnPixel);
  pixels.At(1, 0) = 0;  // keyed
  const LoadedPicture picture(std::move(pixels));
  Surface target(2, 1, Ground);
  DrawPictureRotatedAlpha(target, picture, {0, 0, 2, 1, 0, 0, 0}, GetParam().Alpha,
                          GetParam().PaletteDisplay);
  EXPECT_EQ(target.At(0, 0), GetParam().Expected);
  EXPECT_EQ(target.At(1, 0), Ground);
}

// Half works out per channel as red 255 * 128 / 255 = 128, green (128 * 128 + 64 * 127) / 255 =
// 96.1, blue 255 * 127 / 255 = 127, which is 0x80607F. AlmostOpaque shows the rounding: green is
// 127.75 and becomes 128. Alphas outside 0 to 255 act like the nearer end. On a palette display
// the faint and half alphas draw full ink, while zero and below still draw nothing.
INSTANTIATE_TEST_SUITE_P(Opacity, AlphaDrawTest,
                         testing::Values(AlphaCase{"Zero", 0, false, Ground},
                                         AlphaCase{"Negative", -20, false, Ground},
                                         AlphaCase{"Half", 128, false, 0x80607F},
                                         AlphaCase{"Projectile", 100, false, 0x64599B},
                                         AlphaCase{"FaintestExplosion", 4, false, 0x0441FB},
                                         AlphaCase{"AlmostOpaque", 254, false, 0xFE8001},
                                         AlphaCase{"Opaque", 255, false, Ink},
                                         AlphaCase{"BeyondOpaque", 256, false, Ink},
                                         AlphaCase{"PaletteFaint", 4, true, Ink},
                                         AlphaCase{"PaletteHalf", 128, true, Ink},
                                         AlphaCase{"PaletteZero", 0, true, Ground},
                                         AlphaCase{"PaletteNegative", -1, true, Ground}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Alphas 0 and 255 are left out here; AlphaDrawTest covers them through the draw call.
TEST(BlendPixelTest, RoundsEveryChannelPairExactly) {
  for (int alpha : {1, 4, 100, 127, 128, 200, 254}) {
    for (std::uint32_t p = 0; p < 256; p += 3) {
      for (std::uint32_t b = 0; b < 256; ++b) {
        // Adding 0.5 and cutting off rounds to the nearest whole number. No tie can arise, since
        // 255 is odd and a whole number divided by it never ends in exactly one half.
        const auto expected =
            static_cast<std::uint32_t>((p * alpha + b * (255 - alpha)) / 255.0 + 0.5);
        // The channels carry different pairs: (p, b) in red, (255 - p, b) in green and (p, 255 -
        // b) in blue. A carry or remainder spilling from one channel into its neighbour therefore
        // shows up.
        const std::uint32_t picture = p << 16 | (255 - p) << 8 | p;
        const std::uint32_t background = b << 16 | b << 8 | (255 - b);
        const std::uint32_t got = BlendPixel(picture, background, alpha);
        // The shift has no mask, so this also demands that the top byte of the result is zero.
        ASSERT_EQ(got >> 16, expected) << alpha << " " << p << " " << b;
        ASSERT_EQ(got & 0xFF, static_cast<std::uint32_t>(
                                  (p * alpha + (255 - b) * (255 - alpha)) / 255.0 + 0.5));
        ASSERT_EQ((got >> 8) & 0xFF, static_cast<std::uint32_t>(
                                         ((255 - p) * alpha + b * (255 - alpha)) / 255.0 + 0.5));
      }
    }
  }
}

// Colours of one byte over and over are filled bytewise, the others by pixel.
TEST(FillSurfaceTest, SetsEveryPixel) {
  // Two of the colours nearly repeat one byte: 0x00FFFFFF differs in the highest and 0x01010100 in
  // the lowest. Filled bytewise from the low byte they would come out as 0xFFFFFFFF and 0.
  for (const std::uint32_t colour : {0x0u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x01010100u, 0x123456u}) {
    // The starting colour is none of those tested, so a pixel the fill skips is noticed.
    Surface target(3, 2, 0xABCDEF);
    FillSurface(target, colour);
    EXPECT_EQ(target.Pixels, std::vector<std::uint32_t>(6, colour)) << std::hex << colour;
  }
}

}  // namespace
}  // namespace tyrdysh
