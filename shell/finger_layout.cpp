#include "finger_layout.h"

#include <algorithm>
#include <cmath>

namespace tyrdysh {

namespace {

// The least whole design pixels that show `page` page pixels.
int Cover(double page, double pagePerPixel) { return int(std::ceil(page / pagePerPixel - 1e-9)); }

// Widest a dialog grows on a large screen, in page pixels.
constexpr double MostWidthPage = 480;

}  // namespace

FingerSizes::FingerSizes(double pagePerPixel)
    : PagePerPixel(pagePerPixel),
      Touch(Cover(TouchPage, pagePerPixel)),
      Mark(Cover(MarkPage, pagePerPixel)),
      Text(Cover(TextPage, pagePerPixel)),
      Gap(Cover(GapPage, pagePerPixel)) {}

PixelRect FingerLayout::At(const std::string& name) const {
  for (const auto& [n, rect] : Rects)
    if (n == name) return rect;
  return {};
}

FingerLayout LayOutNewGameForFingers(const FingerSizes& s, int difficultyText,
                                     std::pair<int, int> room) {
  const int r = s.Touch, g = s.Gap;
  FingerLayout layout;
  layout.Caption = r;
  layout.Width = std::min(room.first, Cover(MostWidthPage, s.PagePerPixel));
  const PixelRect panel1{g, g, s.Mark + difficultyText + 3 * g, 5 * r};
  const int shipsX = panel1.X + panel1.Width + g;
  const PixelRect panel2{shipsX, g, layout.Width - g - shipsX, 3 * r};
  layout.Rects = {{"panel1", panel1}, {"panel2", panel2}};
  for (int b = 1; b <= 5; ++b)
    layout.Rects.push_back(
        {"difficulty" + std::to_string(b), {panel1.X, panel1.Y + (b - 1) * r, panel1.Width, r}});
  for (int i = 1; i <= 3; ++i)
    layout.Rects.push_back(
        {"ship" + std::to_string(i), {panel2.X, panel2.Y + (i - 1) * r, panel2.Width, r}});
  const PixelRect start{g, panel1.Y + panel1.Height + g, layout.Width - 2 * g, r};
  layout.Rects.push_back({"start", start});
  layout.Height = start.Y + start.Height + g;
  return layout;
}

FingerLayout LayOutSettingsForFingers(const FingerSizes& s, int starsLabel,
                                      std::pair<int, int> room) {
  const int r = s.Touch, label = s.Text + s.Gap / 2;
  const int valueWidth = s.Text * 4;  // "1000" and room around it
  FingerLayout layout;
  layout.Caption = r;
  layout.Width = std::min(room.first, Cover(MostWidthPage, s.PagePerPixel));
  const int side = s.Gap;  // the margins left and right keep their width
  // The stars' spin edit beside its label where both fit, else under it.
  const bool beside = side + starsLabel + side + valueWidth + 2 * r + side <= layout.Width;
  // Seven gaps between the caption and the bottom: as wide as they can be up
  // to the finger's gap, where the room is short.
  const int fieldEdges = 4;  // the resolution's sunken field around its button
  const int fixed = r + r + (beside ? 0 : label) + label + 3 * r + label + r + fieldEdges + r;
  const int g = std::clamp((room.second - fixed) / 7, 0, s.Gap);
  const int spinY = beside ? g : g + label;
  const int spinX = layout.Width - side - 2 * r - valueWidth;
  layout.Rects = {
      {"label_stars", {side, g, starsLabel, beside ? r : label}},
      {"stars", {spinX, spinY, valueWidth, r}},
      {"stars_down", {spinX + valueWidth, spinY, r, r}},
      {"stars_up", {spinX + valueWidth + r, spinY, r, r}},
  };
  const int band1End = spinY + r + g / 2;
  const int depthY = spinY + r + g;
  layout.Rects.push_back({"label_depth", {side, depthY, layout.Width - 2 * side, label}});
  for (int b = 1; b <= 3; ++b)
    layout.Rects.push_back({"depth" + std::to_string(b),
                            {side, depthY + label + (b - 1) * r, layout.Width - 2 * side, r}});
  const int band2End = depthY + label + 3 * r + g / 2;
  const int resolutionY = depthY + label + 3 * r + g;
  layout.Rects.push_back({"label_resolution", {side, resolutionY, layout.Width - 2 * side, label}});
  // The text and, inside the same field at its right, the list's button.
  const PixelRect box{side, resolutionY + label, layout.Width - 2 * side, r + fieldEdges};
  layout.Rects.push_back({"resolution_field", box});
  const int band3End = box.Y + box.Height + g / 2;
  const int doneWidth = std::max(3 * r, layout.Width / 3);
  const PixelRect done{(layout.Width - doneWidth) / 2, box.Y + box.Height + g, doneWidth, r};
  layout.Rects.push_back({"done", done});
  layout.Rects.push_back({"band1", {0, 0, layout.Width, band1End}});
  layout.Rects.push_back(
      {"band2", {0, band1End + g / 2, layout.Width, band2End - band1End - g / 2}});
  layout.Rects.push_back(
      {"band3", {0, band2End + g / 2, layout.Width, band3End - band2End - g / 2}});
  layout.Height = done.Y + done.Height + g;
  return layout;
}

}  // namespace tyrdysh
