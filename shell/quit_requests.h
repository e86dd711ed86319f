// What the program does with the system's requests to quit (on Linux SIGINT,
// SIGTERM, SIGHUP and SIGQUIT, taken off any signal handler): the first, once
// the loop watches, asks the loop to quit, which leaves a full-screen mode as
// the program ends; before the loop watches (SDL failed to start, say), or a
// second while the program is still ending, ends it at once. Safe to use from
// the thread that takes the signals.
#pragma once

#include <atomic>

namespace tyrdysh {

class QuitRequests {
 public:
  enum class Answer { AskLoopToQuit, EndAtOnce };

  void LoopWatches() { loopWatches_ = true; }
  Answer Requested() {
    return !loopWatches_ || requested_.exchange(true) ? Answer::EndAtOnce : Answer::AskLoopToQuit;
  }
  // The loop has been asked to quit.
  bool Pending() const { return requested_; }

 private:
  std::atomic<bool> loopWatches_ = false, requested_ = false;
};

}  // namespace tyrdysh
