// PLACEHOLDER until implemented.
#include "game.h"

namespace tyrdysh {

void Game::UpdateTitle() {}
void Game::UpdateScroller() {}
const Table1<const char*, StoryLineCount> StoryLines{};
const Table1<const char*, CreditLineCount> CreditLines{};

}  // namespace tyrdysh
