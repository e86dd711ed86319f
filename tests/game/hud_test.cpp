// The accuracy figure, the HUD text style, the two HUD forms and the message line.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

// Checks the text the game writes over a frame: the accuracy figure, the long and short HUD, and
// the message line at the bottom. Recorded text calls are reduced to position and wording by
// Lines(), so that a whole HUD can be compared with one expected list, order included. HudTest
// draws the HUD alone with fixed figures, while the last test goes through complete frames to show
// in which modes it appears.
struct Line {
  int X, Y;
  std::string Text;
  bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(const RecordedFrame& frame) {
  std::vector<Line> lines;
  for (const TextCall& t : frame.Texts) lines.push_back({t.X, t.Y, t.Text});
  return lines;
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Line; failed
// comparisons then print readable rows.
void PrintTo(const Line& l, std::ostream* os) {
  *os << "(" << l.X << ", " << l.Y << ") " << l.Text;
}

TEST(Accuracy, RoundsHalfToEvenAndIsZeroUntilBothHitsAndMisses) {
  struct Case {
    std::int32_t Hits, Misses, Accuracy;
  };
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  // The figure is 100 * hits / (hits + misses), with halves going to the even neighbour: 1 of 8 is
  // 12.5 and gives 12, 3 of 8 is 37.5 and gives 38, 5 of 200 is 2.5 and gives 2. Max with Max
  // needs a sum wider than 32 bits to reach 50, and a negative hit count gives 0.
  const Case cases[] = {
      {0, 0, 0},     {5, 0, 0},   {0, 9, 0},      {1, 1, 50},  {1, 7, 12},  {3, 5, 38},
      {1, 2, 33},    {2, 1, 67},  {1, 199, 0},    {3, 197, 2}, {5, 195, 2}, {199, 1, 100},
      {Max, 1, 100}, {1, Max, 0}, {Max, Max, 50}, {-3, 5, 0},
  };
  RecordingPlatform out;
  Game game(out);
  for (const Case& c : cases) {
    game.State.HitCount = c.Hits;
    game.State.MissCount = c.Misses;
    EXPECT_EQ(game.ComputeAccuracy(), c.Accuracy) << c.Hits << " hits, " << c.Misses << " misses";
  }
}

TEST(TextStyle, SetsFaceSizeWhiteAndClearButLeavesTheStyle) {
  // Both starting values are tried, since a style call that cleared or set bold would pass with
  // one of them.
  for (bool bold : {false, true}) {
    RecordingPlatform out;
    Game game(out);
    out.Canvas().FontBold = bold;
    game.SetTextStyle();
    const TextCanvas& c = out.Canvas();
    EXPECT_EQ(c.FontName, "System");
    EXPECT_EQ(c.FontSize, 5);
    EXPECT_EQ(c.FontColor, 0xFFFFFFu);
    EXPECT_EQ(c.Brush, BrushStyle::Clear);
    EXPECT_EQ(c.FontBold, bold);
  }
}

class HudTest : public ::testing::Test {
 protected:
  RecordingPlatform out;
  Game game{out};
  GameState& s = game.State;

  void SetUp() override {
    s.Energy = -4, s.Level = 17, s.Score = 123450, s.Lives = 3;
    // 3 hits and 5 misses make the 38% that both forms show.
    s.ReloadCount = 0, s.ReloadFrames = 30, s.HitCount = 3, s.MissCount = 5;
    out.Fps = 61;
  }
  std::vector<Line> Hud(bool detailed) {
    out.HeldKeys.clear();
    if (detailed) out.HeldKeys.insert(VkD);
    // The game reads keys from the input snapshot, so a change to HeldKeys has no effect on the
    // HUD until this call.
    out.UpdateInput();
    out.Current = {};
    game.DrawHud(game.ComputeAccuracy());
    return Lines(out.Current);
  }
};

TEST_F(HudTest, DetailedFormWhileDIsHeld) {
  // Rows lie at 13 times their index, except the first, which is at 1. Negative energy is printed
  // as it is.
  EXPECT_EQ(Hud(true), (std::vector<Line>{
                           {1, 1, "Енергия:-4"},
                           {1, 13, "Уровень:17"},
                           {1, 26, "Очки:123450"},
                           {1, 39, "Жизни:3"},
                           {1, 52, "Патроны:0 из 30"},
                           {1, 65, "Промахов:5;Попаданий:3;Точность:38%"},
                           {1, 78, "FPS:61"},
                       }));
}

TEST_F(HudTest, ShortFormOtherwise) {
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has no
  // direct literal.
  s.Score = -2147483647 - 1;  // a wrapped score shows its sign
  // The remaining lines move up to fill the rows: the level goes from 13 to 1, and accuracy stands
  // without hits and misses.
  EXPECT_EQ(Hud(false), (std::vector<Line>{
                            {1, 1, "Уровень:17"},
                            {1, 13, "Очки:-2147483648"},
                            {1, 26, "Жизни:3"},
                            {1, 39, "Точность:38%"},
                        }));
}

TEST_F(HudTest, AmmunitionLineOfAShipReadyToFire) {
  s.ReloadCount = 30;
  EXPECT_EQ(Hud(true)[4].Text, "Патроны:30 из 30");
}

TEST(MessageLine, StandsFifteenPixelsAboveTheBottomInEveryMode) {
  struct Case {
    std::uint8_t Mode;
    std::int32_t H;
    const char* Message;
  };
  // The row depends on the surface height alone, 314 - 15 = 299 for the first case, and an empty
  // message still leaves the prefix.
  const Case cases[] = {
      {Title, 314, BannerText},   {Playing, 480, "Уровень 7"},   {Credits, 350, ""},
      {Story, 768, "Уровень 51"}, {9, 300, "Осталось 3 жизней"},
  };
  for (const Case& c : cases) {
    RecordingPlatform out;
    out.H = c.H;
    Game game(out);
    game.State.GameMode = c.Mode;
    game.State.MessageText = c.Message;
    game.DrawMessageLine();
    EXPECT_EQ(Lines(out.Current),
              (std::vector<Line>{{1, c.H - 15, std::string("Сообщение:") + c.Message}}));
  }
}

// Through the frame: the HUD only in play, D or no D; the message line always.
TEST(HudInFrame, OnlyInPlay) {
  struct Case {
    std::uint8_t Mode;
    bool HoldD;
    std::vector<int> HudTextRows;  // the rows written in the HUD style, message line last
  };
  const Case cases[] = {
      {Title, true, {314 - 15}},
      {Credits, true, {314 - 15}},
      {Story, true, {314 - 15}},
      {Playing, false, {1, 13, 26, 39, 314 - 15}},
      {Playing, true, {1, 13, 26, 39, 52, 65, 78, 314 - 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Mode) << (c.HoldD ? " with D" : ""));
    RecordingPlatform out;
    if (c.HoldD) out.HeldKeys = {VkD};
    Game game(out);
    game.State.GameMode = c.Mode;
    game.State.MessageText = BannerText;
    // Without an active enemy the frame would announce the next level and replace the banner text
    // expected below.
    game.State.Enemies[1] = EnemyRec{300, 200, 1, 0, 0, 0, false, true};  // the level goes on
    game.State.ShieldTimer = 255;
    game.DXTimerTimer();
    std::vector<int> rows;
    for (const TextCall& t : out.Last.Texts)
      if (t.Canvas.FontName == "System") rows.push_back(t.Y);
    EXPECT_EQ(rows, c.HudTextRows);
    ASSERT_FALSE(out.Last.Texts.empty());
    EXPECT_EQ(out.Last.Texts.back().Text, std::string("Сообщение:") + BannerText);
  }
}

}  // namespace
}  // namespace tyrdysh
