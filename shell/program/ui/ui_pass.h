// What the toolbar and the dialogs of one pass share: the input for the
// dialogs, which dialog has the keyboard, and where each control was laid out
// by its name, asked for after the pass.
#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog_input.h"
#include "dialog_placement.h"

namespace tyrdysh {

PixelRect ToPixels(ImVec2 pos, ImVec2 size);

class UiPass {
 public:
  explicit UiPass(DialogInput& input) : input_(input) {}

  // A new pass; the drawing area changed size since the last one or not.
  void Start(bool areaResized);
  DialogInput& Input() { return input_; }
  bool AreaResized() const { return areaResized_; }

  void TakeKeyboard(std::string_view dialog);
  bool KeyboardTaken() const { return !focusedDialog_.empty(); }
  std::string_view FocusedDialog() const { return focusedDialog_; }

  void NameRect(std::string name, PixelRect rect);
  // Names the item just laid out.
  void NameItem(std::string name);
  std::optional<PixelRect> ControlRect(std::string_view name) const;
  const std::vector<std::pair<std::string, PixelRect>>& Controls() const { return controls_; }

 private:
  DialogInput& input_;
  bool areaResized_ = false;
  std::string_view focusedDialog_;
  std::vector<std::pair<std::string, PixelRect>> controls_;
};

}  // namespace tyrdysh
