// The toolbar: a flat grey strip with edge borders and four icon buttons.
#pragma once

#include <array>
#include <vector>

#include "command.h"
#include "main_window.h"
#include "ui_pass.h"

namespace tyrdysh {

constexpr float ToolBarHeight = Form1::ToolBarHeight;

class ToolBar {
 public:
  // Before ImGui's font texture is first made: the icons go into its atlas.
  ToolBar() { AddIcons(); }
  // Into the font atlas, which this builds: at the start and after its fonts change.
  void AddIcons();
  void Build(UiPass& pass, std::vector<Command>& commands);

 private:
  // Where each icon stands in the font atlas, as ImGui's custom rectangles.
  std::array<int, 4> iconRects_{};
};

}  // namespace tyrdysh
