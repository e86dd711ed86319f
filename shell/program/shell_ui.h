// The toolbar and the two dialogs in Dear ImGui, drawn over the game's image.
// The controls edit the dialogs' own state; button presses come back as
// commands that the program runs between frames.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "dialog_keyboard.h"
#include "dialog_pad.h"
#include "dialog_placement.h"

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
  // Makes the font atlas's and the icons' textures again after the renderer
  // lost its device.
  void RemakeTextures();
  // Lays out this pass's toolbar and shown dialogs; gives the buttons pressed.
  std::vector<Command> BuildFrame(Form3& newGame, Form2& settings);
  // Draws what the last BuildFrame laid out (the platform's overlay).
  void Render() const;
  // The pointer is over the toolbar or a dialog.
  bool PointerOverControls() const;
  // A dialog had the keyboard in the last BuildFrame: the game does not see the keys.
  bool KeyboardTaken() const { return keyboardTaken_; }
  // The pad buttons (SDL's pad instance id and button) whose presses a dialog
  // used since the last call: the game must not see them held.
  std::vector<std::pair<int, int>> TakeUsedPadButtons() { return std::exchange(usedPadButtons_, {}); }
  // Where a control was laid out in the last BuildFrame, in window pixels, by
  // its name: "new_game_button" and the toolbar's others, "new_game.start",
  // "settings.done", "settings.caption", "settings.close", ... (nothing when it
  // is not shown).
  std::optional<PixelRect> ControlRect(std::string_view name) const;
  // The dialog that had the keyboard in the last BuildFrame: "new_game",
  // "settings", or empty.
  std::string_view FocusedDialog() const { return focusedDialog_; }

 private:
  struct PadPress {
    int Pad, SdlButton;
    PadButton Button;
  };
  // A key, a text typed or a pad button pressed since the last frame, kept so
  // that taps shorter than a frame count.
  using DialogInput = std::variant<DialogKey, std::string, PadPress>;

  void BuildToolBar(std::vector<Command>& commands);
  // Begins a dialog's window where it can be reached; true when it has the keyboard.
  bool BeginDialog(const char* name, const char* caption, DialogWindow& dialog, float clientWidth,
                   float clientHeight, bool* open);
  // Names the item just laid out ("<dialog>.<control>" or a toolbar button's name).
  void NameItem(std::string name);
  // Gives the keys, text and pad presses of this frame to a dialog's keyboard
  // (the pad's through `pad`); true when they pressed its button.
  bool FeedKeyboard(DialogKeyboard& keyboard, int buttonId,
                    const std::function<std::optional<int>(PadButton)>& pad);
  void BuildNewGameDialog(Form3& dialog, std::vector<Command>& commands);
  void BuildSettingsDialog(Form2& dialog, std::vector<Command>& commands);
  void BuildSpinEdit(SpinEdit& spin, DialogKeyboard& keyboard, bool focusShown);
  void BuildComboBox(ComboBox& combo, DialogKeyboard& keyboard, bool focusShown);

  void LoadIcons();
  void FreeIcons();

  SDL_Renderer* renderer_;
  std::array<SDL_Texture*, 4> iconTextures_{};
  ImFont* bold_ = nullptr;
  std::vector<DialogInput> input_;
  std::vector<std::pair<int, int>> usedPadButtons_;
  bool keyboardTaken_ = false;
  bool areaResized_ = false;
  float areaWidth_ = 0, areaHeight_ = 0;
  bool listShown_ = false;  // the combo box's list was open in the last frame
  bool built_ = false;
  std::vector<std::pair<std::string, PixelRect>> controls_;
  std::string_view focusedDialog_;
};

}  // namespace tyrdysh
