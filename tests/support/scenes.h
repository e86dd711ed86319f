// Game states to measure frames in, laid out for the game's drawing area: for
// the frame benchmark, and for the web page's frame costs (tests/scripted).
#pragma once

#include "game.h"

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

// Puts the game into the scene, on a drawing area of width x height.
void SetUpScene(Game& game, std::int32_t width, std::int32_t height, Scene scene);
// Whether the scene is drawn with D held (the detailed display).
bool HoldsDetail(Scene scene);

}  // namespace tyrdysh
