// The title slide and the two scrollers, and what the scroller leaves on the
// text canvas for the HUD and message line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

std::vector<DrawCall> TitlePictures(const RecordedFrame& frame) {
  std::vector<DrawCall> pictures;
  for (const DrawCall& d : frame.Draws)
    if (d.Op == DrawCall::Picture && (d.Index == 2 || d.Index == 3)) pictures.push_back(d);
  return pictures;
}

TEST(TitleScreen, PicturesSlideIntoPlaceOncePerRun) {
  struct Case {
    std::int32_t H;
    int Frame;  // counted from the first Title frame of the run
    int BigY, SmallY;
  };
  const Case cases[] = {
      {314, 1, 3 * 99 + 100, 6}, {314, 2, 3 * 98 + 100, 7}, {314, 98, 3 * 2 + 100, 103},
      {314, 99, 103, 104},       {314, 100, 103, 104},      {314, 400, 103, 104},
      {480, 1, 4 * 99 + 100, 6}, {480, 99, 104, 104},       {99, 1, 100, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "H " << c.H << ", frame " << c.Frame);
    RecordingPlatform out;
    out.H = c.H;
    Game game(out);
    game.State.TitleSlide = 100;
    for (int f = 1; f <= c.Frame; ++f) game.DXTimerTimer();
    const std::vector<DrawCall> pictures = TitlePictures(out.Last);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].Index, 2);  // the small one is drawn second, on top
    EXPECT_EQ(pictures[0].X, 0);
    EXPECT_EQ(pictures[0].Y, c.BigY);
    EXPECT_EQ(pictures[1].Index, 3);
    EXPECT_EQ(pictures[1].X, 140);
    EXPECT_EQ(pictures[1].Y, c.SmallY);
    EXPECT_EQ(pictures[0].List, PictureList::ImageList);
    EXPECT_EQ(pictures[1].List, PictureList::ImageList);
  }
}

TEST(TitleScreen, StarsAreDrawnBeneathThePictures) {
  RecordingPlatform out;
  Game game(out);
  game.State.StarsPerLayer = 5;
  game.ScatterStars();
  game.State.TitleSlide = 1;
  game.DXTimerTimer();
  const std::vector<DrawCall>& draws = out.Last.Draws;
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(draws[draws.size() - 2].Index, 2);
  EXPECT_EQ(draws.back().Index, 3);
  for (std::size_t i = 1; i + 2 < draws.size(); ++i) EXPECT_LE(draws[i].Index, 1) << "a star";
}

TEST(TitleScreen, ALaterTitleScreenShowsThePicturesAtRestAtOnce) {
  RecordingPlatform out;
  Game game(out);
  game.State.TitleSlide = 100;
  for (int f = 1; f <= 150; ++f) game.DXTimerTimer();
  game.State.GameMode = Credits;
  game.State.ScrollPos = 650;
  game.DXTimerTimer();
  game.State.GameMode = Title;
  game.DXTimerTimer();
  const std::vector<DrawCall> pictures = TitlePictures(out.Last);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].Y, 103);
  EXPECT_EQ(pictures[1].Y, 104);
  EXPECT_EQ(game.State.TitleSlide, 1);
}

// The scroller's own lines: those not written in the HUD face.
std::vector<TextCall> ScrollerLines(const RecordedFrame& frame) {
  std::vector<TextCall> lines;
  for (const TextCall& t : frame.Texts)
    if (t.Canvas.FontName == "Arial") lines.push_back(t);
  return lines;
}

struct ScrollerCase {
  std::uint8_t Mode;
  std::int32_t W;
  int Frames;  // since ScrollPos was set to 650
  int X, FirstY;
  std::int32_t ScrollPos;
};

const ScrollerCase ScrollerCases[] = {
    {Credits, 400, 1, 100, 324 + 13, 649}, {Story, 400, 1, 50, 324 + 13, 649},
    {Credits, 400, 2, 100, 324 + 13, 648}, {Credits, 400, 3, 100, 323 + 13, 647},
    {Credits, 451, 1, 126, 337, 649},      {Story, 449, 1, 74, 337, 649},
    {Story, 450, 1, 75, 337, 649},         {Credits, 400, 649, 100, 0 + 13, 1},
    {Credits, 400, 650, 100, 13, 0},       {Story, 640, 900, 170, 13, 0},
};

TEST(Scroller, LinesRiseOnePixelEverySecondFrameAndStop) {
  for (const ScrollerCase& c : ScrollerCases) {
    SCOPED_TRACE(testing::Message() << (c.Mode == Story ? "story" : "credits") << ", W " << c.W
                                    << ", frame " << c.Frames);
    RecordingPlatform out;
    out.W = c.W;
    Game game(out);
    game.State.GameMode = c.Mode;
    game.State.ScrollPos = 650;
    for (int f = 1; f <= c.Frames; ++f) game.DXTimerTimer();
    EXPECT_EQ(game.State.ScrollPos, c.ScrollPos);
    EXPECT_EQ(game.State.RayX, c.X + (c.Mode == Story ? 150 : 100));

    const std::vector<TextCall> lines = ScrollerLines(out.Last);
    const int count = c.Mode == Story ? StoryLineCount : CreditLineCount;
    ASSERT_EQ(static_cast<int>(lines.size()), count);
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(lines[i - 1].X, c.X);
      EXPECT_EQ(lines[i - 1].Y, c.FirstY + 13 * (i - 1));
      EXPECT_EQ(lines[i - 1].Text, c.Mode == Story ? StoryLines[i] : CreditLines[i]);
    }
  }
}

TEST(Scroller, ReleasesItsCanvasAndDrawsTheStarsFirst) {
  RecordingPlatform out;
  Game game(out);
  game.State.StarsPerLayer = 3;
  game.ScatterStars();
  game.State.GameMode = Story;
  game.State.ScrollPos = 650;
  game.DXTimerTimer();
  EXPECT_EQ(out.Last.Releases, 2);  // the scroller's own and the frame's
  EXPECT_EQ(out.Last.Draws.size(), 1u + 3 * 3);
}

// The scroller sets face, size and bold only; colour and brush are whatever the
// canvas holds: the fresh canvas's defaults in the first frame after a display
// re-initialisation, the HUD style's white and clear after that.
TEST(Scroller, TextTakesColourAndBrushFromTheCanvas) {
  RecordingPlatform out;
  Game game(out);
  game.State.GameMode = Credits;
  game.State.ScrollPos = 650;
  const TextCanvas fresh;

  game.DXTimerTimer();
  for (const TextCall& t : ScrollerLines(out.Last)) {
    EXPECT_EQ(t.Canvas.FontSize, 10);
    EXPECT_TRUE(t.Canvas.FontBold);
    EXPECT_EQ(t.Canvas.FontColor, fresh.FontColor);
    EXPECT_EQ(t.Canvas.Brush, fresh.Brush);
  }
  game.DXTimerTimer();
  for (const TextCall& t : ScrollerLines(out.Last)) {
    EXPECT_EQ(t.Canvas.FontColor, 0xFFFFFFu);
    EXPECT_EQ(t.Canvas.Brush, BrushStyle::Clear);
  }
  out.ReinitialiseDisplay();
  game.DXTimerTimer();
  for (const TextCall& t : ScrollerLines(out.Last)) {
    EXPECT_EQ(t.Canvas.FontColor, fresh.FontColor);
    EXPECT_EQ(t.Canvas.Brush, fresh.Brush);
  }
}

// Bold stays on the canvas after a scroller frame: the message line of that
// frame and the HUD of later play frames are bold, until a fresh canvas.
TEST(Scroller, LeavesTheHudAndMessageLineBold) {
  RecordingPlatform out;
  Game game(out);
  GameState& s = game.State;
  s.Enemies[1] = EnemyRec{300, 200, 1, 0, 0, 0, false, true};  // the level goes on
  s.ShieldTimer = 255;

  const auto styleOfLastFrame = [&] {
    std::vector<std::pair<std::string, bool>> styles;
    for (const TextCall& t : out.Last.Texts)
      if (t.Canvas.FontName == "System")
        styles.emplace_back(t.Text.substr(0, 8), t.Canvas.FontBold);
    return styles;
  };
  const auto allBold = [&](bool bold) {
    const auto styles = styleOfLastFrame();
    EXPECT_FALSE(styles.empty());
    for (const auto& [text, isBold] : styles) EXPECT_EQ(isBold, bold) << text;
  };

  s.GameMode = Playing;
  game.DXTimerTimer();
  allBold(false);

  s.GameMode = Credits;
  s.ScrollPos = 650;
  game.DXTimerTimer();
  allBold(true);

  s.GameMode = Playing;
  game.DXTimerTimer();
  EXPECT_EQ(styleOfLastFrame().size(), 5u) << "HUD lines and the message line";
  allBold(true);

  out.ReinitialiseDisplay();
  game.DXTimerTimer();
  allBold(false);
}

}  // namespace
}  // namespace tyrdysh
