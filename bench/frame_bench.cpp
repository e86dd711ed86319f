// Frame costs of the real drawing, headless, as ratios to the floor: filling the
// back surface once and copying it once, what any frame must at least cost.
// Prints Google Benchmark's table, then the ratios and one summary line per figure.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "game.h"
#include "headless_platform.h"
#include "scenes.h"
#include "sprite_bench.h"

namespace tyrdysh {
namespace {

// Times a floor and three game scenes at each size, and sets our sprite blit beside SDL's.
// Benchmark names are the link between the stages: main registers under composed names, Recorder
// stores seconds under them during the run, and the two print functions compose the same names
// again to look results up. Verdict lines gather in one summary vector that main prints last,
// below the tables. A changed name must therefore change for both registering and lookup, or its
// ratio silently disappears.
struct Size {
  int Width, Height;
  bool HasTargets;  // the targets hold at 640 x 480; the larger size is measured only
  std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};

const Size Sizes[] = {{640, 480, true}, {1024, 768, false}};

struct Figure {
  const char* Name;
  Scene Frame;
  std::optional<double> TargetRatio;  // at most this many floors, where a target is set
};

const Figure Figures[] = {
    {"typical play", Scene::TypicalPlay, 2.0},
    {"heaviest play", Scene::HeaviestPlay, 6.0},
    {"credits", Scene::Credits, std::nullopt},
};

constexpr double SpriteSpeedUpTarget = 10.0;

// Reports the step's own duration as the iteration's time, which counts only because the
// benchmarks are registered with UseManualTime.
template <typename Step>
void TimeEach(benchmark::State& state, Step step) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void MeasureFloor(benchmark::State& state, Size size) {
  Surface back(size.Width, size.Height);
  // Allocated before the loop, so the floor holds no allocation cost.
  std::vector<std::uint32_t> shown(back.Pixels.size());
  TimeEach(state, [&] {
    FillSurface(back, 0);
    std::memcpy(shown.data(), back.Pixels.data(), shown.size() * sizeof shown[0]);
    // Nothing reads the copy, so without these two barriers the compiler could drop the work being
    // timed.
    benchmark::DoNotOptimize(shown.data());
    benchmark::ClobberMemory();
  });
}

// Every measured frame starts from the same state, so the scene never drifts
// (projectiles leaving, explosions ending); restoring it is not timed.
void MeasureFrame(benchmark::State& state, Size size, Scene scene) {
  HeadlessPlatform platform(size.Width, size.Height);
  Game game(platform);
  SetUpScene(game, platform.Width(), platform.Height(), scene);
  // KeyDown reads a snapshot, so the held key shows only once UpdateInput has copied HeldKeys.
  platform.HeldKeys[VkD] = HoldsDetail(scene);
  const GameState start = game.State;
  // The generator is restored along with the state, since enemies draw random headings; otherwise
  // iterations could take different turns.
  const RandomGenerator startRng = game.Rng;
  for (auto _ : state) {
    game.State = start;
    game.Rng = startRng;
    // TimeEach does not fit here: the clock must start after the state has been restored, inside
    // the same iteration.
    const auto begin = std::chrono::steady_clock::now();
    game.DXTimerTimer();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
}

std::string FloorName(const Size& size) { return "floor " + size.Name(); }
std::string FrameName(const Figure& f, const Size& size) {
  return std::string("frame ") + f.Name + " " + size.Name();
}

// Keeps the mean time of every benchmark, in seconds, beside the usual table.
class Recorder : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Seconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregate rows such as medians and failed runs are passed over. Under repetitions each run
      // overwrites the last, so the final one stays.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      // The bare function name is the key because the full printed name carries suffixes such as
      // "/manual_time". Dividing by the unit's multiplier gives seconds: 250 us / 1e6 = 0.00025.
      Seconds[run.run_name.function_name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    // The base class still has to be called, or the usual table would not be printed.
    ConsoleReporter::ReportRuns(runs);
  }

  // Empty when a benchmark was filtered out on the command line or failed; callers then leave out
  // that ratio.
  std::optional<double> Find(const std::string& name) const {
    const auto it = Seconds.find(name);
    return it == Seconds.end() ? std::nullopt : std::optional<double>(it->second);
  }
};

void PrintFrameRatios(const Recorder& recorded, std::vector<std::string>& summary) {
  for (const Size& size : Sizes) {
    const std::optional<double> floor = recorded.Find(FloorName(size));
    // Every ratio of this size divides by the floor, so without it the whole size is skipped.
    if (!floor) continue;
    std::printf("\n%s: floor (fill + copy) %.1f us\n", size.Name().c_str(), *floor * 1e6);
    for (const Figure& f : Figures) {
      const std::optional<double> frame = recorded.Find(FrameName(f, size));
      if (!frame) continue;
      // A frame of 600 us over a floor of 250 us gives 2.40, which misses a target of 2. The
      // verdict compares the unrounded ratio, so 2.004 prints as 2.00 and still reads NOT MET.
      const double ratio = *frame / *floor;
      std::printf("  %-14s %8.1f us  %5.2f x floor\n", f.Name, *frame * 1e6, ratio);
      char line[160];
      if (size.HasTargets && f.TargetRatio)
        std::snprintf(line, sizeof line, "%s frame %s: %.2f x floor, target <= %.0f: %s", f.Name,
                      size.Name().c_str(), ratio, *f.TargetRatio,
                      ratio <= *f.TargetRatio ? "met" : "NOT MET");
      else
        std::snprintf(line, sizeof line, "%s frame %s: %.2f x floor, no target", f.Name,
                      size.Name().c_str(), ratio);
      summary.push_back(line);
    }
  }
}

void PrintSpriteRatios(const Recorder& recorded, const std::vector<SpriteTurn>& turns,
                       std::vector<std::string>& summary) {
  std::printf("\nsprite 30x30 with alpha on 640x480:\n");
  for (const SpriteTurn& turn : turns) {
    const auto ours = recorded.Find("sprite ours " + turn.Name);
    const auto sdl = recorded.Find("sprite sdl " + turn.Name);
    if (!ours || !sdl) continue;
    // Here larger is better, so SDL's time is on top: 5000 ns against our 400 ns gives 12.5, which
    // meets the target of 10.
    const double speedUp = *sdl / *ours;
    std::printf("  %-20s ours %7.1f ns  SDL software renderer %8.1f ns  %5.1f x faster\n",
                turn.Name.c_str(), *ours * 1e9, *sdl * 1e9, speedUp);
    char line[160];
    std::snprintf(
        line, sizeof line,
        "sprite draw, %s: ours %.1f x faster than SDL's software renderer, target >= %.0f: %s",
        turn.Name.c_str(), speedUp, SpriteSpeedUpTarget,
        speedUp >= SpriteSpeedUpTarget ? "met" : "NOT MET");
    summary.push_back(line);
  }
}

}  // namespace
}  // namespace tyrdysh

int main(int argc, char** argv) {
  using namespace tyrdysh;
  // No video: the drawing needs only SDL2_ttf, which the text renderer starts itself.
  if (SDL_Init(0) != 0) return 1;
  for (const Size& size : Sizes) {
    // Registering only stores the function and its arguments; nothing is timed until
    // RunSpecifiedBenchmarks.
    benchmark::RegisterBenchmark(FloorName(size).c_str(), MeasureFloor, size)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    for (const Figure& f : Figures)
      benchmark::RegisterBenchmark(FrameName(f, size).c_str(), MeasureFrame, size, f.Frame)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
  }
  const std::vector<SpriteTurn> turns = RegisterSpriteDraws();

  // Initialize removes the library's own flags from argv, so whatever is left over is unknown and
  // ends the program before any measuring.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Recorder recorded;
  benchmark::RunSpecifiedBenchmarks(&recorded);

  std::vector<std::string> summary;
  PrintFrameRatios(recorded, summary);
  PrintSpriteRatios(recorded, turns, summary);
  std::printf("\n");
  for (const std::string& line : summary) std::printf("%s\n", line.c_str());
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
