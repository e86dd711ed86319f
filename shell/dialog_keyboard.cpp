/*
 * Routes keys to the control that has the focus and moves that focus through stops_. Key is the
 * entry for a keyboard: it moves the focus, edits a combo box directly or hands on to ArrowKey and
 * Press, and only a pressed push button's id comes back for the caller to act on. Stops point at
 * controls owned elsewhere, which must outlive this object. The tab order must hold at least one
 * stop, as Focused indexes it unchecked, and a radio group's buttons must stand next to each other
 * in it.
 */
#include "dialog_keyboard.h"

#include <utility>

namespace tyrdysh {

FocusStop RadioButtonStop(RadioButtons& group, int button) {
  return {.Kind = FocusStop::Control::RadioButton, .Group = &group, .Button = button};
}
FocusStop PushButtonStop(int id) { return {.Kind = FocusStop::Control::PushButton, .Id = id}; }
FocusStop ListStop(int id) { return {.Kind = FocusStop::Control::List, .Id = id}; }
FocusStop SpinEditStop(SpinEdit& spin) { return {.Kind = FocusStop::Control::SpinEdit, .Spin = &spin}; }
FocusStop ComboBoxStop(ComboBox& combo) { return {.Kind = FocusStop::Control::ComboBox, .Combo = &combo}; }

DialogKeyboard::DialogKeyboard(std::vector<FocusStop> tabOrder) : stops_(std::move(tabOrder)) {}

bool DialogKeyboard::IsFocused(const RadioButtons& group, int button) const {
  return Focused().Group == &group && Focused().Button == button;
}
bool DialogKeyboard::IsFocused(const SpinEdit& spin) const { return Focused().Spin == &spin; }
bool DialogKeyboard::IsFocused(const ComboBox& combo) const { return Focused().Combo == &combo; }
bool DialogKeyboard::IsFocused(int id) const {
  const FocusStop& f = Focused();
  // Id is 0 in stops of the other kinds, so the kind is checked to keep them from matching an id
  // of 0.
  return (f.Kind == FocusStop::Control::PushButton || f.Kind == FocusStop::Control::List) &&
         f.Id == id;
}

void DialogKeyboard::FocusAt(std::size_t stop) {
  if (stop >= stops_.size()) return;
  // CloseList works on the focused control, so it must run before focus_ changes or the old combo
  // box would stay open.
  if (stop != focus_) CloseList();
  focus_ = stop;
  if (ComboBox* combo = Focused().Combo) combo->SelectAll();
}

template <class Match>
void DialogKeyboard::FocusWhere(Match match) {
  for (std::size_t i = 0; i < stops_.size(); ++i)
    if (match(stops_[i])) {
      // A click on the focused combo box keeps its caret where it is.
      if (i != focus_) FocusAt(i);
      return;
    }
}

void DialogKeyboard::FocusOn(const RadioButtons& group, int button) {
  FocusWhere([&](const FocusStop& s) { return s.Group == &group && s.Button == button; });
}
void DialogKeyboard::FocusOn(const SpinEdit& spin) {
  FocusWhere([&](const FocusStop& s) { return s.Spin == &spin; });
}
void DialogKeyboard::FocusOn(const ComboBox& combo) {
  FocusWhere([&](const FocusStop& s) { return s.Combo == &combo; });
}
void DialogKeyboard::FocusOnId(int id) {
  FocusWhere([&](const FocusStop& s) {
    return (s.Kind == FocusStop::Control::PushButton || s.Kind == FocusStop::Control::List) &&
           s.Id == id;
  });
}

std::pair<std::size_t, std::size_t> DialogKeyboard::GroupAround(std::size_t stop) const {
  const RadioButtons* group = stops_[stop].Group;
  if (!group) return {stop, stop + 1};
  // With one group at stops 0 to 2, stop 1 widens to {0, 3}; the search ends at the first
  // neighbour outside the group.
  std::size_t first = stop, last = stop + 1;
  while (first > 0 && stops_[first - 1].Group == group) --first;
  while (last < stops_.size() && stops_[last].Group == group) ++last;
  return {first, last};
}

std::size_t DialogKeyboard::EntryOf(std::size_t stop) const {
  const auto [first, last] = GroupAround(stop);
  for (std::size_t i = first; i < last; ++i)
    if (stops_[i].Group && stops_[i].Group->Checked(stops_[i].Button)) return i;
  // With nothing checked the focus enters at the group's first button, also when coming backwards
  // from the stop after it.
  return first;
}

void DialogKeyboard::MoveFocus(bool forward) {
  const std::size_t n = stops_.size();
  const auto [first, last] = GroupAround(focus_);
  // Leaves the whole group and wraps at the ends. With five stops and a group at 0 to 2, forward
  // gives 3 and backward (0 + 5 - 1) % 5 = 4; adding n keeps the unsigned index from going below
  // 0.
  const std::size_t next = forward ? last % n : (first + n - 1) % n;
  FocusAt(EntryOf(next));
}

void DialogKeyboard::ArrowKey(Arrow arrow) {
  const FocusStop& f = Focused();
  const bool back = arrow == Arrow::Up || arrow == Arrow::Left;
  switch (f.Kind) {
    case FocusStop::Control::RadioButton: {
      const auto [first, last] = GroupAround(focus_);
      const std::size_t size = last - first;
      // Wraps inside the group, stepping back as size - 1 forward: in stops 2 to 4, back from 2
      // gives 2 + (0 + 2) % 3 = 4.
      const std::size_t to = first + (focus_ - first + (back ? size - 1 : 1)) % size;
      FocusAt(to);
      // f still refers to the stop just left, so the new one is read through Focused again.
      Focused().Group->Check(Focused().Button);
      break;
    }
    case FocusStop::Control::SpinEdit:
      if (arrow == Arrow::Up) f.Spin->StepUp();
      if (arrow == Arrow::Down) f.Spin->StepDown();
      break;
    case FocusStop::Control::ComboBox:
      if (arrow == Arrow::Up || arrow == Arrow::Down) f.Combo->PickNext(back ? -1 : 1);
      if (arrow == Arrow::Left) f.Combo->CaretLeft();
      if (arrow == Arrow::Right) f.Combo->CaretRight();
      break;
    case FocusStop::Control::PushButton:
    case FocusStop::Control::List:
      break;
  }
}

std::optional<int> DialogKeyboard::Press() {
  const FocusStop& f = Focused();
  if (f.Kind == FocusStop::Control::PushButton) return f.Id;
  if (f.Kind == FocusStop::Control::RadioButton) f.Group->Check(f.Button);
  return std::nullopt;
}

void DialogKeyboard::Type(std::string_view text) {
  if (ComboBox* combo = Focused().Combo) combo->Type(text);
}

void DialogKeyboard::CloseList() {
  if (ComboBox* combo = Focused().Combo) combo->DroppedDown = false;
}

std::optional<int> DialogKeyboard::Key(DialogKey key) {
  ComboBox* combo = Focused().Combo;
  switch (key) {
    case DialogKey::Tab: MoveFocus(true); break;
    case DialogKey::BackTab: MoveFocus(false); break;
    case DialogKey::Up: ArrowKey(Arrow::Up); break;
    case DialogKey::Down: ArrowKey(Arrow::Down); break;
    case DialogKey::Left: ArrowKey(Arrow::Left); break;
    case DialogKey::Right: ArrowKey(Arrow::Right); break;
    case DialogKey::Space:
      if (!combo) return Press();  // in a combo box the space is typed text
      break;
    case DialogKey::Return:
      if (combo) CloseList();
      else if (Focused().Kind == FocusStop::Control::PushButton) return Press();
      break;
    // Closes an open list only; the dialog itself stays.
    case DialogKey::Escape: CloseList(); break;
    case DialogKey::OpenList:
      if (combo) combo->DroppedDown = !combo->DroppedDown;
      break;
    case DialogKey::Backspace:
      if (combo) combo->Backspace();
      break;
    case DialogKey::Delete:
      if (combo) combo->Delete();
      break;
    case DialogKey::Home:
      if (combo) combo->CaretHome();
      break;
    case DialogKey::End:
      if (combo) combo->CaretEnd();
      break;
  }
  return std::nullopt;
}

}  // namespace tyrdysh
