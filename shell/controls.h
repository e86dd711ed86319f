// The dialog controls as plain state: what the player can set and how each
// control keeps its rules. The ImGui code only shows and edits them.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tyrdysh {

// A group of radio buttons: checking one unchecks the others; clicking the
// checked one leaves it checked. Nothing is checked until the first Check.
class RadioButtons {
 public:
  explicit RadioButtons(int count) : count_(count) {}
  int Count() const { return count_; }
  // Buttons are numbered from 1, as the controls are named; 0 when none is checked.
  int CheckedButton() const { return checked_; }
  bool Checked(int button) const { return button == checked_; }
  void Check(int button) {
    if (button >= 1 && button <= count_) checked_ = button;
  }

 private:
  int count_;
  int checked_ = 0;
};

template <int N>
class RadioGroup : public RadioButtons {
 public:
  RadioGroup() : RadioButtons(N) {}
};

// A single-selection list: one flag per item; a click selects that item and
// clears the others; nothing clears the selection.
template <int Count>
class SelectionList {
 public:
  bool Selected(int index) const { return index >= 0 && index < Count && flags_[index]; }
  void Select(int index) {
    if (index < 0 || index >= Count) return;
    flags_.fill(false);
    flags_[index] = true;
  }

 private:
  std::array<bool, Count> flags_{};
};

// A whole number stepped by its buttons or arrow keys, never typed.
class SpinEdit {
 public:
  SpinEdit(int minValue, int maxValue, int value) : min_(minValue), max_(maxValue), value_(value) {}
  int Value() const { return value_; }
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void StepUp() { value_ = std::min(value_ + 1, max_); }
  void StepDown() { value_ = std::max(value_ - 1, min_); }

 private:
  int min_, max_, value_;
};

// An editable drop-down: picking an item copies it into the text; any text may
// be typed. As the classic control, it edits at a caret, its text is selected
// whole when it takes the focus or an item is picked, and typing replaces a selection.
struct ComboBox {
  std::vector<std::string> Items;
  std::string Text;
  std::size_t Caret = 0;  // byte offset into Text, at a character boundary
  bool AllSelected = false;
  bool DroppedDown = false;

  void Pick(std::size_t item) {
    if (item >= Items.size()) return;
    Text = Items[item];
    SelectAll();
  }
  // Up and down: the item after or before the one the text names, the first one
  // when the text names none; the list does not wrap.
  void PickNext(int step);
  void SelectAll() {
    AllSelected = true;
    Caret = Text.size();
  }
  void Type(std::string_view typed);
  void Backspace();
  void Delete();
  void CaretLeft();
  void CaretRight();
  void CaretHome();
  void CaretEnd();
  // Erases the selected text; false when nothing was selected.
  bool EraseSelection();
};

// A dialog window created once and hidden; showing brings it to the front.
class DialogWindow {
 public:
  virtual ~DialogWindow() = default;
  bool Visible() const { return visible_; }
  void Show() {
    if (!visible_) Showing();
    visible_ = true;
    raiseRequested_ = true;
  }
  void Close() { visible_ = false; }
  // True once after each Show: the window layer brings the dialog to the front.
  bool TakeRaiseRequest() { return std::exchange(raiseRequested_, false); }

 protected:
  // Runs as a hidden dialog is shown, before it becomes visible.
  virtual void Showing() {}

 private:
  bool visible_ = false;
  bool raiseRequested_ = false;
};

}  // namespace tyrdysh
