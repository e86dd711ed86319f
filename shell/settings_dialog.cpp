/*
 * Lists the full-screen modes, 5 resolutions at 3 depths giving 15, and applies the dialog's
 * choices between ending the display and starting it again.
 */
#include "settings_dialog.h"


namespace tyrdysh {

std::vector<DisplayMode> OfferedModes() {
  std::vector<DisplayMode> modes;
  for (const Resolution& r : Resolutions)
    for (int b = 1; b <= BitCounts.Count; ++b) modes.push_back({r.Width, r.Height, BitCounts[b].BitCount});
  return modes;
}

void Form2::BitBtn1Click(Form1& mainWindow) {
  mainWindow.FinaliseDisplay();
  // With no depth checked, as at first, the old BitCount stays.
  for (int button = 1; button <= BitCounts.Count; ++button)
    if (BitCountButtons.Checked(button)) mainWindow.Display.BitCount = BitCounts[button].BitCount;
  for (const Resolution& row : Resolutions) {
    if (ComboBox1.Text == row.Text) {
      mainWindow.Display.Width = row.Width;
      mainWindow.Display.Height = row.Height;
    }
  }
  if (mainWindow.FullScreen()) {
    mainWindow.SetOuterSize(mainWindow.Display.Width, mainWindow.Display.Height);
    mainWindow.SetTopLeft(0, 0);
  }
  mainWindow.State().StarsPerLayer = SpinEdit1.Value();
  // On failure the dialog stays open, with the new values already stored.
  if (!mainWindow.InitialiseDisplay()) return;
  Close();
}

}  // namespace tyrdysh
