// SDL's keys and pad buttons as the dialogs read them, and the input of a pass
// given to the dialog that has the keyboard.
#include "dialog_input.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

using K = DialogKey;

TEST(DialogKeyOfTest, MapsTheKeysTheDialogsUse) {
  struct Case {
    SDL_Keycode Key;
    Uint16 Modifiers;
    std::optional<DialogKey> Expected;
  };
  const Case cases[] = {
      {SDLK_TAB, KMOD_NONE, K::Tab},          {SDLK_TAB, KMOD_LSHIFT, K::BackTab},
      {SDLK_TAB, KMOD_RSHIFT, K::BackTab},    {SDLK_UP, KMOD_NONE, K::Up},
      {SDLK_DOWN, KMOD_NONE, K::Down},        {SDLK_UP, KMOD_LALT, K::OpenList},
      {SDLK_DOWN, KMOD_RALT, K::OpenList},    {SDLK_F4, KMOD_NONE, K::OpenList},
      {SDLK_LEFT, KMOD_LALT, K::Left},        {SDLK_RIGHT, KMOD_NONE, K::Right},
      {SDLK_SPACE, KMOD_NONE, K::Space},      {SDLK_RETURN, KMOD_NONE, K::Return},
      {SDLK_KP_ENTER, KMOD_NONE, K::Return},  {SDLK_ESCAPE, KMOD_NONE, K::Escape},
      {SDLK_BACKSPACE, KMOD_NONE, K::Backspace}, {SDLK_DELETE, KMOD_NONE, K::Delete},
      {SDLK_HOME, KMOD_NONE, K::Home},        {SDLK_END, KMOD_NONE, K::End},
      {SDLK_a, KMOD_NONE, std::nullopt},      {SDLK_F5, KMOD_NONE, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DialogKeyOf(c.Key, c.Modifiers), c.Expected) << c.Key << " " << c.Modifiers;
}

TEST(PadButtonOfTest, MapsTheFaceButtonsAndTheDpadAlone) {
  struct Case {
    SDL_GameControllerButton Button;
    std::optional<PadButton> Expected;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
      {SDL_CONTROLLER_BUTTON_X, std::nullopt},
      {SDL_CONTROLLER_BUTTON_START, std::nullopt},  // the toolbar's new game, not a dialog's
  };
  for (const Case& c : cases) EXPECT_EQ(PadButtonOf(c.Button), c.Expected) << c.Button;
}

// The settings dialog shown, its input fed as the program feeds it.
struct SettingsInput {
  ShellFixture F;
  DialogInput Input;
  SettingsInput() { F.Main.ToolButton2Click(); }
  bool Feed() {
    return Input.FeedTo(F.Settings.Keyboard, Form2::BitBtn1Id,
                        [&](PadButton button) { return PressPad(F.Settings, button); });
  }
};

TEST(DialogInputTest, KeysAndTextReachTheDialogInTheirOrder) {
  SettingsInput s;
  // To the combo box, whose text is selected whole as it takes the focus.
  for (int tab = 0; tab < 2; ++tab) s.Input.PressKey(SDLK_TAB, KMOD_NONE);  // past the depths
  s.Input.TypeText("8");
  s.Input.PressKey(SDLK_a, KMOD_NONE);  // no dialog key: only its text counts
  s.Input.TypeText("00x6");
  s.Input.PressKey(SDLK_BACKSPACE, KMOD_NONE);
  s.Input.TypeText("600");
  EXPECT_FALSE(s.Feed());
  EXPECT_EQ(s.F.Settings.ComboBox1.Text, "800x600");
  EXPECT_FALSE(s.Feed()) << "fed input is gone";
  EXPECT_EQ(s.F.Settings.ComboBox1.Text, "800x600");
}

TEST(DialogInputTest, AKeyThatPressesTheButtonEndsTheFeed) {
  SettingsInput s;
  s.F.Settings.Keyboard.FocusAt(5);  // the done button
  s.Input.PressKey(SDLK_RETURN, KMOD_NONE);
  s.Input.PressKey(SDLK_TAB, KMOD_NONE);
  EXPECT_TRUE(s.Feed());
  EXPECT_EQ(s.F.Settings.Keyboard.FocusIndex(), 5u) << "the Tab after the press has no dialog";
  EXPECT_FALSE(s.Feed());
  EXPECT_EQ(s.F.Settings.Keyboard.FocusIndex(), 5u);
}

TEST(DialogInputTest, WhatNoDialogTookInAPassGoes) {
  SettingsInput s;
  s.Input.PressKey(SDLK_TAB, KMOD_NONE);
  s.Input.PressPadButton({7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
  s.Input.Clear();
  EXPECT_FALSE(s.Feed());
  EXPECT_EQ(s.F.Settings.Keyboard.FocusIndex(), 0u);
  EXPECT_TRUE(s.Input.TakeUsedPadButtons().empty()) << "the game keeps the presses no dialog used";
}

// Pad presses reach the dialog up to the one that closes it (its button, or
// B); those it used are kept from the game, once.
TEST(DialogInputTest, APadPressThatClosesTheDialogEndsTheFeed) {
  const PadButtonId a{7, SDL_CONTROLLER_BUTTON_A}, b{7, SDL_CONTROLLER_BUTTON_B},
      left{3, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, right{3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
      x{3, SDL_CONTROLLER_BUTTON_X};
  struct Case {
    const char* Name;
    std::size_t FocusBefore;
    std::vector<PadButtonId> Presses;
    bool Pressed, Visible;
    std::size_t FocusAfter;
    std::vector<PadButtonId> Used;
  };
  const Case cases[] = {
      {"A on the button presses it", 5, {a, left}, true, true, 5, {a}},
      {"B closes", 0, {right, b, right}, false, false, 1, {right, b}},
      {"a button no dialog uses stays the game's", 0, {x, right}, false, true, 1, {right}},
  };
  for (const Case& c : cases) {
    SettingsInput s;
    s.F.Settings.Keyboard.FocusAt(c.FocusBefore);
    for (const PadButtonId& press : c.Presses) s.Input.PressPadButton(press);
    EXPECT_EQ(s.Feed(), c.Pressed) << c.Name;
    EXPECT_EQ(s.F.Settings.Visible(), c.Visible) << c.Name;
    EXPECT_EQ(s.F.Settings.Keyboard.FocusIndex(), c.FocusAfter) << c.Name;
    EXPECT_EQ(s.Input.TakeUsedPadButtons(), c.Used) << c.Name;
    EXPECT_TRUE(s.Input.TakeUsedPadButtons().empty()) << c.Name;
  }
}

}  // namespace
}  // namespace tyrdysh
