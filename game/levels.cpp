// PLACEHOLDER until implemented.
#include "game.h"

namespace tyrdysh {

void Game::SpawnEnemy(std::uint8_t) {}
void Game::SetUpLevel(std::int32_t) {}
void Game::CheckLevelComplete() {}

}  // namespace tyrdysh
