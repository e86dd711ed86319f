// The settings dialog Form2: stars per layer, and the depth and resolution of
// full screen, applied together by its one button.
#pragma once

#include "controls.h"
#include "main_window.h"

namespace tyrdysh {

class Form2 : public DialogWindow {
 public:
  SpinEdit SpinEdit1{1, 1000, 100};
  RadioGroup<3> BitCountButtons;  // RadioButton1..3, none checked at start
  ComboBox ComboBox1{{"400x300", "512x384", "640x480", "800x600"}, "512x384"};

  // Applies all three settings to the main window, restarts its display and
  // closes; stays open when full screen refuses the mode.
  void BitBtn1Click(Form1& mainWindow);
};

}  // namespace tyrdysh
