// The window's pixels against the design's: at a desktop scale of 200 % each
// design pixel takes 2 x 2 window pixels. The game, the toolbar and the
// dialogs work in design pixels; only the window on the screen has the
// desktop's scale, and a full-screen mode has none.
#pragma once

#include <utility>

#include "frame_presenter.h"
#include "main_window.h"

namespace tyrdysh {

class WindowScale {
 public:
  // Window pixels per design pixel for a desktop's own factor (its dots per
  // inch over 96): in quarter steps, as desktops offer them, and never below 1.
  static double FromDesktop(double factor);

  explicit WindowScale(double factor = 1) : factor_(factor) {}
  double Factor() const { return factor_; }

  // A design size in whole window pixels (451 at 150 % is 676), and the design
  // size of a window size: the least that covers it, so that each gives the other back.
  int ToWindow(int design) const;
  int ToDesign(int window) const;
  // Outer frames: the sizes as above, the places to the nearest pixel.
  WindowBounds ToWindow(const WindowBounds& design) const;
  WindowBounds ToDesign(const WindowBounds& window) const;


 private:
  double factor_;
};

// The window's client area as last laid out, in window and in design pixels.
struct ClientArea {
  int WindowWidth = 0, WindowHeight = 0, DesignWidth = 0, DesignHeight = 0;

  // The design pixel that a window pixel shows (the pointer's place), and the
  // window pixel at the centre of a design pixel.
  std::pair<int, int> ToDesign(int x, int y) const;
  std::pair<int, int> ToWindow(int x, int y) const;
  bool operator==(const ClientArea&) const = default;

 private:
  // The whole factor by which the picture's pixels are repeated, 0 where they are not.
  int Repeats() const;
};

}  // namespace tyrdysh
