// The classic desktop look in Dear ImGui: its palette, its style and its fonts.
#pragma once

#include <imgui.h>

namespace tyrdysh {

constexpr ImU32 Rgb(int r, int g, int b) { return IM_COL32(r, g, b, 255); }
inline ImVec4 ToFloat(ImU32 colour) { return ImGui::ColorConvertU32ToFloat4(colour); }

// The classic desktop palette.
constexpr ImU32 ScrollBarGrey = Rgb(200, 200, 200);
constexpr ImU32 ButtonFace = Rgb(212, 208, 200);
constexpr ImU32 White = Rgb(255, 255, 255);  // also the menus' colour and the light edge
constexpr ImU32 Shadow = Rgb(128, 128, 128);
constexpr ImU32 DarkShadow = Rgb(64, 64, 64);
constexpr ImU32 Selection = Rgb(10, 36, 106);  // also the active caption
constexpr ImU32 Black = Rgb(0, 0, 0);

constexpr float FontPixels = 12.0f;
inline const ImVec2 ClassicFramePadding{4, 3};  // a caption's, and the controls' ImGui draws

inline ImVec2 operator+(ImVec2 a, ImVec2 b) { return {a.x + b.x, a.y + b.y}; }

// The flat frames, colours and spacing of the classic controls.
void SetClassicStyle();
// Liberation Sans Regular as the default font; gives the bold one.
ImFont* AddClassicFonts();
// Liberation Sans Regular (or Bold) at `pixels`, for the dialogs laid out for fingers.
ImFont* AddClassicFont(bool bold, float pixels);

}  // namespace tyrdysh
