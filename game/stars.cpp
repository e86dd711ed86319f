// PLACEHOLDER until implemented.
#include "game.h"

namespace tyrdysh {

void Game::UpdateStars() {}
void Game::ScatterStars() {}

}  // namespace tyrdysh
