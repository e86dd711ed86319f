/*
 * Draws the new-game dialog from Form3 in each pass that builds it and writes clicks straight
 * back; only the start command goes out, through `commands`. The ship rows are shared by two
 * layouts, one at fixed places in the design's pixels and one measured for fingers. In both a
 * DialogFrame comes first: its constructor feeds keys and pad to a focused dialog before any
 * control is drawn, and its destructor ends the window, so it must outlive the drawing. Panels are
 * painted before the controls lying on them.
 */
#include "new_game_dialog_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "classic_look.h"
#include "classic_shapes.h"
#include "classic_widgets.h"
#include "dialog_frame.h"

namespace tyrdysh {

namespace {

// A row of FlatListBox1 at `row` (a client place), `size`: a click selects
// its item. The text at `textAt` within it, wrapped at `wrap` where not 0.
void BuildShipRow(DialogFrame& frame, Form3& dialog, int item, ImVec2 row, ImVec2 size,
                  ImVec2 textAt, float wrap) {
  DialogKeyboard& keys = frame.Keyboard();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImGui::SetCursorPos(frame.InWindow(row));
  // The rows share one label, so the item's number keeps their ImGui identities apart; without it
  // a press on one row would count for the others.
  ImGui::PushID(item);
  ImGui::InvisibleButton("##ship", size);
  ImGui::PopID();
  frame.NameItem("ship" + std::to_string(item + 1));
  // True on the press, not the release. The selection is read only after this, so a clicked row is
  // drawn selected in the same pass.
  if (ImGui::IsItemActivated()) {
    dialog.FlatListBox1.Select(item);
    keys.FocusOnId(Form3::FlatListBox1Id);
  }
  const bool selected = dialog.FlatListBox1.Selected(item);
  const ImVec2 min = frame.OnScreen(row), max = min + size;
  if (selected) dl->AddRectFilled(min, max, Selection);
  dl->PushClipRect(min, max, true);
  // Null and 0 take the current font and its size. `item` counts from 0 but Ships from 1: item 0
  // shows Ships[1] and is named ship1.
  dl->AddText(nullptr, 0, min + textAt, selected ? White : Black, Ships[item + 1].ItemText, nullptr,
              wrap);
  dl->PopClipRect();
  if (selected && frame.ShowsFocus() && keys.IsFocused(Form3::FlatListBox1Id))
    DrawFocusRect(dl, min, max, White);
}

// FlatListBox1: three rows of 14 pixels, all in view, a click selects.
void BuildShipList(DialogFrame& frame, Form3& dialog) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 list = {4, 103};
  dl->AddRectFilled(frame.OnScreen(list), frame.OnScreen(list + ImVec2{185, 46}), White);
  dl->AddRect(frame.OnScreen(list), frame.OnScreen(list + ImVec2{185, 46}), Shadow);
  // Rows start 2 pixels inside the box: tops at 105, 119 and 133, the last ending at 147, 2 short
  // of the box's end at 149. A fourth would not fit.
  for (int item = 0; item < Ships.Count; ++item)
    BuildShipRow(frame, dialog, item, list + ImVec2{2, 2 + 14.0f * item}, {181, 14}, {2, 0}, 0);
}

// The panels for fingers: framed as the design's, the list white inside the second.
void DrawFingerPanels(DialogFrame& frame, const FingerLayout& layout, float pen) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (const char* name : {"panel1", "panel2"}) {
    const PixelRect r = layout.At(name);
    const ImVec2 min = frame.OnScreen({float(r.X), float(r.Y)}),
                 max = min + ImVec2{float(r.Width), float(r.Height)};
    dl->AddRectFilled(min, max, name == std::string_view("panel1") ? ScrollBarGrey : White);
    FramePixels(dl, min + ImVec2{-pen, -pen}, max + ImVec2{pen, pen}, Black, pen);
  }
}

// For fingers: the difficulties at the left, the ships at the right, each row a finger high.
void BuildNewGameForFingers(UiPass& pass, Form3& dialog, std::vector<Command>& commands) {
  const FingerSizes& sizes = *pass.Finger();
  ImFont* font = pass.FingerRegular();
  // The widest caption, rounded up below so that no fraction is lost (80.3 gives 81), goes into
  // the layout, which must be ready before the frame because the frame takes its size from it.
  float widest = 0;
  for (int b = 1; b <= 5; ++b)
    widest = std::max(widest,
                      font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, Difficulties[b].Caption).x);
  const ImVec2 room = ImGui::GetIO().DisplaySize;
  const FingerLayout layout =
      LayOutNewGameForFingers(sizes, int(std::ceil(widest)), {int(room.x), int(room.y)});
  DialogFrame frame(pass, "new_game", NewGameCaption, dialog, dialog.Keyboard,
                    {float(layout.Width), float(layout.Height)}, Form3::Button1Id,
                    Command::StartGame, commands,
                    [&](PadButton button) { return PressPad(dialog, button); });
  DrawFingerPanels(frame, layout, std::max(2.0f, float(sizes.Gap / 2)));
  BuildFingerRadioGroup(frame, dialog.Panel1, layout, sizes, "difficulty",
                        [](int b) { return Difficulties[b].Caption; });
  const float gap = float(sizes.Gap);
  for (int item = 0; item < Ships.Count; ++item) {
    const PixelRect r = layout.At("ship" + std::to_string(item + 1));
    const float wrap = float(r.Width) - 2 * gap;
    // Measured with the font and wrap that the row is drawn with, to centre the text: in a row 60
    // high, text 35 high starts at 12. Text higher than its row gets a negative start and is
    // clipped at both ends.
    const float textHeight =
        font->CalcTextSizeA(font->FontSize, FLT_MAX, wrap, Ships[item + 1].ItemText).y;
    BuildShipRow(frame, dialog, item, {float(r.X), float(r.Y)}, {float(r.Width), float(r.Height)},
                 {gap, std::floor((float(r.Height) - textHeight) / 2)}, wrap);
  }
  const PixelRect start = layout.At("start");
  frame.PushButton(StartButtonCaption, "start", {float(start.X), float(start.Y)},
                   {float(start.Width), float(start.Height)});
}

}  // namespace

void BuildNewGameDialog(UiPass& pass, Form3& dialog, std::vector<Command>& commands) {
  if (pass.Finger()) return BuildNewGameForFingers(pass, dialog, commands);
  DialogFrame frame(pass, "new_game", NewGameCaption, dialog, dialog.Keyboard, {194, 181},
                    Form3::Button1Id, Command::StartGame, commands,
                    [&](PadButton button) { return PressPad(dialog, button); });
  // Shape1 and Shape2: framed with a 2-pixel pen, filled with the scroll-bar grey.
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The panels span 2 to 96 and 100 to 152, so the ship list's box, 103 to 149, lies inside the
  // second.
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
