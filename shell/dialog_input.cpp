/*
 * Translates SDL keys and pad buttons into the dialogs' own and queues them, with typed text, in
 * one list in order of arrival. FeedTo plays that list to a dialog until a press closes it, and
 * Clear discards it when no dialog took it. Both empty the list but still honour its key releases,
 * so the set of keys withheld from the game cannot hold on to a key whose release was queued.
 */
#include "dialog_input.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace tyrdysh {

// Placed checks scancodes against ScancodeCount, so a smaller count than SDL's would leave some
// keys untracked.
static_assert(ScancodeCount == SDL_NUM_SCANCODES);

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

namespace {

// A key of no known place (SDL_SCANCODE_UNKNOWN) is kept from nobody.
bool Placed(int sdlScancode) { return sdlScancode > 0 && sdlScancode < ScancodeCount; }

}  // namespace

void DialogInput::PressKey(std::int32_t sdlKey, std::uint16_t sdlModifiers, int sdlScancode) {
  // Queued even when the key means nothing to a dialog, since FeedTo must still mark its scancode
  // as kept.
  pending_.emplace_back(KeyPress{sdlScancode, DialogKeyOf(sdlKey, sdlModifiers)});
}

void DialogInput::ReleaseKey(int sdlScancode) {
  // Checked here because FeedTo and Release reset the bit without a check of their own.
  if (Placed(sdlScancode)) pending_.emplace_back(KeyRelease{sdlScancode});
}

void DialogInput::TypeText(std::string text) { pending_.emplace_back(std::move(text)); }

void DialogInput::PressPadButton(PadButtonId button) {
  if (const auto known = PadButtonOf(button.Button)) pending_.emplace_back(PadPress{button, *known});
}

bool DialogInput::FeedTo(DialogKeyboard& keyboard, int buttonId,
                         const std::function<std::optional<int>(PadButton)>& pad) {
  bool pressed = false, closed = false;
  auto input = pending_.cbegin();
  for (; input != pending_.cend() && !closed; ++input) {
    if (const auto* press = std::get_if<KeyPress>(&*input)) {
      // Marked before the keyboard acts on it, so the press that closes the dialog is kept from
      // the game too.
      if (Placed(press->Scancode)) keysKept_.set(std::size_t(press->Scancode));
      pressed = press->Key && keyboard.Key(*press->Key) == buttonId;
      closed = pressed;  // the button closes the dialog; later keys have no dialog
    } else if (const auto* release = std::get_if<KeyRelease>(&*input)) {
      keysKept_.reset(std::size_t(release->Scancode));
    } else if (const auto* padPress = std::get_if<PadPress>(&*input)) {
      usedPadButtons_.push_back(padPress->Id);
      pressed = pad(padPress->Button) == buttonId;
      // When B is not the button `buttonId`, the loop ends with `pressed` false, so the caller
      // gets false although the input stopped here.
      closed = pressed || padPress->Button == PadButton::B;  // both close the dialog
    } else {
      keyboard.Type(std::get<std::string>(*input));
    }
  }
  // The loop has already stepped past the closing press. With Return down and up in one frame, the
  // down sets the key's bit and closes the dialog, and the up, found here, clears it.
  Release(input);
  pending_.clear();
  return pressed;
}

void DialogInput::Clear() {
  Release(pending_.cbegin());
  pending_.clear();
}

void DialogInput::Release(std::vector<Input>::const_iterator from) {
  for (; from != pending_.cend(); ++from)
    if (const auto* release = std::get_if<KeyRelease>(&*from))
      keysKept_.reset(std::size_t(release->Scancode));
}

ScancodeSet DialogInput::KeysKeptFromGame(bool dialogHasKeyboard) const {
  return dialogHasKeyboard ? ScancodeSet().set() : keysKept_;
}

}  // namespace tyrdysh
