// Enemies: drawing before the move, edge turns, the heading timer, the
// explosion frame by frame, and the contact box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

// Runs the enemy step on hand-filled slots and checks what it draws, how it moves each enemy and
// what a touch costs the player. Step() empties the recorded frame, calls UpdateEnemies once and
// returns the draws of that call, so repeated calls act as successive frames on the same state.
// The constructor parks the ship out of reach and lowers the shield, so a test about contact has
// to place the ship itself. The last test runs a whole frame instead, because it depends on the
// order of weapons and enemy moves.
struct EnemiesTest : ::testing::Test {
  RecordingPlatform out;  // W 451, H 314
  Game game{out};
  GameState& s = game.State;

  EnemiesTest() {
    s.PlayerX = s.PlayerY = -1000;  // no contact unless a test moves the ship
    // At 1 the shield no longer protects; a larger value would absorb the touches that the contact
    // tests count.
    s.ShieldTimer = 1;
    s.Energy = 100;
  }

  std::vector<DrawCall> Step() {
    out.Current = {};
    game.UpdateEnemies();
    return out.Current.Draws;
  }
};

// One enemy before a step, and its position and timer after it. The timer starts at 10, so 11
// marks an ordinary frame and 200 a step refused at the edge.
struct EdgeCase {
  int Direction, Kind, X, Y;
  int MovedX, MovedY, TurnTimer;
};

TEST_F(EnemiesTest, TheEdgeIsTestedBeforeTheStepSoAnEnemyMayOvershoot) {
  const int W = 451, H = 314;
  // The step length equals the kind, and the edge is reached at 0, W or H. Kind 5 going up from y
  // 3 has not reached it, so it takes the whole step to -2; from y 0 an enemy stays put and its
  // timer jumps to 200. Headings 0 and 7 move nothing, yet the timer still runs.
  const std::vector<EdgeCase> cases = {
      {1, 1, 50, 0, 50, 0, 200},      {1, 5, 50, 3, 50, -2, 11},
      {1, 2, 50, 1, 50, -1, 11},      {2, 3, W - 1, 60, W + 2, 60, 11},
      {2, 1, W, 60, W, 60, 200},      {3, 2, 70, H - 1, 70, H + 1, 11},
      {3, 4, 70, H, 70, H, 200},      {4, 4, 1, 80, -3, 80, 11},
      {4, 1, 0, 80, 0, 80, 200},      {0, 3, 90, 90, 90, 90, 11},
      {7, 3, 90, 90, 90, 90, 11},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.Direction << " kind " << c.Kind
                                    << " at " << c.X << "," << c.Y);
    s.Enemies[5] = {.X = c.X, .Y = c.Y, .Kind = c.Kind, .Direction = c.Direction,
                    .TurnTimer = 10, .Active = true};
    Step();
    EXPECT_EQ(s.Enemies[5].X, c.MovedX);
    EXPECT_EQ(s.Enemies[5].Y, c.MovedY);
    EXPECT_EQ(s.Enemies[5].TurnTimer, c.TurnTimer);
  }
}

TEST_F(EnemiesTest, AForcedTurnTakesANewHeadingAndMovesInTheSameFrame) {
  // The first step is blocked at y 0 and leaves the timer at 200, the value the loop below then
  // starts from.
  s.Enemies[1] = {.X = 100, .Y = 0, .Kind = 2, .Direction = 1, .TurnTimer = 5, .Active = true};
  Step();
  ASSERT_EQ(s.Enemies[1].TurnTimer, 200);
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    s.Enemies[1] = {.X = 100, .Y = 0, .Kind = 2, .Direction = 1, .TurnTimer = 200, .Active = true};
    game.Rng.Seed = seed;
    // Drawing from a copy predicts the heading without advancing the game's own generator.
    RandomGenerator rng = game.Rng;
    const int heading = rng.Random(4) + 1;
    Step();
    const EnemyRec& e = s.Enemies[1];
    SCOPED_TRACE(testing::Message() << "heading " << heading);
    EXPECT_EQ(e.Direction, heading);
    // Up again: blocked at once, so the turn is forced again for the next frame.
    const int x = heading == 2 ? 102 : heading == 4 ? 98 : 100;
    const int y = heading == 3 ? 2 : 0;
    EXPECT_EQ(e.X, x);
    EXPECT_EQ(e.Y, y);
    // A turn resets the timer to 0 and moves at once by the kind, 2 pixels here. Heading 1 meets
    // the same edge again, so its timer goes back to 200 instead.
    EXPECT_EQ(e.TurnTimer, heading == 1 ? 200 : 0);
  }
}

TEST_F(EnemiesTest, AHeadingLastsFiftyOneFrames) {
  // Timer 0 is the state a turn leaves behind, and the turning frame already moves along the new
  // heading. That frame and the 50 checked here make the 51.
  s.Enemies[3] = {.X = 200, .Y = 150, .Kind = 1, .Direction = 2, .TurnTimer = 0, .Active = true};
  const std::uint32_t seed = game.Rng.Seed;
  for (int frame = 1; frame <= 50; ++frame) {
    Step();
    ASSERT_EQ(game.Rng.Seed, seed) << "turned early, frame " << frame;
    ASSERT_EQ(s.Enemies[3].X, 200 + frame);
  }
  Step();
  // A changed seed shows that a heading was drawn, even if the draw happens to give 2 again.
  EXPECT_NE(game.Rng.Seed, seed);
  EXPECT_EQ(s.Enemies[3].TurnTimer, 0);
}

TEST_F(EnemiesTest, AFreshSlotStandsStillFiftyFramesDrawnAtMinus64) {
  // Direction is left at 0, which is no heading: the angle (Direction - 1) * 64 gives -64 and
  // there is no movement until the timer forces the first turn.
  s.Enemies[8] = {.X = 200, .Y = 150, .Kind = 3, .Active = true};
  for (int frame = 1; frame <= 50; ++frame) {
    const std::vector<DrawCall> draws = Step();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].Angle, -64) << "frame " << frame;
    ASSERT_EQ(s.Enemies[8].X, 200);
    ASSERT_EQ(s.Enemies[8].Y, 150);
  }
  Step();
  const EnemyRec& e = s.Enemies[8];
  EXPECT_TRUE(e.Direction >= 1 && e.Direction <= 4);
  // The sum of both distances is 3, one step of kind 3 along a single axis.
  EXPECT_EQ(std::abs(e.X - 200) + std::abs(e.Y - 150), 3);
}

TEST_F(EnemiesTest, ALiveEnemyIsDrawnWhereItStoodThenMoves) {
  const std::pair<int, int> headings[] = {{1, 0}, {2, 64}, {3, 128}, {4, 192}};
  for (auto [dir, angle] : headings) {
    for (int kind = 1; kind <= 5; ++kind) {
      s.Enemies[2] = {.X = 100, .Y = 120, .Kind = kind, .Direction = dir, .Active = true};
      const std::vector<DrawCall> draws = Step();
      ASSERT_EQ(draws.size(), 1u);
      const DrawCall& d = draws[0];
      EXPECT_EQ(d.Op, DrawCall::Rotated);
      EXPECT_EQ(d.List, PictureList::SpriteList);
      // Pictures 0 to 2 are the player's ships, so kinds 1 to 5 use 3 to 7 and the explosion
      // starts at 8.
      EXPECT_EQ(d.Index, kind + 2);
      EXPECT_EQ(d.X, 100);
      EXPECT_EQ(d.Y, 120);
      EXPECT_EQ(d.Width, 30);
      EXPECT_EQ(d.Height, 30);
      EXPECT_EQ(d.CentreX, 0.5);
      EXPECT_EQ(d.CentreY, 0.5);
      EXPECT_EQ(d.Angle, angle);
      // Packs both coordinates into one number, 100120 at the start. A step of at most 5 pixels on
      // either axis must change it, which proves the draw above came before the move.
      EXPECT_NE(s.Enemies[2].X * 1000 + s.Enemies[2].Y, 100 * 1000 + 120);
    }
  }
}

TEST_F(EnemiesTest, AnExplosionFadesOverEighteenFramesThenFreesTheSlotOpaque) {
  struct Shown { int Item, Alpha; };
  // On explosion frame n the picture is 8 + n div 3 and the alpha 256 - 14 * n: frame 6 shows 10
  // at 172, frame 18 shows 14 at 4. The 19th row is the end frame, drawn after the counter has
  // returned to 0, hence picture 8 at 256.
  const std::vector<Shown> frames = {
      {8, 242},  {8, 228},  {9, 214},  {9, 200},  {9, 186},  {10, 172}, {10, 158},
      {10, 144}, {11, 130}, {11, 116}, {11, 102}, {12, 88},  {12, 74},  {12, 60},
      {13, 46},  {13, 32},  {13, 18},  {14, 4},   {8, 256},
  };
  s.Enemies[6] = {.X = 100, .Y = 80, .Kind = 4, .Direction = 2, .TurnTimer = 20,
                  .Exploding = true, .Active = true};
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(testing::Message() << "explosion frame " << f + 1);
    const std::vector<DrawCall> draws = Step();
    ASSERT_EQ(draws.size(), 1u) << "an exploding enemy is not drawn as a ship";
    const DrawCall& d = draws[0];
    EXPECT_EQ(d.Op, DrawCall::RotatedAlpha);
    EXPECT_EQ(d.List, PictureList::SpriteList);
    EXPECT_EQ(d.Index, frames[f].Item);
    EXPECT_EQ(d.Alpha, frames[f].Alpha);
    // The explosion is anchored at its corner, so the position is shifted by half of its 30 pixels
    // to stay centred on the enemy: 100 - 15.
    EXPECT_EQ(d.X, 85);
    EXPECT_EQ(d.Y, 65);
    EXPECT_EQ(d.Width, 30);
    EXPECT_EQ(d.Height, 30);
    EXPECT_EQ(d.CentreX, 0.0);
    EXPECT_EQ(d.CentreY, 0.0);
    EXPECT_EQ(d.Angle, 0);
    EXPECT_EQ(s.Enemies[6].X, 100);  // no move while exploding
    EXPECT_EQ(s.Enemies[6].Active, f + 1 < frames.size());
  }
  const EnemyRec& e = s.Enemies[6];
  EXPECT_FALSE(e.Exploding);
  EXPECT_EQ(e.ExplodeFrame, 0);
  // 20 at the start plus 19 steps.
  EXPECT_EQ(e.TurnTimer, 39);  // the timer ran on through the explosion
  EXPECT_TRUE(Step().empty());
}

struct ContactCase {
  int Dx, Dy;
  bool Touches;
};

TEST_F(EnemiesTest, TheContactBoxReachesFifteenPixelsInclusive) {
  // Both axes must be within 15, so 15,16 misses although one of them fits.
  const std::vector<ContactCase> cases = {
      {0, 0, true},    {15, 15, true},   {-15, -15, true}, {15, -15, true}, {-15, 0, true},
      {16, 0, false},  {-16, 0, false},  {0, 16, false},   {0, -16, false}, {15, 16, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.Dx << "," << c.Dy);
    s.Energy = 100;
    s.PlayerX = 200 + c.Dx, s.PlayerY = 100 + c.Dy;
    s.Enemies[4] = {.X = 200, .Y = 100, .Kind = 2, .Active = true};  // standing still
    Step();
    // A touch costs the kind plus one, 3 for kind 2.
    EXPECT_EQ(s.Energy, c.Touches ? 97 : 100);
  }
}

TEST_F(EnemiesTest, ContactUsesTheEnemysPositionAfterItsMove) {
  s.PlayerX = 200, s.PlayerY = 100;
  // 17 apart before the move and 15 after it, so a test on the old position would find no contact.
  s.Enemies[4] = {.X = 217, .Y = 100, .Kind = 2, .Direction = 4, .Active = true};
  Step();
  EXPECT_EQ(s.Enemies[4].X, 215);
  EXPECT_EQ(s.Energy, 97);
}

TEST_F(EnemiesTest, AnExplodingEnemyHurtsUpToTheFrameItsExplosionEnds) {
  s.PlayerX = 100, s.PlayerY = 80;
  // Starting at 17 leaves one fading frame and then the end frame. Kind 1 takes 2 in each, and the
  // third step finds the slot free.
  s.Enemies[6] = {.X = 100, .Y = 80, .Kind = 1, .ExplodeFrame = 17, .Exploding = true,
                  .Active = true};
  Step();  // frame 18
  EXPECT_EQ(s.Energy, 98);
  Step();  // end frame: slot freed, still a touch
  EXPECT_FALSE(s.Enemies[6].Active);
  EXPECT_EQ(s.Energy, 96);
  Step();
  EXPECT_EQ(s.Energy, 96);
}

TEST_F(EnemiesTest, EnemiesGoOnMovingAndExplodingWhileThePlayerIsDying) {
  s.PlayerDying = true;
  s.PlayerX = 100, s.PlayerY = 100;
  // Energy 1 would make a touch fatal, so silence and unchanged energy show that a dying ship is
  // not hit again.
  s.Energy = 1;
  s.Enemies[1] = {.X = 100, .Y = 100, .Kind = 2, .Direction = 2, .Active = true};
  s.Enemies[2] = {.X = 300, .Y = 100, .Kind = 1, .ExplodeFrame = 3, .Exploding = true,
                  .Active = true};
  Step();
  EXPECT_EQ(s.Enemies[1].X, 102);
  EXPECT_EQ(s.Enemies[2].ExplodeFrame, 4);
  EXPECT_TRUE(out.Current.Sounds.empty());
  EXPECT_EQ(s.Energy, 1);
}

// The weapons run before the enemies move, so a shot meets each enemy where it
// stood at the end of the last frame.
TEST_F(EnemiesTest, AShotMeetsTheEnemiesWhereTheyStoodBeforeThisFramesMove) {
  struct Case { int Y, Direction; bool Hit; };
  // The ship fires to the right along y 100, with a reach of 15 rows. From 116 the upward move
  // would bring the enemy to 114, within reach, so a miss proves the shot came first. From 115 it
  // is hit before it can move away.
  for (const Case& c : {Case{116, 1, false}, Case{115, 3, true}}) {
    SCOPED_TRACE(testing::Message() << "enemy at y " << c.Y << " heading " << c.Direction);
    // Assigning through the reference resets the game's own state, so nothing from the first case
    // reaches the second.
    s = GameState{};
    s.GameMode = Playing;
    s.ShipType = 1, s.PlayerSpeed = 3, s.PlayerDir = 2;
    s.PlayerX = 100, s.PlayerY = 100, s.ShieldTimer = 255, s.Energy = 10, s.Lives = 1;
    s.Enemies[1] = {.X = 300, .Y = c.Y, .Kind = 2, .Direction = c.Direction, .Active = true};
    out.HeldKeys = {VkSpace};
    game.DXTimerTimer();
    EXPECT_EQ(s.Enemies[1].Exploding, c.Hit);
    EXPECT_EQ(s.Enemies[1].Y, c.Hit ? c.Y : c.Y - 2);  // exploding enemies stay put
  }
}

}  // namespace
}  // namespace tyrdysh
