/*
 * Turns each pad press into the matching operation on a dialog's keyboard, with the two things the
 * keyboard lacks, stepping a list and closing, supplied by the caller as functions.
 */
#include "dialog_pad.h"

namespace tyrdysh {

std::optional<int> PressPad(DialogKeyboard& keyboard, PadButton button,
                            const std::function<void(int, int)>& stepList,
                            const std::function<void()>& close) {
  const FocusStop& focused = keyboard.Focused();
  const bool inList = focused.Kind == FocusStop::Control::List;
  switch (button) {
    case PadButton::DpadLeft: keyboard.MoveFocus(false); break;
    case PadButton::DpadRight: keyboard.MoveFocus(true); break;
    case PadButton::DpadUp:
      if (inList) stepList(focused.Id, -1);
      else keyboard.ArrowKey(DialogKeyboard::Arrow::Up);
      break;
    case PadButton::DpadDown:
      if (inList) stepList(focused.Id, +1);
      else keyboard.ArrowKey(DialogKeyboard::Arrow::Down);
      break;
    case PadButton::A:
      // Press does nothing on a combo box, so A sends OpenList, which toggles the list.
      if (focused.Kind == FocusStop::Control::ComboBox) return keyboard.Key(DialogKey::OpenList);
      return keyboard.Press();
    case PadButton::B: close(); break;
  }
  return std::nullopt;
}

std::optional<int> PressPad(Form3& dialog, PadButton button) {
  return PressPad(
      dialog.Keyboard, button,
      [&](int id, int step) {
        // Only this list can be stepped; up or down on a list with another id changes nothing.
        if (id == Form3::FlatListBox1Id) StepSelection(dialog.FlatListBox1, step);
      },
      [&] { dialog.Close(); });
}

std::optional<int> PressPad(Form2& dialog, PadButton button) {
  // The empty function makes up and down do nothing on a list in this dialog.
  return PressPad(dialog.Keyboard, button, [](int, int) {}, [&] { dialog.Close(); });
}

}  // namespace tyrdysh
