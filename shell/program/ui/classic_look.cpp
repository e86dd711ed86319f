/*
 * Gives Dear ImGui the classic desktop look: square frames, the palette's colours, and fonts
 * loaded from bytes the program holds in memory. Both parts write to ImGui's global state, its
 * style and its font atlas, so an ImGui context must exist before they are called. The order of
 * the fonts matters: index 0 is the regular face and index 1 the bold one.
 */
#include "classic_look.h"

#include <cstddef>

#include "embedded.h"

namespace tyrdysh {

void SetClassicStyle() {
  // The light theme fills in every colour first; those not replaced below keep its values.
  ImGui::StyleColorsLight();
  ImGuiStyle& s = ImGui::GetStyle();
  s.WindowRounding = s.ChildRounding = s.FrameRounding = s.PopupRounding = 0;
  s.ScrollbarRounding = s.GrabRounding = s.TabRounding = 0;
  s.WindowBorderSize = 1;
  s.FrameBorderSize = 1;
  s.PopupBorderSize = 1;
  s.WindowPadding = {0, 0};
  s.WindowMinSize = {1, 1};  // the toolbar is lower than ImGui's default minimum
  s.FramePadding = ClassicFramePadding;
  s.ItemSpacing = {0, 0};
  s.WindowTitleAlign = {0, 0.5f};
  ImVec4* c = s.Colors;
  c[ImGuiCol_Text] = ToFloat(Black);
  c[ImGuiCol_WindowBg] = ToFloat(ButtonFace);
  c[ImGuiCol_PopupBg] = ToFloat(White);
  c[ImGuiCol_Border] = ToFloat(Shadow);
  c[ImGuiCol_BorderShadow] = ToFloat(White);
  // The same white in all three states, so a field does not change under the pointer.
  c[ImGuiCol_FrameBg] = c[ImGuiCol_FrameBgHovered] = c[ImGuiCol_FrameBgActive] = ToFloat(White);
  c[ImGuiCol_TitleBg] = c[ImGuiCol_TitleBgCollapsed] = ToFloat(Shadow);
  c[ImGuiCol_TitleBgActive] = ToFloat(Selection);
  c[ImGuiCol_Button] = ToFloat(ButtonFace);
  c[ImGuiCol_ButtonHovered] = ToFloat(Rgb(224, 221, 214));
  c[ImGuiCol_ButtonActive] = ToFloat(Rgb(190, 186, 178));
  c[ImGuiCol_CheckMark] = ToFloat(Black);
  c[ImGuiCol_Header] = c[ImGuiCol_HeaderHovered] = c[ImGuiCol_HeaderActive] = ToFloat(Selection);
  c[ImGuiCol_TextSelectedBg] = ToFloat(Selection);
  c[ImGuiCol_NavHighlight] = ToFloat(Black);
}

namespace {

ImFont* AddFont(std::size_t index, float pixels = FontPixels) {
  const auto fonts = FontFiles();
  // An index past the last font gives null and leaves the atlas as it was.
  if (index >= fonts.size()) return nullptr;
  ImFontConfig config;
  // Otherwise the atlas would free this memory itself, though it never allocated it.
  config.FontDataOwnedByAtlas = false;  // the bytes are the program's own
  return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(
      const_cast<unsigned char*>(fonts[index].Data), static_cast<int>(fonts[index].Size), pixels,
      &config, ImGui::GetIO().Fonts->GetGlyphRangesCyrillic());
}

}  // namespace

ImFont* AddClassicFonts() {
  AddFont(0);  // the first font is the default: Liberation Sans Regular
  return AddFont(1);
}

ImFont* AddClassicFont(bool bold, float pixels) { return AddFont(bold ? 1 : 0, pixels); }

}  // namespace tyrdysh
