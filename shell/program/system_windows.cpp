// Windows: the session's end (log-off, shut-down) asks the loop to quit, so a
// full-screen mode is left cleanly, as SIGTERM does on Linux, also while SDL's
// message box is up. Closing the
// window already arrives as SDL's quit event; a GUI program gets no Ctrl+C.
// There is no Mesa shader cache to turn off here: Windows' GPU drivers keep
// their caches themselves, whatever the program does. The program is aware of
// each monitor's DPI (per monitor, v2): its window is sized in real pixels and
// it scales its picture itself, sharp, where Windows would stretch it blurred.
#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>

#include "system.h"

namespace tyrdysh::host_system {
namespace {

std::atomic<bool> sessionEnding = false;

// SDL's message box is a dialog of the window's thread whose own loop holds the
// program's; closed, it returns as its OK would.
BOOL CALLBACK CloseDialog(HWND window, LPARAM) {
  wchar_t name[8] = {};
  GetClassNameW(window, name, 8);
  if (std::wcscmp(name, L"#32770") == 0) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// The system sends (not posts) the session's messages straight to the window's
// procedure, also while the loop sleeps in GetMessage: SDL's message hook, which
// sees posted messages only, never gets them. SDL hands every message the
// procedure gets to the event filter as a window-system event: the two of the
// session's end stay in the queue, which wakes a sleeping loop; the rest are
// dropped, so that they cost nothing.
int NoteSessionEnd(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const auto& message = event->syswm.msg->msg.win;
  // A new DPI (another monitor's, or the player's new choice) stays in the
  // queue too: the loop reads the desktop's scale again after it.
  if (message.msg == WM_DPICHANGED) return 1;
  const bool ending =
      message.msg == WM_QUERYENDSESSION || (message.msg == WM_ENDSESSION && message.wParam != 0);
  if (ending) {
    sessionEnding = true;
    // The procedure runs on the window's thread, inside the box's loop if one is up.
    EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
  }
  return ending;
}

// The status EndProgram was given. After main, once the C runtime has
// destroyed the program's static objects, the process ends there with it, as
// _exit would. ExitProcess would go on, under Wine, to the host's own exit():
// its Unix libraries' destructors and exit handlers (Mesa's among them), run
// as Wine kills the process's other threads. Under load that once failed
// glibc's heap check ("malloc_consolidate(): unaligned fastbin chunk
// detected"; another time "double free or corruption (fasttop)", status 139)
// after the program had ended cleanly. Windows needs nothing of that
// teardown once SDL has quit.
std::optional<int> endStatus;

void EndAfterStaticObjects() {
  if (!endStatus) return;
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), UINT(*endStatus));
}

}  // namespace

void EndProgram(int status) {
  endStatus = status;
  std::exit(status);
}

void PrepareEnvironment() {
  // First of the program's: run after the destructors of every static object made later.
  std::atexit(EndAfterStaticObjects);
  // Direct3D 11 keeps up with the window after a full-screen mode ends; SDL's
  // first choice, Direct3D 9, went on drawing at the full-screen size, scaled
  // into the smaller window. SDL falls back to the others where it fails.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "direct3d11");
  // A driver named by hint would otherwise turn SDL's batching of draw calls
  // off; the program makes no Direct3D calls of its own that it could upset.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // As the manifest says, for a start that does not read it. SDL's own DPI
  // scaling stays off: its window sizes are pixels, not points.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

std::uint32_t WindowFlags() { return 0; }

double DesktopScale(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return 1;
  return GetDpiForWindow(info.info.win.window) / 96.0;
}

void WatchQuitRequests() {
  SDL_SetEventFilter(NoteSessionEnd, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool QuitRequested() { return sessionEnding; }

namespace {

// Windows holds a window to its minimum while it is resized (SDL answers
// WM_GETMINMAXINFO, and DefWindowProc holds WM_WINDOWPOSCHANGING to it). Wine
// tells a window manager no minimum for a sizeable window: each smaller size
// the manager gives while the player drags the frame is held on Windows' side
// only, and the X window stays at it, the game cropped there. The window's
// procedure, wrapped, notes each size so held; from the queue, once the change
// is done, a frame change makes Wine set the X window to the window's size
// again. On Windows itself it only draws the frame again.
WNDPROC sdlWindowProc = nullptr;
UINT showAtSizeMessage = 0;
bool showAtSizePosted = false;

void ShowAtSize(HWND window) {
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK HoldShownToMinimum(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == showAtSizeMessage) {
    showAtSizePosted = false;
    ShowAtSize(window);
    return 0;
  }
  if (message != WM_WINDOWPOSCHANGING) return CallWindowProcW(sdlWindowProc, window, message, wParam, lParam);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  const int asked = pos->cx, askedHeight = pos->cy;
  const LRESULT result = CallWindowProcW(sdlWindowProc, window, message, wParam, lParam);
  const bool held = !(pos->flags & SWP_NOSIZE) && (pos->cx > asked || pos->cy > askedHeight);
  if (held && !showAtSizePosted) showAtSizePosted = PostMessageW(window, showAtSizeMessage, 0, 0);
  return result;
}

HWND WindowsWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return info.info.win.window;
}

}  // namespace

// SDL's window class has no background brush, so Windows paints no colour of
// its own into a grown client area. The window's procedure is wrapped to keep
// what Wine shows at the window's size (above).
void PrepareWindow(SDL_Window* window) {
  const HWND hwnd = WindowsWindow(window);
  if (!hwnd || sdlWindowProc) return;
  showAtSizeMessage = RegisterWindowMessageW(L"tyrdysh2 show at size");
  sdlWindowProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HoldShownToMinimum)));
}

}  // namespace tyrdysh::host_system
