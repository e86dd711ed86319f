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
#include "finger_layout.h"

namespace tyrdysh {

PixelRect ToPixels(ImVec2 pos, ImVec2 size);

class UiPass {
 public:
  explicit UiPass(DialogInput& input) : input_(input) {}

  // A new pass; the drawing area changed size since the last one or not. With
  // `finger`, the dialogs are laid out for fingers in these fonts.
  void Start(bool areaResized, std::optional<FingerSizes> finger = std::nullopt,
             ImFont* fingerRegular = nullptr, ImFont* fingerBold = nullptr);
  DialogInput& Input() { return input_; }
  bool AreaResized() const { return areaResized_; }
  // Nothing where the dialogs keep the design's layout.
  const std::optional<FingerSizes>& Finger() const { return finger_; }
  ImFont* FingerRegular() const { return fingerRegular_; }
  ImFont* FingerBold() const { return fingerBold_; }

  void TakeKeyboard(std::string_view dialog);
  bool KeyboardTaken() const { return !focusedDialog_.empty(); }
  std::string_view FocusedDialog() const { return focusedDialog_; }

  void NameRect(std::string name, PixelRect rect);
  // Names the item just laid out.
  void NameItem(std::string name);
  std::optional<PixelRect> ControlRect(std::string_view name) const;
  const NamedRects& Controls() const { return controls_; }

 private:
  DialogInput& input_;
  bool areaResized_ = false;
  std::optional<FingerSizes> finger_;
  ImFont* fingerRegular_ = nullptr;
  ImFont* fingerBold_ = nullptr;
  std::string_view focusedDialog_;
  NamedRects controls_;
};

}  // namespace tyrdysh
