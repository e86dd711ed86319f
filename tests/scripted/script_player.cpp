// The scripted test program's player: it takes the place of the shipped
// program's empty probe and plays the scenario named by TYRDYSH_SCRIPT,
// frame by frame: here its schedule (which step is due at which pass, the
// waits for the focus, the end); the actions go to input_feeder.cpp, and at its
// capture frames judging.cpp reads the picture back as it is about to be
// shown, with the state, and judges it there and then, while the game waits. Each
// check prints a line on stderr ("ok: ..." or "FAIL: ..."), and the last line is
// "script: passed" or "script: failed"; then the program ends as if closed.
// With TYRDYSH_SCRIPT_OUT set to a folder, every capture is saved there as
// <scenario>-<capture>.bmp. TYRDYSH_SCRIPT=list prints the scenarios, each with
// the systems it runs on ("title bare managed wine web"), and ends before SDL
// starts: the tests are registered from it, with no display needed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game.h"
#include "input_feeder.h"
#include "judging.h"
#include "probe.h"
#include "script.h"
#include "ui/shell_ui.h"
#include "window_scale.h"

namespace tyrdysh {
namespace {

using namespace script;

class Player {
 public:
  Player() {
    const char* name = SDL_getenv("TYRDYSH_SCRIPT");
    if (!name) return;
    for (const Scenario& s : Scenarios())
      if (s.Name == name) scenario_ = &s;
    if (!scenario_) {
      Say(std::string("script: no scenario ") + name);
      std::exit(2);
    }
    const char* out = SDL_getenv("TYRDYSH_SCRIPT_OUT");
    judge_.emplace(scenario_->Name, out ? out : "", verdict_);
    Say("script: " + scenario_->Name);
    SDL_AddEventWatch(WatchFocus, this);
  }

  void StartPass(const ProgramView& program) {
    if (!scenario_) return;
    if (!started_) {
      // The same enemies every run: the seed the program took from the clock, replaced.
      program.Core.Rng.Seed = 20261218;
      started_ = true;
    }
    feeder_.StartPass(program, frame_);
    if (awaiting_ && !Refocused(program)) return;
    const auto& steps = scenario_->Steps;
    while (next_ < steps.size() && Due(steps[next_]) &&
           !std::holds_alternative<CaptureStep>(steps[next_].Do)) {
      if (std::holds_alternative<AwaitRefocus>(steps[next_].Do))
        Await();
      else
        feeder_.Do(program, steps[next_].Do, frame_);
      ++next_;
      if (awaiting_) return;
    }
    if (next_ == steps.size() && !ended_) End();
  }

  void BeforePresent(const ProgramView& program) {
    ReportControls(program);
    if (!scenario_) return;
    ++frame_;
    // The captures after an await count their frames from its end.
    if (awaiting_) return;
    const auto& steps = scenario_->Steps;
    while (next_ < steps.size() && Due(steps[next_]) &&
           std::holds_alternative<CaptureStep>(steps[next_].Do)) {
      judge_->Take(program, std::get<CaptureStep>(steps[next_].Do), frame_);
      ++next_;
    }
  }

 private:
  bool Due(const Step& step) const { return step.Frame + delay_ <= frame_; }

  // Whether the window, which had the keyboard, lost it and has it again.
  bool Refocused(const ProgramView& program) {
    const bool focused = SDL_GetKeyboardFocus() == program.Window;
    if (!focused && !lostFocus_) {
      lostFocus_ = true;
      Say("script: the focus is elsewhere");
    }
    if (!focused && lostFocus_) SayPassWhileAway();
    if (!focused || !lostFocus_) return false;
    awaiting_ = false;
    delay_ = frame_ - scenario_->Steps[next_ - 1].Frame;
    Say("script: the focus is back at frame " + std::to_string(frame_));
    return true;
  }

  // Each pass while the focus is elsewhere, with the pictures shown so far and
  // where the pointer is: a test outside wakes the resting program by moving the
  // pointer over it, and sees from the next pass's line that it drew nothing in
  // the passes between. A pass is named before its events are read, but SDL
  // already holds the pointer where the event that woke it put it.
  void SayPassWhileAway() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    Say("script: a pass while away after picture " + std::to_string(frame_) + ", the pointer at " +
        std::to_string(x) + "," + std::to_string(y));
  }

  // Where each control is, in the window's client pixels, whenever that changes
  // (a dialog shown or closed, the window resized), also with no scenario: the
  // drivers outside (tests/lib/desktop.sh) click controls by their names.
  //   script: controls in <width>x<height>
  //   control <name> <x> <y> <width> <height>   (one line a control)
  //   script: controls end
  void ReportControls(const ProgramView& program) {
    const ClientArea& area = program.Area;
    std::string report = "script: controls in " + std::to_string(area.WindowWidth) + "x" +
                         std::to_string(area.WindowHeight) + "\n";
    for (const auto& [name, rect] : program.Ui.Controls()) {
      const auto [x0, y0] = area.ToWindow(rect.X, rect.Y);
      const auto [x1, y1] = area.ToWindow(rect.X + rect.Width, rect.Y + rect.Height);
      report += "control " + name + " " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                std::to_string(x1 - x0) + " " + std::to_string(y1 - y0) + "\n";
    }
    report += "script: controls end";
    if (report == reportedControls_) return;
    reportedControls_ = report;
    Say(report);
  }

  // Says so as the focus leaves, while its event is read: an inactive program
  // has no pass after it until its next event.
  static int WatchFocus(void* self, SDL_Event* event) {
    auto& player = *static_cast<Player*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
        player.awaiting_ && !player.lostFocus_) {
      player.lostFocus_ = true;
      Say("script: the focus is elsewhere");
    }
    return 0;
  }

  void Await() {
    awaiting_ = true;
    lostFocus_ = false;
    Say("script: waiting for the focus to leave and come back");
  }

  void End() {
    ended_ = true;
    Say(verdict_.Failed() ? "script: failed" : "script: passed");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }

  const Scenario* scenario_ = nullptr;
  std::size_t next_ = 0;
  int frame_ = 0;
  bool started_ = false, ended_ = false;
  int delay_ = 0;  // frames spent waiting for the focus to come back
  bool awaiting_ = false, lostFocus_ = false;
  Verdict verdict_;
  InputFeeder feeder_{verdict_};
  std::optional<Judge> judge_;
  std::string reportedControls_;
};

void ListScenarios() {
  for (const Scenario& s : Scenarios()) {
    std::string line = s.Name;
    for (const auto& [where, name] : WhereNames)
      if (s.Where & where) line.append(" ").append(name);
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

Player& ThePlayer() {
  static Player player;
  return player;
}

}  // namespace

namespace probe {
void BeforeStart() {
  const char* name = SDL_getenv("TYRDYSH_SCRIPT");
  if (!name || std::string_view(name) != "list") return;
  ListScenarios();
  std::exit(0);
}
void StartPass(const ProgramView& program) { ThePlayer().StartPass(program); }
void BeforePresent(const ProgramView& program) { ThePlayer().BeforePresent(program); }
}  // namespace probe

}  // namespace tyrdysh
