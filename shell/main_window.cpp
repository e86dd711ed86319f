/*
 * Runs the main window's commands by changing the game state and calling the host. The full-screen
 * toggle depends on three values: the border style says which way to switch, fullScreenOption_
 * tells InitialiseDisplay how to start, and Display holds the mode to ask for. Each switch stops
 * the display before changing the option and starting it again.
 */
#include "main_window.h"

#include <algorithm>

namespace tyrdysh {

void Form1::FormCreate() {
  GameState& s = game_.State;
  s.MessageText = BannerText;
  s.TitleSlide = 100;
  game_.ScatterStars();  // before seeding: the first scatter is the same in every run
  s.StarsPerLayer = 100;
  s.GameMode = Title;
  const TimeOfDay t = host_.UtcTimeOfDay();
  game_.Rng.Seed = RandomGenerator::SeedFromTimeOfDay(t.Hour, t.Minute, t.Second, t.Millisecond);
}

void Form1::FormResize() {
  game_.ScatterStars();
  GameState& s = game_.State;
  if (s.PlayerX > area_.Width()) s.PlayerX = area_.Width();
  if (s.PlayerY > area_.Height()) s.PlayerY = area_.Height();
}

void Form1::ToolButton1Click() {
  game_.State.GameMode = Title;
  newGame_.Show();
}

void Form1::ToolButton2Click() { settings_.Show(); }

void Form1::ToolButton3Click() {
  game_.State.GameMode = Credits;
  game_.State.ScrollPos = 650;
}

void Form1::ToolButton5Click() {
  if (FullScreen())
    LeaveFullScreen();
  else
    EnterFullScreen();
}

void Form1::EnterFullScreen() {
  FinaliseDisplay();
  SetBorderStyle(BorderStyle::None);
  // Must be set before InitialiseDisplay, which reads it to choose between window and full screen.
  fullScreenOption_ = true;
  if (!InitialiseDisplay()) return;  // borderless, not resized, display down
  // Display now holds the mode actually set, which may be larger than the one asked for.
  SetOuterSize(Display.Width, Display.Height);
  SetTopLeft(0, 0);
}

void Form1::LeaveFullScreen() {
  SetBorderStyle(BorderStyle::Single);
  CentreOnScreen();  // against the screen as it is now, still the full-screen mode
  FinaliseDisplay();
  fullScreenOption_ = false;
  InitialiseDisplay();
}

void Form1::FinaliseDisplay() {
  if (DisplayRunning()) host_.StopDisplay();
}

bool Form1::InitialiseDisplay() {
  if (!fullScreenOption_) {
    host_.StartDisplayInWindow();
    return true;
  }
  const std::vector<DisplayMode> modes = host_.ScreenModes();
  if (const auto chosen = ChooseFullScreenMode(Display, modes)) {
    if (const auto set = host_.StartDisplayFullScreen(*chosen)) {
      Display = *set;
      return true;
    }
  }
  // Reached both when no listed mode fits and when the host refuses the chosen one; the report
  // names the requested mode.
  host_.ShowError(DisplayModeError(Display));
  return false;
}

void Form1::SetBorderStyle(BorderStyle style) {
  borderStyle_ = style;
  host_.SetBorderStyle(style);
}

void Form1::SetOuterSize(int width, int height) {
  WindowBounds b = host_.Bounds();
  b.Width = std::max(width, MinWidth);
  b.Height = std::max(height, MinHeight);
  host_.SetBounds(b);
}

void Form1::SetTopLeft(int top, int left) {
  WindowBounds b = host_.Bounds();
  b.Top = top;
  b.Left = left;
  host_.SetBounds(b);
}

void Form1::CentreOnScreen() {
  WindowBounds b = host_.Bounds();
  // A window larger than the screen gets a negative place: 800 wide on a 640 screen gives -80.
  b.Left = (host_.ScreenWidth() - b.Width) / 2;
  b.Top = (host_.ScreenHeight() - b.Height) / 2;
  host_.SetBounds(b);
}

}  // namespace tyrdysh
