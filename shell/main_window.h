// The main window Form1: the game's first state, the resize rule, the toolbar
// commands and the full-screen toggle, over a small window/display interface
// that the SDL program implements and tests fake.
#pragma once

#include <string>
#include <vector>

#include "controls.h"
#include "display_modes.h"
#include "game.h"

namespace tyrdysh {

// Full screen is exactly BorderStyle None.
enum class BorderStyle { Sizeable, Single, None };

struct WindowBounds {  // outer frame, screen pixels
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const WindowBounds&) const = default;
};

struct TimeOfDay {
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// What the main window needs of the system.
class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;

  virtual void SetBorderStyle(BorderStyle style) = 0;
  virtual WindowBounds Bounds() const = 0;
  // Moves and sizes the outer frame; a change of the client size runs FormResize.
  virtual void SetBounds(const WindowBounds& bounds) = 0;
  // The screen's size as it is now: the full-screen mode while one is set.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  virtual std::vector<DisplayMode> ScreenModes() const = 0;
  virtual bool DisplayRunning() const = 0;
  // Shuts the display down; from full screen the screen returns to the desktop mode.
  virtual void StopDisplay() = 0;
  virtual void StartDisplayInWindow() = 0;
  // Switches the screen to `mode` and starts the display there; gives the mode
  // actually set, or nothing when the screen refused (the display stays down,
  // the window as it was before).
  virtual std::optional<DisplayMode> StartDisplayFullScreen(const DisplayMode& mode) = 0;

  // The system's error report.
  virtual void ShowError(const std::string& text) = 0;
  virtual TimeOfDay UtcTimeOfDay() const = 0;
};

class Form1 {
 public:
  static constexpr int MinWidth = 400, MinHeight = 350;  // outer size
  // The toolbar across the top of the client area; the display fills the rest.
  static constexpr int ToolBarHeight = 26;

  // `drawingArea` is the display control: its Width and Height are W and H.
  Form1(Game& game, const Platform& drawingArea, MainWindowHost& host, DialogWindow& newGameDialog,
        DialogWindow& settingsDialog)
      : game_(game), area_(drawingArea), host_(host), newGame_(newGameDialog),
        settings_(settingsDialog) {}

  void FormCreate();
  void FormResize();
  void ToolButton1Click();  // new game
  void ToolButton2Click();  // settings
  void ToolButton3Click();  // credits
  void ToolButton5Click();  // full-screen toggle

  // The display control: its mode for full screen and its life.
  DisplayMode Display{640, 480, 16};
  bool FullScreenOption() const { return fullScreenOption_; }
  bool DisplayRunning() const { return host_.DisplayRunning(); }
  void FinaliseDisplay();
  // Starts the display with the current options; in full screen a mode the
  // screen cannot take is reported, the display stays down and this gives false.
  bool InitialiseDisplay();

  BorderStyle GetBorderStyle() const { return borderStyle_; }
  bool FullScreen() const { return borderStyle_ == BorderStyle::None; }
  // Outer size and place; the minimum size holds for every change.
  void SetOuterSize(int width, int height);
  void SetTopLeft(int top, int left);

  GameState& State() { return game_.State; }

 private:
  void EnterFullScreen();
  void LeaveFullScreen();
  void SetBorderStyle(BorderStyle style);
  void CentreOnScreen();

  Game& game_;
  const Platform& area_;
  MainWindowHost& host_;
  DialogWindow& newGame_;
  DialogWindow& settings_;
  BorderStyle borderStyle_ = BorderStyle::Sizeable;
  bool fullScreenOption_ = false;
};

}  // namespace tyrdysh
