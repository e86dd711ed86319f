// Measures frame intervals in a real window (run under Xvfb or on a desktop):
// 600 frames through SdlPlatform, then 600 bare presents with vsync asked for,
// as the frame loop would run without the pacer. Prints median, 99th
// percentile, shortest interval and frames per second of each, for people
// tuning the pacing.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "sdl_platform.h"

namespace {

double NowMs() { return SDL_GetPerformanceCounter() * 1000.0 / SDL_GetPerformanceFrequency(); }

template <typename Frame>
void Measure(const char* name, Frame frame) {
  std::vector<double> intervals;
  double last = NowMs();
  const double start = last;
  for (int i = 0; i < 600; ++i) {
    frame();
    const double now = NowMs();
    intervals.push_back(now - last);
    last = now;
  }
  const double fps = 600 * 1000.0 / (last - start);
  std::sort(intervals.begin(), intervals.end());
  std::printf("%-12s median %.2f ms  p99 %.2f ms  shortest %.2f ms  %.1f fps\n", name,
              intervals[300], intervals[594], intervals.front(), fps);
}

}  // namespace

int main(int, char**) {  // SDL renames main on some systems and needs this form
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("pacing", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        451, 340, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) return 1;
  {
    tyrdysh::SdlPlatform platform(renderer);
    std::printf("pacing by %s\n", platform.PacingByDeadline() ? "deadline" : "vertical blank");
    platform.SetDrawingArea(0, 26, 451, 314);
    Measure("paced", [&] {
      SDL_PumpEvents();
      platform.FillSurface(0);
      platform.PresentFrame();
    });
    // SDL sleeps whole milliseconds to stand in for a vsync the driver refuses.
    SDL_RenderSetVSync(renderer, 1);
    Measure("bare presents", [&] {
      SDL_PumpEvents();
      platform.FillSurface(0);
      SDL_RenderPresent(renderer);
    });
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
