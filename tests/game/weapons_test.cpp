// The three weapons: reload timing, the rays' reach and targets, the blaster's
// projectiles, scores, sounds and the hit and miss counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

// An enemy to put into the table before a step. Slots count from 1, and the number matters: where
// several enemies can be hit, the lower slot is taken first.
struct Placed {
  int Slot;
  std::int32_t X, Y, Kind;
  bool Exploding = false;
};

// Drives the weapon steps one at a time instead of whole frames: ReloadAndFire for the trigger,
// then UpdateShots for projectiles in flight. Sounds and draws are therefore read from
// out.Current, which a test empties itself when it runs more than one step. out must stay declared
// above game, and game above s, because each is built on the one before.
class WeaponsTest : public ::testing::Test {
 protected:
  RecordingPlatform out;
  Game game{out};
  GameState& s = game.State;

  // Fields not named here keep what the slot held. Exploding is written every time, so placing an
  // enemy into a slot that was hit before makes it a target again.
  void Place(const Placed& p) {
    EnemyRec& e = s.Enemies[p.Slot];
    e.X = p.X, e.Y = p.Y, e.Kind = p.Kind, e.Active = true, e.Exploding = p.Exploding;
  }
  // Sets the counter equal to its limit, so the weapon is loaded and the first step with space
  // held can fire.
  void Arm(std::int32_t shipType, std::int32_t x, std::int32_t y, std::int32_t dir,
           std::int32_t reloadFrames = 10) {
    s.ShipType = shipType, s.PlayerX = x, s.PlayerY = y, s.PlayerDir = dir;
    s.ReloadFrames = s.ReloadCount = reloadFrames;
  }
  void HoldSpace() {
    out.HeldKeys = {VkSpace};
    out.UpdateInput();
  }
  // Gives the slots in ascending order, so expected lists must be sorted too. Enemies that were
  // exploding before the shot are included.
  std::vector<int> Exploding() const {
    std::vector<int> slots;
    for (int i = 1; i <= EnemySlotCount; ++i)
      if (s.Enemies[i].Exploding) slots.push_back(i);
    return slots;
  }
  // Runs the trigger step for some frames (space held unless spaceByFrame says
  // otherwise) and gives the frames, from 1, in which a shot left.
  std::vector<int> FramesWithShots(int frames, const std::vector<bool>& spaceByFrame = {}) {
    std::vector<int> shots;
    for (int f = 1; f <= frames; ++f) {
      out.HeldKeys.clear();
      if (spaceByFrame.empty() || spaceByFrame[f - 1]) out.HeldKeys.insert(VkSpace);
      out.UpdateInput();
      // A shot is recognised by its sound, so sounds of earlier frames must be gone before the
      // step runs.
      out.Current = {};
      game.ReloadAndFire();
      if (!out.Current.Sounds.empty()) shots.push_back(f);
    }
    return shots;
  }
  int ActiveShots() const {
    int n = 0;
    for (int i = 1; i <= ShotSlotCount; ++i) n += s.Shots[i].Active;
    return n;
  }
};

// --- Rays of ships 1 and 3 -------------------------------------------------

struct RayCase {
  const char* Name;
  std::int32_t ShipType, X, Y, Dir;
  std::vector<Placed> Enemies;
  // Every slot exploding afterwards, including one that was placed exploding; such a slot adds
  // nothing to Score.
  std::vector<int> Destroyed;
  // Points gained by the shot: the sum of the destroyed kinds, times 150 for ship 1 or 200 for
  // ship 3.
  std::int32_t Score;
  std::vector<int> Sounds;
};

// The drawing area is 451 x 314.
const RayCase RayCases[] = {
    {"three on the line all fall, one explosion sound",
     1, 100, 100, DirRight, {{5, 200, 100, 1}, {2, 300, 100, 2}, {9, 400, 100, 3}}, {2, 5, 9},
     (1 + 2 + 3) * 150, {SoundRay, SoundExplosion}},
    {"15 pixels beside the line is on it", 1, 100, 100, DirRight, {{1, 200, 115, 2}}, {1}, 300,
     {SoundRay, SoundExplosion}},
    {"16 pixels beside the line is off it", 1, 100, 100, DirRight, {{1, 200, 116, 2}}, {}, 0,
     {SoundRay}},
    {"the ray reaches the right edge, x = W included", 1, 100, 100, DirRight,
     {{1, 451 + 15, 100, 1}, {2, 451 + 16, 100, 1}}, {1}, 150, {SoundRay, SoundExplosion}},
    {"the ray reaches y = 0 going up", 1, 100, 100, DirUp, {{1, 100, -15, 4}, {2, 100, -16, 4}},
     {1}, 600, {SoundRay, SoundExplosion}},
    {"the ray reaches y = H going down", 1, 100, 100, DirDown,
     {{1, 100, 314 + 15, 5}, {2, 100, 314 + 16, 5}}, {1}, 750, {SoundRay, SoundExplosion}},
    {"the ray reaches x = 0 going left", 1, 100, 100, DirLeft,
     {{1, -15, 100, 1}, {2, -16, 100, 1}}, {1}, 150, {SoundRay, SoundExplosion}},
    {"nothing behind the ship", 1, 100, 100, DirRight, {{1, 70, 100, 1}}, {}, 0, {SoundRay}},
    {"an enemy over the ship's centre is hit facing away", 1, 100, 100, DirLeft,
     {{1, 110, 110, 1}}, {1}, 150, {SoundRay, SoundExplosion}},
    {"an exploding enemy is ignored", 1, 100, 100, DirRight, {{1, 200, 100, 3, true}}, {1}, 0,
     {SoundRay}},
    {"facing up beyond the top edge scans nothing", 1, 100, -1, DirUp, {{1, 100, -1, 1}}, {}, 0,
     {SoundRay}},
    {"no facing yet scans nothing, not even the centre", 1, 100, 100, 0, {{1, 100, 100, 1}}, {},
     0, {SoundRay}},
    {"ship 3: only the nearer of two falls", 3, 100, 100, DirRight,
     {{1, 300, 100, 4}, {7, 200, 100, 2}}, {7}, 2 * 200, {SoundFourBarrel, SoundExplosion}},
    {"ship 3: the first scan point reaching two boxes takes the lower index", 3, 100, 100,
     DirDown, {{8, 95, 200, 1}, {3, 105, 200, 5}}, {3}, 5 * 200,
     {SoundFourBarrel, SoundExplosion}},
    {"ship 3: an exploding nearer enemy does not stop the ray", 3, 100, 100, DirUp,
     {{1, 100, 60, 1, true}, {2, 100, 20, 3}}, {1, 2}, 3 * 200,
     {SoundFourBarrel, SoundExplosion}},
    {"ship 3 with nothing on its line misses", 3, 100, 100, DirUp, {{1, 200, 20, 3}}, {}, 0,
     {SoundFourBarrel}},
};

// A ray does all its work within the trigger step, so one call shows kills, score, sounds and
// counts together. The counts go by shot and not by enemy: three enemies on the line give three
// scores but a single hit. Score and counts start above zero, so a step that overwrote them
// instead of adding would show.
TEST_F(WeaponsTest, RayShots) {
  for (const RayCase& c : RayCases) {
    SCOPED_TRACE(c.Name);
    // Assigning through the reference resets the game's own state, so no enemy or counter carries
    // over from the case before.
    s = GameState{};
    out.Current = {};
    Arm(c.ShipType, c.X, c.Y, c.Dir);
    s.Score = 1000, s.HitCount = 4, s.MissCount = 6;
    for (const Placed& p : c.Enemies) Place(p);
    HoldSpace();
    game.ReloadAndFire();

    EXPECT_EQ(Exploding(), c.Destroyed);
    EXPECT_EQ(s.Score, 1000 + c.Score);
    EXPECT_EQ(out.Current.Sounds, c.Sounds);
    const bool hit = c.Sounds.size() == 2;  // the explosion sound marks a hit
    EXPECT_EQ(s.HitCount, 4 + (hit ? 1 : 0));
    EXPECT_EQ(s.MissCount, 6 + (hit ? 0 : 1));
    // A miss empties the weapon just as a hit does.
    EXPECT_EQ(s.ReloadCount, 0);
    for (const Placed& p : c.Enemies) {
      EXPECT_TRUE(s.Enemies[p.Slot].Active) << "a ray never frees a slot";
      EXPECT_EQ(s.Enemies[p.Slot].ExplodeFrame, 0);
    }
  }
}

// --- Reload and trigger ----------------------------------------------------

TEST_F(WeaponsTest, WithSpaceHeldShotsLeaveEveryReloadFramesPlusOne) {
  for (std::int32_t ship : {1, 2, 3}) {
    SCOPED_TRACE(ship);
    s = GameState{};
    Arm(ship, 100, 100, DirRight, 10);
    // A step either fires or counts, not both. After the shot in frame 1 the counter runs from 1
    // to 10 in frames 2 to 11, and frame 12 finds it full and fires. The last shot is in frame 23,
    // so frames 24 to 30 leave it at 7.
    EXPECT_EQ(FramesWithShots(30), (std::vector<int>{1, 12, 23}));
    EXPECT_EQ(s.ReloadCount, 7);
  }
}

TEST_F(WeaponsTest, ReloadCountsWithoutSpaceAndWaitsAtTheLimit) {
  Arm(1, 100, 100, DirRight, 10);
  // Fire in frame 1, let go for 20 frames, press again in frame 22 and 23.
  std::vector<bool> space(23, false);
  // The counter is full again in frame 11 and stays at 10 through frame 21. Frame 22 therefore
  // fires at once and sets it to 0, and frame 23 counts the 1 checked below. A counter that kept
  // running past its limit would still pass the first check, so the unarmed ship's test below also
  // looks at a full counter.
  space[0] = space[21] = space[22] = true;
  EXPECT_EQ(FramesWithShots(23, space), (std::vector<int>{1, 22}));
  EXPECT_EQ(s.ReloadCount, 1);
}

// Ship type 0 has no weapon: with space held and an enemy in line, the full counter is not spent
// and no miss is counted.
TEST_F(WeaponsTest, AnUnarmedShipDoesNotFire) {
  Arm(0, 100, 100, DirRight, 10);
  Place({1, 200, 100, 1});
  HoldSpace();
  game.ReloadAndFire();
  EXPECT_TRUE(out.Current.Sounds.empty());
  EXPECT_EQ(s.ReloadCount, 10);
  EXPECT_EQ(s.MissCount, 0);
}

// --- Blaster ---------------------------------------------------------------

TEST_F(WeaponsTest, BlasterFillsTheFreeSlotTheDrawsGive) {
  Arm(2, 120, 80, DirDown, 45);
  game.Rng.Seed = 12345;
  // A copy foretells which slots the game will draw without using up its numbers. The blaster
  // draws slot numbers until it meets a free one, so marking the first as taken makes it draw
  // again.
  RandomGenerator predict = game.Rng;
  const int taken = predict.Random(ShotSlotCount) + 1;
  const int chosen = predict.Random(ShotSlotCount) + 1;
  // Were both draws the same slot, marking it taken would make the game draw a third time and the
  // prediction would not hold.
  ASSERT_NE(taken, chosen);
  s.Shots[taken].Active = true;  // forces a second draw

  HoldSpace();
  game.ReloadAndFire();
  EXPECT_EQ(out.Current.Sounds, (std::vector<int>{SoundBlaster}));
  // Equal generators mean that exactly two numbers were drawn.
  EXPECT_EQ(game.Rng, predict);
  EXPECT_EQ(s.ReloadCount, 0);
  EXPECT_EQ(ActiveShots(), 2);
  EXPECT_EQ(s.Shots[chosen], (ShotRec{120, 80, 100, DirDown, 10, 0, true}));
  EXPECT_EQ(s.HitCount + s.MissCount, 0) << "firing the blaster counts nothing";
}

// With no free slot, drawing until one turns up would never end, so the step must leave without
// drawing at all. The unchanged generator shows that, and the unchanged state shows that the
// weapon stays loaded.
TEST_F(WeaponsTest, BlasterWithEverySlotInFlightWaitsLoadedForAFreeSlot) {
  Arm(2, 120, 80, DirDown, 45);
  for (int i = 1; i <= ShotSlotCount; ++i) s.Shots[i] = ShotRec{5, 5, 100, 0, 10, 0, true};
  const GameState before = s;
  const RandomGenerator rngBefore = game.Rng;
  HoldSpace();
  game.ReloadAndFire();
  EXPECT_TRUE(out.Current.Sounds.empty());
  EXPECT_TRUE(s == before);
  EXPECT_EQ(game.Rng, rngBefore);

  s.Shots[321].Active = false;
  // Space is still held and the counter still full, so the shot leaves in the very next step, with
  // no new reload. Only slot 321 can end the drawing.
  game.ReloadAndFire();
  EXPECT_EQ(out.Current.Sounds, (std::vector<int>{SoundBlaster}));
  EXPECT_EQ(s.Shots[321], (ShotRec{120, 80, 100, DirDown, 10, 0, true}));
  EXPECT_EQ(s.ReloadCount, 0);
}

struct FlightCase {
  const char* Name;
  ShotRec Shot;
  // The whole record after one step. A freed slot keeps its moved position and its kills; only the
  // active flag changes.
  ShotRec After;
  std::int32_t Misses;
};

// The drawing area is 451 x 314.
const FlightCase FlightCases[] = {
    {"W - 5 moving right leaves, a miss, drawn once more at W + 5",
     {446, 50, 100, DirRight, 10, 0, true}, {456, 50, 100, DirRight, 10, 0, false}, 1},
    {"leaving after a kill is no miss", {446, 50, 100, DirRight, 10, 1, true},
     {456, 50, 100, DirRight, 10, 1, false}, 0},
    {"x = W is still inside", {441, 50, 100, DirRight, 10, 0, true},
     {451, 50, 100, DirRight, 10, 0, true}, 0},
    {"y = H is still inside", {60, 304, 100, DirDown, 10, 0, true},
     {60, 314, 100, DirDown, 10, 0, true}, 0},
    {"y = 0 is still inside", {60, 10, 100, DirUp, 10, 0, true}, {60, 0, 100, DirUp, 10, 0, true},
     0},
    {"above the top leaves", {60, 9, 100, DirUp, 10, 0, true}, {60, -1, 100, DirUp, 10, 0, false},
     1},
    {"fired 1 pixel beyond the left edge facing left", {-1, 40, 100, DirLeft, 10, 0, true},
     {-11, 40, 100, DirLeft, 10, 0, false}, 1},
    {"no heading: it stays put", {60, 40, 100, 0, 10, 0, true}, {60, 40, 100, 0, 10, 0, true}, 0},
    {"a still projectile outside the area is freed", {500, 40, 100, 7, 10, 0, true},
     {500, 40, 100, 7, 10, 0, false}, 1},
};

// The step moves the projectile, then checks the area, and draws it even when that check has just
// freed the slot. From x 446 it reaches 456, beyond W = 451, and is drawn there one last time. A
// miss is counted only for a projectile that leaves without a kill.
TEST_F(WeaponsTest, ProjectileFlight) {
  for (const FlightCase& c : FlightCases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    out.Current = {};
    s.Shots[17] = c.Shot;
    game.UpdateShots();
    EXPECT_EQ(s.Shots[17], c.After);
    EXPECT_EQ(s.MissCount, c.Misses);
    ASSERT_EQ(out.Current.Draws.size(), 1u);
    const DrawCall& d = out.Current.Draws[0];
    EXPECT_EQ(d.Op, DrawCall::RotatedAlpha);
    EXPECT_EQ(d.List, PictureList::SpriteList);
    EXPECT_EQ(d.Index, 15);
    EXPECT_EQ(d.X, c.After.X);
    EXPECT_EQ(d.Y, c.After.Y);
    EXPECT_EQ(d.Width, 30);
    EXPECT_EQ(d.Height, 30);
    EXPECT_EQ(d.CentreX, 0.5);
    EXPECT_EQ(d.CentreY, 0.5);
    EXPECT_EQ(d.Angle, 0);
    EXPECT_EQ(d.Alpha, 100);
  }
}

// The n-th kill of one projectile is worth n * n * (kind + 1) * 100. For kinds 5, 1 and 3 that is
// 600, then 4 * 2 * 100 = 800, then 9 * 4 * 100 = 3600, which makes 5000 in all. Unlike a ray, a
// projectile counts a hit for every enemy.
TEST_F(WeaponsTest, ProjectileScoresMoreForEveryFurtherKill) {
  struct Case {
    std::vector<std::int32_t> Kinds;  // one enemy in its path per frame
    std::vector<std::int32_t> ScoreAfterEach;
  };
  const Case cases[] = {
      {{2, 2, 2}, {300, 1500, 4200}},
      {{1}, {200}},
      {{5}, {600}},
      {{5, 1, 3}, {600, 1400, 5000}},
  };
  for (const Case& c : cases) {
    s = GameState{};
    s.Shots[1] = ShotRec{20, 100, 100, DirRight, 10, 0, true};
    for (std::size_t k = 0; k < c.Kinds.size(); ++k) {
      out.Current = {};
      const int slot = static_cast<int>(k) + 1;
      // Enemies hit in earlier frames stay in their slots, still exploding, and must not be hit
      // again although the projectile is near them.
      Place({slot, 20 + 10 * (slot - 1), 100, c.Kinds[k]});  // where the projectile stands
      game.UpdateShots();
      EXPECT_EQ(s.Score, c.ScoreAfterEach[k]);
      EXPECT_EQ(s.Shots[1].Kills, slot);
      EXPECT_EQ(s.HitCount, slot);
      EXPECT_EQ(out.Current.Sounds, (std::vector<int>{SoundExplosion}));
      EXPECT_TRUE(s.Enemies[slot].Exploding);
    }
    EXPECT_TRUE(s.Shots[1].Active) << "kills never stop a projectile";
  }
}

TEST_F(WeaponsTest, OneProjectileDestroysSeveralEnemiesInOneFrame) {
  s.Shots[1] = ShotRec{100, 100, 100, DirRight, 10, 0, true};
  Place({4, 110, 100, 2});
  // Shows that hits are tested before the move: this enemy is 10 away from the projectile at x
  // 100, but would be 20 away, out of reach, once it stands at 110.
  Place({2, 90, 85, 1});
  Place({3, 100, 120, 1});  // 20 away: no hit
  game.UpdateShots();
  EXPECT_EQ(Exploding(), (std::vector<int>{2, 4}));
  // The order of the slots shows in the sum: 200 + 1200 = 1400, while slot 4 first would give 300
  // + 800 = 1100.
  EXPECT_EQ(s.Score, 1 * 1 * 2 * 100 + 2 * 2 * 3 * 100);  // slot 2 first
  EXPECT_EQ(out.Current.Sounds, (std::vector<int>{SoundExplosion, SoundExplosion}));
  EXPECT_EQ(s.HitCount, 2);
  EXPECT_EQ(s.Shots[1].X, 110);
}

// Projectiles are handled from the lowest slot up. The one in slot 12 sets the enemy exploding, so
// the one in slot 30 finds no target, gains neither kill nor score, and flies on.
TEST_F(WeaponsTest, TwoProjectilesOnOneEnemyTheLowerSlotScores) {
  s.Shots[30] = ShotRec{100, 100, 100, DirRight, 10, 0, true};
  s.Shots[12] = ShotRec{105, 95, 100, DirDown, 10, 0, true};
  Place({1, 100, 100, 3});
  game.UpdateShots();
  EXPECT_EQ(s.Shots[12].Kills, 1);
  EXPECT_EQ(s.Shots[30].Kills, 0);
  EXPECT_TRUE(s.Shots[30].Active);
  EXPECT_EQ(s.Shots[30].X, 110);
  EXPECT_EQ(s.Score, 400);
  EXPECT_EQ(s.HitCount, 1);
  EXPECT_EQ(out.Current.Sounds.size(), 1u);
}

// The trigger step must run before the flight step for a new projectile to be tested where it was
// fired. The enemy is 10 away from x 200; after the move to 190 it would be 20 away and escape.
TEST_F(WeaponsTest, AProjectileFiredThisFrameIsTestedOnTheShipsCentre) {
  Arm(2, 200, 150, DirLeft, 45);
  Place({6, 210, 140, 4});
  HoldSpace();
  game.ReloadAndFire();
  game.UpdateShots();
  EXPECT_EQ(Exploding(), (std::vector<int>{6}));
  EXPECT_EQ(s.Score, 500);
  EXPECT_EQ(out.Current.Sounds, (std::vector<int>{SoundBlaster, SoundExplosion}));
  ASSERT_EQ(ActiveShots(), 1);
  EXPECT_EQ(out.Current.Draws.back().X, 190);
}

// A projectile that never moves sits on enemy after enemy; its score and kill
// count wrap as 32-bit two's complement.
TEST_F(WeaponsTest, ScoreWrapsOnAStillProjectile) {
  struct Case {
    std::int32_t StartKills;
    int Frames;
  };
  // Each case passes a different limit. From 0 kills the score total first exceeds 2147483647 in
  // frame 234. From 46338 the square itself no longer fits from the third frame on, as 46341 *
  // 46341 = 2147488281. From 2147483645 the kill count wraps to -2147483648 in the third frame.
  for (const Case c : {Case{0, 2000}, Case{46338, 6}, Case{2147483645, 6}}) {
    SCOPED_TRACE(c.StartKills);
    s = GameState{};
    s.Shots[3] = ShotRec{50, 60, 100, 0, 10, c.StartKills, true};
    // The exact sum, taken modulo 2^32 (unsigned arithmetic wraps, 2^32 divides 2^64).
    std::uint32_t expected = 0;
    for (int f = 1; f <= c.Frames; ++f) {
      Place({1, 50, 60, 4});  // a fresh enemy where the projectile sits
      game.UpdateShots();
      // Going through uint32_t first keeps the start value from being sign-extended, and the
      // 64-bit sum holds the true count even after the game's own has wrapped.
      const std::uint64_t kills = static_cast<std::uint32_t>(c.StartKills) + std::uint64_t(f);
      expected += static_cast<std::uint32_t>(kills * kills * 5u * 100u);
      ASSERT_EQ(s.Score, static_cast<std::int32_t>(expected)) << "frame " << f;
      ASSERT_EQ(s.Shots[3].Kills, static_cast<std::int32_t>(static_cast<std::uint32_t>(kills)));
    }
    EXPECT_TRUE(s.Shots[3].Active);
  }
}

}  // namespace
}  // namespace tyrdysh
