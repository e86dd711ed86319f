// The dialogs laid out for fingers, on a touch screen: every control at least
// 44 x 44 page pixels to the touch (as phone guidelines ask), its marks at least
// 24 drawn and the text 12 high, in the design pixels of a picture that the page
// shows at a given number of page pixels each. The desktop keeps the design's
// layout; this one fits a phone's picture, 352 x 360 page pixels at the least.
#pragma once

#include <string>
#include <utility>

#include "dialog_placement.h"

namespace tyrdysh {

// The sizes a finger needs, in design pixels, for a picture of `pagePerPixel`
// page pixels a design pixel.
struct FingerSizes {
  static constexpr double TouchPage = 44, MarkPage = 24, TextPage = 12, GapPage = 4;

  explicit FingerSizes(double pagePerPixel);
  double PagePerPixel;
  int Touch;  // a control's least side to the touch
  int Mark;   // a radio button's circle, an arrow's button face at the least
  int Text;   // the font's pixel size
  int Gap;    // between groups
};

// One dialog's layout: its client size (under its caption, which is
// `Caption` high) and its controls' rectangles in client pixels, by the names
// the controls have ("difficulty1", "ship2", "start", "stars_up", "resolution_field", ...), and
// the panels and labels that frame them ("panel1", "label_stars", ...).
struct FingerLayout {
  int Width = 0, Height = 0, Caption = 0;
  NamedRects Rects;
  PixelRect At(const std::string& name) const;
};

// The new-game dialog: the difficulties in a column at the left, the ships at
// the right (their names may take two lines), the start button under both.
// `difficultyText` is the widest difficulty caption's width in design pixels;
// `room` the width and height the dialog may take.
FingerLayout LayOutNewGameForFingers(const FingerSizes& sizes, int difficultyText,
                                     std::pair<int, int> room);
// The settings dialog: the stars' label with the spin edit and its two arrows
// beside it, the depths one under the other, the resolution's box, "Готово".
// `starsLabel` is the width of the stars' label in design pixels.
FingerLayout LayOutSettingsForFingers(const FingerSizes& sizes, int starsLabel,
                                      std::pair<int, int> room);

}  // namespace tyrdysh
