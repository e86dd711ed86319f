// The keyboard snapshot answers by virtual-key code from an SDL scancode array.
#include "keyboard.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <array>

namespace tyrdysh {
namespace {

struct KeyCase {
  int VirtualKey;
  SDL_Scancode Scancode;
};

class KeyboardTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardTest, OnlyThatKeyIsDown) {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> state{};
  state[GetParam().Scancode] = 1;
  KeyboardSnapshot keys;
  keys.Take(state.data(), static_cast<int>(state.size()));
  // Codes from -2 to 300 run past both ends of the one-byte range, so a code with no key has to
  // answer false too. One comparison checks both ways: in the row for 37 the answer must be true
  // at 37 and false at the other 302 codes.
  for (int code = -2; code <= 300; ++code)
    EXPECT_EQ(keys.KeyDown(code), code == GetParam().VirtualKey) << code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KeyboardTest,
    testing::Values(KeyCase{32, SDL_SCANCODE_SPACE}, KeyCase{37, SDL_SCANCODE_LEFT},
                    KeyCase{38, SDL_SCANCODE_UP}, KeyCase{39, SDL_SCANCODE_RIGHT},
                    KeyCase{40, SDL_SCANCODE_DOWN}, KeyCase{65, SDL_SCANCODE_A},
                    KeyCase{68, SDL_SCANCODE_D}, KeyCase{90, SDL_SCANCODE_Z},
                    KeyCase{48, SDL_SCANCODE_0}, KeyCase{49, SDL_SCANCODE_1},
                    KeyCase{57, SDL_SCANCODE_9}, KeyCase{13, SDL_SCANCODE_RETURN},
                    KeyCase{27, SDL_SCANCODE_ESCAPE}, KeyCase{112, SDL_SCANCODE_F1}));

TEST(KeyboardSnapshotTest, KeepsTheStateOfTheMomentItWasTaken) {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> state{};
  state[SDL_SCANCODE_SPACE] = 1;
  KeyboardSnapshot keys;
  keys.Take(state.data(), static_cast<int>(state.size()));
  // These edits reach the array but not the snapshot: until the second Take, Space (32) must still
  // read as down and D (68) as up.
  state[SDL_SCANCODE_SPACE] = 0;
  state[SDL_SCANCODE_D] = 1;
  EXPECT_TRUE(keys.KeyDown(32));
  EXPECT_FALSE(keys.KeyDown(68));
  keys.Take(state.data(), static_cast<int>(state.size()));
  EXPECT_FALSE(keys.KeyDown(32));
  EXPECT_TRUE(keys.KeyDown(68));
}

TEST(KeyboardSnapshotTest, ShortStateArrayReadsNoFurther) {
  std::array<std::uint8_t, SDL_SCANCODE_D> state{};  // ends before the arrows and D
  // With every entry held, a false answer below can come only from the length passed to Take. The
  // array has 7 entries, 0 to 6: A is scancode 4 and inside, D is 7, the first one past the end.
  state.fill(1);
  KeyboardSnapshot keys;
  keys.Take(state.data(), static_cast<int>(state.size()));
  EXPECT_TRUE(keys.KeyDown(65));
  EXPECT_FALSE(keys.KeyDown(68));
  EXPECT_FALSE(keys.KeyDown(37));
}

}  // namespace
}  // namespace tyrdysh
