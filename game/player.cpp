// PLACEHOLDER until implemented.
#include "game.h"

namespace tyrdysh {

void Game::SteerPlayer() {}
void Game::MovePlayer() {}
void Game::CountDownShield() {}
void Game::DrawPlayer() {}
void Game::AdvanceDeath() {}
void Game::ApplyEnemyContact(std::int32_t) {}

}  // namespace tyrdysh
