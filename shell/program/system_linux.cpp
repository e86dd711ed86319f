// Linux: SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT ask the
// loop to quit (so a full-screen mode is left cleanly), also while SDL's
// message box is up; a closed stdout or stderr is no reason to end. Mesa keeps
// no shader cache because the program writes nothing, on X11 the window's
// background is black, the window opens on the screen DISPLAY names, and a
// monitor turned off under a full-screen mode is no reason to end; the
// desktop's scale is read from what GNOME, KDE and Xfce set for it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "quit_requests.h"
#include "system.h"

namespace tyrdysh::host_system {
namespace {

QuitRequests quitRequests;

sigset_t QuitSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  sigaddset(&signals, SIGQUIT);
  return signals;
}

// The parent's process id in /proc/<pid>/stat ("pid (name) state ppid ..."),
// whose name may hold blanks and parentheses of its own; 0 where unreadable.
pid_t ParentOf(const std::filesystem::path& process) {
  std::ifstream file(process / "stat");
  std::string line;
  std::getline(file, line);
  const std::size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  char state = 0;
  long parent = 0;
  return std::sscanf(line.c_str() + nameEnd + 1, " %c %ld", &state, &parent) == 2 ? pid_t(parent) : 0;
}

// The program starts no process of its own. SDL shows its message box in a
// child process (X11) or through zenity (Wayland), and the main thread waits
// for it: the box is closed by ending that child, which took the blocked quit
// signals with it and would ignore them. The loop sees the quit event then.
void EndChildProcesses() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ParentOf(entry.path()) == getpid()) kill(pid_t(std::stol(name)), SIGKILL);
  }
}

// Takes the quit signals one by one, off any signal handler, and does what
// QuitRequests answers: a quit event pushed from here wakes the loop even
// while it sleeps on the event queue (an inactive window), which a flag set by
// a handler would not. Once asked to quit, it closes any message box every
// 50 ms until the program has ended: one may have been about to open as the
// signal came.
void WatchSignals() {
  const sigset_t signals = QuitSignals();
  constexpr timespec Step{0, 50'000'000};
  for (;;) {
    const bool ending = quitRequests.Pending();
    const int signal = ending ? sigtimedwait(&signals, nullptr, &Step) : sigwaitinfo(&signals, nullptr);
    if (ending) EndChildProcesses();
    if (signal <= 0) continue;
    if (quitRequests.Requested() == QuitRequests::Answer::EndAtOnce) {
      EndChildProcesses();
      std::_Exit(128 + signal);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EndChildProcesses();
  }
}

// SDL converts the title for WM_NAME through the locale, and in the C locale
// stores the UTF-8 bytes labelled Latin-1: tools that read WM_NAME (xdotool
// search --name, older window managers) see garbage. COMPOUND_TEXT says the
// same title in any locale; where Xlib cannot convert it, UTF8_STRING does.
void SetLegacyTitle(Display* display, Window window, const char* title) {
  char* list[] = {const_cast<char*>(title)};
  XTextProperty text{};
  if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &text) != Success &&
      Xutf8TextListToTextProperty(display, list, 1, XUTF8StringStyle, &text) != Success)
    return;
  XSetWMName(display, window, &text);
  XSetWMIconName(display, window, &text);
  XFree(text.value);
}

// The Xft.dpi entry of the X server's resources ("Xft.dpi:\t192" among
// lines of "name:\tvalue"), 0 where there is none.
double XftDpi(const char* resources) {
  constexpr std::string_view Name = "Xft.dpi:";
  for (std::string_view rest = resources ? resources : ""; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    if (const std::string_view line = rest.substr(0, end); line.starts_with(Name))
      return std::strtod(std::string(line.substr(Name.size())).c_str(), nullptr);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return 0;
}

// The screen DISPLAY names ("host:1.2" is screen 2), 0 where it names none.
int ScreenNamed(std::string_view display) {
  const std::size_t colon = display.rfind(':');
  const std::size_t dot = display.find('.', colon == std::string_view::npos ? 0 : colon);
  return dot == std::string_view::npos ? 0 : std::atoi(std::string(display.substr(dot + 1)).c_str());
}

// SDL (X11) lists the screens' monitors by the RANDR extension from the first
// screen on, the one DISPLAY names first only where that screen has a primary
// output, and finds a window's monitor by its place, which every screen counts
// from 0,0: on a server's second screen (DISPLAY=:0.1, a "Zaphod" desktop) the
// window opened on the first, and its full screen would switch the first
// screen's mode. Without RANDR SDL knows the named screen alone, in its own
// mode: the window opens there, and full screen shows that one mode.
void KeepToNamedScreen() {
  const char* display = SDL_getenv("DISPLAY");
  if (display && ScreenNamed(display) > 0)
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XRANDR, "0", SDL_HINT_DEFAULT);  // the environment's wins
}

// The RANDR extension's opcode, and the X error handler SDL set (its safety
// net, which gives the desktop its mode back and lets Xlib end the program).
int randrOpcode = -1;
XErrorHandler sdlErrorHandler = nullptr;

// A monitor's output turned off (`xrandr --output X --off`) or unplugged while
// the program holds a mode leaves SDL asking for a CRTC that drives nothing:
// "X Error BadRRCrtc", which Xlib's default answer makes an exit with status 1,
// also on the way out as the desktop's mode is restored. Ignored, SDL's call
// fails instead (a refused switch, or nothing to restore), and the program goes on.
int TolerateModeErrors(Display* display, XErrorEvent* error) {
  if (error->request_code == randrOpcode) return 0;
  return sdlErrorHandler ? sdlErrorHandler(display, error) : 0;
}

}  // namespace

void EndProgram(int status) { std::exit(status); }

void PrepareEnvironment() {
  // Unless the player asked for one.
  SDL_setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours ask the loop to quit
  KeepToNamedScreen();
  // SDL's message box takes its characters from the environment's locale:
  // with none named at all (the C locale) it drew no Cyrillic letter of a
  // report. A locale the player named stays.
  if (!SDL_getenv("LC_ALL") && !SDL_getenv("LC_CTYPE") && !SDL_getenv("LANG"))
    SDL_setenv("LC_CTYPE", "C.UTF-8", 0);
  // What the program writes to stdout or stderr is for whoever reads it; a
  // reader gone (`tyrdysh2 2>&1 | head`) only makes those writes fail.
  signal(SIGPIPE, SIG_IGN);
  // Blocked before SDL, Mesa or the sound start their threads, which inherit
  // the mask: only the watcher's sigwait ever takes these signals.
  const sigset_t signals = QuitSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(WatchSignals).detach();
}

void WatchQuitRequests() { quitRequests.LoopWatches(); }

bool QuitRequested() { return quitRequests.Pending(); }

// Wayland gives a window its buffer at the screen's density only when asked;
// X11 ignores the flag.
std::uint32_t WindowFlags() { return SDL_WINDOW_ALLOW_HIGHDPI; }

// On X11, GDK_SCALE where it is set (a whole factor, as GTK takes it), else
// Xft.dpi over 96. On Wayland the window is sized in the compositor's points,
// which are the design's pixels: there the buffer alone is denser.
double DesktopScale(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 1;
  if (const char* gdk = SDL_getenv("GDK_SCALE"); gdk && std::atoi(gdk) >= 1) return std::atoi(gdk);
  return XftDpi(XResourceManagerString(info.info.x11.display)) / 96;
}

void PrepareWindow(SDL_Window* window) {
  // SDL leaves an X11 window without a background, so an enlarged window shows
  // whatever lay there (a window manager's white) until the next frame.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
  SetLegacyTitle(display, info.info.x11.window, SDL_GetWindowTitle(window));
  int firstEvent = 0, firstError = 0;
  if (XQueryExtension(display, "RANDR", &randrOpcode, &firstEvent, &firstError))
    sdlErrorHandler = XSetErrorHandler(TolerateModeErrors);
  XFlush(display);
}

}  // namespace tyrdysh::host_system
