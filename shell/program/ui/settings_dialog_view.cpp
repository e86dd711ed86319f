/*
 * Draws the settings dialog and lets its controls edit Form2 in place; pressing the done button
 * only adds ApplySettings to `commands`. Build hands over to BuildForFingers when the pass has
 * finger sizes. The values live in Form2, but `resolution_` stays in the view between passes
 * because the combo box remembers whether its list was open.
 */
#include "settings_dialog_view.h"

#include <cfloat>
#include <cmath>

#include "classic_look.h"
#include "dialog_frame.h"

namespace tyrdysh {

namespace {

struct Band {
  float Y, Height;
  const char* Label;
};
// The order counts: BuildForFingers pairs these by index with its own band and label names, and
// measures the first label as the stars'. `Y` and `Height` serve the design's layout alone, where
// the bands leave strips uncovered at 35 to 39 and 109 to 111.
constexpr Band Bands[] = {{0, 35, "Количество звезд на слой:"},
                          {39, 70, "Количество бит на пиксель:"},
                          {111, 44, "Разрешение полноэкранного режима:"}};

ImVec2 At(const PixelRect& r) { return {float(r.X), float(r.Y)}; }
ImVec2 Size(const PixelRect& r) { return {float(r.Width), float(r.Height)}; }

}  // namespace

// For fingers: the same bands, each control a finger high.
void SettingsDialogView::BuildForFingers(UiPass& pass, Form2& dialog,
                                         std::vector<Command>& commands) {
  const FingerSizes& sizes = *pass.Finger();
  ImFont* bold = pass.FingerBold();
  const float starsLabel = bold->CalcTextSizeA(bold->FontSize, FLT_MAX, 0, Bands[0].Label).x;
  const ImVec2 room = ImGui::GetIO().DisplaySize;
  const FingerLayout layout =
      LayOutSettingsForFingers(sizes, int(std::ceil(starsLabel)), {int(room.x), int(room.y)});
  DialogFrame frame(pass, "settings", SettingsCaption, dialog, dialog.Keyboard,
                    {float(layout.Width), float(layout.Height)}, Form2::BitBtn1Id,
                    Command::ApplySettings, commands,
                    [&](PadButton button) { return PressPad(dialog, button); });
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const char* bands[] = {"band1", "band2", "band3"};
  const char* labels[] = {"label_stars", "label_depth", "label_resolution"};
  for (int i = 0; i < 3; ++i) {
    const PixelRect band = layout.At(bands[i]), label = layout.At(labels[i]);
    dl->AddRectFilled(frame.OnScreen(At(band)), frame.OnScreen(At(band) + Size(band)), White);
    // Centred on whole pixels: a label 60 high with a font of 27 gives 16. The bold font is passed
    // explicitly because the pass's current font is the regular one.
    const float y = std::floor((float(label.Height) - bold->FontSize) / 2);
    dl->AddText(bold, bold->FontSize, frame.OnScreen(At(label) + ImVec2{0, y}), Black,
                Bands[i].Label);
  }
  BuildFingerSpinEdit(frame, dialog.SpinEdit1, layout, "stars");
  BuildFingerRadioGroup(frame, dialog.BitCountButtons, layout, sizes, "depth",
                        [](int b) { return BitCounts[b].Caption; });
  const PixelRect field = layout.At("resolution_field");
  const float touch = float(sizes.Touch);
  // One finger's size serves as both the button's width and the list's row height; `true` lets the
  // list open upwards where room below is short.
  resolution_.Build(frame, dialog.ComboBox1, At(field), "resolution",
                    {float(field.Width), float(field.Height), touch, touch, true});
  const PixelRect done = layout.At("done");
  frame.PushButton(DoneButtonCaption, "done", At(done), Size(done));
}

void SettingsDialogView::Build(UiPass& pass, Form2& dialog, std::vector<Command>& commands) {
  if (pass.Finger()) return BuildForFingers(pass, dialog, commands);
  DialogFrame frame(pass, "settings", SettingsCaption, dialog, dialog.Keyboard, {261, 186},
                    Form2::BitBtn1Id, Command::ApplySettings, commands,
                    [&](PadButton button) { return PressPad(dialog, button); });
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (const Band& band : Bands) {
    dl->AddRectFilled(frame.OnScreen({0, band.Y}), frame.OnScreen({261, band.Y + band.Height}), White);
    // `bold_` refers to ShellUi's pointer instead of copying it, so after UseFingerFonts clears
    // the atlas this reads the new font, not a freed one.
    dl->AddText(bold_, FontPixels, frame.OnScreen({6, band.Y + 2}), Black, band.Label);
  }
  BuildSpinEdit(frame, dialog.SpinEdit1, {186, 8}, "stars");
  BuildRadioGroup(frame, dialog.BitCountButtons, {14, 55}, "depth",
                  [](int b) { return BitCounts[b].Caption; });
  resolution_.Build(frame, dialog.ComboBox1, {9, 129}, "resolution");
  frame.PushButton(DoneButtonCaption, "done", {93, 159}, {75, 25});
}

}  // namespace tyrdysh
