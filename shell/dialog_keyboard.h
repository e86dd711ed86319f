// The keyboard of a dialog as the classic toolkit gives it: a focus that Tab
// and Shift+Tab move along the tab order (a radio group is one stop, entered at
// its checked button), arrows that move and check within a radio group, step a
// spin edit and pick in a combo box, Space and Return that press the focused
// push button. Plain operations, so that a keyboard or a gamepad can drive them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "controls.h"

namespace tyrdysh {

// The keys a dialog uses. OpenList is F4 or Alt with an arrow: it opens and closes a combo's list.
enum class DialogKey { Tab, BackTab, Up, Down, Left, Right, Space, Return, Escape, Backspace, Delete, Home, End, OpenList };

// One control in a dialog's tab order.
struct FocusStop {
  enum class Control { RadioButton, PushButton, List, SpinEdit, ComboBox };
  Control Kind;
  int Id = 0;                       // push buttons and lists: the dialog's own name for them
  RadioButtons* Group = nullptr;    // radio buttons: their group
  int Button = 0;                   // and their number in it
  SpinEdit* Spin = nullptr;
  ComboBox* Combo = nullptr;
};

FocusStop RadioButtonStop(RadioButtons& group, int button);
FocusStop PushButtonStop(int id);
// A list that takes the focus but, as designed, has no keyboard selection.
FocusStop ListStop(int id);
FocusStop SpinEditStop(SpinEdit& spin);
FocusStop ComboBoxStop(ComboBox& combo);

class DialogKeyboard {
 public:
  // The focus starts on the first stop.
  explicit DialogKeyboard(std::vector<FocusStop> tabOrder);

  std::size_t FocusIndex() const { return focus_; }
  const FocusStop& Focused() const { return stops_[focus_]; }
  bool IsFocused(const RadioButtons& group, int button) const;
  bool IsFocused(const SpinEdit& spin) const;
  bool IsFocused(const ComboBox& combo) const;
  bool IsFocused(int id) const;  // a push button or list

  // Moves the focus to a stop; a combo box taking the focus selects its text; a
  // list left open closes.
  void FocusAt(std::size_t stop);
  // A click on a control moves the focus to it.
  void FocusOn(const RadioButtons& group, int button);
  void FocusOn(const SpinEdit& spin);
  void FocusOn(const ComboBox& combo);
  void FocusOnId(int id);  // a push button or list
  // Tab (forward) and Shift+Tab.
  void MoveFocus(bool forward);
  enum class Arrow { Up, Down, Left, Right };
  void ArrowKey(Arrow arrow);
  // Space: presses the focused push button, giving its id, or checks the focused radio button.
  std::optional<int> Press();
  // Text typed: only a combo box takes it; a spin edit refuses typing.
  void Type(std::string_view text);
  // One key; gives the id of a push button it pressed.
  std::optional<int> Key(DialogKey key);

 private:
  // The first and one-past-last stop of the radio group holding `stop` (itself alone if none).
  std::pair<std::size_t, std::size_t> GroupAround(std::size_t stop) const;
  // Where the focus lands on entering the group at `stop`: its checked button, else `stop`.
  std::size_t EntryOf(std::size_t stop) const;
  void CloseList();
  template <class Match>
  void FocusWhere(Match match);

  std::vector<FocusStop> stops_;
  std::size_t focus_ = 0;
};

}  // namespace tyrdysh
