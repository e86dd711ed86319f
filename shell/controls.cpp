/*
 * Edits a combo box's text and steps through its items, moving and erasing over whole UTF-8
 * characters so that the byte offset Caret stays on a character boundary.
 */
#include "controls.h"

namespace tyrdysh {

namespace {

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void ComboBox::PickNext(int step) {
  const auto named = std::find(Items.begin(), Items.end(), Text);
  if (named == Items.end()) {
    Pick(0);
    return;
  }
  // The text was found, so the list is not empty and the upper bound is at least 0. On the last of
  // three items a step of +1 gives 3, clamped to 2.
  const int index = static_cast<int>(named - Items.begin()) + step;
  Pick(static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(Items.size()) - 1)));
}

bool ComboBox::EraseSelection() {
  if (!AllSelected) return false;
  Text.clear();
  Caret = 0;
  AllSelected = false;
  return true;
}

void ComboBox::Type(std::string_view typed) {
  if (typed.empty()) return;
  EraseSelection();
  Text.insert(Caret, typed);
  Caret += typed.size();
}

void ComboBox::Backspace() {
  if (EraseSelection() || Caret == 0) return;
  // Backs up to the character's lead byte: after a two-byte character at the start, Caret 2 gives
  // from 1, a continuation byte, then 0, and both bytes go.
  std::size_t from = Caret - 1;
  while (from > 0 && ContinuationByte(Text[from])) --from;
  Text.erase(from, Caret - from);
  Caret = from;
}

void ComboBox::Delete() {
  if (EraseSelection() || Caret >= Text.size()) return;
  std::size_t to = Caret + 1;
  while (to < Text.size() && ContinuationByte(Text[to])) ++to;
  Text.erase(Caret, to - Caret);
}

void ComboBox::CaretLeft() {
  AllSelected = false;
  if (Caret == 0) return;
  do --Caret;
  while (Caret > 0 && ContinuationByte(Text[Caret]));
}

void ComboBox::CaretRight() {
  AllSelected = false;
  if (Caret >= Text.size()) return;
  do ++Caret;
  while (Caret < Text.size() && ContinuationByte(Text[Caret]));
}

void ComboBox::CaretHome() {
  AllSelected = false;
  Caret = 0;
}

void ComboBox::CaretEnd() {
  AllSelected = false;
  Caret = Text.size();
}

}  // namespace tyrdysh
