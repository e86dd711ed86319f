// PLACEHOLDER until implemented.
#include "game.h"

namespace tyrdysh {

void Game::UpdateEnemies() {}

}  // namespace tyrdysh
