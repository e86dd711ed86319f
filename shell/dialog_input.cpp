/*
 * Queues key, text and pad presses in one list as they arrive, so that FeedTo can replay them to a
 * dialog in the order they were made. SDL codes are translated on entry, and those with no dialog
 * meaning are not queued. FeedTo empties the queue, while the ids of used pad buttons stay until
 * TakeUsedPadButtons collects them.
 */
#include "dialog_input.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

namespace tyrdysh {

std::optional<DialogKey> DialogKeyOf(std::int32_t sdlKey, std::uint16_t sdlModifiers) {
  const bool shift = (sdlModifiers & KMOD_SHIFT) != 0, alt = (sdlModifiers & KMOD_ALT) != 0;
  switch (sdlKey) {
    case SDLK_TAB: return shift ? DialogKey::BackTab : DialogKey::Tab;
    case SDLK_UP: return alt ? DialogKey::OpenList : DialogKey::Up;
    case SDLK_DOWN: return alt ? DialogKey::OpenList : DialogKey::Down;
    case SDLK_LEFT: return DialogKey::Left;
    case SDLK_RIGHT: return DialogKey::Right;
    case SDLK_SPACE: return DialogKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return DialogKey::Return;
    case SDLK_ESCAPE: return DialogKey::Escape;
    case SDLK_BACKSPACE: return DialogKey::Backspace;
    case SDLK_DELETE: return DialogKey::Delete;
    case SDLK_HOME: return DialogKey::Home;
    case SDLK_END: return DialogKey::End;
    case SDLK_F4: return DialogKey::OpenList;
    default: return std::nullopt;
  }
}

std::optional<PadButton> PadButtonOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

void DialogInput::PressKey(std::int32_t sdlKey, std::uint16_t sdlModifiers) {
  if (const auto key = DialogKeyOf(sdlKey, sdlModifiers)) pending_.emplace_back(*key);
}

void DialogInput::TypeText(std::string text) { pending_.emplace_back(std::move(text)); }

void DialogInput::PressPadButton(PadButtonId button) {
  if (const auto known = PadButtonOf(button.Button)) pending_.emplace_back(PadPress{button, *known});
}

// The handlers must not add input to this object: the loop walks pending_ itself, and growing the
// vector would invalidate it.
bool DialogInput::FeedTo(DialogKeyboard& keyboard, int buttonId,
                         const std::function<std::optional<int>(PadButton)>& pad) {
  bool pressed = false;
  for (const auto& input : pending_) {
    if (const auto* key = std::get_if<DialogKey>(&input)) {
      // Key gives an empty optional when no push button was pressed, and that equals no int, so
      // only buttonId itself ends the loop here.
      pressed = keyboard.Key(*key) == buttonId;
      if (pressed) break;  // the button closes the dialog; later keys have no dialog
    } else if (const auto* press = std::get_if<PadPress>(&input)) {
      // Recorded before the handler runs, so the press that closes the dialog is kept from the
      // game too.
      usedPadButtons_.push_back(press->Id);
      pressed = pad(press->Button) == buttonId;
      if (pressed || press->Button == PadButton::B) break;  // both close the dialog
    } else {
      keyboard.Type(std::get<std::string>(input));
    }
  }
  pending_.clear();
  return pressed;
}

}  // namespace tyrdysh
