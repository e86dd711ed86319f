#include "frame_pacer.h"

#include <algorithm>
#include <utility>

namespace tyrdysh {

namespace {
constexpr int FastestRate = 85;            // Hz the game is meant to run at, at most
constexpr int UnknownRefresh = 60;         // Hz assumed when the display does not say
constexpr int EarlyPresentsToGiveUp = 3;   // one or two early presents happen while a queue fills
constexpr std::int64_t SpinMicros = 1000;  // left to a spin after the coarse sleep
}  // namespace

int FramePacer::BlanksPerFrame(int refreshHz) {
  if (refreshHz <= 0) return 1;
  return (refreshHz + FastestRate - 1) / FastestRate;
}

bool FramePacer::DisplayFrameDue(std::int64_t sinceLastMicros) {
  // A little short of 1/85 s, so that the blanks of an 85 Hz display pass with
  // their jitter, and two of a display over 89 Hz do not.
  constexpr std::int64_t Shortest = 1'000'000 * 95 / (100 * FastestRate);
  return sinceLastMicros >= Shortest;
}

std::int64_t FramePacer::PeriodFor(int refreshHz) {
  const int rate = refreshHz > 0 ? refreshHz : UnknownRefresh;
  return (1'000'000LL * BlanksPerFrame(refreshHz) + rate / 2) / rate;
}

FramePacer::FramePacer(int refreshHz, bool vsyncHolds, PacerClock clock)
    : clock_(std::move(clock)),
      period_(PeriodFor(refreshHz)),
      // Half a vertical blank short of the frame period.
      earlyBefore_(period_ - period_ / (2 * BlanksPerFrame(refreshHz))),
      byDeadline_(!vsyncHolds || BlanksPerFrame(refreshHz) > 1) {}

void FramePacer::BeforePresent() {
  if (!byDeadline_) return;
  const std::int64_t now = clock_.NowMicros();
  // Far behind (a slow frame, a stall): start the schedule afresh instead of
  // rushing frames out to catch up.
  if (!deadline_ || now - *deadline_ > period_) deadline_ = now;
  // After a late frame or a slow present the schedule catches up, but no frame
  // follows the one before sooner than 9/10 of a period.
  if (lastPresentEnd_) deadline_ = std::max(*deadline_, *lastPresentEnd_ + period_ - period_ / 10);
  WaitUntil(*deadline_);
  *deadline_ += period_;
}

void FramePacer::AfterPresent() {
  const std::int64_t now = clock_.NowMicros();
  if (!byDeadline_ && lastPresentEnd_) {
    earlyPresents_ = now - *lastPresentEnd_ < earlyBefore_ ? earlyPresents_ + 1 : 0;
    if (earlyPresents_ >= EarlyPresentsToGiveUp) {
      byDeadline_ = true;
      deadline_ = now + period_;
    }
  }
  lastPresentEnd_ = now;
}

void FramePacer::WaitUntil(std::int64_t deadline) {
  const std::int64_t remaining = deadline - clock_.NowMicros();
  if (remaining > SpinMicros) clock_.SleepMillis(static_cast<int>((remaining - SpinMicros) / 1000));
  while (clock_.NowMicros() < deadline) {
  }
}

}  // namespace tyrdysh
