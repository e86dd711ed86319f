/*
 * Lays out the dialogs' controls anew on each pass, in a size for the mouse and, for radio buttons
 * and spin edits, one for fingers. Each builder places an ImGui item, writes a click back to the
 * dialog's own model (the group, spin edit or combo box), moves the keyboard focus there and then
 * draws from that model. ImGui's item queries mean the item laid out last, so naming, activation
 * checks and focus marks must follow their item before the next one is placed. The finger builders
 * look up their rectangles in a layout by the same names they give the controls.
 */
#include "classic_widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "classic_look.h"
#include "classic_shapes.h"

namespace tyrdysh {

namespace {

// Joins the parts of a control's name: "size" and "2" give "size2". With "##" in front, ImGui uses
// the text as an ID and shows no label.
std::string Named(std::string_view name, std::string_view part) {
  return std::string(name) + std::string(part);
}

// The focus mark around the label of the radio button just laid out.
void MarkRadioLabel(const char* label) {
  // Repeats ImGui's own placing of a radio label: past the circle, which is as wide as the frame
  // is high, and the inner spacing. The frame padding must still be the one the button was laid
  // out with.
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 text = ImGui::CalcTextSize(label);
  const ImVec2 at = min + ImVec2{ImGui::GetFrameHeight() + style.ItemInnerSpacing.x, style.FramePadding.y};
  DrawFocusRect(ImGui::GetWindowDrawList(), at + ImVec2{-2, -1}, at + text + ImVec2{2, 1});
}

// The focus mark inside the push button just laid out.
void MarkButton() {
  DrawFocusRect(ImGui::GetWindowDrawList(), ImGui::GetItemRectMin() + ImVec2{4, 4},
                ImGui::GetItemRectMax() + ImVec2{-4, -4});
}

// A text on one line at `textAt`, white on the selection colour when selected.
void DrawSelectableText(ImDrawList* dl, ImVec2 textAt, const char* text, bool selected) {
  // The band goes in before the text, which would otherwise be hidden under it; it reaches one
  // pixel past the text on both sides.
  if (selected) {
    dl->AddRectFilled(textAt + ImVec2{-1, 0},
                      textAt + ImVec2{ImGui::CalcTextSize(text).x + 1, ImGui::GetFontSize()},
                      Selection);
  }
  dl->AddText(textAt, selected ? White : Black, text);
}

}  // namespace

// Buttons count from 1 in the group, the captions and the names alike. ImGui takes the caption as
// the button's ID too, so captions in one window have to differ.
void BuildRadioGroup(DialogFrame& frame, RadioButtons& group, ImVec2 at, std::string_view name,
                     const std::function<const char*(int)>& caption) {
  DialogKeyboard& keys = frame.Keyboard();
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2{2, 1});  // 14-pixel circles
  for (int b = 1; b <= group.Count(); ++b) {
    // Rows are 17 pixels apart: the third button starts 34 below `at`.
    ImGui::SetCursorPos(frame.InWindow(at + ImVec2{0, 17.0f * (b - 1)}));
    // The circle is drawn with the state from before the click, so a new choice shows on the next
    // pass.
    if (ImGui::RadioButton(caption(b), group.Checked(b))) {
      group.Check(b);
      keys.FocusOn(group, b);
    }
    frame.NameItem(Named(name, std::to_string(b)));
    // Called before the padding is popped, since the label's place is worked out from it.
    if (frame.ShowsFocus() && keys.IsFocused(group, b)) MarkRadioLabel(caption(b));
  }
  ImGui::PopStyleVar();
}

void BuildFingerRadioGroup(DialogFrame& frame, RadioButtons& group, const FingerLayout& layout,
                           const FingerSizes& sizes, std::string_view name,
                           const std::function<const char*(int)>& caption) {
  DialogKeyboard& keys = frame.Keyboard();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float gap = float(sizes.Gap), mark = float(sizes.Mark), text = ImGui::GetFontSize();
  for (int b = 1; b <= group.Count(); ++b) {
    const std::string control = Named(name, std::to_string(b));
    const PixelRect r = layout.At(control);
    const ImVec2 at{float(r.X), float(r.Y)}, size{float(r.Width), float(r.Height)};
    ImGui::SetCursorPos(frame.InWindow(at));
    // The whole rectangle takes the press, not just the circle and the caption. The button itself
    // is invisible; everything seen is drawn below.
    if (ImGui::InvisibleButton(Named("##", control).c_str(), size)) {
      group.Check(b);
      keys.FocusOn(group, b);
    }
    frame.NameItem(control);
    // With a gap of 10 and a mark of 24, the circle spans 10 to 34 from the left and the label
    // starts at 44.
    const ImVec2 centre = frame.OnScreen(at + ImVec2{gap + mark / 2, size.y / 2});
    dl->AddCircleFilled(centre, mark / 2, ImGui::IsItemActive() ? ButtonFace : White, 32);
    // The ring grows with the mark but never gets thinner than a pixel: 2 for a mark of 32, 1 for
    // a mark of 12.
    dl->AddCircle(centre, mark / 2, Shadow, 32, std::max(1.0f, mark / 16));
    // Read after the click was handled, so the dot moves on the same pass.
    if (group.Checked(b)) dl->AddCircleFilled(centre, mark / 5, Black, 16);
    const ImVec2 label =
        frame.OnScreen(at + ImVec2{2 * gap + mark, std::floor((size.y - text) / 2)});
    dl->AddText(label, Black, caption(b));
    if (frame.ShowsFocus() && keys.IsFocused(group, b))
      DrawFocusRect(dl, label + ImVec2{-2, -1},
                    label + ImGui::CalcTextSize(caption(b)) + ImVec2{2, 1});
  }
}

// True only on the pass where the click completes. The focus moves before the mark is drawn, so a
// clicked button shows it at once.
bool BuildPushButton(DialogFrame& frame, const char* caption, int id, std::string_view name,
                     ImVec2 at, ImVec2 size) {
  DialogKeyboard& keys = frame.Keyboard();
  ImGui::SetCursorPos(frame.InWindow(at));
  const bool clicked = ImGui::Button(caption, size);
  if (clicked) keys.FocusOnId(id);
  frame.NameItem(name);
  if (frame.ShowsFocus() && keys.IsFocused(id)) MarkButton();
  return clicked;
}

void BuildSpinEdit(DialogFrame& frame, SpinEdit& spin, ImVec2 at, std::string_view name) {
  constexpr float width = 66, height = 21, buttonWidth = 16;
  DialogKeyboard& keys = frame.Keyboard();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 inWindow = frame.InWindow(at);
  ImGui::SetCursorPos(inWindow);
  // Items are placed in window coordinates but drawn in screen coordinates; this is the same
  // corner in the latter.
  const ImVec2 min = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton(Named("##", name).c_str(), {width - buttonWidth, height});
  frame.NameItem(name);
  // Activation comes as the pointer goes down, so the focus does not wait for the release.
  if (ImGui::IsItemActivated()) keys.FocusOn(spin);
  const bool focused = frame.ShowsFocus() && keys.IsFocused(spin);
  dl->AddRectFilled(min, min + ImVec2{width, height}, White);
  DrawSunkenField(dl, min, min + ImVec2{width, height});
  // The value is read before the arrows are handled, so a step shows on the next pass. With the
  // focus, the whole number appears selected.
  DrawSelectableText(dl, min + ImVec2{4, (height - FontPixels) / 2}, std::to_string(spin.Value()).c_str(),
                     focused);

  // An arrow held down keeps reporting clicks, and so keeps stepping; the pop below ends this for
  // later buttons.
  ImGui::PushButtonRepeat(true);
  // The two arrows share the height inside the 2-pixel edges: (21 - 4) / 2 = 8.5 each, so the
  // lower one starts at 10.5 and ends at 19.
  const float half = (height - 4) / 2;
  for (const bool up : {true, false}) {
    ImGui::SetCursorPos(inWindow + ImVec2{width - buttonWidth - 2, 2 + (up ? 0 : half)});
    if (ImGui::Button(up ? "##up" : "##down", {buttonWidth, half})) up ? spin.StepUp() : spin.StepDown();
    frame.NameItem(Named(name, up ? "_up" : "_down"));
    if (ImGui::IsItemActivated()) keys.FocusOn(spin);
    DrawTriangle(dl, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), up);
  }
  ImGui::PopButtonRepeat();
}

void BuildFingerSpinEdit(DialogFrame& frame, SpinEdit& spin, const FingerLayout& layout,
                         std::string_view name) {
  DialogKeyboard& keys = frame.Keyboard();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The box and its two arrows have separate rectangles in the layout, under the name itself and
  // the name with "_up" or "_down".
  const PixelRect box = layout.At(std::string(name));
  const ImVec2 at{float(box.X), float(box.Y)}, size{float(box.Width), float(box.Height)};
  ImGui::SetCursorPos(frame.InWindow(at));
  const ImVec2 min = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton(Named("##", name).c_str(), size);
  frame.NameItem(name);
  if (ImGui::IsItemActivated()) keys.FocusOn(spin);
  const bool focused = frame.ShowsFocus() && keys.IsFocused(spin);
  dl->AddRectFilled(min, min + size, White);
  DrawSunkenField(dl, min, min + size);
  const float text = ImGui::GetFontSize();
  DrawSelectableText(dl, min + ImVec2{text / 2, std::floor((size.y - text) / 2)},
                     std::to_string(spin.Value()).c_str(), focused);
  ImGui::PushButtonRepeat(true);
  for (const bool up : {true, false}) {
    const std::string control = Named(name, up ? "_up" : "_down");
    const PixelRect r = layout.At(control);
    ImGui::SetCursorPos(frame.InWindow({float(r.X), float(r.Y)}));
    if (ImGui::Button(up ? "##up" : "##down", {float(r.Width), float(r.Height)}))
      up ? spin.StepUp() : spin.StepDown();
    frame.NameItem(control);
    if (ImGui::IsItemActivated()) keys.FocusOn(spin);
    DrawEdge(dl, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), ImGui::IsItemActive());
    // The arrow head grows with its button: one 48 pixels high gives a scale of 3, a head of 21 x
    // 12.
    DrawTriangle(dl, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), up, float(r.Height) / 16);
  }
  ImGui::PopButtonRepeat();
}

// Draws the box, then its open button, and the list last. One object serves one combo box, as it
// remembers whether that box's list was showing.
void ComboBoxControl::Build(DialogFrame& frame, ComboBox& combo, ImVec2 at, std::string_view name,
                            const ComboGeometry& size) {
  const float width = size.Width, height = size.Height, buttonWidth = size.ButtonWidth;
  DialogKeyboard& keys = frame.Keyboard();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 inWindow = frame.InWindow(at);
  ImGui::SetCursorPos(inWindow);
  const ImVec2 min = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton(Named("##", name).c_str(), {width - buttonWidth - 2, height});
  frame.NameItem(name);
  if (ImGui::IsItemActivated()) keys.FocusOn(combo);
  const bool focused = frame.ShowsFocus() && keys.IsFocused(combo);
  dl->AddRectFilled(min, min + ImVec2{width, height}, White);
  DrawSunkenField(dl, min, min + ImVec2{width, height});

  const ImVec2 textAt = min + ImVec2{4, (height - ImGui::GetFontSize()) / 2};
  // Keeps a long text inside the sunken edge and off the open button.
  dl->PushClipRect(min + ImVec2{2, 2}, min + ImVec2{width - buttonWidth - 2, height - 2}, true);
  // An empty text has nothing to select, so the caret is shown instead.
  const bool selected = focused && combo.AllSelected && !combo.Text.empty();
  DrawSelectableText(dl, textAt, combo.Text.c_str(), selected);
  if (focused && !selected) {
    // The caret stands after the width of the text before it. Caret counts bytes and must not
    // exceed the text's length, or substr throws.
    const float x = textAt.x + ImGui::CalcTextSize(combo.Text.substr(0, combo.Caret).c_str()).x;
    dl->AddLine({x, textAt.y}, {x, textAt.y + ImGui::GetFontSize()}, Black);
  }
  dl->PopClipRect();

  ImGui::SetCursorPos(inWindow + ImVec2{width - buttonWidth - 2, 2});
  if (ImGui::Button("##open", {buttonWidth, height - 4})) {
    keys.FocusOn(combo);
    combo.DroppedDown = !combo.DroppedDown;
  }
  frame.NameItem(Named(name, "_open"));
  // As large as the design's for the design's button.
  DrawTriangle(dl, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), false,
               buttonWidth / ComboGeometry{}.ButtonWidth);
  // Built after the button, so a change of DroppedDown takes effect on the same pass.
  BuildList(frame, combo, min, name, size);
}

void ComboBoxControl::BuildList(DialogFrame& frame, ComboBox& combo, ImVec2 boxMin,
                                std::string_view name, const ComboGeometry& size) {
  const float width = size.Width, rowHeight = size.RowHeight;
  const std::string list = Named("##", Named(name, "_items"));
  // ImGui closes a popup by itself, on a click outside it for one. A list that was showing last
  // pass and is no longer open was closed that way, so the model follows; without the listShown_
  // test, a list just asked for would be cancelled before it opened.
  if (combo.DroppedDown && listShown_ && !ImGui::IsPopupOpen(list.c_str())) combo.DroppedDown = false;
  if (combo.DroppedDown && !ImGui::IsPopupOpen(list.c_str())) ImGui::OpenPopup(list.c_str());
  // One pixel is added above and one below the rows. Five rows of 18 make 92; under a box 20 high
  // at y 500 they would end at 612, so on a display 600 high the list goes above, at 408, where
  // the geometry allows it.
  const float listHeight = rowHeight * float(combo.Items.size()) + 2;
  const bool above = size.ListAboveWhereShort &&
                     boxMin.y + size.Height + listHeight > ImGui::GetIO().DisplaySize.y;
  ImGui::SetNextWindowPos({boxMin.x, above ? boxMin.y - listHeight : boxMin.y + size.Height});
  ImGui::SetNextWindowSize({width, listHeight});
  listShown_ = ImGui::BeginPopup(list.c_str(), ImGuiWindowFlags_NoNavInputs);
  // EndPopup belongs only to a BeginPopup that returned true, hence the early return.
  if (!listShown_) return;
  // The model closed the list elsewhere; the popup is still finished properly on this pass.
  if (!combo.DroppedDown) ImGui::CloseCurrentPopup();
  ImDrawList* pl = ImGui::GetWindowDrawList();
  const ImVec2 listMin = ImGui::GetWindowPos();
  int hovered = -1;
  for (std::size_t i = 0; i < combo.Items.size(); ++i) {
    ImGui::SetCursorPos({1, 1 + rowHeight * float(i)});
    // The rows share one label, so the index keeps their IDs apart.
    ImGui::PushID(int(i));
    if (ImGui::InvisibleButton("##item", {width - 2, rowHeight})) {
      combo.Pick(i);
      combo.DroppedDown = false;
      ImGui::CloseCurrentPopup();
    }
    frame.NameItem(Named(name, "_item" + std::to_string(i + 1)));
    if (ImGui::IsItemHovered()) hovered = int(i);
    ImGui::PopID();
  }
  // Drawn in a second loop because the lit row depends on all of them: the hovered one or, with
  // none hovered, one that matches the box's text.
  for (std::size_t i = 0; i < combo.Items.size(); ++i) {
    const ImVec2 rowMin = listMin + ImVec2{1, 1 + rowHeight * float(i)};
    const bool lit = hovered >= 0 ? int(i) == hovered : combo.Items[i] == combo.Text;
    if (lit) pl->AddRectFilled(rowMin, rowMin + ImVec2{width - 2, rowHeight}, Selection);
    pl->AddText(rowMin + ImVec2{3, std::floor((rowHeight - ImGui::GetFontSize()) / 2)},
                lit ? White : Black, combo.Items[i].c_str());
  }
  ImGui::EndPopup();
}

}  // namespace tyrdysh
