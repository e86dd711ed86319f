// The dialog controls as plain state: what the player can set and how each
// control keeps its rules. The ImGui code only shows and edits them.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tyrdysh {

// A group of radio buttons: checking one unchecks the others; clicking the
// checked one leaves it checked. Nothing is checked until the first Check.
template <int Count>
class RadioGroup {
 public:
  // Buttons are numbered from 1, as the controls are named.
  bool Checked(int button) const { return button == checked_; }
  void Check(int button) {
    if (button >= 1 && button <= Count) checked_ = button;
  }

 private:
  int checked_ = 0;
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

// An editable drop-down: picking an item copies it into the text; any text may be typed.
struct ComboBox {
  std::vector<std::string> Items;
  std::string Text;
  void Pick(std::size_t item) {
    if (item < Items.size()) Text = Items[item];
  }
};

// A dialog window created once and hidden; showing brings it to the front.
class DialogWindow {
 public:
  bool Visible() const { return visible_; }
  void Show() {
    visible_ = true;
    raiseRequested_ = true;
  }
  void Close() { visible_ = false; }
  // True once after each Show: the window layer brings the dialog to the front.
  bool TakeRaiseRequest() { return std::exchange(raiseRequested_, false); }

 private:
  bool visible_ = false;
  bool raiseRequested_ = false;
};

}  // namespace tyrdysh
