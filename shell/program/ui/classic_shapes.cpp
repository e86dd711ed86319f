/*
 * Draws the lines and marks of the classic controls into the draw list it is given, in screen
 * coordinates. Rectangles run from min up to but not including max, so their last row or column of
 * pixels is at max - 1. Nothing is kept between calls, and later strokes cover earlier ones.
 */
#include "classic_shapes.h"

namespace tyrdysh {

void DrawEdge(ImDrawList* dl, ImVec2 min, ImVec2 max, bool sunken) {
  const ImU32 topLeft = sunken ? Shadow : White, bottomRight = sunken ? White : Shadow;
  dl->AddLine({min.x, min.y}, {max.x - 1, min.y}, topLeft);
  dl->AddLine({min.x, min.y}, {min.x, max.y - 1}, topLeft);
  // Drawn after the first pair, so the two corners they share take the bottom and right colour.
  dl->AddLine({min.x, max.y - 1}, {max.x, max.y - 1}, bottomRight);
  dl->AddLine({max.x - 1, min.y}, {max.x - 1, max.y}, bottomRight);
}

void DrawSunkenField(ImDrawList* dl, ImVec2 min, ImVec2 max) {
  DrawEdge(dl, min, max, true);
  const ImVec2 in = min + ImVec2{1, 1}, out = max + ImVec2{-1, -1};
  dl->AddLine({in.x, in.y}, {out.x - 1, in.y}, DarkShadow);
  dl->AddLine({in.x, in.y}, {in.x, out.y - 1}, DarkShadow);
  dl->AddLine({in.x, out.y - 1}, {out.x, out.y - 1}, ButtonFace);
  dl->AddLine({out.x - 1, in.y}, {out.x - 1, out.y}, ButtonFace);
}

void DrawFocusRect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour) {
  // Every second pixel: a width of 5 puts dots at offsets 0, 2 and 4.
  for (float x = min.x; x < max.x; x += 2) {
    dl->AddRectFilled({x, min.y}, {x + 1, min.y + 1}, colour);
    dl->AddRectFilled({x, max.y - 1}, {x + 1, max.y}, colour);
  }
  for (float y = min.y; y < max.y; y += 2) {
    dl->AddRectFilled({min.x, y}, {min.x + 1, y + 1}, colour);
    dl->AddRectFilled({max.x - 1, y}, {max.x, y + 1}, colour);
  }
}

void DrawTriangle(ImDrawList* dl, ImVec2 min, ImVec2 max, bool up, float scale) {
  const float cx = (min.x + max.x) / 2, cy = (min.y + max.y) / 2;
  // Half the width and half the height, measured from the centre.
  const float w = 3.5f * scale, h = 2 * scale;
  if (up)
    dl->AddTriangleFilled({cx - w, cy + h}, {cx + w, cy + h}, {cx, cy - h}, Black);
  else
    dl->AddTriangleFilled({cx - w, cy - h}, {cx + w, cy - h}, {cx, cy + h}, Black);
}

void FramePixels(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour, float pen) {
  dl->AddRectFilled(min, {max.x, min.y + pen}, colour);
  dl->AddRectFilled({min.x, max.y - pen}, max, colour);
  // The sides fit between the two bars, so no pixel is covered twice and a translucent colour
  // stays even.
  dl->AddRectFilled({min.x, min.y + pen}, {min.x + pen, max.y - pen}, colour);
  dl->AddRectFilled({max.x - pen, min.y + pen}, {max.x, max.y - pen}, colour);
}

}  // namespace tyrdysh
