// The keys, text and pad buttons pressed for the dialogs since the last frame,
// kept so that taps shorter than a frame count, and given to the dialog that
// has the keyboard. What no dialog takes in a frame is the game's alone; a key
// or pad button pressed for a dialog is kept from the game until it is
// released, though the press closed the dialog.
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
#include "scancode_set.h"

namespace tyrdysh {

// SDL's key (SDL_Keycode) with its modifiers (SDL_Keymod) as a dialog knows it.
std::optional<DialogKey> DialogKeyOf(std::int32_t sdlKey, std::uint16_t sdlModifiers);
// SDL's pad button (SDL_GameControllerButton) as a dialog knows it.
std::optional<PadButton> PadButtonOf(int sdlButton);

class DialogInput {
 public:
  // A key (SDL's keycode and modifiers, and its scancode) pressed and
  // released. Pressed for a dialog, any key is the dialog's until released,
  // though only those it uses do anything there.
  void PressKey(std::int32_t sdlKey, std::uint16_t sdlModifiers, int sdlScancode);
  void ReleaseKey(int sdlScancode);
  void TypeText(std::string text);
  // Buttons the dialogs do not use are dropped.
  void PressPadButton(PadButtonId button);

  // Gives what was pressed, in order, to a dialog's keyboard (the pad's through
  // `pad`); true when it pressed the dialog's button `buttonId`. Input after
  // the press that closed the dialog (its button, or B) is dropped, and its
  // keys are the game's.
  bool FeedTo(DialogKeyboard& keyboard, int buttonId,
              const std::function<std::optional<int>(PadButton)>& pad);
  // At the end of a frame: what no dialog took goes.
  void Clear();
  // The keys held that the game must not see: every key while a dialog has the
  // keyboard; after, each key pressed for a dialog until its release.
  ScancodeSet KeysKeptFromGame(bool dialogHasKeyboard) const;
  // The pad buttons whose presses a dialog used since the last call.
  std::vector<PadButtonId> TakeUsedPadButtons() { return std::exchange(usedPadButtons_, {}); }

 private:
  struct KeyPress {
    int Scancode;
    std::optional<DialogKey> Key;  // none: a key no dialog uses
  };
  struct KeyRelease {
    int Scancode;
  };
  struct PadPress {
    PadButtonId Id;
    PadButton Button;
  };
  using Input = std::variant<KeyPress, KeyRelease, std::string, PadPress>;
  // The key releases pending from `from` on count, though no dialog is given them.
  void Release(std::vector<Input>::const_iterator from);

  std::vector<Input> pending_;
  ScancodeSet keysKept_;  // pressed for a dialog and not released since
  std::vector<PadButtonId> usedPadButtons_;
};

}  // namespace tyrdysh
