// When and how long to wait before showing a frame. The vertical blank paces the
// game where the present waits for it; where it does not (vsync refused, or
// presents that return in under half a refresh period: virtual servers, some
// drivers, minimised windows) the pacer sleeps to a deadline schedule at the
// refresh rate. Displays faster than 85 Hz show every Nth vertical blank so the
// game keeps its speed: the renderer waits for one blank only, so there the
// deadline picks which one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tyrdysh {

struct PacerClock {
  std::function<std::int64_t()> NowMicros;  // monotonic
  std::function<void(int)> SleepMillis;     // coarse sleep, may overshoot a little
};

class FramePacer {
 public:
  // Smallest N with refreshHz / N <= 85; 1 for an unknown rate (0).
  static int BlanksPerFrame(int refreshHz);
  // Frame period in microseconds: N vertical blanks, 60 Hz when the rate is unknown.
  static std::int64_t PeriodFor(int refreshHz);
  // Where the system calls the loop at every vertical blank and cannot be asked
  // for fewer (a browser's animation frames): whether a pass is due this long
  // after the last one that ran. Faster displays than 85 Hz so run every Nth
  // blank, as BlanksPerFrame says, without knowing their rate.
  static bool DisplayFrameDue(std::int64_t sinceLastMicros);

  // `vsyncHolds`: whether the present is meant to wait for the next vertical blank.
  FramePacer(int refreshHz, bool vsyncHolds, PacerClock clock);

  // Call right before the present: waits for the deadline when pacing by it.
  void BeforePresent();
  // Call right after the present: presents that keep returning early hand the
  // pacing over to the deadline schedule for the rest of the run. Vsync stays
  // on, so a present that blocks again is never torn; the schedule then
  // merely trails the vertical blank.
  void AfterPresent();

  bool PacingByDeadline() const { return byDeadline_; }
  std::int64_t Period() const { return period_; }

 private:
  void WaitUntil(std::int64_t deadline);

  PacerClock clock_;
  std::int64_t period_;
  std::int64_t earlyBefore_;  // an interval shorter than this missed a vertical blank
  bool byDeadline_;
  std::optional<std::int64_t> deadline_;
  std::optional<std::int64_t> lastPresentEnd_;
  int earlyPresents_ = 0;  // early intervals in a row
};

}  // namespace tyrdysh
