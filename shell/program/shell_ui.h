// The toolbar and the two dialogs in Dear ImGui, drawn over the game's image.
// The controls edit the dialogs' own state; button presses come back as
// commands that the program runs between frames.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "new_game_dialog.h"
#include "settings_dialog.h"

struct ImFont;

namespace tyrdysh {

enum class Command { NewGame, Settings, Credits, FullScreen, StartGame, ApplySettings };

class ShellUi {
 public:
  ShellUi(SDL_Window* window, SDL_Renderer* renderer);
  ~ShellUi();
  ShellUi(const ShellUi&) = delete;
  ShellUi& operator=(const ShellUi&) = delete;

  void ProcessEvent(const SDL_Event& event);
  // Lays out this pass's toolbar and shown dialogs; gives the buttons pressed.
  std::vector<Command> BuildFrame(Form3& newGame, Form2& settings);
  // Draws what the last BuildFrame laid out (the platform's overlay).
  void Render() const;
  // The pointer is over the toolbar or a dialog.
  bool PointerOverControls() const;

 private:
  void BuildToolBar(std::vector<Command>& commands);
  void BuildNewGameDialog(Form3& dialog, std::vector<Command>& commands);
  void BuildSettingsDialog(Form2& dialog, std::vector<Command>& commands);
  void BuildSpinEdit(SpinEdit& spin);
  void BuildComboBox(ComboBox& combo);

  std::array<SDL_Texture*, 4> iconTextures_{};
  ImFont* bold_ = nullptr;
  bool spinFocused_ = false;
  bool built_ = false;
};

}  // namespace tyrdysh
