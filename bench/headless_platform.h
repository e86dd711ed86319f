// The game's platform without a window: the real drawing on the back surface,
// the keys the caller holds down, no sound, a fixed frame rate, and a
// presentation that shows nothing.
#pragma once

#include <array>

#include "surface_drawing.h"

namespace tyrdysh {

class HeadlessPlatform final : public SurfaceDrawing {
 public:
  HeadlessPlatform(int width, int height) { ResizeBackSurface(width, height); }

  std::array<bool, 256> HeldKeys{};  // by virtual-key code

  void PresentFrame() override {}
  void UpdateInput() override { snapshot_ = HeldKeys; }
  bool KeyDown(int code) const override { return code > 0 && code < 256 && snapshot_[code]; }
  void PlaySound(int) override {}
  std::int32_t FramesPerSecond() const override { return 60; }

 private:
  std::array<bool, 256> snapshot_{};
};

}  // namespace tyrdysh
