// PLACEHOLDER until implemented.
#include "game.h"

namespace tyrdysh {

void Game::ReloadAndFire() {}
void Game::FireRay(int, std::int32_t, bool) {}
void Game::FireBlaster() {}
void Game::UpdateShots() {}

}  // namespace tyrdysh
