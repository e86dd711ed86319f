/*
 * Collects what one pass lays out: Start empties the record, the controls then add their names and
 * rectangles, and lookups read it until the next Start.
 */
#include "ui_pass.h"

#include <cmath>

namespace tyrdysh {

// Position and size round separately: 10.4 with size 22.4 gives 10 and 22, though the far edge is
// at 32.8.
PixelRect ToPixels(ImVec2 pos, ImVec2 size) {
  return {int(std::lround(pos.x)), int(std::lround(pos.y)), int(std::lround(size.x)),
          int(std::lround(size.y))};
}

void UiPass::Start(bool areaResized, std::optional<FingerSizes> finger, ImFont* fingerRegular,
                   ImFont* fingerBold) {
  areaResized_ = areaResized;
  finger_ = finger;
  fingerRegular_ = fingerRegular;
  fingerBold_ = fingerBold;
  focusedDialog_ = {};
  controls_.clear();
}

// Only a view is kept, so the text must outlive the pass.
void UiPass::TakeKeyboard(std::string_view dialog) { focusedDialog_ = dialog; }

void UiPass::NameRect(std::string name, PixelRect rect) { controls_.emplace_back(std::move(name), rect); }

void UiPass::NameItem(std::string name) {
  NameRect(std::move(name), ToPixels(ImGui::GetItemRectMin(), ImGui::GetItemRectSize()));
}

std::optional<PixelRect> UiPass::ControlRect(std::string_view name) const {
  for (const auto& [controlName, rect] : controls_)
    if (controlName == name) return rect;
  return std::nullopt;
}

}  // namespace tyrdysh
