/*
 * Turns counted frames into a rate, each window starting where the last closed.
 */
#include "frame_rate.h"

#include <utility>

namespace tyrdysh {

FrameRateCounter::FrameRateCounter(std::function<std::uint64_t()> nowMs)
    : nowMs_(std::move(nowMs)), windowStart_(nowMs_()) {}

void FrameRateCounter::CountFrame() {
  ++frames_;
  const std::uint64_t now = nowMs_();
  const std::uint64_t length = now - windowStart_;
  if (length < 1000) return;
  // 91 frames in 1200 ms: 183200 / 2400 gives 76, for 75.83.
  rate_ = static_cast<std::int32_t>((frames_ * 2000 + length) / (2 * length));
  frames_ = 0;
  windowStart_ = now;
}

}  // namespace tyrdysh
