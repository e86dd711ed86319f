// The new-game dialog Form3 drawn: two framed panels, the difficulties, the
// ship list and the start button.
#pragma once

#include <vector>

#include "command.h"
#include "new_game_dialog.h"
#include "ui_pass.h"

namespace tyrdysh {

void BuildNewGameDialog(UiPass& pass, Form3& dialog, std::vector<Command>& commands);

}  // namespace tyrdysh
