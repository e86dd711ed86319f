#include "input_snapshot.h"

namespace tyrdysh {

void InputSnapshot::Take(const std::uint8_t* scancodeState, int count) {
  keyboard_.Take(scancodeState, count);
  pads_.Take();
}

bool InputSnapshot::KeyDown(int virtualKey) const {
  return keyboard_.KeyDown(virtualKey) || pads_.KeyDown(virtualKey);
}

}  // namespace tyrdysh
