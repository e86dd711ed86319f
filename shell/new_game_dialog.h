// The new-game dialog Form3: a difficulty and a ship, and the start of a game.
#pragma once

#include "controls.h"
#include "dialog_keyboard.h"
#include "game.h"
#include "ships.h"

namespace tyrdysh {

inline constexpr char NewGameCaption[] = "Начать резню";
inline constexpr char StartButtonCaption[] = "Убить-замочить!!!!!";

class Form3 : public DialogWindow {
 public:
  explicit Form3(Game& game) : game_(game) {}
  Form3(const Form3&) = delete;  // the keyboard points into the dialog
  Form3& operator=(const Form3&) = delete;

  // FlatRadioButton1..5: the difficulties, one always checked after FormCreate.
  RadioGroup<Difficulties.Count> Panel1;
  // The three ships, list index 0..2.
  SelectionList<Ships.Count> FlatListBox1;
  // The keyboard's names for the list and the start button.
  static constexpr int FlatListBox1Id = 1, Button1Id = 2;
  // Tab order: the difficulties, the ship list, the start button.
  DialogKeyboard Keyboard{{RadioButtonStop(Panel1, 1), RadioButtonStop(Panel1, 2),
                           RadioButtonStop(Panel1, 3), RadioButtonStop(Panel1, 4),
                           RadioButtonStop(Panel1, 5), ListStop(FlatListBox1Id),
                           PushButtonStop(Button1Id)}};

  void FormCreate();
  // Starts a game with the chosen ship and difficulty and closes the dialog.
  void Button1Click();

 protected:
  void Showing() override { Keyboard.FocusAt(0); }  // ActiveControl = FlatRadioButton1

 private:
  Game& game_;
};

}  // namespace tyrdysh
