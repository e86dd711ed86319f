// The settings dialog Form2: stars per layer, and the depth and resolution of
// full screen, applied together by its one button.
#pragma once

#include "controls.h"
#include "dialog_keyboard.h"
#include "main_window.h"
#include "table.h"

#include <string_view>
#include <vector>

namespace tyrdysh {

inline constexpr char SettingsCaption[] = "Настройки";
inline constexpr char DoneButtonCaption[] = "Готово";

// What full screen can be asked for: the resolutions, each named by the text
// that gives it, at each of the depths.
struct Resolution {
  std::string_view Text;  // compared exactly
  int Width, Height;
};
inline constexpr Resolution Resolutions[] = {
    {"400x300", 400, 300}, {"512x384", 512, 384},   {"640x480", 640, 480},
    {"800x600", 800, 600}, {"1024x768", 1024, 768},
};
// The depths of full screen; row i is RadioButton i.
struct BitCountChoice {
  int BitCount;
  const char* Caption;
};
inline constexpr Table1<BitCountChoice, 3> BitCounts{{{
    {8, "8 бит(256 цветов)"},
    {16, "16 бит(65536 цветов)"},
    {32, "32 бита(16777216 цветов)"},
}}};

// Every resolution at every depth, by resolution.
std::vector<DisplayMode> OfferedModes();

class Form2 : public DialogWindow {
 public:
  Form2() = default;
  Form2(const Form2&) = delete;  // the keyboard points into the dialog
  Form2& operator=(const Form2&) = delete;

  SpinEdit SpinEdit1{1, 1000, 100};
  RadioGroup<BitCounts.Count> BitCountButtons;  // RadioButton1..3, none checked at start
  ComboBox ComboBox1{{"400x300", "512x384", "640x480", "800x600"}, "512x384"};
  static constexpr int BitBtn1Id = 1;  // the keyboard's name for its one button
  // Tab order: the spin edit, the depths, the resolution, the button; the focus
  // goes to the first on showing.
  DialogKeyboard Keyboard{{SpinEditStop(SpinEdit1), RadioButtonStop(BitCountButtons, 1),
                           RadioButtonStop(BitCountButtons, 2), RadioButtonStop(BitCountButtons, 3),
                           ComboBoxStop(ComboBox1), PushButtonStop(BitBtn1Id)}};

  // Applies all three settings to the main window, restarts its display and
  // closes; stays open when full screen refuses the mode.
  void BitBtn1Click(Form1& mainWindow);

 protected:
  void Showing() override { Keyboard.FocusAt(0); }
};

}  // namespace tyrdysh
