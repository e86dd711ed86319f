// PLACEHOLDER until implemented.
#include "game.h"

namespace tyrdysh {

std::int32_t Game::ComputeAccuracy() const { return 0; }
void Game::SetTextStyle() {}
void Game::DrawHud(std::int32_t) {}
void Game::DrawMessageLine() {}

}  // namespace tyrdysh
