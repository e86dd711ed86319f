#include "settings_dialog.h"

#include <string_view>

namespace tyrdysh {

namespace {

struct BitCountRow {
  int Button;  // RadioButton1..3
  int BitCount;
};
constexpr BitCountRow BitCountTable[] = {{1, 8}, {2, 16}, {3, 32}};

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
  for (const BitCountRow& row : BitCountTable)
    if (BitCountButtons.Checked(row.Button)) mainWindow.Display.BitCount = row.BitCount;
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
