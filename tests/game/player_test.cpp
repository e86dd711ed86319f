// The player's ship: steering priority, travel to the edges, shield, drawing,
// enemy contact, and the death sequence with respawn, lives and game over.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

// Follows the player's ship from key press to respawn. Steer() passes keys through the input
// snapshot and calls the steering alone; StartPlaying() sets up a running game for tests that need
// whole frames. Tests of a single step call it directly and read the frame being recorded, while
// frame tests read the last presented one through ShipDraws(). The death tests depend on the order
// within a frame: the ship is drawn before the enemies are tested, so a fatal touch becomes
// visible one frame later.
struct PlayerTest : ::testing::Test {
  RecordingPlatform out;  // W 451, H 314
  Game game{out};
  GameState& s = game.State;

  void Steer(const std::set<int>& keys) {
    out.HeldKeys = keys;
    out.UpdateInput();
    game.SteerPlayer();
  }

  // A game under way: one enemy far from the ship keeps the level from advancing.
  void StartPlaying() {
    s.GameMode = Playing;
    s.Level = 5;
    s.ShipType = 2;
    s.PlayerSpeed = 3;
    s.Energy = s.RespawnEnergy = 40;
    s.Lives = 3;
    s.ShieldTimer = 1;
    s.Enemies[50] = {.X = 400, .Y = 300, .Kind = 1, .Active = true};
  }

  // Picks the ship out by its drawing call, which it shares with exploding enemies but not with
  // live ones. Tests using this must therefore keep the enemies from exploding.
  std::vector<DrawCall> ShipDraws() const {
    std::vector<DrawCall> draws;
    for (const DrawCall& d : out.Last.Draws)
      if (d.Op == DrawCall::RotatedAlpha) draws.push_back(d);
    return draws;
  }
};

// Directions run clockwise: 1 up, 2 right, 3 down, 4 left.
struct SteerCase {
  std::set<int> Keys;
  int Dir;
};

TEST_F(PlayerTest, TheLatestHeldArrowInLeftRightUpDownOrderWins) {
  // Each held arrow overrides the ones tested before it, so left with right gives 2 and all four
  // give 3. With no arrow held the ship keeps its facing of 2.
  const std::vector<SteerCase> cases = {
      {{}, 2},
      {{VkLeft}, 4},
      {{VkUp}, 1},
      {{VkUp, VkDown}, 3},
      {{VkLeft, VkUp}, 1},
      {{VkLeft, VkRight}, 2},
      {{VkRight, VkDown}, 3},
      {{VkLeft, VkRight, VkUp, VkDown}, 3},
      {{VkSpace, VkD}, 2},
  };
  for (const SteerCase& c : cases) {
    s.PlayerDir = 2;
    Steer(c.Keys);
    EXPECT_EQ(s.PlayerDir, c.Dir) << "keys held: " << c.Keys.size();
  }
}

TEST_F(PlayerTest, SteeringWorksWhileDyingAndTheShipStaysPut) {
  s.PlayerDying = true;
  s.PlayerX = 50, s.PlayerY = 60, s.PlayerSpeed = 3, s.PlayerDir = 2;
  Steer({VkUp});
  // With speed 3 and open space above, a ship that was not dying would move to y 57.
  game.MovePlayer();
  EXPECT_EQ(s.PlayerDir, 1);
  EXPECT_EQ(s.PlayerX, 50);
  EXPECT_EQ(s.PlayerY, 60);
}

struct TravelCase {
  int Dir, Speed, X, Y;
  int X1, Y1;  // after one step
  int X2, Y2;  // after two
};

TEST_F(PlayerTest, TheEdgeStopsTheShipButNeverCutsAStepShort) {
  const int W = 451, H = 314;
  // The edge is tested before the step, and the step is then taken in full. Going up from y 1 at
  // speed 3 ends at -2, where the second step is refused; from y 8 at speed 4 the ship lands on 0
  // exactly. Facings 0 and 5 do not move it.
  const std::vector<TravelCase> cases = {
      {1, 3, 40, 1, 40, -2, 40, -2},
      {1, 3, 40, 0, 40, 0, 40, 0},
      {1, 4, 40, 8, 40, 4, 40, 0},
      {2, 3, W, 50, W, 50, W, 50},
      {2, 3, W - 1, 50, W + 2, 50, W + 2, 50},
      {3, 5, 60, H - 2, 60, H + 3, 60, H + 3},
      {3, 5, 60, H, 60, H, 60, H},
      {4, 3, 2, 70, -1, 70, -1, 70},
      {4, 3, 0, 70, 0, 70, 0, 70},
      {0, 3, 100, 100, 100, 100, 100, 100},
      {5, 3, 100, 100, 100, 100, 100, 100},
  };
  for (const TravelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.Dir << " speed " << c.Speed << " from "
                                    << c.X << "," << c.Y);
    s.PlayerDir = c.Dir, s.PlayerSpeed = c.Speed, s.PlayerX = c.X, s.PlayerY = c.Y;
    game.MovePlayer();
    EXPECT_EQ(s.PlayerX, c.X1);
    EXPECT_EQ(s.PlayerY, c.Y1);
    game.MovePlayer();
    EXPECT_EQ(s.PlayerX, c.X2);
    EXPECT_EQ(s.PlayerY, c.Y2);
  }
}

TEST_F(PlayerTest, TheShieldTakes254CountdownsAndStopsAtOne) {
  s.ShieldTimer = 255;
  // 253 countdowns lead from 255 to 2, the 254th reaches 1, and another one leaves it there. 1 is
  // the resting value that means no protection.
  for (int n = 1; n <= 253; ++n) {
    game.CountDownShield();
    ASSERT_EQ(s.ShieldTimer, 255 - n);
  }
  game.CountDownShield();
  EXPECT_EQ(s.ShieldTimer, 1);
  game.CountDownShield();
  EXPECT_EQ(s.ShieldTimer, 1);
}

struct ShipDrawCase {
  int ShipType, Dir, Shield;
  int Item, Angle, Alpha;  // Item -1: nothing drawn
};

TEST_F(PlayerTest, TheShipIsDrawnCentredTurnedAndFadedByTheShield) {
  // The picture is the ship type minus one, the angle (Dir - 1) * 64 and the alpha 255 - Shield
  // div 2. Shields 255 and 254 both give 128, and 253 gives 129. Types 0 and 4 have no picture, so
  // nothing is drawn for them.
  const std::vector<ShipDrawCase> cases = {
      {1, 1, 1, 0, 0, 255},     {2, 2, 255, 1, 64, 128},  {3, 3, 254, 2, 128, 128},
      {1, 4, 253, 0, 192, 129}, {2, 0, 2, 1, -64, 254},   {0, 1, 1, -1, 0, 0},
      {4, 1, 1, -1, 0, 0},
  };
  for (const ShipDrawCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship " << c.ShipType << " dir " << c.Dir << " shield "
                                    << c.Shield);
    s.ShipType = c.ShipType, s.PlayerDir = c.Dir, s.ShieldTimer = c.Shield;
    s.PlayerX = 33, s.PlayerY = 44;
    out.Current = {};
    game.DrawPlayer();
    if (c.Item < 0) {
      EXPECT_TRUE(out.Current.Draws.empty());
      continue;
    }
    ASSERT_EQ(out.Current.Draws.size(), 1u);
    const DrawCall& d = out.Current.Draws[0];
    EXPECT_EQ(d.Op, DrawCall::RotatedAlpha);
    EXPECT_EQ(d.List, PictureList::SpriteList);
    EXPECT_EQ(d.Index, c.Item);
    EXPECT_EQ(d.X, 33);
    EXPECT_EQ(d.Y, 44);
    EXPECT_EQ(d.Width, 30);
    EXPECT_EQ(d.Height, 30);
    EXPECT_EQ(d.CentreX, 0.5);
    EXPECT_EQ(d.CentreY, 0.5);
    EXPECT_EQ(d.Angle, c.Angle);
    EXPECT_EQ(d.Alpha, c.Alpha);
  }
}

struct ContactCase {
  int Energy, Shield;
  bool Dying;
  int Kind;
  int EnergyAfter;
  bool Dies;
};

TEST_F(PlayerTest, AContactDrainsEnergyAboveOneAndKillsAtOneOrLess) {
  // A touch takes the kind plus one. Energy 2 against kind 5 drops to -4 without a death; it is
  // the next touch, at 1 or less, that kills and leaves the energy as it is. A shield above 1 or a
  // death already under way blocks both effects.
  const std::vector<ContactCase> cases = {
      {40, 1, false, 1, 38, false},   {2, 1, false, 5, -4, false}, {3, 1, false, 1, 1, false},
      {1, 1, false, 5, 1, true},      {0, 1, false, 2, 0, true},   {-4, 1, false, 1, -4, true},
      {40, 2, false, 3, 40, false},   {1, 255, false, 3, 1, false}, {1, 1, true, 3, 1, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "energy " << c.Energy << " shield " << c.Shield
                                    << " dying " << c.Dying << " kind " << c.Kind);
    s.Energy = c.Energy, s.ShieldTimer = c.Shield, s.PlayerDying = c.Dying;
    // A value other than 0 shows whether the death sequence was restarted.
    s.DeathFrame = 7;
    s.MessageText = "before";
    out.Current = {};
    game.ApplyEnemyContact(c.Kind);
    EXPECT_EQ(s.Energy, c.EnergyAfter);
    EXPECT_EQ(s.PlayerDying, c.Dying || c.Dies);
    EXPECT_EQ(s.DeathFrame, c.Dies ? 0 : 7);
    EXPECT_EQ(s.MessageText, c.Dies ? "Кажется, у тебя проблемы..." : "before");
    EXPECT_EQ(out.Current.Sounds, c.Dies ? std::vector<int>{SoundExplosion} : std::vector<int>{});
  }
}

TEST_F(PlayerTest, TwoEnemiesTouchingAtEnergyOneStartOneDeath) {
  s.Energy = 1, s.ShieldTimer = 1;
  s.PlayerX = 100, s.PlayerY = 100;
  s.Enemies[3] = {.X = 105, .Y = 95, .Kind = 2, .Active = true};
  s.Enemies[7] = {.X = 90, .Y = 110, .Kind = 5, .Active = true};
  game.UpdateEnemies();
  EXPECT_TRUE(s.PlayerDying);
  EXPECT_EQ(s.Energy, 1);
  // The first touch sets the dying flag within the same pass over the slots, so the second enemy
  // is ignored and the explosion sounds once.
  EXPECT_EQ(out.Current.Sounds, std::vector<int>{SoundExplosion});
}

TEST_F(PlayerTest, TheDeathPlaysEighteenFadingFramesThenRespawnsAtTheCorner) {
  StartPlaying();
  // Facing 0 keeps the ship still, so the positions checked below stay at 120, 90.
  s.PlayerX = 120, s.PlayerY = 90, s.PlayerDir = 0;
  s.Energy = 1;
  s.Enemies[1] = {.X = 120, .Y = 90, .Kind = 1, .Active = true};  // the fatal contact
  game.DXTimerTimer();
  ASSERT_TRUE(s.PlayerDying);
  ASSERT_EQ(ShipDraws().size(), 1u);
  // Drawing comes before the enemy test within a frame, so the first explosion picture appears in
  // the next one.
  EXPECT_EQ(ShipDraws()[0].Index, 1) << "the contact frame still draws the ship";
  s.Enemies[1].Active = false;

  struct Shown { int Item, Alpha; };
  // The same run as for an enemy: picture 8 + n div 3 and alpha 256 - 14 * n on frame n.
  const std::vector<Shown> frames = {
      {8, 242},  {8, 228},  {9, 214},  {9, 200},  {9, 186},  {10, 172},
      {10, 158}, {10, 144}, {11, 130}, {11, 116}, {11, 102}, {12, 88},
      {12, 74},  {12, 60},  {13, 46},  {13, 32},  {13, 18},  {14, 4},
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(testing::Message() << "frame " << f + 1 << " after the contact");
    // Releases the key from the frame before, so down is held for a single frame. The facing it
    // set stays, because steering without an arrow changes nothing.
    Steer({});
    if (f == 4) out.HeldKeys = {VkDown};  // a facing chosen while dying carries over
    game.DXTimerTimer();
    const std::vector<DrawCall> draws = ShipDraws();
    ASSERT_EQ(draws.size(), 1u);
    const DrawCall& d = draws[0];
    EXPECT_EQ(d.Index, frames[f].Item);
    EXPECT_EQ(d.Alpha, frames[f].Alpha);
    // Unlike an enemy's explosion this one is not shifted by 15: its corner lies on the ship's
    // position.
    EXPECT_EQ(d.X, 120);
    EXPECT_EQ(d.Y, 90);
    EXPECT_EQ(d.CentreX, 0.0);
    EXPECT_EQ(d.CentreY, 0.0);
    EXPECT_EQ(d.Angle, 0);
    EXPECT_EQ(s.DeathFrame, static_cast<int>(f) + 1);
    EXPECT_TRUE(s.PlayerDying);
  }
  out.HeldKeys = {};
  game.DXTimerTimer();  // frame 19: the respawn
  ASSERT_EQ(ShipDraws().size(), 1u);
  EXPECT_EQ(ShipDraws()[0].Index, 8);
  EXPECT_EQ(ShipDraws()[0].Alpha, 256);
  // The position is reset before the drawing, so the closing picture already appears in the
  // corner.
  EXPECT_EQ(ShipDraws()[0].X, 0);
  EXPECT_EQ(ShipDraws()[0].Y, 0);
  EXPECT_FALSE(s.PlayerDying);
  EXPECT_EQ(s.DeathFrame, 0);
  EXPECT_EQ(s.Energy, 40);
  EXPECT_EQ(s.ShieldTimer, 255);
  // The message is made before the life is taken off, so it says 3 while 2 remain.
  EXPECT_EQ(s.MessageText, "Осталось 3 жизней");
  EXPECT_EQ(s.Lives, 2);
  EXPECT_EQ(s.GameMode, Playing);

  game.DXTimerTimer();  // frame 20: the ship again, faded, travelling down
  ASSERT_EQ(ShipDraws().size(), 1u);
  EXPECT_EQ(ShipDraws()[0].Index, 1);
  // The countdown has already brought the shield from 255 to 254, and 255 - 127 is 128.
  EXPECT_EQ(ShipDraws()[0].Alpha, 128);
  EXPECT_EQ(ShipDraws()[0].Angle, 128);
  EXPECT_EQ(ShipDraws()[0].X, 0);
  EXPECT_EQ(ShipDraws()[0].Y, 3);
}

// The lives and score as a death ends, with the message, lives and mode expected afterwards.
struct RespawnCase {
  int Lives, Score;
  std::string Message;
  int LivesAfter;
  int ModeAfter;
};

TEST_F(PlayerTest, TheEndOfADeathCountsTheLifeOrEndsTheGame) {
  // The last life is not subtracted: at 1 the game goes to the title with the score in its
  // message, and the counter stays at 1.
  const std::vector<RespawnCase> cases = {
      {3, 0, "Осталось 3 жизней", 2, Playing},
      {2, 10, "Осталось 2 жизней", 1, Playing},
      {1, 1234, "КАПУТ!!!!!!!Очки:1234", 1, Title},
      {1, -50, "КАПУТ!!!!!!!Очки:-50", 1, Title},
      {1, 0, "КАПУТ!!!!!!!Очки:0", 1, Title},
  };
  for (const RespawnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "lives " << c.Lives);
    StartPlaying();
    s.Lives = c.Lives, s.Score = c.Score;
    // 18 is the last fading frame, so the next advance ends the death.
    s.PlayerDying = true, s.DeathFrame = 18;
    s.PlayerX = 200, s.PlayerY = 100, s.Energy = -3, s.RespawnEnergy = 25;
    game.AdvanceDeath();
    EXPECT_EQ(s.MessageText, c.Message);
    EXPECT_EQ(s.Lives, c.LivesAfter);
    EXPECT_EQ(s.GameMode, c.ModeAfter);
    // Position, energy and shield are restored in each case, even when the game is over.
    EXPECT_EQ(s.PlayerX, 0);
    EXPECT_EQ(s.PlayerY, 0);
    EXPECT_FALSE(s.PlayerDying);
    EXPECT_EQ(s.Energy, 25);
    EXPECT_EQ(s.ShieldTimer, 255);
  }
}

TEST_F(PlayerTest, TheLastLifeEndsTheGameWithinTheFrameAndTheNextFrameIsTheTitle) {
  StartPlaying();
  s.Lives = 1, s.Score = 700;
  s.PlayerDying = true, s.DeathFrame = 18;
  game.DXTimerTimer();
  EXPECT_EQ(s.GameMode, Title);
  EXPECT_EQ(s.MessageText, "КАПУТ!!!!!!!Очки:700");
  // The distant enemy's timer serves as a probe: it grows by one each time the enemy step runs.
  const int turnTimer = s.Enemies[50].TurnTimer;
  EXPECT_EQ(turnTimer, 1) << "the enemy step still ran in the game-over frame";
  game.DXTimerTimer();
  EXPECT_EQ(s.Enemies[50].TurnTimer, turnTimer) << "no play step after the game over";
  // The shield countdown belongs to play as well, so it does not start on the title.
  EXPECT_EQ(s.ShieldTimer, 255);
}

TEST_F(PlayerTest, AnEnemyOnTheRespawnPointFirstCountsIn254thFrameAfterTheRespawn) {
  StartPlaying();
  s.PlayerDir = 0;  // the ship stays on the corner
  s.PlayerDying = true, s.DeathFrame = 18;
  s.Energy = 40, s.RespawnEnergy = 40;
  s.Enemies[1] = {.X = 0, .Y = 0, .Kind = 1, .Active = true};
  game.DXTimerTimer();  // the respawn frame
  ASSERT_FALSE(s.PlayerDying);
  for (int frame = 1; frame <= 253; ++frame) {
    // At rest the enemy would pick a heading once its timer passed 50 and wander off the corner.
    s.Enemies[1].TurnTimer = 0;  // keep it resting
    game.DXTimerTimer();
    // The countdown runs before the enemy test, so frame n is played with a shield of 255 - n.
    // Frame 253 still has 2 and is protected.
    ASSERT_EQ(s.Energy, 40) << "frame " << frame << " after the respawn";
  }
  game.DXTimerTimer();
  // The shield has reached 1, and a touch by kind 1 costs 2.
  EXPECT_EQ(s.Energy, 38);
}

TEST_F(PlayerTest, ThePlayStepsMoveTheShipBeforeDrawingItAndBeforeTheEnemyTest) {
  StartPlaying();
  s.PlayerX = 100, s.PlayerY = 100, s.PlayerDir = 2;  // moves to 103
  s.Enemies[2] = {.X = 120, .Y = 100, .Kind = 2, .Direction = 4, .Active = true};  // to 118
  game.DXTimerTimer();
  ASSERT_EQ(ShipDraws().size(), 1u);
  EXPECT_EQ(ShipDraws()[0].X, 103);
  // Had one of them been tested at its old place, the distance would be 18 or 17 and there would
  // be no touch. Kind 2 costs 3 of the 40.
  EXPECT_EQ(s.Energy, 37) << "touch at 15 apart, after both moves";

  // Layers from the back: stars, the ship, then the enemies over it.
  const std::vector<DrawCall>& draws = out.Last.Draws;
  // 0 also stands for no enemy found yet, which works because the first draw of a frame is the
  // background fill.
  size_t ship = 0, firstEnemy = 0, lastStar = 0;
  for (size_t i = 0; i < draws.size(); ++i) {
    if (draws[i].Op == DrawCall::Picture) lastStar = i;
    if (draws[i].Op == DrawCall::RotatedAlpha) ship = i;
    if (draws[i].Op == DrawCall::Rotated && firstEnemy == 0) firstEnemy = i;
  }
  EXPECT_LT(lastStar, ship);
  EXPECT_LT(ship, firstEnemy);
}

}  // namespace
}  // namespace tyrdysh
