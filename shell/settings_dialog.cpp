#include "settings_dialog.h"

#include <string_view>

namespace tyrdysh {

namespace {

struct ResolutionRow {
  std::string_view Text;  // compared exactly
  int Width, Height;
};
constexpr ResolutionRow ResolutionTable[] = {
    {"400x300", 400, 300}, {"512x384", 512, 384},   {"640x480", 640, 480},
    {"800x600", 800, 600}, {"1024x768", 1024, 768},
};

}  // namespace

void Form2::BitBtn1Click(Form1& mainWindow) {
  mainWindow.FinaliseDisplay();
  for (int button = 1; button <= BitCounts.Count; ++button)
    if (BitCountButtons.Checked(button)) mainWindow.Display.BitCount = BitCounts[button].BitCount;
  for (const ResolutionRow& row : ResolutionTable) {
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
