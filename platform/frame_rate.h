// The frame rate the HUD shows: frames of the last completed measuring window of
// at least one second, scaled to one second.
#pragma once

#include <cstdint>
#include <functional>

namespace tyrdysh {

class FrameRateCounter {
 public:
  // `nowMs` is a monotonic clock in milliseconds; the first window opens here.
  explicit FrameRateCounter(std::function<std::uint64_t()> nowMs);
  // Counts one shown frame; closes the window once it has lasted 1000 ms or more.
  void CountFrame();
  // frames * 1000 / window length, rounded half up; 0 until a window has closed.
  std::int32_t FramesPerSecond() const { return rate_; }

 private:
  std::function<std::uint64_t()> nowMs_;
  std::uint64_t windowStart_;
  std::uint64_t frames_ = 0;
  std::int32_t rate_ = 0;
};

}  // namespace tyrdysh
