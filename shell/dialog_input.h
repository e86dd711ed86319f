// The keys, text and pad buttons pressed for the dialogs since the last frame,
// kept so that taps shorter than a frame count, and given to the dialog that
// has the keyboard. What no dialog takes in a frame is the game's alone; pad
// presses a dialog took are kept from the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "dialog_keyboard.h"
#include "dialog_pad.h"
#include "pad_button_id.h"

namespace tyrdysh {

// SDL's key (SDL_Keycode) with its modifiers (SDL_Keymod) as a dialog knows it.
std::optional<DialogKey> DialogKeyOf(std::int32_t sdlKey, std::uint16_t sdlModifiers);
// SDL's pad button (SDL_GameControllerButton) as a dialog knows it.
std::optional<PadButton> PadButtonOf(int sdlButton);

class DialogInput {
 public:
  // Keys and buttons the dialogs do not use are dropped.
  void PressKey(std::int32_t sdlKey, std::uint16_t sdlModifiers);
  void TypeText(std::string text);
  void PressPadButton(PadButtonId button);

  // Gives what was pressed, in order, to a dialog's keyboard (the pad's through
  // `pad`); true when it pressed the dialog's button `buttonId`. Input after
  // the press that closed the dialog (its button, or B) is dropped.
  bool FeedTo(DialogKeyboard& keyboard, int buttonId,
              const std::function<std::optional<int>(PadButton)>& pad);
  // At the end of a frame: what no dialog took goes.
  void Clear() { pending_.clear(); }
  // The pad buttons whose presses a dialog used since the last call.
  std::vector<PadButtonId> TakeUsedPadButtons() { return std::exchange(usedPadButtons_, {}); }

 private:
  struct PadPress {
    PadButtonId Id;
    PadButton Button;
  };
  std::vector<std::variant<DialogKey, std::string, PadPress>> pending_;
  std::vector<PadButtonId> usedPadButtons_;
};

}  // namespace tyrdysh
