// The whole campaign played through by a simple scripted player, once with each
// ship: the game state keeps its invariants in every frame, the game reaches the
// story, and the same seed plays the same game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "game.h"
#include "recording_platform.h"
#include "ships.h"

namespace tyrdysh {
namespace {

// Level 1 has one enemy, level L of 2..50 has L div 2.
constexpr int CampaignEnemies = 1 + 2 * (24 * 25 / 2) + 25;
constexpr int FrameLimit = 1'000'000;

// Turns toward the nearest live enemy's column or row, whichever is closer to
// reach, faces it once aligned, and keeps the trigger down.
std::set<int> ScriptedPlayerKeys(const GameState& s) {
  const EnemyRec* nearest = nullptr;
  std::int64_t best = 0;
  for (int i = 1; i <= EnemySlotCount; ++i) {
    const EnemyRec& e = s.Enemies[i];
    if (!e.Active || e.Exploding) continue;
    const std::int64_t d = std::llabs(std::int64_t{e.X} - s.PlayerX) +
                           std::llabs(std::int64_t{e.Y} - s.PlayerY);
    if (!nearest || d < best) nearest = &e, best = d;
  }
  if (!nearest) return {VkSpace};
  const std::int64_t dx = std::int64_t{nearest->X} - s.PlayerX;
  const std::int64_t dy = std::int64_t{nearest->Y} - s.PlayerY;
  const int horizontal = dx < 0 ? VkLeft : VkRight, vertical = dy < 0 ? VkUp : VkDown;
  int key = 0;
  if (std::llabs(dx) <= 15) key = vertical;
  else if (std::llabs(dy) <= 15) key = horizontal;
  else key = std::llabs(dx) < std::llabs(dy) ? horizontal : vertical;
  return {key, VkSpace};
}

// The invariants of the game state; empty when they all hold.
std::string BrokenInvariants(const GameState& s) {
  std::ostringstream broken;
  if (s.ReloadCount < 0 || s.ReloadCount > s.ReloadFrames)
    broken << " ReloadCount " << s.ReloadCount;
  if (s.ShieldTimer < 1 || s.ShieldTimer > 255) broken << " ShieldTimer " << s.ShieldTimer;
  if (s.DeathFrame < 0 || s.DeathFrame > 18) broken << " DeathFrame " << s.DeathFrame;
  if (s.StarsPerLayer < 1 || s.StarsPerLayer > 1000) broken << " StarsPerLayer " << s.StarsPerLayer;
  if (s.ScrollPos < 0 || s.ScrollPos > 650) broken << " ScrollPos " << s.ScrollPos;
  for (int i = 1; i <= EnemySlotCount; ++i) {
    const EnemyRec& e = s.Enemies[i];
    if (e.ExplodeFrame < 0 || e.ExplodeFrame > 18) broken << " enemy " << i << " ExplodeFrame";
    if (e.Exploding && !e.Active) broken << " enemy " << i << " exploding but free";
  }
  return broken.str();
}

struct Outcome {
  GameState State;
  RandomGenerator Rng;
  int Frames = 0;  // Playing frames until the story began
};

// Program start, a few title frames, the new-game start with the given ship and
// many lives, then play until the story has scrolled to rest.
Outcome PlayCampaign(int shipType, std::uint32_t seed) {
  RecordingPlatform out;
  out.W = 640, out.H = 480;
  Game game(out);
  GameState& s = game.State;
  s.MessageText = BannerText;
  s.TitleSlide = 100;
  game.ScatterStars();
  s.StarsPerLayer = 100;
  s.GameMode = Title;
  game.Rng.Seed = seed;
  for (int f = 1; f <= 20; ++f) game.DXTimerTimer();

  const ShipChoice& ship = Ships[shipType];
  s.ShipType = ship.ShipType, s.PlayerSpeed = ship.PlayerSpeed;
  s.ReloadCount = ship.ReloadCount, s.RespawnEnergy = ship.RespawnEnergy;
  s.Energy = ship.Energy, s.ReloadFrames = ship.ReloadFrames;
  s.Lives = 1'000'000;
  s.GameMode = Playing;
  s.Level = 1;
  s.ShieldTimer = 255;
  game.SetUpLevel(1);
  s.Score = s.MissCount = s.HitCount = 0;

  out.KeysForFrame = [&](int) { return ScriptedPlayerKeys(s); };
  Outcome outcome;
  while (s.GameMode == Playing && outcome.Frames < FrameLimit) {
    game.DXTimerTimer();
    ++outcome.Frames;
    const std::string broken = BrokenInvariants(s);
    if (!broken.empty()) {
      ADD_FAILURE() << "frame " << outcome.Frames << ", level " << s.Level << ":" << broken;
      break;
    }
  }
  EXPECT_EQ(s.GameMode, Story) << "after " << outcome.Frames << " frames at level " << s.Level;

  for (int f = 1; f <= 700; ++f) {
    game.DXTimerTimer();
    const std::string broken = BrokenInvariants(s);
    if (!broken.empty()) {
      ADD_FAILURE() << "story frame " << f << ":" << broken;
      break;
    }
  }
  int storyLinesAtRest = 0;
  for (const TextCall& t : out.Last.Texts)
    for (int i = 1; i <= StoryLineCount; ++i)
      if (t.Text == StoryLines[i] && t.Y == 13 * i && t.X == 320 - 150) ++storyLinesAtRest;
  EXPECT_EQ(storyLinesAtRest, StoryLineCount);

  outcome.State = s;
  outcome.Rng = game.Rng;
  return outcome;
}

class Campaign : public ::testing::TestWithParam<int> {};

TEST_P(Campaign, PlaysFromLevelOneToTheStoryTheSameWayTwice) {
  const int shipType = GetParam();
  const Outcome first = PlayCampaign(shipType, 20240517u + static_cast<std::uint32_t>(shipType));
  const GameState& s = first.State;
  EXPECT_EQ(s.Level, 51);
  EXPECT_EQ(s.MessageText, "Уровень 51");
  EXPECT_EQ(s.ScrollPos, 0);
  EXPECT_GT(s.Score, 0);
  if (shipType == 2) {
    EXPECT_EQ(s.HitCount, CampaignEnemies) << "the blaster counts every enemy it destroys";
  } else {
    EXPECT_GE(s.HitCount, 1);
    EXPECT_LE(s.HitCount, CampaignEnemies) << "a ray hit destroys at least one enemy";
  }

  const Outcome second = PlayCampaign(shipType, 20240517u + static_cast<std::uint32_t>(shipType));
  EXPECT_EQ(second.Frames, first.Frames);
  EXPECT_TRUE(second.State == first.State);
  EXPECT_EQ(second.Rng, first.Rng);
}

INSTANTIATE_TEST_SUITE_P(EveryShip, Campaign, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Ship" + std::to_string(info.param); });

}  // namespace
}  // namespace tyrdysh
