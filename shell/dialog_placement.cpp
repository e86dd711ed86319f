#include "dialog_placement.h"

#include <algorithm>

namespace tyrdysh {

namespace {

// The start of a span of `size` moved as little as needed into [from, from + room):
// inside where it fits, else covering the whole room.
int Within(int start, int size, int from, int room) {
  if (size <= room) return std::clamp(start, from, from + room - size);
  return std::clamp(start, from + room - size, from);
}

}  // namespace

PixelRect PlaceInside(const PixelRect& dialog, int captionHeight, const PixelRect& area) {
  PixelRect placed = dialog;
  placed.X = Within(dialog.X, dialog.Width, area.X, area.Width);
  const int height = dialog.Height <= area.Height ? dialog.Height : captionHeight;
  placed.Y = Within(dialog.Y, height, area.Y, area.Height);
  return placed;
}

PixelRect KeepCaptionInside(const PixelRect& dialog, int captionHeight, const PixelRect& area) {
  PixelRect placed = dialog;
  placed.X = Within(dialog.X, dialog.Width, area.X, area.Width);
  placed.Y = Within(dialog.Y, captionHeight, area.Y, area.Height);
  return placed;
}

PixelRect PlaceDialog(const PixelRect& dialog, int captionHeight, const PixelRect& area, bool raisedOrResized) {
  return raisedOrResized ? PlaceInside(dialog, captionHeight, area) : KeepCaptionInside(dialog, captionHeight, area);
}

}  // namespace tyrdysh
