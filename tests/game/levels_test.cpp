// Levels: the band table, enemy placement and its random draws, the level
// advance after the last explosion, and the end of the campaign.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

// Checks how levels are filled, how a free slot is chosen, and when one level gives way to the
// next. Placement is random, so the tests copy the generator beforehand, repeat the expected draws
// on the copy and compare both the slots and the final generator state; one draw too many or in
// another order shows up. The later tests start from an empty or nearly empty table and follow the
// level check through single calls and whole frames up to the story.
struct LevelsTest : ::testing::Test {
  RecordingPlatform out;
  Game game{out};
  GameState& s = game.State;

  // Slots count from 1, so index 0 is left out. The result is in ascending order.
  std::vector<int> ActiveSlots() const {
    std::vector<int> slots;
    for (int i = 1; i <= EnemySlotCount; ++i)
      if (s.Enemies[i].Active) slots.push_back(i);
    return slots;
  }
};

// The draws one placement takes from the generator: slots until a free one, X, Y.
struct Placement { int Slot, X, Y; };
// Must take its draws exactly as SpawnEnemy does: slot numbers until one is not taken, then X,
// then Y. The caller keeps the taken set across calls, so later placements skip earlier ones.
Placement PredictPlacement(RandomGenerator& rng, std::set<int>& taken, int w, int h) {
  Placement p{};
  do p.Slot = rng.Random(100) + 1; while (taken.count(p.Slot) > 0);
  taken.insert(p.Slot);
  p.X = rng.Random(w);
  p.Y = rng.Random(h);
  return p;
}

struct BandCase {
  int Level;
  int Count;
  int HighestKind;  // 0: no enemy
};

TEST_F(LevelsTest, PlacesTheBandsCountWithKindsDrawnBeforeEachPlacement) {
  // Level 1 has one enemy and levels 2 to 50 have half their number, rounded down. The highest
  // kind grows by one every ten levels: level 11 gives 5 enemies of kinds 1 and 2, level 50 gives
  // 25 of kinds 1 to 5. Levels outside 1 to 50 place none.
  const std::vector<BandCase> cases = {
      {1, 1, 1},   {2, 1, 1},   {3, 1, 1},   {10, 5, 1},  {11, 5, 2},  {20, 10, 2},
      {21, 10, 3}, {30, 15, 3}, {31, 15, 4}, {40, 20, 4}, {41, 20, 5}, {50, 25, 5},
      {0, 0, 0},   {51, 0, 0},  {-3, 0, 0},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.Level);
    s = GameState{};
    game.Rng.Seed = 12345u + static_cast<unsigned>(c.Level);
    RandomGenerator rng = game.Rng;
    game.SetUpLevel(c.Level);

    std::set<int> taken;
    for (int n = 0; n < c.Count; ++n) {
      // The first band takes no draw for the kind; a draw there would shift each position that
      // follows.
      const int kind = c.HighestKind > 1 ? rng.Random(c.HighestKind) + 1 : 1;
      const Placement p = PredictPlacement(rng, taken, out.W, out.H);
      const EnemyRec& e = s.Enemies[p.Slot];
      EXPECT_TRUE(e.Active);
      EXPECT_EQ(e.X, p.X);
      EXPECT_EQ(e.Y, p.Y);
      EXPECT_EQ(e.Kind, kind);
    }
    EXPECT_EQ(ActiveSlots().size(), static_cast<size_t>(c.Count));
    EXPECT_EQ(game.Rng, rng) << "no draw beyond the band's";
  }
}

TEST_F(LevelsTest, TheTopBandMixesAllFiveKinds) {
  std::set<int> kinds;
  for (unsigned seed = 1; seed <= 5; ++seed) {
    game.Rng.Seed = seed;
    game.SetUpLevel(50);
    for (int slot : ActiveSlots()) kinds.insert(s.Enemies[slot].Kind);
  }
  // Five seeds with 25 enemies each are pooled, since a single level need not contain all the
  // kinds.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(LevelsTest, SetUpFreesEverySlotExplodingOrNot) {
  for (int i = 1; i <= EnemySlotCount; ++i) {
    s.Enemies[i].Active = true;
    s.Enemies[i].Exploding = i % 2 == 0;
  }
  // Level 0 places nothing, so what remains afterwards is the clearing alone.
  game.SetUpLevel(0);
  for (int i = 1; i <= EnemySlotCount; ++i) {
    EXPECT_FALSE(s.Enemies[i].Active) << i;
    EXPECT_FALSE(s.Enemies[i].Exploding) << i;
  }
}

TEST_F(LevelsTest, ASpawnKeepsTheSlotsHeadingTimerAndExplosionFrame) {
  // Slot 42 is the one free slot, so the spawn has to land there however the draws fall.
  for (int i = 1; i <= EnemySlotCount; ++i) s.Enemies[i].Active = i != 42;
  EnemyRec& slot = s.Enemies[42];
  slot = {.X = -5, .Y = -6, .Kind = 4, .ExplodeFrame = 7, .Direction = 3, .TurnTimer = 33,
          .Exploding = true, .Active = false};
  game.SpawnEnemy(2);
  EXPECT_TRUE(slot.Active);
  EXPECT_FALSE(slot.Exploding);
  EXPECT_EQ(slot.Kind, 2);
  EXPECT_EQ(slot.Direction, 3);
  EXPECT_EQ(slot.TurnTimer, 33);
  // Exploding is cleared but the frame counter is not: a spawn writes position, kind and the two
  // flags and leaves the rest to the slot's previous use.
  EXPECT_EQ(slot.ExplodeFrame, 7);
  EXPECT_TRUE(slot.X >= 0 && slot.X < out.W);
  EXPECT_TRUE(slot.Y >= 0 && slot.Y < out.H);
}

TEST_F(LevelsTest, KindZeroIsRaisedToOneAndLargerKindsAreKept) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {5, 5}, {255, 255}};
  for (auto [given, kind] : cases) {
    s = GameState{};
    game.SpawnEnemy(static_cast<std::uint8_t>(given));
    const std::vector<int> slots = ActiveSlots();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(s.Enemies[slots[0]].Kind, kind) << "given " << given;
  }
}

TEST_F(LevelsTest, EveryFreeSlotIsReachableAndNoSlotInUseIsTouched) {
  // Every third slot is busy, and kind 9 differs from the spawned kind 1, so an overwrite would be
  // noticed.
  for (int i = 1; i <= EnemySlotCount; i += 3) s.Enemies[i] = {.X = i, .Kind = 9, .Active = true};
  const GameState before = s;
  std::set<int> chosen;
  for (int n = 0; n < 3000; ++n) {
    game.SpawnEnemy(1);
    const std::vector<int> slots = ActiveSlots();
    for (int slot : slots) {
      if (before.Enemies[slot].Active) {
        ASSERT_EQ(s.Enemies[slot], before.Enemies[slot]) << "slot in use overwritten: " << slot;
      } else {
        chosen.insert(slot);
        // Freeing the slot again keeps the free set the same for each of the 3000 spawns, enough
        // for each free slot to come up.
        s.Enemies[slot].Active = false;
      }
    }
  }
  std::set<int> free;
  for (int i = 1; i <= EnemySlotCount; ++i)
    if (!before.Enemies[i].Active) free.insert(i);
  EXPECT_EQ(chosen, free);
}

TEST_F(LevelsTest, ASpawnTakesItsDrawsInTheOrderSlotXY) {
  std::set<int> taken;
  for (int i = 1; i <= 90; ++i) {  // most slots busy, so the slot search repeats
    s.Enemies[i].Active = true;
    taken.insert(i);
  }
  game.Rng.Seed = 777u;
  RandomGenerator rng = game.Rng;
  for (int n = 0; n < 5; ++n) {
    const Placement p = PredictPlacement(rng, taken, out.W, out.H);
    game.SpawnEnemy(3);
    EXPECT_EQ(s.Enemies[p.Slot].X, p.X);
    EXPECT_EQ(s.Enemies[p.Slot].Y, p.Y);
    EXPECT_TRUE(s.Enemies[p.Slot].Active);
  }
  EXPECT_EQ(game.Rng, rng);
}

TEST_F(LevelsTest, ASpawnOnAFullTablePlacesNothingAndDrawsNothing) {
  // Drawing slot numbers until a free one turns up could not end on a full table, so the spawn has
  // to notice this before its first draw.
  for (int i = 1; i <= EnemySlotCount; ++i) s.Enemies[i] = {.X = i, .Kind = 2, .Active = true};
  const GameState before = s;
  const RandomGenerator rng = game.Rng;
  game.SpawnEnemy(1);
  EXPECT_EQ(s, before);
  EXPECT_EQ(game.Rng, rng);
}

TEST_F(LevelsTest, TheNextLevelComesInTheFrameAfterTheLastExplosionEnds) {
  s.GameMode = Playing;
  s.Level = 3;
  s.PlayerX = s.PlayerY = -1000;  // out of reach of the new level's enemies
  s.Enemies[9] = {.X = 200, .Y = 150, .Kind = 1, .Exploding = true, .Active = true};
  // The explosion fades for 18 frames and frees its slot in the 19th. The level check comes
  // earlier in the frame than the enemy step, so it sees the empty table one frame later.
  for (int frame = 1; frame <= 19; ++frame) {  // the hit frame counts as the first
    game.DXTimerTimer();
    ASSERT_EQ(s.Level, 3) << "frame " << frame;
  }
  EXPECT_FALSE(s.Enemies[9].Active);
  game.DXTimerTimer();
  EXPECT_EQ(s.Level, 4);
  EXPECT_EQ(s.MessageText, "Уровень 4");
  // 4 div 2 enemies.
  EXPECT_EQ(ActiveSlots().size(), 2u);
}

TEST_F(LevelsTest, ANewLevelRaisesTheShieldAgainAndKeepsEverythingElse) {
  s.Level = 12;
  s.ShieldTimer = 1;
  s.PlayerX = 77, s.PlayerDir = 2, s.Energy = 5, s.Lives = 2, s.Score = 900;
  s.Shots[4] = {.X = 3, .Active = true};
  // A copy from before the call. The four fields a new level may change are then taken over from
  // the result, so the final comparison covers all the others, the flying shot included.
  GameState expected = s;
  game.CheckLevelComplete();
  EXPECT_EQ(s.ShieldTimer, 255);
  EXPECT_EQ(s.Level, 13);
  expected.ShieldTimer = s.ShieldTimer, expected.Level = s.Level;
  expected.MessageText = s.MessageText, expected.Enemies = s.Enemies;
  EXPECT_EQ(s, expected);
}

TEST_F(LevelsTest, ALiveEnemyKeepsTheLevelGoing) {
  s.Level = 7;
  s.ShieldTimer = 30;
  // The last slot is used, so a scan that stopped early would wrongly end the level.
  s.Enemies[100].Active = true;
  const GameState before = s;
  game.CheckLevelComplete();
  EXPECT_EQ(s, before);
}

TEST_F(LevelsTest, AfterLevelFiftyOneFrameAnnouncesLevelFiftyOneAndTheNextStartsTheStory) {
  s.GameMode = Playing;
  // The table is empty, so level 50 counts as finished at once. Level 51 has no enemies either,
  // and the following frame finds it finished too.
  s.Level = 50;
  game.DXTimerTimer();
  EXPECT_EQ(s.Level, 51);
  EXPECT_EQ(s.GameMode, Playing);
  EXPECT_EQ(s.MessageText, "Уровень 51");
  EXPECT_TRUE(ActiveSlots().empty());

  // Cleared so that the check below proves the message is written a second time.
  s.MessageText.clear();
  s.ShieldTimer = 1;
  game.DXTimerTimer();
  EXPECT_EQ(s.GameMode, Story);
  EXPECT_EQ(s.ScrollPos, 650);
  EXPECT_EQ(s.Level, 51);
  EXPECT_EQ(s.MessageText, "Уровень 51");
  EXPECT_EQ(s.ShieldTimer, 254);  // set again, and the frame's countdown still ran
  EXPECT_TRUE(ActiveSlots().empty());

  // In the story the level check no longer runs, so the number stays at 51.
  game.DXTimerTimer();
  EXPECT_EQ(s.Level, 51);
  EXPECT_EQ(s.GameMode, Story);
}

}  // namespace
}  // namespace tyrdysh
