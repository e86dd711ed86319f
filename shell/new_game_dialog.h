// The new-game dialog Form3: a difficulty and a ship, and the start of a game.
#pragma once

#include "controls.h"
#include "game.h"
#include "ships.h"

namespace tyrdysh {

class Form3 : public DialogWindow {
 public:
  explicit Form3(Game& game) : game_(game) {}

  // FlatRadioButton1..5: the difficulties, one always checked after FormCreate.
  RadioGroup<Difficulties.Count> Panel1;
  // The three ships, list index 0..2.
  SelectionList<Ships.Count> FlatListBox1;

  void FormCreate();
  // Starts a game with the chosen ship and difficulty and closes the dialog.
  void Button1Click();

 private:
  Game& game_;
};

}  // namespace tyrdysh
