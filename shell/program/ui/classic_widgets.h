// The classic controls of the dialogs, each laid out in a DialogFrame at a
// client position and named there; they edit the dialog's own state and move
// its keyboard's focus to what is clicked.
#pragma once

#include <imgui.h>

#include <functional>
#include <string_view>

#include "controls.h"
#include "dialog_frame.h"
#include "finger_layout.h"

namespace tyrdysh {

// A column of radio buttons, 17 pixels apart from `at`; button b is named
// "<name><b>" and captioned `caption(b)`.
void BuildRadioGroup(DialogFrame& frame, RadioButtons& group, ImVec2 at, std::string_view name,
                     const std::function<const char*(int)>& caption);
// The same for fingers: button b takes the touch on the whole of the layout's
// rectangle "<name><b>", its circle `sizes.Mark` across at its left.
void BuildFingerRadioGroup(DialogFrame& frame, RadioButtons& group, const FingerLayout& layout,
                           const FingerSizes& sizes, std::string_view name,
                           const std::function<const char*(int)>& caption);
// A push button known to the keyboard as `id`; true when clicked.
bool BuildPushButton(DialogFrame& frame, const char* caption, int id, std::string_view name,
                     ImVec2 at, ImVec2 size);
// A number box with up and down buttons; a click on it gives it the focus, and
// with the focus it takes the arrow keys. Nothing can be typed into it.
void BuildSpinEdit(DialogFrame& frame, SpinEdit& spin, ImVec2 at, std::string_view name);
// The same for fingers: the number in the layout's "<name>", its down and up
// buttons beside it in "<name>_down" and "<name>_up".
void BuildFingerSpinEdit(DialogFrame& frame, SpinEdit& spin, const FingerLayout& layout,
                         std::string_view name);

// A combo box's sizes: the design's, or a finger's. Its button lies inside
// its sunken field; the list's rows are as wide as the box.
struct ComboGeometry {
  float Width = 242, Height = 21, ButtonWidth = 17, RowHeight = 14;
  bool ListAboveWhereShort = false;  // the list opens upwards where it has no room below
};

// An editable text with a drop-down list of its items; the keyboard edits the
// text (DialogKeyboard), the mouse focuses it, opens the list and picks.
class ComboBoxControl {
 public:
  void Build(DialogFrame& frame, ComboBox& combo, ImVec2 at, std::string_view name,
             const ComboGeometry& size = {});

 private:
  // The list, under the box and as wide; a click elsewhere closes it.
  void BuildList(DialogFrame& frame, ComboBox& combo, ImVec2 boxMin, std::string_view name,
                 const ComboGeometry& size);

  bool listShown_ = false;  // the list was open in the last pass
};

}  // namespace tyrdysh
