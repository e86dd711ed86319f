// SDL's keys and pad buttons as the dialogs read them, and the input of a pass
// given to the dialog that has the keyboard.
#include "dialog_input.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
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
  for (int tab = 0; tab < 2; ++tab) s.Input.PressKey(SDLK_TAB, KMOD_NONE, SDL_SCANCODE_TAB);  // past the depths
  s.Input.TypeText("8");
  s.Input.PressKey(SDLK_a, KMOD_NONE, SDL_SCANCODE_A);  // no dialog key: only its text counts
  s.Input.TypeText("00x6");
  s.Input.PressKey(SDLK_BACKSPACE, KMOD_NONE, SDL_SCANCODE_BACKSPACE);
  s.Input.TypeText("600");
  EXPECT_FALSE(s.Feed());
  EXPECT_EQ(s.F.Settings.ComboBox1.Text, "800x600");
  EXPECT_FALSE(s.Feed()) << "fed input is gone";
  EXPECT_EQ(s.F.Settings.ComboBox1.Text, "800x600");
}

TEST(DialogInputTest, AKeyThatPressesTheButtonEndsTheFeed) {
  SettingsInput s;
  s.F.Settings.Keyboard.FocusAt(5);  // the done button
  s.Input.PressKey(SDLK_RETURN, KMOD_NONE, SDL_SCANCODE_RETURN);
  s.Input.PressKey(SDLK_TAB, KMOD_NONE, SDL_SCANCODE_TAB);
  EXPECT_TRUE(s.Feed());
  EXPECT_EQ(s.F.Settings.Keyboard.FocusIndex(), 5u) << "the Tab after the press has no dialog";
  EXPECT_FALSE(s.Feed());
  EXPECT_EQ(s.F.Settings.Keyboard.FocusIndex(), 5u);
}

TEST(DialogInputTest, WhatNoDialogTookInAPassGoes) {
  SettingsInput s;
  s.Input.PressKey(SDLK_TAB, KMOD_NONE, SDL_SCANCODE_TAB);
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


// The program's passes over the plain classes, as main.cpp runs them: the
// events go to the input, the dialog shown has the keyboard and is fed, its
// button's command runs, and then the game's frame sees the keys held but
// those kept from it. Keys by scancode, with their keycodes and the virtual
// keys the game reads.
struct Passes {
  struct Key {
    SDL_Scancode Code;
    SDL_Keycode Sym;
    int Virtual;
  };
  static constexpr Key Space{SDL_SCANCODE_SPACE, SDLK_SPACE, 32}, Return{SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
      D{SDL_SCANCODE_D, SDLK_d, 68};

  ShellFixture F;
  DialogInput Input;
  ScancodeSet HeldCodes;  // the keyboard's state

  void Press(const Key& key) {
    HeldCodes.set(key.Code);
    Input.PressKey(key.Sym, KMOD_NONE, key.Code);
  }
  void Release(const Key& key) {
    HeldCodes.reset(key.Code);
    Input.ReleaseKey(key.Code);
  }
  // One pass; the keys the game's frame saw held.
  void Run() {
    bool dialogHasKeyboard = true;
    if (F.NewGame.Visible()) {
      if (Input.FeedTo(F.NewGame.Keyboard, Form3::Button1Id, [&](PadButton b) { return PressPad(F.NewGame, b); }))
        F.NewGame.Button1Click();
    } else if (F.Settings.Visible()) {
      if (Input.FeedTo(F.Settings.Keyboard, Form2::BitBtn1Id, [&](PadButton b) { return PressPad(F.Settings, b); }))
        F.Settings.BitBtn1Click(F.Main);
    } else {
      dialogHasKeyboard = false;
    }
    Input.Clear();
    const ScancodeSet seen = HeldCodes & ~Input.KeysKeptFromGame(dialogHasKeyboard);
    F.Area.HeldKeys.clear();
    for (const Key& key : {Space, Return, D})
      if (seen.test(key.Code)) F.Area.HeldKeys.insert(key.Virtual);
    F.TheGame.DXTimerTimer();
  }
  bool GameSaw(const Key& key) const { return F.Area.KeyDown(key.Virtual); }
  int ShotsFired() const { return F.TheGame.State.HitCount + F.TheGame.State.MissCount; }
};

// Each dialog's button pressed by Space and by Return: tapped within a pass,
// tapped over a few passes, and held on long past the dialog's closing. The
// game never sees the key until it is released; pressed anew, it is the
// game's at once (Space fires).
TEST(DialogInputTest, AKeyThatPressedADialogsButtonIsKeptFromTheGameUntilReleased) {
  struct Case {
    const char* Name;
    bool Done;  // «Готово» during a game, else the new-game dialog's start button
    Passes::Key Key;
    int HeldPasses;  // 0: released before the pass that reads the press
  };
  const Case cases[] = {
      {"start, Space within a pass", false, Passes::Space, 0},
      {"start, Space tapped", false, Passes::Space, 6},
      {"start, Space held", false, Passes::Space, 60},
      {"start, Return within a pass", false, Passes::Return, 0},
      {"start, Return tapped", false, Passes::Return, 6},
      {"start, Return held", false, Passes::Return, 60},
      {"done, Space within a pass", true, Passes::Space, 0},
      {"done, Space tapped", true, Passes::Space, 6},
      {"done, Space held", true, Passes::Space, 60},
      {"done, Return within a pass", true, Passes::Return, 0},
      {"done, Return tapped", true, Passes::Return, 6},
      {"done, Return held", true, Passes::Return, 60},
  };
  for (const Case& c : cases) {
    Passes p;
    p.F.Main.ToolButton1Click();
    if (c.Done) {
      p.F.NewGame.Button1Click();  // a game under way, started by the mouse
      p.F.Main.ToolButton2Click();
      p.F.Settings.Keyboard.FocusAt(5);
    } else {
      p.F.NewGame.Keyboard.FocusAt(6);
    }
    p.Run();
    p.Press(c.Key);
    if (c.HeldPasses == 0) p.Release(c.Key);
    int seen = 0;  // passes in which the game saw the key held
    for (int pass = 1; pass <= std::max(c.HeldPasses, 1); ++pass) {
      p.Run();
      seen += p.GameSaw(c.Key);
    }
    EXPECT_FALSE(p.F.NewGame.Visible() || p.F.Settings.Visible()) << c.Name << ": the press closes the dialog";
    EXPECT_EQ(p.F.TheGame.State.GameMode, Playing) << c.Name;
    EXPECT_EQ(seen, 0) << c.Name << ": passes in which the game saw the key";
    if (c.HeldPasses > 0) p.Release(c.Key);
    p.Run();
    EXPECT_EQ(p.ShotsFired(), 0) << c.Name;
    p.Press(c.Key);
    p.Run();
    EXPECT_TRUE(p.GameSaw(c.Key)) << c.Name << ": pressed anew";
    EXPECT_EQ(p.ShotsFired(), c.Key.Virtual == Passes::Space.Virtual ? 1 : 0) << c.Name << ": pressed anew";
  }
}

// Any key pressed while a dialog has the keyboard is the dialog's until
// released, though the dialog has no use for it and closes by its close box;
// keys pressed after the press that closed it are the game's.
TEST(DialogInputTest, EveryKeyPressedForADialogIsItsUntilReleased) {
  Passes p;
  p.F.Main.ToolButton2Click();
  p.Press(Passes::D);
  p.Run();
  p.F.Settings.Close();
  p.Run();
  EXPECT_FALSE(p.GameSaw(Passes::D)) << "D held from the dialog";
  p.Release(Passes::D);
  p.Run();

  p.F.Main.ToolButton2Click();
  p.F.Settings.Keyboard.FocusAt(5);
  p.Press(Passes::Return);
  p.Press(Passes::D);  // in the same pass, after the press that closed the dialog
  p.Run();
  p.Run();
  EXPECT_FALSE(p.GameSaw(Passes::Return));
  EXPECT_TRUE(p.GameSaw(Passes::D)) << "D pressed once the dialog was closed";
}

}  // namespace
}  // namespace tyrdysh
