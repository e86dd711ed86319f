// The frame's own work in WebAssembly, run by Node.js (V8, the engine of
// Chromium), without the browser's upload, compositing and load: a steadier
// figure of what the web page's drawing costs than the page's frame times.
//   node build-web/bench/web_frame_bench.js
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game.h"
#include "headless_platform.h"
#include "scenes.h"

namespace tyrdysh {
namespace {

struct Figure {
  const char* Name;
  Scene Frame;
};

constexpr Figure Figures[] = {
    {"typical play", Scene::TypicalPlay},
    {"heaviest play", Scene::HeaviestPlay},
    {"credits", Scene::Credits},
};

// The median and the fastest tenth of many frames, each from the same state.
void Measure(int width, int height, const Figure& f) {
  HeadlessPlatform platform(width, height);
  Game game(platform);
  SetUpScene(game, platform.Width(), platform.Height(), f.Frame);
  platform.HeldKeys[VkD] = HoldsDetail(f.Frame);
  const GameState start = game.State;
  const RandomGenerator startRng = game.Rng;
  std::vector<double> micros;
  for (int i = 0; i < 2000; ++i) {
    game.State = start;
    game.Rng = startRng;
    const auto begin = std::chrono::steady_clock::now();
    game.DXTimerTimer();
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  std::sort(micros.begin(), micros.end());
  std::printf("%dx%d %-14s median %7.1f us, fastest tenth %7.1f us\n", width, height, f.Name,
              micros[micros.size() / 2], micros[micros.size() / 10]);
}

}  // namespace
}  // namespace tyrdysh

int main() {
  // The page's game area at its start, and the benchmark's 640 x 480.
  for (const auto& [width, height] : {std::pair{451, 314}, std::pair{640, 480}})
    for (const tyrdysh::Figure& f : tyrdysh::Figures) tyrdysh::Measure(width, height, f);
}
