// Where a dialog may lie over the main window's drawing area, so that it can
// always be reached: wholly inside where it fits, at least its whole caption
// where it does not, each time moved as little as needed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tyrdysh {

struct PixelRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const PixelRect&) const = default;
};
// Rectangles by name: the controls of a pass, the parts of a layout.
using NamedRects = std::vector<std::pair<std::string, PixelRect>>;

// As the dialog is shown and after the area changes size.
PixelRect PlaceInside(const PixelRect& dialog, int captionHeight, const PixelRect& area);
// While the player drags it: the caption stays inside, the rest may leave.
PixelRect KeepCaptionInside(const PixelRect& dialog, int captionHeight, const PixelRect& area);
// A shown dialog's place in a pass, from where it stood or its drag put it:
// PlaceInside where it was just raised or the area changed size, else
// KeepCaptionInside.
PixelRect PlaceDialog(const PixelRect& dialog, int captionHeight, const PixelRect& area, bool raisedOrResized);

}  // namespace tyrdysh
