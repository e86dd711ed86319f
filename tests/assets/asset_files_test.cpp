// Every embedded file against its row of the index tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <tuple>

#include "asset_readers.h"
#include "asset_tables.h"
#include "embedded.h"

namespace {

using namespace tyrdysh;
using namespace assettest;

// Holds the embedded pictures, icons and sounds to their index tables and to rules about how they
// look and sound. A file and its row are paired by position alone, so the table tests stop at a
// size mismatch before they index. Picture decodes one file; if that fails, it records a test
// failure and returns an empty Bitmap. The rim and enclosed-pixel tests run Background, a flood
// fill from the border, and judge the other pixels against its result.
Bitmap Picture(std::span<const EmbeddedFile> set, std::size_t index) {
  const auto bmp = ReadBitmap(Bytes(set[index]));
  if (!bmp) ADD_FAILURE() << set[index].Name << " is no uncompressed bitmap";
  return bmp.value_or(Bitmap{});
}

struct PictureSet {
  const char* Name;
  // Stores the function, not its result, so the file list is fetched when a test runs and not
  // while this array is initialised.
  std::span<const EmbeddedFile> (*Files)();
  std::span<const PictureInfo> Table;
};

const PictureSet kPictureSets[] = {{"ImageList", ImageFiles, ImageListTable},
                                   {"SpriteList", SpriteFiles, SpriteListTable}};

// None is ruled out first, so KeyColourRgb is never asked for its colour and a picture without a
// key has no keyed pixels.
bool IsKey(const Pixel& p, ColourKey key) { return key != ColourKey::None && p.SameColour(KeyColourRgb(key)); }

// The keyed pixels reachable from the border: the background around the figure.
std::vector<bool> Background(const Bitmap& bmp, ColourKey key) {
  std::vector<bool> reached(bmp.Pixels.size());
  std::deque<std::pair<int, int>> todo;
  for (int x = 0; x < bmp.Width; ++x) todo.insert(todo.end(), {{x, 0}, {x, bmp.Height - 1}});
  for (int y = 0; y < bmp.Height; ++y) todo.insert(todo.end(), {{0, y}, {bmp.Width - 1, y}});
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    if (x < 0 || y < 0 || x >= bmp.Width || y >= bmp.Height) continue;
    const std::size_t i = static_cast<std::size_t>(y) * bmp.Width + x;
    // Marking a pixel once is what ends the loop; corners seeded twice are dropped here. The fill
    // moves in four directions only, so it does not leak through a diagonal gap in an outline.
    if (reached[i] || !IsKey(bmp.At(x, y), key)) continue;
    reached[i] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return reached;
}

// Looks at all eight neighbours, unlike the four-way fill, and counts the outside of the picture
// as background, so a figure pixel on the picture's edge belongs to the rim.
bool TouchesBackground(const Bitmap& bmp, const std::vector<bool>& background, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= bmp.Width || ny >= bmp.Height) return true;
      if (background[static_cast<std::size_t>(ny) * bmp.Width + nx]) return true;
    }
  return false;
}

TEST(PictureFiles, MatchTheirTableRows) {
  for (const PictureSet& set : kPictureSets) {
    const auto files = set.Files();
    ASSERT_EQ(files.size(), set.Table.size()) << set.Name;
    for (std::size_t i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(files[i].Name);
      const PictureInfo& row = set.Table[i];
      const Bitmap bmp = Picture(files, i);
      EXPECT_EQ(bmp.HeaderSize, 40u);
      EXPECT_EQ(bmp.Compression, 0u);
      EXPECT_EQ(bmp.Width, row.Width);
      EXPECT_EQ(bmp.Height, row.Height);
      EXPECT_EQ(bmp.Bits, row.BitsPerPixel);
      if (row.BitsPerPixel == 8) {
        // The format also lets 0 stand for a full palette; here the count must be written out.
        EXPECT_EQ(bmp.ColoursUsed, 256u);
      }
      if (row.Key != ColourKey::None) {
        // Keyed pictures are figures on their key: the corners are background.
        for (auto [x, y] : {std::pair{0, 0}, {row.Width - 1, 0}, {0, row.Height - 1}, {row.Width - 1, row.Height - 1}})
          EXPECT_TRUE(IsKey(bmp.At(x, y), row.Key)) << "corner " << x << "," << y;
      }
    }
  }
}

TEST(PictureFiles, FiguresShowNoDarkOrNearKeyRim) {
  for (const PictureSet& set : kPictureSets) {
    const auto files = set.Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
      const PictureInfo& row = set.Table[i];
      if (row.Key == ColourKey::None) continue;
      SCOPED_TRACE(files[i].Name);
      const Bitmap bmp = Picture(files, i);
      const auto background = Background(bmp, row.Key);
      int drawn = 0;
      for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x) {
          const Pixel& p = bmp.At(x, y);
          if (IsKey(p, row.Key)) continue;
          ++drawn;
          // On lime, every drawn pixel is checked, not just the rim: (80, 200, 80) fails as a
          // leftover of the key, (100, 200, 80) passes.
          if (row.Key == ColourKey::Lime) {
            EXPECT_FALSE(p.G > 180 && p.R < 90 && p.B < 90) << "near-lime pixel at " << x << "," << y;
          } else if (TouchesBackground(bmp, background, x, y)) {
            // With other keys only the rim is checked, so dark pixels deeper in the figure are
            // allowed. (50, 10, 0) passes, (40, 40, 40) fails.
            EXPECT_GE(p.Brightest(), 48) << "dark rim pixel at " << x << "," << y;
          }
        }
      EXPECT_GT(drawn, bmp.Width * bmp.Height / 20) << "hardly anything drawn";
    }
  }
}

TEST(PictureFiles, StarDotsHaveTheirExactColours) {
  const struct {
    std::size_t Index;
    std::uint32_t Rgb;
  } cases[] = {{0, 0x474879}, {1, 0x6365AA}};
  for (const auto& c : cases) {
    const Bitmap bmp = Picture(ImageFiles(), c.Index);
    for (const Pixel& p : bmp.Pixels) EXPECT_TRUE(p.SameColour(c.Rgb)) << "image " << c.Index;
  }
}

TEST(PictureFiles, OnlyTheProjectileHasKeyedPixelsInsideItsFigure) {
  for (std::size_t i = 0; i < SpriteListTable.size(); ++i) {
    const Bitmap bmp = Picture(SpriteFiles(), i);
    const auto background = Background(bmp, SpriteListTable[i].Key);
    int enclosed = 0;
    // Counts keyed pixels the fill did not reach. Those that meet the background only at a corner
    // count as enclosed too.
    for (std::size_t p = 0; p < bmp.Pixels.size(); ++p)
      enclosed += IsKey(bmp.Pixels[p], SpriteListTable[i].Key) && !background[p];
    EXPECT_EQ(enclosed, i == 15 ? 6 : 0) << SpriteFiles()[i].Name;
  }
}

TEST(PictureFiles, ProjectileIsARedRingAroundANearlyBlackDrawnCentre) {
  const Bitmap ring = Picture(SpriteFiles(), 15);
  const Pixel& centre = ring.At(15, 15);
  // The centre must differ from the key, however slightly, or it would count as background colour
  // instead of a drawn pixel.
  EXPECT_FALSE(IsKey(centre, ColourKey::Black));
  EXPECT_LT(centre.Brightest(), 24);
  int red = 0;
  for (const Pixel& p : ring.Pixels) red += p.R >= 200 && p.R > 2 * p.G;
  EXPECT_GT(red, 20);
}

// Opaque share and bounding box of each explosion frame.
TEST(PictureFiles, ExplosionGrowsFromASmallFireballToTheFullSquare) {
  int previousDrawn = 0;
  for (int frame = 0; frame < 7; ++frame) {
    const Bitmap bmp = Picture(SpriteFiles(), 8 + static_cast<std::size_t>(frame));
    // These starting values make an empty frame fail: across becomes -1 - Width + 1, a negative
    // number. With columns 7 to 24 drawn it is 18.
    int drawn = 0, left = bmp.Width, right = -1;
    for (int y = 0; y < bmp.Height; ++y)
      for (int x = 0; x < bmp.Width; ++x)
        if (!IsKey(bmp.At(x, y), ColourKey::Black)) ++drawn, left = std::min(left, x), right = std::max(right, x);
    const int across = right - left + 1;
    if (frame == 0) {
      EXPECT_NEAR(across, 18, 3);
    } else if (frame < 6) {
      // Compares frames 1 to 5 with the one before; the last frame may draw fewer pixels, but must
      // still be at least 29 columns wide.
      EXPECT_GT(drawn, previousDrawn) << "frame " << frame;
    }
    if (frame >= 5) {
      EXPECT_GE(across, 29) << "frame " << frame;
    }
    previousDrawn = drawn;
  }
}

TEST(IconFiles, AreMaskedTrueColourOfTheirTableSizes) {
  const struct {
    std::span<const EmbeddedFile> Files;
    std::vector<IconInfo> Table;
  } sets[] = {{ToolIconFiles(), {ToolIconTable.begin(), ToolIconTable.end()}},
              {WindowIconFiles(), {WindowIconTable.begin(), WindowIconTable.end()}}};
  for (const auto& set : sets) {
    ASSERT_EQ(set.Files.size(), set.Table.size());
    for (std::size_t i = 0; i < set.Files.size(); ++i) {
      SCOPED_TRACE(set.Files[i].Name);
      const Bitmap bmp = Picture(set.Files, i);
      EXPECT_GE(bmp.HeaderSize, 108u) << "needs a header with channel masks";
      EXPECT_EQ(bmp.Compression, 3u);
      // Alpha in the top byte of a little-endian pixel is the fourth byte in the file, the one
      // ReadBitmap takes as A without consulting the masks.
      EXPECT_EQ(bmp.AlphaMask, 0xFF000000u);
      EXPECT_EQ(bmp.Bits, 32);
      EXPECT_EQ(bmp.Width, set.Table[i].Width);
      EXPECT_EQ(bmp.Height, set.Table[i].Height);
      int opaque = 0;
      std::set<std::tuple<int, int, int>> colours;
      for (const Pixel& p : bmp.Pixels) {
        EXPECT_TRUE(p.A == 0 || p.A == 255) << "alpha " << p.A;
        // Colours are collected from opaque pixels only, so whatever lies under clear ones does
        // not use up MaxColours.
        if (p.A == 255) ++opaque, colours.insert({p.R, p.G, p.B});
      }
      EXPECT_GT(opaque, bmp.Width * bmp.Height / 5);
      if (set.Table[i].MaxColours > 0) {
        EXPECT_LE(colours.size(), static_cast<std::size_t>(set.Table[i].MaxColours));
      }
    }
  }
}

TEST(WaveFiles, MatchTheirTableRows) {
  const auto files = WaveFiles();
  ASSERT_EQ(files.size(), WaveListTable.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].Name);
    const SoundInfo& row = WaveListTable[i];
    const auto wave = ReadWave(Bytes(files[i]));
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->Format, 1);
    EXPECT_EQ(wave->Channels, 1);
    EXPECT_EQ(wave->SampleRate, row.SampleRate);
    EXPECT_EQ(wave->Bits, row.BitsPerSample);
    EXPECT_EQ(wave->BlockAlign, row.BitsPerSample / 8);
    EXPECT_EQ(wave->Samples.size(), static_cast<std::size_t>(row.SampleCount));
  }
}

TEST(WaveFiles, StayBelowFullScaleAndStartAndEndQuietly) {
  for (const EmbeddedFile& file : WaveFiles()) {
    SCOPED_TRACE(file.Name);
    const auto wave = ReadWave(Bytes(file));
    ASSERT_TRUE(wave.has_value());
    const auto& s = wave->Samples;
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.95);
    EXPECT_GT(peak, 0.5) << "too quiet to hear";
    // One step of the sample format, so an 8-bit sound must begin and end on a byte from 127 to
    // 129.
    const double step = wave->Bits == 8 ? 1.0 / 128 : 1.0 / 32768;
    EXPECT_LE(std::abs(s.front()), step);
    EXPECT_LE(std::abs(s.back()), step);
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_LE(std::abs(s[i]), 0.05) << "sample " << i;
      EXPECT_LE(std::abs(s[s.size() - 1 - i]), 0.05) << "sample from end " << i;
    }
  }
}

}  // namespace
