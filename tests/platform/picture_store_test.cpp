// Decoding BMP files built here, 8-bit palette and 24-bit, with each colour key.
#include "picture_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace tyrdysh {
namespace {

// BMP fields are little-endian, so the low byte goes first whatever the host's own order; Put32
// builds on this with the low half first.
void Put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& b, unsigned v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

// An uncompressed BMP of rows of 0xRRGGBB colours, top row first; 8-bit files
// get a palette holding the colours in order of first use.
std::vector<unsigned char> MakeBmp(const std::vector<std::vector<std::uint32_t>>& rows, int bits) {
  // The width comes from the first row, so there must be at least one row and the others must be
  // as long.
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  std::vector<std::uint32_t> palette;
  if (bits == 8)
    for (const auto& row : rows)
      for (std::uint32_t c : row)
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  // BMP rows are padded to a multiple of 4 bytes: three pixels take 9 bytes at 24 bits, stored as
  // 12, and 3 bytes at 8 bits, stored as 4.
  const int stride = (w * bits / 8 + 3) & ~3;
  // Both headers and, for 8-bit files, a full palette come before the pixels: 54 bytes at 24 bits,
  // 1078 at 8.
  const unsigned offset = 14 + 40 + (bits == 8 ? 256 * 4 : 0);
  std::vector<unsigned char> b = {'B', 'M'};
  Put32(b, offset + stride * h), Put32(b, 0), Put32(b, offset);
  // The positive height tells a decoder that the bottom row comes first, which the pixel loop
  // below must match.
  Put32(b, 40), Put32(b, w), Put32(b, h), Put16(b, 1), Put16(b, bits);
  Put32(b, 0), Put32(b, stride * h), Put32(b, 2835), Put32(b, 2835);
  Put32(b, bits == 8 ? 256 : 0), Put32(b, 0);
  if (bits == 8) {
    // The offset above counts 256 entries, so the palette is filled up to that many. More than 256
    // distinct colours would be cut off here, and their pixels would find no index.
    palette.resize(256, 0);
    for (std::uint32_t c : palette) Put32(b, c);  // B, G, R, 0
  }
  for (int y = h - 1; y >= 0; --y) {  // stored bottom-up
    std::size_t start = b.size();
    for (std::uint32_t c : rows[y]) {
      if (bits == 8) {
        b.push_back(static_cast<unsigned char>(std::find(palette.begin(), palette.end(), c) -
                                               palette.begin()));
      } else {
        b.push_back(c & 0xFF), b.push_back((c >> 8) & 0xFF), b.push_back(c >> 16);
      }
    }
    b.resize(start + stride, 0);
  }
  return b;
}

// The near colours are one step away from a key colour in a single channel, so a key matched with
// any tolerance fails. Red has three different channel values, which shows up a swapped byte
// order.
constexpr std::uint32_t Black = 0x000000, NearBlack = 0x010000, Lime = 0x00FF00,
                        NearLime = 0x00FE00, Red = 0xC01020;
const std::vector<std::vector<std::uint32_t>> Rows = {{Black, NearBlack, Lime},
                                                      {NearLime, Red, Black}};

struct KeyCase {
  const char* Name;
  int Bits;
  ColourKey Key;
  std::uint32_t Keyed;  // the one colour left out, or none
};

class LoadPictureTest : public testing::TestWithParam<KeyCase> {};

TEST_P(LoadPictureTest, KeysExactlyTheKeyColour) {
  const auto bytes = MakeBmp(Rows, GetParam().Bits);
  const Surface picture = LoadPicture({"test.bmp", bytes.data(), bytes.size()}, GetParam().Key);
  // The loop below reads fixed positions, so a wrong size has to end the test before At is called.
  ASSERT_EQ(picture.Width, 3);
  ASSERT_EQ(picture.Height, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const std::uint32_t colour = Rows[y][x];
      // The key is tested first because the unkeyed rows carry 0 in Keyed, which equals Black;
      // without that test their black pixels would be expected to be left out.
      const std::uint32_t expected = GetParam().Key != ColourKey::None && colour == GetParam().Keyed
                                         ? 0u
                                         : colour | DrawnPixel;
      EXPECT_EQ(picture.At(x, y), expected) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadPictureTest,
                         testing::Values(KeyCase{"PaletteBlackKey", 8, ColourKey::Black, Black},
                                         KeyCase{"PaletteLimeKey", 8, ColourKey::Lime, Lime},
                                         KeyCase{"PaletteUnkeyed", 8, ColourKey::None, 0},
                                         KeyCase{"TrueColourBlackKey", 24, ColourKey::Black, Black},
                                         KeyCase{"TrueColourLimeKey", 24, ColourKey::Lime, Lime},
                                         KeyCase{"TrueColourUnkeyed", 24, ColourKey::None, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LoadPictureTest, UndecodableFileGivesEmptyPicture) {
  // The signature is right but the data ends inside the file header.
  const unsigned char junk[] = {'B', 'M', 1, 2, 3};
  EXPECT_TRUE(LoadPicture({"junk.bmp", junk, sizeof junk}, ColourKey::Black).Pixels.empty());
}

TEST(PictureStoreTest, FindsLoadedSlotsOnly) {
  const auto good = MakeBmp(Rows, 24);
  const unsigned char junk[] = {0};
  const EmbeddedFile files[] = {{"a.bmp", good.data(), good.size()}, {"b.bmp", junk, 1}};
  // Slot i pairs files[i] with table[i]; the third entry has no file to go with it.
  const PictureInfo table[] = {
      {3, 2, 24, ColourKey::Black}, {3, 2, 24, ColourKey::Black}, {3, 2, 24, ColourKey::Black}};
  PictureStore store;
  store.Load(files, table);
  ASSERT_NE(store.Find(0), nullptr);
  EXPECT_EQ(store.Find(0)->At(1, 1), Red | DrawnPixel);
  EXPECT_EQ(store.Find(1), nullptr);  // undecodable
  EXPECT_EQ(store.Find(2), nullptr);  // no file
  EXPECT_EQ(store.Find(-1), nullptr);
  EXPECT_EQ(store.Find(3), nullptr);
}

// Which asks get a weighted picture, and at which alpha: an alpha is weighed
// when asked for twice in a row, and kept until another one is.
TEST(PictureStoreTest, WeighsAnAlphaAskedForTwiceInARow) {
  const auto good = MakeBmp(Rows, 24);
  const EmbeddedFile files[] = {{"a.bmp", good.data(), good.size()}};
  const PictureInfo table[] = {{3, 2, 24, ColourKey::Black}, {3, 2, 24, ColourKey::Black}};
  PictureStore store;
  store.Load(files, table);
  struct Ask {
    int Alpha, Weighted;  // the weighted picture's alpha, 0 for none
  };
  // The second 100 in a row gets a picture. A single 60 gets none but leaves the 100 in place, so
  // the next 100 is answered at once. The second 80 in a row replaces it, after which 100 gets
  // none and 80 still answers.
  const Ask asks[] = {{100, 0}, {100, 100}, {100, 100}, {60, 0},  {100, 100}, {60, 0},
                      {70, 0},  {80, 0},    {80, 80},   {100, 0}, {80, 80}};
  for (std::size_t i = 0; i < std::size(asks); ++i) {
    const WeightedPicture* weighted = store.Weighted(0, asks[i].Alpha);
    EXPECT_EQ(weighted ? weighted->Alpha() : 0, asks[i].Weighted) << "ask " << i;
    if (weighted) {
      // The weighted picture must refer to the store's own surface, not to a copy.
      EXPECT_EQ(&weighted->Picture(), store.Find(0)) << "ask " << i;
    }
  }
  // Asked twice because a first ask gives null even for a loaded slot; the second is the one that
  // shows the missing file.
  EXPECT_EQ(store.Weighted(1, 100), nullptr);  // no file
  EXPECT_EQ(store.Weighted(1, 100), nullptr);
  EXPECT_EQ(store.Weighted(2, 100), nullptr);  // outside the list
}

TEST(PictureStoreTest, GameFilesDecodeAtTheirTableSizes) {
  // Both tables are wrapped as spans so that the two pairs have one type, as a braced list in a
  // range-for needs.
  for (auto [files, table] :
       {std::pair{ImageFiles(), std::span<const PictureInfo>(ImageListTable)},
        std::pair{SpriteFiles(), std::span<const PictureInfo>(SpriteListTable)}}) {
    PictureStore store;
    store.Load(files, table);
    for (std::size_t i = 0; i < table.size(); ++i) {
      const Surface* p = store.Find(static_cast<int>(i));
      ASSERT_NE(p, nullptr) << files[i].Name;
      EXPECT_EQ(p->Width, table[i].Width) << files[i].Name;
      EXPECT_EQ(p->Height, table[i].Height) << files[i].Name;
    }
  }
}

}  // namespace
}  // namespace tyrdysh
