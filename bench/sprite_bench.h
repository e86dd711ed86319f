// One 30 x 30 sprite drawn turned and blended onto a 640 x 480 surface: our blit
// beside SDL's software renderer (SDL_RenderCopyEx with alpha modulation).
#pragma once

#include <string>
#include <vector>

namespace tyrdysh {

struct SpriteTurn {
  std::string Name;  // names the benchmarks "sprite ours <Name>" and "sprite sdl <Name>"
  int Angle;         // in 1/256 of a turn
};

// Registers both draws for each turn; returns the turns.
std::vector<SpriteTurn> RegisterSpriteDraws();

}  // namespace tyrdysh
