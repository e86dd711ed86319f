/*
 * Puts the toolbar's icons into ImGui's font atlas and lays the toolbar out in each pass. AddIcons
 * reserves a rectangle per icon, builds the atlas and copies the bitmaps in; Build later turns the
 * kept rectangle numbers into texture coordinates. AddIcons therefore has to run before Build, and
 * again whenever the atlas is cleared. A press is only appended to the caller's list, nothing is
 * run here.
 */
#include "toolbar.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "classic_look.h"
#include "classic_shapes.h"
#include "embedded.h"

namespace tyrdysh {

namespace {

constexpr int IconSize = 16;

// The icon's pixels into its place in the atlas, RGBA bytes as the atlas keeps them.
void CopyIcon(const EmbeddedFile& file, unsigned char* atlas, int atlasWidth, const ImFontAtlasCustomRect& rect) {
  // The final 1 makes SDL close the memory stream, also when loading fails.
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.Data, int(file.Size)), 1);
  // An icon that fails to load leaves its place unwritten; its button is still laid out and can be
  // pressed.
  if (!loaded) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return;
  // Cropped to the reserved place, so a larger bitmap can't overwrite neighbouring glyphs or
  // icons.
  const int width = std::min(rgba->w, int(rect.Width)), height = std::min(rgba->h, int(rect.Height));
  // Row by row, as the surface's pitch may exceed its width. With the place at X 10, Y 2 in an
  // atlas 512 wide, row 1 starts at byte (3 * 512 + 10) * 4 = 6184.
  for (int y = 0; y < height; ++y)
    std::memcpy(atlas + ((rect.Y + y) * atlasWidth + rect.X) * 4,
                static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch, std::size_t(width) * 4);
  SDL_FreeSurface(rgba);
}

}  // namespace

// One texture for the whole toolbar, the font's and the icons': ImGui then draws
// it at one go, where a texture per icon cost a draw call each, every frame.
void ToolBar::AddIcons() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  for (int& rect : iconRects_) rect = atlas.AddCustomRectRegular(IconSize, IconSize);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // Builds the atlas, so the places must be reserved by now. The pixels stay the atlas's own and
  // are written in place.
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  const auto icons = ToolIconFiles();
  for (std::size_t i = 0; i < iconRects_.size() && i < icons.size(); ++i)
    CopyIcon(icons[i], pixels, width, *atlas.GetCustomRectByIndex(iconRects_[i]));
}

void ToolBar::Build(UiPass& pass, std::vector<Command>& commands) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({io.DisplaySize.x, ToolBarHeight});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ToFloat(ScrollBarGrey));
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
  ImGui::Begin("##ToolBar1", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  DrawEdge(dl, {0, 0}, {io.DisplaySize.x, ToolBarHeight}, false);

  // ToolButton1, 2, 3 and 5 with IconList1 images 0 to 3.
  static constexpr Command Buttons[] = {Command::NewGame, Command::Settings, Command::Credits,
                                        Command::FullScreen};
  // In the same order as Buttons and the icon rectangles: one index picks all three.
  static constexpr const char* Names[] = {"new_game_button", "settings_button", "credits_button",
                                          "full_screen_button"};
  for (int i = 0; i < 4; ++i) {
    // Each button is 16 + 2 * 3 = 22 wide, so steps of 23 leave a pixel between them: 2, 25, 48,
    // 71.
    ImGui::SetCursorPos({2.0f + 23.0f * i, 2.0f});
    // ImageButton takes its ID from the texture, which all four share.
    ImGui::PushID(i);
    ImVec2 uv0, uv1;
    ImFontAtlas& atlas = *io.Fonts;
    atlas.CalcCustomRectUV(atlas.GetCustomRectByIndex(iconRects_[i]), &uv0, &uv1);
    const bool pressed = ImGui::ImageButton(atlas.TexID, {IconSize, IconSize}, uv0, uv1, 3);
    ImGui::PopID();
    pass.NameItem(Names[i]);
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    if (ImGui::IsItemHovered()) DrawEdge(dl, min, max, ImGui::IsItemActive());
    if (pressed) commands.push_back(Buttons[i]);
  }
  ImGui::End();
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(2);
}

}  // namespace tyrdysh
