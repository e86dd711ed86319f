// Text on the back surface: faces, every text of the game visible in both faces,
// brush and colour, placement and clipping, and the bounded cache.
#include "text_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "embedded.h"
#include "game_state.h"

namespace tyrdysh {
namespace {

std::span<const unsigned char> Font(int i) {
  return {FontFiles()[static_cast<std::size_t>(i)].Data,
          FontFiles()[static_cast<std::size_t>(i)].Size};
}

TextCanvas CanvasOf(const char* name, int size, bool bold, std::uint32_t colour = 0xFFFFFF,
                    BrushStyle brush = BrushStyle::Clear) {
  TextCanvas c;
  c.FontName = name, c.FontSize = size, c.FontBold = bold, c.FontColor = colour, c.Brush = brush;
  return c;
}

TEST(ChooseFontTest, MapsCanvasFontsToFaces) {
  struct Case {
    TextCanvas Canvas;
    FontChoice Expected;
  };
  const std::vector<Case> cases = {
      {CanvasOf("Arial", 10, true), {true, 13}},  // the scrollers
      {CanvasOf("Arial", 10, false), {false, 13}},
      {CanvasOf("System", 5, false), {true, 11}},  // the HUD, whatever the style
      {CanvasOf("SYSTEM", 5, true), {true, 11}},
      {TextCanvas{}, {false, 11}},  // a fresh canvas: 8 pt
      {CanvasOf("Courier New", 12, true), {true, 16}},
      {CanvasOf("Arial", -20, false), {false, 20}},  // negative: pixels
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseFont(c.Canvas), c.Expected) << c.Canvas.FontName << " " << c.Canvas.FontSize;
  }
}

struct InkBox {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;  // inclusive
  int Pixels = 0;
};

InkBox InkOf(const Surface& s, std::uint32_t background, int threshold = 0) {
  InkBox box;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      const std::uint32_t p = s.At(x, y);
      if (p == background) continue;
      if (threshold > 0 && int(p & 0xFF) < threshold) continue;
      box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x);
      box.Top = std::min(box.Top, y), box.Bottom = std::max(box.Bottom, y);
      ++box.Pixels;
    }
  return box;
}

// One UTF-8 character per entry: every letter and sign the game's texts can hold.
std::vector<std::string> GameAlphabet() {
  std::vector<std::string> chars;
  auto add = [&](char32_t c) {
    std::string s;
    if (c < 0x80) {
      s += char(c);
    } else {
      s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
    }
    chars.push_back(s);
  };
  for (char32_t c = 0x21; c < 0x7F; ++c) add(c);
  for (char32_t c = 0x410; c <= 0x44F; ++c) add(c);          // А..я
  add(0x401), add(0x451);                                    // Ё ё
  for (char32_t c : {0xAB, 0xBB, 0xA9, 0xB0, 0xB7}) add(c);  // « » © ° ·
  chars.push_back("\xE2\x80\x94"), chars.push_back("\xE2\x80\xA6"), chars.push_back("\xE2\x84\x96");
  return chars;
}

std::vector<std::string> GameTexts() {
  std::vector<std::string> texts = {BannerText,
                                    "Сообщение:",
                                    "Енергия:-4",
                                    "Уровень:50",
                                    "Очки:123450",
                                    "Жизни:5",
                                    "Патроны:30 из 30",
                                    "Промахов:7;Попаданий:1;Точность:12%",
                                    "FPS:60",
                                    "Точность:38%",
                                    "Уровень 12",
                                    "Осталось 3 жизней",
                                    "КАПУТ!!!!!!!Очки:0",
                                    "Кажется, у тебя проблемы..."};
  for (int i = 1; i <= StoryLineCount; ++i) texts.emplace_back(StoryLines[i]);
  for (int i = 1; i <= CreditLineCount; ++i) texts.emplace_back(CreditLines[i]);
  return texts;
}

class FaceTest : public testing::TestWithParam<TextCanvas> {
 protected:
  TextRenderer text{Font(0), Font(1)};
};

TEST_P(FaceTest, EveryCharacterHasItsOwnGlyph) {
  ASSERT_TRUE(text.Ready());
  // A character the face lacks comes out as the face's box for missing glyphs.
  const Surface* missing = text.Render(GetParam(), "\xEE\x80\x80");  // U+E000
  ASSERT_NE(missing, nullptr);
  const std::vector<std::uint32_t> missingPixels = missing->Pixels;
  for (const std::string& c : GameAlphabet()) {
    const Surface* glyph = text.Render(GetParam(), c);
    ASSERT_NE(glyph, nullptr) << c;
    EXPECT_GT(InkOf(*glyph, 0xFFFFFF).Pixels, 0) << c;
    EXPECT_NE(glyph->Pixels, missingPixels) << c;
  }
}

TEST_P(FaceTest, EveryGameTextLeavesInk) {
  for (const std::string& line : GameTexts()) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;  // the blank credit lines
    Surface target(600, 20, 0);
    text.Write(target, GetParam(), 0, 0, line);
    EXPECT_GT(InkOf(target, 0).Pixels, int(line.size())) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest,
                         testing::Values(CanvasOf("System", 5, false), CanvasOf("Arial", 10, true),
                                         CanvasOf("Arial", 10, false), TextCanvas{}));

TEST(TextRendererTest, HudLinesStandClearOfEachOther) {
  TextRenderer text(Font(0), Font(1));
  const TextCanvas hud = CanvasOf("System", 5, false);
  // The lowest reach of one line (letters below the line) must end above the
  // highest reach of the next (capitals with marks), 12 pixels further down at
  // the closest HUD spacing.
  auto inkOf = [&](const char* line) {
    Surface target(400, 40, 0);
    text.Write(target, hud, 0, 0, line);
    return InkOf(target, 0, 96);  // the visible part of anti-aliased edges
  };
  const InkBox low = inkOf("Щ Д Ц у р д ф щ");
  const InkBox high = inkOf("Й Ё Енергия:");
  EXPECT_LT(low.Bottom, 12 + high.Top);
  EXPECT_GE(high.Top, 0);
}

TEST(TextRendererTest, TextStartsAtTheCellCornerAndIsClipped) {
  TextRenderer text(Font(0), Font(1));
  const TextCanvas canvas = CanvasOf("Arial", 10, true);
  Surface target(100, 40, 0);
  text.Write(target, canvas, 20, 10, "Ш");
  const InkBox ink = InkOf(target, 0);
  EXPECT_GE(ink.Left, 20);
  EXPECT_LE(ink.Left, 22);
  EXPECT_GE(ink.Top, 10);
  EXPECT_LE(ink.Top, 14);  // under the ascender space of the cell
  EXPECT_LT(ink.Bottom, 10 + 16);

  for (auto [x, y] : {std::pair{-5, -6}, {95, 35}, {-300, 0}, {0, 300}}) {
    Surface small(10, 10, 0);
    text.Write(small, canvas, x, y, "ШШШШ");  // must stay inside the surface
    SUCCEED();
  }
  Surface corner(10, 10, 0);
  text.Write(corner, canvas, -4, -6, "Ш");
  EXPECT_GT(InkOf(corner, 0).Pixels, 0);  // the part on the surface is drawn
}

TEST(TextRendererTest, BrushAndColour) {
  TextRenderer text(Font(0), Font(1));
  constexpr std::uint32_t Ground = 0x203040;
  Surface clear(80, 20, Ground), solid(80, 20, Ground);
  text.Write(clear, CanvasOf("Arial", 10, false, 0xFF0000, BrushStyle::Clear), 5, 2, "Очки");
  text.Write(solid, CanvasOf("Arial", 10, false, 0xFF0000, BrushStyle::Solid), 5, 2, "Очки");
  // Clear: the background stays around the glyphs, which are pure red at their core.
  EXPECT_EQ(clear.At(5, 2), Ground);
  bool pureRed = false;
  for (std::uint32_t p : clear.Pixels) pureRed |= p == 0xFF0000;
  EXPECT_TRUE(pureRed);
  // Solid: a white box from the cell corner, over the text's extent only.
  EXPECT_EQ(solid.At(5, 2), 0xFFFFFFu);
  EXPECT_EQ(solid.At(4, 2), Ground);
  EXPECT_EQ(solid.At(79, 19), Ground);
  bool redOnWhite = false;
  for (std::uint32_t p : solid.Pixels) redOnWhite |= p == 0xFF0000;
  EXPECT_TRUE(redOnWhite);
}

TEST(TextRendererTest, BoldDiffersFromRegular) {
  TextRenderer text(Font(0), Font(1));
  const Surface* bold = text.Render(CanvasOf("Arial", 10, true), "Тырдыш");
  const Surface* regular = text.Render(CanvasOf("Arial", 10, false), "Тырдыш");
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(regular, nullptr);
  EXPECT_GT(bold->Width, regular->Width);
}

TEST(TextRendererTest, CacheKeysOnTextFontAndColourAndStaysBounded) {
  TextRenderer text(Font(0), Font(1));
  const TextCanvas white = CanvasOf("System", 5, false);
  const Surface* first = text.Render(white, "Очки:10");
  EXPECT_EQ(text.Render(white, "Очки:10"), first);
  EXPECT_EQ(text.CachedStrings(), 1u);
  const Surface* red = text.Render(CanvasOf("System", 5, false, 0xFF0000), "Очки:10");
  const Surface* arial = text.Render(CanvasOf("Arial", 10, true), "Очки:10");
  EXPECT_NE(red, first);
  EXPECT_NE(arial, first);
  EXPECT_EQ(text.CachedStrings(), 3u);
  EXPECT_EQ(text.Render(white, ""), nullptr);

  for (int score = 0; score < 3 * int(TextRenderer::CacheLimit); ++score)
    ASSERT_NE(text.Render(white, "Очки:" + std::to_string(score)), nullptr);
  EXPECT_LE(text.CachedStrings(), TextRenderer::CacheLimit);
}

}  // namespace
}  // namespace tyrdysh
