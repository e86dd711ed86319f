// The toolbar: a flat grey strip with edge borders and four icon buttons.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "command.h"
#include "main_window.h"
#include "ui_pass.h"

namespace tyrdysh {

constexpr float ToolBarHeight = Form1::ToolBarHeight;

class ToolBar {
 public:
  explicit ToolBar(SDL_Renderer* renderer) : renderer_(renderer) { LoadIcons(); }
  ~ToolBar() { FreeIcons(); }
  ToolBar(const ToolBar&) = delete;
  ToolBar& operator=(const ToolBar&) = delete;

  // Makes the icons' textures again after the renderer lost its device.
  void RemakeTextures();
  void Build(UiPass& pass, std::vector<Command>& commands);

 private:
  void LoadIcons();
  void FreeIcons();

  SDL_Renderer* renderer_;
  std::array<SDL_Texture*, 4> iconTextures_{};
};

}  // namespace tyrdysh
