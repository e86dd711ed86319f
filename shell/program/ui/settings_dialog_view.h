// The settings dialog Form2 drawn: three bands with bold labels, the stars'
// spin edit, the depths, the resolution's combo box and the done button.
#pragma once

#include <vector>

#include "classic_widgets.h"
#include "command.h"
#include "settings_dialog.h"
#include "ui_pass.h"

struct ImFont;

namespace tyrdysh {

class SettingsDialogView {
 public:
  // The bold font as ShellUi keeps it: made again with the fingers' fonts.
  explicit SettingsDialogView(ImFont* const& bold) : bold_(bold) {}
  void Build(UiPass& pass, Form2& dialog, std::vector<Command>& commands);

 private:
  void BuildForFingers(UiPass& pass, Form2& dialog, std::vector<Command>& commands);

  ImFont* const& bold_;
  ComboBoxControl resolution_;
};

}  // namespace tyrdysh
