/*
 * Fills the settings window for one pass: bands and labels go down first, then the controls that
 * edit the dialog's own values. Nothing is applied to the main window here; the button only puts
 * ApplySettings on the caller's list.
 */
#include "settings_dialog_view.h"

#include "classic_look.h"
#include "dialog_frame.h"

namespace tyrdysh {

void SettingsDialogView::Build(UiPass& pass, Form2& dialog, std::vector<Command>& commands) {
  DialogFrame frame(pass, "settings", SettingsCaption, dialog, dialog.Keyboard, {261, 186},
                    Form2::BitBtn1Id, Command::ApplySettings, commands,
                    [&](PadButton button) { return PressPad(dialog, button); });
  struct Band {
    float Y, Height;
    const char* Label;
  };
  static constexpr Band Bands[] = {{0, 35, "Количество звезд на слой:"},
                                   {39, 70, "Количество бит на пиксель:"},
                                   {111, 44, "Разрешение полноэкранного режима:"}};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The bands end at 35, 109 and 155, so strips 4 and 2 pixels high between them keep the window's
  // background.
  for (const Band& band : Bands) {
    dl->AddRectFilled(frame.OnScreen({0, band.Y}), frame.OnScreen({261, band.Y + band.Height}), White);
    dl->AddText(bold_, FontPixels, frame.OnScreen({6, band.Y + 2}), Black, band.Label);
  }
  BuildSpinEdit(frame, dialog.SpinEdit1, {186, 8}, "stars");
  BuildRadioGroup(frame, dialog.BitCountButtons, {14, 55}, "depth",
                  [](int b) { return BitCounts[b].Caption; });
  resolution_.Build(frame, dialog.ComboBox1, {9, 129}, "resolution");
  frame.PushButton(DoneButtonCaption, "done", {93, 159}, {75, 25});
}

}  // namespace tyrdysh
