// The game: its state, its random generator and the frame steps, grouped by
// file (frame, stars, levels, enemies, player, weapons, hud, screens).
// Every step works directly on State and reaches the outside only through Out.
#pragma once

#include <cstdint>

#include "game_state.h"
#include "platform.h"
#include "random.h"

namespace tyrdysh {

// Windows virtual-key codes the game reads.
inline constexpr int VkSpace = 32, VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40, VkD = 68;

// Sound indices of the wave list.
inline constexpr int SoundRay = 0, SoundBlaster = 1, SoundFourBarrel = 2, SoundExplosion = 3;

// ShieldTimer after a spawn, a new level or a game start; the ship is exposed at 1.
inline constexpr std::int32_t FullShield = 255;

// Every sprite is drawn at 30 x 30 pixels.
inline constexpr int SpriteSize = 30;

class Game {
 public:
  explicit Game(Platform& out) : Out(out) {}

  GameState State;
  RandomGenerator Rng;

  std::int32_t Random(std::int32_t n) { return Rng.Random(n); }

  // frame.cpp: one whole frame.
  void DXTimerTimer();
  void RunPlaySteps();

  // stars.cpp
  void UpdateStars();
  void ScatterStars();

  // levels.cpp
  void SpawnEnemy(std::uint8_t kind);
  void SetUpLevel(std::int32_t level);
  void CheckLevelComplete();

  // enemies.cpp
  void UpdateEnemies();

  // player.cpp
  void SteerPlayer();
  void MovePlayer();
  void CountDownShield();
  void DrawPlayer();
  void AdvanceDeath();
  void ApplyEnemyContact(std::int32_t kind);

  // weapons.cpp
  void ReloadAndFire();
  void FireRay(int fireSound, std::int32_t scoreFactor, bool firstEnemyOnly);
  void FireBlaster();
  void UpdateShots();

  // hud.cpp
  std::int32_t ComputeAccuracy() const;
  void SetTextStyle();
  void DrawHud(std::int32_t accuracy);
  void DrawMessageLine();

  // screens.cpp
  void UpdateTitle();
  void UpdateScroller();

 private:
  Platform& Out;
  std::int32_t W() const { return Out.Width(); }
  std::int32_t H() const { return Out.Height(); }

  // enemies.cpp: the fading explosion of an enemy or the ship, top-left corner at (x, y).
  void DrawExplosion(std::int32_t x, std::int32_t y, std::int32_t frame);
};

}  // namespace tyrdysh
