// The scripted program's input: what a scenario's actions give the program as
// a person's keyboard, mouse and game controller would, and the changes of the
// window and the renderer that a system would make.
#pragma once

#include <memory>

#include "judging.h"
#include "probe.h"
#include "script.h"

namespace tyrdysh::script {

class InputFeeder {
 public:
  explicit InputFeeder(Verdict& verdict);
  ~InputFeeder();

  // At the start of each pass, before its actions: what goes on from earlier
  // ones (a click's release, a drag's next step, held keys repeating, the held
  // scene set back).
  void StartPass(const ProgramView& program, int frame);
  // One action of the scenario at the pass after picture `frame` (neither a
  // capture nor an await, which the player does itself).
  void Do(const ProgramView& program, const Action& action, int frame);

 private:
  class Feeder;
  std::unique_ptr<Feeder> feeder_;
};

}  // namespace tyrdysh::script
