// Game states to measure frames in, laid out for the platform's drawing area.
#pragma once

#include "game.h"
#include "headless_platform.h"

namespace tyrdysh {

enum class Scene {
  // 100 stars per layer, the enemies of level 20, a few projectiles, short HUD.
  TypicalPlay,
  // 1000 stars per layer, 25 enemies of every kind (some exploding), 800
  // projectiles in flight, the ship in its shield, detailed HUD (D held).
  HeaviestPlay,
  // 1000 stars per layer under the whole credits text.
  Credits,
};

// Puts the game and the held keys into the scene.
void SetUpScene(Game& game, HeadlessPlatform& platform, Scene scene);

}  // namespace tyrdysh
