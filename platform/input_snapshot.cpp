/*
 * Merges keyboard, pads and on-screen keys, all sampled in one Take.
 */
#include "input_snapshot.h"

namespace tyrdysh {

void InputSnapshot::Take(const std::uint8_t* scancodeState, int count) {
  keyboard_.Take(scancodeState, count);
  pads_.Take();
  onScreen_ = onScreenNow_;
}

bool InputSnapshot::KeyDown(int virtualKey) const {
  // The range is checked before the cast, which would make a negative code a huge index.
  const bool onScreen = virtualKey >= 1 && virtualKey <= 255 && onScreen_.test(static_cast<std::size_t>(virtualKey));
  return keyboard_.KeyDown(virtualKey) || pads_.KeyDown(virtualKey) || onScreen;
}

}  // namespace tyrdysh
