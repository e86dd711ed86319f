// The measuring hook of tyrdysh2_pacing: the real program, built from the same
// shell sources, with its presents and back-surface uploads wrapped at link
// time (-Wl,--wrap). It runs a fixed number of presented frames (the first
// argument, 600 if none) with a drawing area of the program's own size or of
// the second argument (640x480), prints the frame intervals, the time each present,
// upload and wait for the drawing (a pixel read back, pacing by deadline) took, the process's CPU use and the time from start to the first
// frame on the screen with the phases of the start, then asks the program to quit.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "main_window.h"

extern "C" {
int __real_SDL_Init(Uint32 flags);
SDL_Window* __real_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
SDL_Renderer* __real_SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags);
void __real_SDL_ShowWindow(SDL_Window* window);
void __real_SDL_RenderPresent(SDL_Renderer* renderer);
int __real_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                             int pitch);
int __real_SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format,
                                void* pixels, int pitch);
}

namespace {

using Clock = std::chrono::steady_clock;

double MillisBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Milliseconds the process has lived, from the kernel's start time (10 ms steps).
double ProcessAgeMs() {
  std::ifstream stat("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto fieldsAfterName = text.rfind(')');
  if (fieldsAfterName == std::string::npos) return -1;
  // Field 22, start time in clock ticks after boot; the fields after the name start at 3.
  std::size_t pos = fieldsAfterName + 2;
  for (int field = 3; field < 22 && pos != std::string::npos; ++field)
    pos = text.find(' ', pos) + 1;
  const double startTicks = std::stod(text.substr(pos));
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  return (boot.tv_sec + boot.tv_nsec / 1e9) * 1000 - startTicks * 1000 / sysconf(_SC_CLK_TCK);
}

// The program's arguments: frames to run, and the drawing area's size if given.
struct Asked {
  int Frames = 600;
  int Width = 0, Height = 0;
};

Asked ReadArguments() {
  std::ifstream cmdline("/proc/self/cmdline");
  std::string program, frames, size;
  std::getline(cmdline, program, '\0');
  std::getline(cmdline, frames, '\0');
  std::getline(cmdline, size, '\0');
  Asked asked;
  if (std::atoi(frames.c_str()) > 1) asked.Frames = std::atoi(frames.c_str());
  if (std::sscanf(size.c_str(), "%dx%d", &asked.Width, &asked.Height) != 2) asked.Width = 0;
  return asked;
}

struct Stats {
  double Median, P99, Fastest, Slowest;
};

Stats StatsOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * v.size()))]; };
  return {at(0.5), at(0.99), v.front(), v.back()};
}

void PrintStats(const char* name, const std::vector<double>& v) {
  if (v.empty()) return;
  const Stats s = StatsOf(v);
  std::printf("%-16s median %6.2f ms  p99 %6.2f ms  fastest %6.2f ms  slowest %6.2f ms\n", name,
              s.Median, s.P99, s.Fastest, s.Slowest);
}

// Moments of the start, in the order they come.
enum Phase {
  SdlInitBegin,
  SdlInitEnd,
  RendererBegin,
  RendererEnd,
  WindowShown,
  FirstPresent,
  FirstUpload,
  PhaseCount
};
constexpr const char* PhaseNames[PhaseCount] = {
    "SDL_Init called",           "SDL_Init done", "renderer asked",           "renderer made",
    "game set up, window shown", "first present", "first game frame uploaded"};

std::string SizeOf(SDL_Window* window) {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return std::to_string(w) + "x" + std::to_string(h);
}

std::string RendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

struct Measurement {
  const Clock::time_point loaded = Clock::now();  // static initialisation, before main
  Clock::time_point phases[PhaseCount] = {};
  const Asked asked = ReadArguments();
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<Clock::time_point> presentEnds;
  std::vector<double> presentMs, uploadMs, drawOutMs, intervalsMs;
  double firstFrameAgeMs = 0, firstFrameSinceLoadMs = 0, cpuAtFirst = 0;
  bool done = false;

  void Report() {
    const double wallMs = MillisBetween(presentEnds.front(), presentEnds.back());
    const double cpu = CpuSeconds() - cpuAtFirst;
    std::printf("frames %zu, %.1f fps, window %s, renderer %s\n", presentEnds.size(),
                (presentEnds.size() - 1) * 1000 / wallMs, SizeOf(window).c_str(),
                RendererName(renderer).c_str());
    PrintStats("frame interval", intervalsMs);
    PrintStats("present", presentMs);
    PrintStats("upload", uploadMs);
    PrintStats("draw out", drawOutMs);
    std::printf("CPU use          %.1f%% of one core over the frames (%.3f s in %.3f s)\n",
                100 * cpu * 1000 / wallMs, cpu, wallMs / 1000);
    std::printf("first frame      %.1f ms after process start (10 ms steps), %.1f ms after load\n",
                firstFrameAgeMs, firstFrameSinceLoadMs);
    std::printf("start:          ");
    for (int p = 0; p < PhaseCount; ++p)
      std::printf(" %s %.1f ms;", PhaseNames[p], MillisBetween(loaded, phases[p]));
    std::printf(" (after load)\n");
    std::fflush(stdout);
  }

  void Presented(Clock::time_point begin, Clock::time_point end) {
    if (done) return;
    if (presentEnds.empty()) {
      phases[FirstPresent] = end;
      firstFrameAgeMs = ProcessAgeMs();
      firstFrameSinceLoadMs = MillisBetween(loaded, end);
      cpuAtFirst = CpuSeconds();
    } else {
      intervalsMs.push_back(MillisBetween(presentEnds.back(), end));
    }
    presentEnds.push_back(end);
    presentMs.push_back(MillisBetween(begin, end));
    if (static_cast<int>(presentEnds.size()) < asked.Frames) return;
    done = true;
    Report();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
};

Measurement measurement;

}  // namespace

// The drawing area lies under the toolbar, which the window's height includes.
extern "C" SDL_Window* __wrap_SDL_CreateWindow(const char* title, int x, int y, int w, int h,
                                               Uint32 flags) {
  if (measurement.asked.Width > 0) {
    w = measurement.asked.Width;
    h = measurement.asked.Height + tyrdysh::Form1::ToolBarHeight;
  }
  measurement.window = __real_SDL_CreateWindow(title, x, y, w, h, flags);
  return measurement.window;
}

extern "C" int __wrap_SDL_Init(Uint32 flags) {
  measurement.phases[SdlInitBegin] = Clock::now();
  const int result = __real_SDL_Init(flags);
  measurement.phases[SdlInitEnd] = Clock::now();
  return result;
}

extern "C" SDL_Renderer* __wrap_SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  measurement.phases[RendererBegin] = Clock::now();
  measurement.renderer = __real_SDL_CreateRenderer(window, index, flags);
  measurement.phases[RendererEnd] = Clock::now();
  return measurement.renderer;
}

extern "C" void __wrap_SDL_ShowWindow(SDL_Window* window) {
  measurement.phases[WindowShown] = Clock::now();
  __real_SDL_ShowWindow(window);
}

extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  const auto begin = Clock::now();
  __real_SDL_RenderPresent(renderer);
  measurement.Presented(begin, Clock::now());
}

// Only the back surface's texture streams; ImGui's font atlas is uploaded once.
extern "C" int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect,
                                        const void* pixels, int pitch) {
  int access = 0;
  SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr);
  const auto begin = Clock::now();
  const int result = __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
  if (access != SDL_TEXTUREACCESS_STREAMING) return result;
  if (measurement.uploadMs.empty()) measurement.phases[FirstUpload] = begin;
  if (!measurement.done) measurement.uploadMs.push_back(MillisBetween(begin, Clock::now()));
  return result;
}

// The platform reads a pixel back to wait for the drawing before the pacer's wait.
extern "C" int __wrap_SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect,
                                           Uint32 format, void* pixels, int pitch) {
  const auto begin = Clock::now();
  const int result = __real_SDL_RenderReadPixels(renderer, rect, format, pixels, pitch);
  if (!measurement.done && !measurement.presentEnds.empty())
    measurement.drawOutMs.push_back(MillisBetween(begin, Clock::now()));
  return result;
}
