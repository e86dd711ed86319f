// A gamepad in a dialog, driving the dialog's keyboard: the D-pad's left and
// right move the focus along the tab order (as Shift+Tab and Tab); its up and
// down act as the arrow keys on the focused control (they move and check in a
// radio group, step the spin edit, pick in the combo box) and, in a list, move
// the selection, which the keyboard cannot. A presses the focused button (and
// checks a radio button, opens or closes the combo's list); B closes the
// dialog as its close box does.
#pragma once

#include <functional>
#include <optional>

#include "dialog_keyboard.h"
#include "new_game_dialog.h"
#include "settings_dialog.h"

namespace tyrdysh {

enum class PadButton { A, B, DpadUp, DpadDown, DpadLeft, DpadRight };

// The dialogs' own: each gives the id of the push button the press pressed.
std::optional<int> PressPad(Form3& dialog, PadButton button);
std::optional<int> PressPad(Form2& dialog, PadButton button);

// For any dialog: `stepList(id, step)` moves the selection of its list `id`
// one item down (+1) or up (-1); `close` closes it.
std::optional<int> PressPad(DialogKeyboard& keyboard, PadButton button,
                            const std::function<void(int, int)>& stepList,
                            const std::function<void()>& close);

// One item further down (+1) or up (-1), stopping at the ends; from no
// selection, the first item.
template <int Count>
void StepSelection(SelectionList<Count>& list, int step) {
  for (int item = 0; item < Count; ++item) {
    if (!list.Selected(item)) continue;
    list.Select(std::clamp(item + step, 0, Count - 1));
    return;
  }
  list.Select(0);
}

}  // namespace tyrdysh
