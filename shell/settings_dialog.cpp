#include "settings_dialog.h"

#include <iterator>

namespace tyrdysh {

void Form2::BitBtn1Click(Form1& mainWindow) {
  mainWindow.FinaliseDisplay();
  // RadioButton1..3 give the depths in their order.
  for (int button = 1; button <= int(std::size(BitCounts)); ++button)
    if (BitCountButtons.Checked(button)) mainWindow.Display.BitCount = BitCounts[button - 1];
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
  if (!mainWindow.InitialiseDisplay()) return;
  Close();
}

}  // namespace tyrdysh
