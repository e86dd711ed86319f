// The campaign: fifty levels of enemies, the level advance and the end of it.
#include <array>
#include <string>

#include "game.h"

namespace tyrdysh {

namespace {

constexpr std::int32_t LastLevel = 50;
constexpr std::int32_t StoryScrollStart = 650;

// Level L places L div 2 enemies; every ten levels a further kind joins the mix.
struct LevelBand {
  std::int32_t FirstLevel, LastLevel;
  std::int32_t HighestKind;  // kinds are drawn from 1..HighestKind; 1 draws nothing
};

constexpr std::array<LevelBand, 5> LevelBands{{
    {1, 10, 1},
    {11, 20, 2},
    {21, 30, 3},
    {31, 40, 4},
    {41, 50, 5},
}};

}  // namespace

void Game::SpawnEnemy(std::uint8_t kind) {
  // Drawing slots until a free one comes up would never end on a full table.
  bool anyFree = false;
  for (int i = 1; i <= EnemySlotCount; ++i) anyFree = anyFree || !State.Enemies[i].Active;
  if (!anyFree) return;

  int slot = 0;
  do slot = Random(EnemySlotCount) + 1; while (State.Enemies[slot].Active);

  // Direction, TurnTimer and ExplodeFrame carry over from the slot's last enemy.
  EnemyRec& enemy = State.Enemies[slot];
  enemy.Active = true;
  enemy.Exploding = false;
  enemy.X = Random(W());
  enemy.Y = Random(H());
  enemy.Kind = kind > 1 ? kind : 1;
}

void Game::SetUpLevel(std::int32_t level) {
  for (int i = 1; i <= EnemySlotCount; ++i) State.Enemies[i].Exploding = false;
  for (int i = 1; i <= EnemySlotCount; ++i) State.Enemies[i].Active = false;

  for (const LevelBand& band : LevelBands) {
    if (level < band.FirstLevel || level > band.LastLevel) continue;
    for (std::int32_t n = 1; n <= level / 2; ++n) {
      const std::int32_t kind = band.HighestKind > 1 ? Random(band.HighestKind) + 1 : 1;
      SpawnEnemy(static_cast<std::uint8_t>(kind));
    }
  }
  // Level 1's count is 1 div 2 = 0; it gets its one enemy here.
  if (level == 1) SpawnEnemy(1);
}

void Game::CheckLevelComplete() {
  // An exploding enemy stays active, so a level lasts until its last explosion ends.
  for (int i = 1; i <= EnemySlotCount; ++i) {
    if (State.Enemies[i].Active) return;
  }
  if (State.Level <= LastLevel) {
    ++State.Level;
  } else {
    State.GameMode = Story;
    State.ScrollPos = StoryScrollStart;
  }
  SetUpLevel(State.Level);
  State.MessageText = "Уровень " + std::to_string(State.Level);
  State.ShieldTimer = FullShield;
}

}  // namespace tyrdysh
