/*
 * Sets the dialog's defaults and, on the start button, copies the chosen ship's values and the
 * checked difficulty's lives into the game state, then sets up level 1.
 */
#include "new_game_dialog.h"

namespace tyrdysh {

void Form3::FormCreate() {
  FlatListBox1.Select(0);
  Panel1.Check(DefaultDifficulty);
}

void Form3::Button1Click() {
  int item = 0;
  while (item < Ships.Count && !FlatListBox1.Selected(item)) ++item;
  if (item == Ships.Count) return;  // unreachable after FormCreate: a click only moves the selection

  GameState& s = game_.State;
  // List items count from 0 but Ships from 1, so item 0 takes Ships[1].
  const ShipChoice& ship = Ships[item + 1];
  s.ShipType = ship.ShipType;
  s.PlayerSpeed = ship.PlayerSpeed;
  s.ReloadCount = ship.ReloadCount;
  s.RespawnEnergy = ship.RespawnEnergy;
  s.Energy = ship.Energy;
  s.ReloadFrames = ship.ReloadFrames;
  for (int button = 1; button <= Difficulties.Count; ++button)
    if (Panel1.Checked(button)) s.Lives = Difficulties[button].Lives;
  s.GameMode = Playing;
  Close();
  s.Level = 1;
  s.ShieldTimer = FullShield;
  game_.SetUpLevel(1);
  s.Score = 0;
  s.MissCount = 0;
  s.HitCount = 0;
}

}  // namespace tyrdysh
