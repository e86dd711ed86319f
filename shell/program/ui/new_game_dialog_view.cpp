/*
 * Lays out one pass of a dialog: the frame opens the window and feeds it keyboard and pad, then
 * the panels, radio group, list and push button follow in turn. A click in the list changes the
 * dialog's own state at once, while the start command goes onto the caller's list. The frame must
 * outlive every control, since its destructor ends the window.
 */
#include "new_game_dialog_view.h"

#include <string>
#include <utility>

#include "classic_look.h"
#include "classic_shapes.h"
#include "classic_widgets.h"
#include "dialog_frame.h"

namespace tyrdysh {

namespace {

// FlatListBox1: three rows of 14 pixels, all in view, a click selects.
void BuildShipList(DialogFrame& frame, Form3& dialog) {
  DialogKeyboard& keys = frame.Keyboard();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 list = {4, 103};
  dl->AddRectFilled(frame.OnScreen(list), frame.OnScreen(list + ImVec2{185, 46}), White);
  dl->AddRect(frame.OnScreen(list), frame.OnScreen(list + ImVec2{185, 46}), Shadow);
  for (int item = 0; item < Ships.Count; ++item) {
    // Row 2 begins at y 103 + 2 + 28 = 133 and ends at 147, above the box's lower edge at 149.
    const ImVec2 row = list + ImVec2{2, 2 + 14.0f * item};
    ImGui::SetCursorPos(frame.InWindow(row));
    ImGui::PushID(item);
    ImGui::InvisibleButton("##ship", {181, 14});
    ImGui::PopID();
    frame.NameItem("ship" + std::to_string(item + 1));
    if (ImGui::IsItemActivated()) {
      dialog.FlatListBox1.Select(item);
      keys.FocusOnId(Form3::FlatListBox1Id);
    }
    // Read after the click is handled, so a row just pressed is drawn selected in this same pass.
    const bool selected = dialog.FlatListBox1.Selected(item);
    const ImVec2 min = frame.OnScreen(row), max = min + ImVec2{181, 14};
    if (selected) dl->AddRectFilled(min, max, Selection);
    dl->PushClipRect(min, max, true);
    dl->AddText(min + ImVec2{2, 0}, selected ? White : Black, Ships[item + 1].ItemText);
    dl->PopClipRect();
    if (selected && frame.ShowsFocus() && keys.IsFocused(Form3::FlatListBox1Id))
      DrawFocusRect(dl, min, max, White);
  }
}

}  // namespace

void BuildNewGameDialog(UiPass& pass, Form3& dialog, std::vector<Command>& commands) {
  DialogFrame frame(pass, "new_game", NewGameCaption, dialog, dialog.Keyboard, {194, 181},
                    Form3::Button1Id, Command::StartGame, commands,
                    [&](PadButton button) { return PressPad(dialog, button); });
  // Shape1 and Shape2: framed with a 2-pixel pen, filled with the scroll-bar grey.
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The panels span y 2 to 96 and 100 to 152. They are filled before the controls, which they
  // would otherwise cover.
  for (const auto& [y, h] : {std::pair{2.0f, 94.0f}, std::pair{100.0f, 52.0f}}) {
    const ImVec2 min = frame.OnScreen({2, y}), max = frame.OnScreen({192, y + h});
    dl->AddRectFilled(min, max, ScrollBarGrey);
    FramePixels(dl, min, max, Black, 2);
  }
  // FlatRadioButton1..5.
  BuildRadioGroup(frame, dialog.Panel1, {10, 7}, "difficulty",
                  [](int b) { return Difficulties[b].Caption; });
  BuildShipList(frame, dialog);
  frame.PushButton(StartButtonCaption, "start", {2, 156}, {190, 23});
}

}  // namespace tyrdysh
