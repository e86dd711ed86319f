// The shapes the classic controls are drawn with: edges, fields, marks, arrows.
#pragma once

#include <imgui.h>

#include "classic_look.h"

namespace tyrdysh {

// A classic 3D edge: light top and left, dark bottom and right (swapped when sunken).
void DrawEdge(ImDrawList* dl, ImVec2 min, ImVec2 max, bool sunken);
// The classic sunken field of an edit box: two lines on each side, so that its
// lower and right edges show on a white background too.
void DrawSunkenField(ImDrawList* dl, ImVec2 min, ImVec2 max);
// The classic focus mark: a dotted rectangle.
void DrawFocusRect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour = Black);
// A small black arrow head centred in min..max, pointing up or down, 7 x 4
// pixels times `scale`.
void DrawTriangle(ImDrawList* dl, ImVec2 min, ImVec2 max, bool up, float scale = 1);
// A frame of whole pixels inside min..max, `pen` wide: a shape's pen, the same
// rows at every place (an ImGui line of that width is smoothed across rows).
void FramePixels(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour, float pen);

}  // namespace tyrdysh
