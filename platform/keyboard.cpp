/*
 * Turns SDL's array of held key positions into flags indexed by virtual-key code. A table built
 * once pairs codes with positions; each snapshot clears the flags and sets the code of every held
 * position, so queries between two snapshots agree with each other.
 */
#include "keyboard.h"

#include <SDL_scancode.h>

#include <utility>
#include <vector>

namespace tyrdysh {

namespace {

// Virtual-key code and the key positions that give it. Letters and digits go by
// position, so the game's keys work under any keyboard layout.
std::vector<std::pair<int, SDL_Scancode>> BuildKeyTable() {
  std::vector<std::pair<int, SDL_Scancode>> table = {
      {8, SDL_SCANCODE_BACKSPACE},  {9, SDL_SCANCODE_TAB},           {13, SDL_SCANCODE_RETURN},
      {13, SDL_SCANCODE_KP_ENTER},  {16, SDL_SCANCODE_LSHIFT},       {16, SDL_SCANCODE_RSHIFT},
      {17, SDL_SCANCODE_LCTRL},     {17, SDL_SCANCODE_RCTRL},        {18, SDL_SCANCODE_LALT},
      {18, SDL_SCANCODE_RALT},      {19, SDL_SCANCODE_PAUSE},        {20, SDL_SCANCODE_CAPSLOCK},
      {27, SDL_SCANCODE_ESCAPE},    {32, SDL_SCANCODE_SPACE},        {33, SDL_SCANCODE_PAGEUP},
      {34, SDL_SCANCODE_PAGEDOWN},  {35, SDL_SCANCODE_END},          {36, SDL_SCANCODE_HOME},
      {37, SDL_SCANCODE_LEFT},      {38, SDL_SCANCODE_UP},           {39, SDL_SCANCODE_RIGHT},
      {40, SDL_SCANCODE_DOWN},      {45, SDL_SCANCODE_INSERT},       {46, SDL_SCANCODE_DELETE},
      {48, SDL_SCANCODE_0},         {106, SDL_SCANCODE_KP_MULTIPLY}, {107, SDL_SCANCODE_KP_PLUS},
      {109, SDL_SCANCODE_KP_MINUS}, {111, SDL_SCANCODE_KP_DIVIDE},
  };
  // Letters run consecutively on both sides: i = 2 pairs 67 with SDL_SCANCODE_C.
  for (int i = 0; i < 26; ++i) table.emplace_back(65 + i, SDL_Scancode(SDL_SCANCODE_A + i));
  // SDL orders the digit row 1..9, 0 and the keypad 1..9, 0.
  for (int i = 1; i <= 9; ++i) {
    table.emplace_back(48 + i, SDL_Scancode(SDL_SCANCODE_1 + i - 1));
    table.emplace_back(96 + i, SDL_Scancode(SDL_SCANCODE_KP_1 + i - 1));
  }
  // Zero precedes 1 among the virtual-key codes but follows 9 in SDL, so the loop above cannot
  // reach it.
  table.emplace_back(96, SDL_SCANCODE_KP_0);
  for (int i = 0; i < 12; ++i) table.emplace_back(112 + i, SDL_Scancode(SDL_SCANCODE_F1 + i));
  return table;
}

}  // namespace

void KeyboardSnapshot::Take(const std::uint8_t* scancodeState, int count) {
  static const auto table = BuildKeyTable();
  // The loop below only sets flags, since two positions may share a code: storing each state
  // instead would let a released right Shift erase a held left one.
  down_.fill(false);
  for (const auto& [key, scancode] : table) {
    // With a count of 0 the first test fails for every row: all keys read as up and the array is
    // not touched.
    if (scancode < count && scancodeState[scancode]) down_[static_cast<std::size_t>(key)] = true;
  }
}

bool KeyboardSnapshot::KeyDown(int virtualKey) const {
  return virtualKey >= 1 && virtualKey <= 255 && down_[static_cast<std::size_t>(virtualKey)];
}

}  // namespace tyrdysh
