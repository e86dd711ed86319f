// The toolbar and the two dialogs in Dear ImGui, drawn over the game's image:
// ImGui's life, the events it and the dialogs are given, and one pass of them.
// The controls edit the dialogs' own state; button presses come back as
// commands that the program runs between frames.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "command.h"
#include "dialog_input.h"
#include "new_game_dialog.h"
#include "settings_dialog.h"
#include "settings_dialog_view.h"
#include "toolbar.h"
#include "ui_pass.h"
#include "window_scale.h"

struct ImFont;
struct ImVec2;

namespace tyrdysh {

class ShellUi {
 public:
  // Laid out in the design's pixels of `area`, which the window's are mapped to.
  ShellUi(SDL_Window* window, SDL_Renderer* renderer, const ClientArea& area);
  ShellUi(const ShellUi&) = delete;
  ShellUi& operator=(const ShellUi&) = delete;

  void ProcessEvent(const SDL_Event& event);
  // After the renderer lost its device: frees the font atlas's and the icons'
  // textures on it, then makes them again on the renderer to draw with now
  // (the same or a new one).
  void ReleaseTextures();
  void RemakeTextures(SDL_Renderer* renderer);
  // Lays out this pass's toolbar and shown dialogs; gives the buttons pressed.
  std::vector<Command> BuildFrame(Form3& newGame, Form2& settings);
  // Draws what the last BuildFrame laid out (the platform's overlay).
  void Render() const;
  // The pointer is over the toolbar or a dialog.
  bool PointerOverControls() const;
  // The keys the game must not see held after the last BuildFrame: all while a
  // dialog has the keyboard, and those pressed for a dialog until released.
  ScancodeSet KeysKeptFromGame() const { return input_.KeysKeptFromGame(pass_.KeyboardTaken()); }
  // The pad buttons whose presses a dialog used since the last call: the game
  // must not see them held.
  std::vector<PadButtonId> TakeUsedPadButtons() { return input_.TakeUsedPadButtons(); }
  // Where a control was laid out in the last BuildFrame, in design pixels, by
  // its name: "new_game_button" and the toolbar's others, "new_game.start",
  // "settings.done", "settings.caption", "settings.close", ... (nothing when it
  // is not shown).
  std::optional<PixelRect> ControlRect(std::string_view name) const { return pass_.ControlRect(name); }
  // All of them, in the order laid out.
  const std::vector<std::pair<std::string, PixelRect>>& Controls() const { return pass_.Controls(); }
  // The dialog that had the keyboard in the last BuildFrame: "new_game",
  // "settings", or empty.
  std::string_view FocusedDialog() const { return pass_.FocusedDialog(); }

 private:
  // ImGui's context and its SDL backends, from before the toolbar to after it.
  struct ImGuiLife {
    ImGuiLife(SDL_Window* window, SDL_Renderer* renderer);
    ~ImGuiLife();
    ImFont* Bold = nullptr;
    bool RendererBound = true;  // ImGui's renderer backend is started
  };

  // What a pass of the controls depends on besides the events.
  struct PassInputs {
    float PointerX, PointerY, Width, Height;
    bool NewGameShown, SettingsShown;
    bool operator==(const PassInputs&) const = default;
  };
  // The pointer as the window's own events place it, for ImGui.
  ImVec2 PointerPosition() const;
  PassInputs CurrentInputs(const Form3& newGame, const Form2& settings) const;
  // The last passes laid out the same frame, and nothing has changed since.
  bool Settled(const PassInputs& now) const;

  SDL_Window* window_;
  const ClientArea& area_;
  ImGuiLife imgui_;
  ToolBar toolBar_;
  SettingsDialogView settingsView_;
  DialogInput input_;
  UiPass pass_{input_};
  bool built_ = false;
  bool eventsSinceBuild_ = true;
  PassInputs lastInputs_{};
  int sameBuilds_ = 0;  // passes in a row built from the same inputs, without events
};

}  // namespace tyrdysh
