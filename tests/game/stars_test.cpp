// The star field: drift, wrap one frame late, drawing order, frozen slots, scatter.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

// Members initialise in declaration order, so out must stay above game, which is built on it, and
// game above s, which refers into it. The tests call the star step directly and read what it drew
// from out.Current, not from a finished frame.
struct StarsTest : ::testing::Test {
  RecordingPlatform out;
  Game game{out};
  GameState& s = game.State;

  // Runs one star step and returns the x at which each star was drawn.
  std::vector<int> DrawnXs() {
    // Draws pile up in Current from one step to the next, so it is emptied first; otherwise the
    // result would also hold the stars of earlier steps.
    out.Current = {};
    game.UpdateStars();
    std::vector<int> xs;
    for (const DrawCall& d : out.Current.Draws) xs.push_back(d.X);
    return xs;
  }
};

struct WrapCase {
  int Layer;
  int StartX;
  std::vector<int> DrawnX;  // frame by frame; W is 451
};

// A layer's number is its speed: x drops by 1, 2 or 3 unless it is already 1 or less, when it
// becomes W - 1. The check comes before the move, so layer 3 from x 5 goes to 2, then to -1, which
// is still drawn, and then to 450.
TEST_F(StarsTest, MovesUntilXIsOneOrLessThenWrapsToTheRightmostColumn) {
  const std::vector<WrapCase> cases = {
      {1, 2, {1, 450, 449}},
      {1, 3, {2, 1, 450}},
      {2, 3, {1, 450, 448}},
      {2, 2, {0, 450}},
      {3, 2, {-1, 450, 447}},
      {3, 4, {1, 450}},
      {3, 5, {2, -1, 450}},
      {1, 0, {450}},  // a scatter at 0 or 1 wraps in the first frame
      {2, 1, {450}},
      {3, 0, {450}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.Layer << " from x " << c.StartX);
    s.StarsPerLayer = 1;
    // The stars of the other two layers start at 100, too far from the edge to wrap within a case.
    s.Stars[1] = {100, 7, 100, 8, 100, 9};
    // A reference, so that the check below reads the x the step has just stored.
    int& x = c.Layer == 1 ? s.Stars[1].X1 : c.Layer == 2 ? s.Stars[1].X2 : s.Stars[1].X3;
    x = c.StartX;
    for (int expected : c.DrawnX) {
      const std::vector<int> xs = DrawnXs();
      ASSERT_EQ(xs.size(), 3u);
      EXPECT_EQ(xs[c.Layer - 1], expected);
      EXPECT_EQ(x, expected);
    }
    EXPECT_EQ(s.Stars[1].Y1, 7);  // rows never change
    EXPECT_EQ(s.Stars[1].Y2, 8);
    EXPECT_EQ(s.Stars[1].Y3, 9);
  }
}

TEST_F(StarsTest, DrawsEachSlotsThreeLayersBeforeTheNextSlot) {
  s.StarsPerLayer = 2;
  // The count of 2 takes in slots 1 and 2; slot 3 lies just above it and must be neither moved nor
  // drawn. In slot 1 the x values 10, 20 and 30 become 9, 18 and 27, and only layer 3 uses picture
  // 1.
  s.Stars[1] = {10, 11, 20, 21, 30, 31};
  s.Stars[2] = {40, 41, 50, 51, 60, 61};
  s.Stars[3] = {70, 71, 80, 81, 90, 91};
  game.UpdateStars();
  struct Expected { int Index, X, Y; };
  const std::vector<Expected> expected = {
      {0, 9, 11}, {0, 18, 21}, {1, 27, 31}, {0, 39, 41}, {0, 48, 51}, {1, 57, 61}};
  ASSERT_EQ(out.Current.Draws.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const DrawCall& d = out.Current.Draws[i];
    EXPECT_EQ(d.Op, DrawCall::Picture);
    EXPECT_EQ(d.List, PictureList::ImageList);
    EXPECT_EQ(d.Index, expected[i].Index) << "draw " << i;
    EXPECT_EQ(d.X, expected[i].X) << "draw " << i;
    EXPECT_EQ(d.Y, expected[i].Y) << "draw " << i;
  }
  EXPECT_EQ(s.Stars[3], (StarSlot{70, 71, 80, 81, 90, 91}));
}

TEST_F(StarsTest, SlotsAboveTheCountFreezeAndResumeWhereTheyStopped) {
  out.W = 640, out.H = 480;
  game.ScatterStars();
  s.StarsPerLayer = 1000;
  game.UpdateStars();
  s.StarsPerLayer = 100;
  const GameState before = s;
  for (int frame = 0; frame < 5; ++frame) game.UpdateStars();
  for (int i = 101; i <= StarSlotCount; ++i) ASSERT_EQ(s.Stars[i], before.Stars[i]) << i;
  // Slot 100 is the last one inside the count, so the limit is checked from both sides.
  EXPECT_NE(s.Stars[100], before.Stars[100]);

  s.StarsPerLayer = 1000;
  out.Current = {};
  game.UpdateStars();
  ASSERT_EQ(out.Current.Draws.size(), 3000u);
  const StarSlot& frozen = before.Stars[500];
  // Each slot makes three draws, so slot 500 begins at draw 3 * 499.
  const DrawCall& layer1 = out.Current.Draws[3 * 499];
  EXPECT_EQ(layer1.X, frozen.X1 > 1 ? frozen.X1 - 1 : 639);
  EXPECT_EQ(layer1.Y, frozen.Y1);
}

TEST_F(StarsTest, NoSlotMovesWhenTheCountIsZero) {
  s.Stars[1] = {10, 11, 20, 21, 30, 31};
  s.StarsPerLayer = 0;
  game.UpdateStars();
  EXPECT_TRUE(out.Current.Draws.empty());
  EXPECT_EQ(s.Stars[1], (StarSlot{10, 11, 20, 21, 30, 31}));
}

TEST_F(StarsTest, ScatterDrawsXThenYPerLayerSlotBySlotFromTheGameGenerator) {
  out.W = 451, out.H = 314;
  // The copy replays the same numbers without advancing the game's own generator. That both end up
  // equal shows the scatter drew nothing beyond these six numbers per slot.
  RandomGenerator expected = game.Rng;
  game.ScatterStars();
  for (int i = 1; i <= StarSlotCount; ++i) {
    StarSlot want;
    want.X1 = expected.Random(451), want.Y1 = expected.Random(314);
    want.X2 = expected.Random(451), want.Y2 = expected.Random(314);
    want.X3 = expected.Random(451), want.Y3 = expected.Random(314);
    ASSERT_EQ(s.Stars[i], want) << "slot " << i;
  }
  EXPECT_EQ(game.Rng, expected);
}

TEST_F(StarsTest, ScatterPutsEveryStarInsideTheCurrentArea) {
  for (auto [w, h] : {std::pair{400, 350}, std::pair{1024, 768}, std::pair{3, 2}}) {
    out.W = w, out.H = h;
    game.ScatterStars();
    for (int i = 1; i <= StarSlotCount; ++i) {
      const StarSlot& st = s.Stars[i];
      for (int x : {st.X1, st.X2, st.X3}) ASSERT_TRUE(x >= 0 && x < w) << i;
      for (int y : {st.Y1, st.Y2, st.Y3}) ASSERT_TRUE(y >= 0 && y < h) << i;
    }
  }
}

}  // namespace
}  // namespace tyrdysh
