#include "toolbar.h"

#include <imgui.h>

#include "classic_look.h"
#include "classic_shapes.h"
#include "embedded.h"

namespace tyrdysh {

namespace {

SDL_Texture* LoadIconTexture(SDL_Renderer* renderer, const EmbeddedFile& file) {
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.Data, int(file.Size)), 1);
  if (!loaded) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, loaded);
  SDL_FreeSurface(loaded);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

}  // namespace

void ToolBar::LoadIcons() {
  const auto icons = ToolIconFiles();
  for (std::size_t i = 0; i < iconTextures_.size() && i < icons.size(); ++i)
    iconTextures_[i] = LoadIconTexture(renderer_, icons[i]);
}

void ToolBar::FreeIcons() {
  for (SDL_Texture*& texture : iconTextures_) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
}

void ToolBar::RemakeTextures() {
  FreeIcons();
  LoadIcons();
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
  static constexpr const char* Names[] = {"new_game_button", "settings_button", "credits_button",
                                          "full_screen_button"};
  for (int i = 0; i < 4; ++i) {
    ImGui::SetCursorPos({2.0f + 23.0f * i, 2.0f});
    ImGui::PushID(i);
    const bool pressed = ImGui::ImageButton(iconTextures_[i], {16, 16}, {0, 0}, {1, 1}, 3);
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
