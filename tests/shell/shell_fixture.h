// The main window and its two dialogs over a recording drawing area and a fake host,
// wired as the program wires them.
#pragma once

#include <ostream>

#include "fake_host.h"
#include "game.h"
#include "main_window.h"
#include "new_game_dialog.h"
#include "recording_platform.h"
#include "settings_dialog.h"

namespace tyrdysh {

struct ShellFixture {
  RecordingPlatform Area;
  Game TheGame{Area};
  FakeHost Host{Area};
  Form3 NewGame{TheGame};
  Form2 Settings;
  Form1 Main{TheGame, Area, Host, NewGame, Settings};

  ShellFixture() {
    Main.FormCreate();
    NewGame.FormCreate();
    Host.OnResize = [this] { Main.FormResize(); };
  }
};

namespace {
// Names the row of a table of cases in test output, in place of its bytes.
template <class Case>
  requires requires(const Case& c) { *static_cast<std::ostream*>(nullptr) << c.Name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}
}  // namespace

}  // namespace tyrdysh
