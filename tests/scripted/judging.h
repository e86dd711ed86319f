// The scripted program's judging: each check's line on stderr ("ok: ..." or
// "FAIL: ..."), the count of failures, and the captures: the picture read back
// as it is about to be shown, with the state, judged there and then while the
// game waits, and kept for the later checks that compare with it.
#pragma once

#include <map>
#include <string>

#include "probe.h"
#include "script.h"

namespace tyrdysh::script {

// A line on stderr, at once.
void Say(const std::string& line);

// The failures so far, each said as it happens.
class Verdict {
 public:
  void Fail(const std::string& why);
  void Report(const std::string& what, double value, const Bound& must);
  bool Failed() const { return failures_ > 0; }

 private:
  int failures_ = 0;
};

class Judge {
 public:
  // With `out` not empty, every capture is saved there as <scenario>-<capture>.bmp.
  Judge(std::string scenario, std::string out, Verdict& verdict)
      : scenario_(std::move(scenario)), out_(std::move(out)), verdict_(verdict) {}

  // The capture's picture and state at `frame`, and its checks.
  void Take(const ProgramView& program, const CaptureStep& step, int frame);

 private:
  Observed Observe(const ProgramView& program, int frame) const;
  void Save(const std::string& name, const Picture& p) const;
  const Capture* Earlier(const std::string& name);
  void Run(const Capture& c, const Share& check);
  void Run(const Capture& c, const Changed& check);
  void Run(const Capture& c, const State& check);
  void Run(const Capture& c, const Sharp& check);

  std::string scenario_, out_;
  Verdict& verdict_;
  std::map<std::string, Capture> captures_;
};

}  // namespace tyrdysh::script
