// The web: the browser owns the loop and calls a pass at every animation frame
// (none while the page is hidden), so nothing here may block; a page has no quit
// signals. The keyboard belongs to the game while its canvas has the focus, and
// the page's resize handle sizes the window through tyrdysh_resize. On a touch
// screen the page's own controls hold the game's keys through tyrdysh_hold_key
// and press the toolbar's commands through tyrdysh_command; the page finds the
// program's controls by name through tyrdysh_controls.
// A lost WebGL context (a GPU reset, too many pages) stands the game still
// until the browser gives it back, then the renderer is made anew.
#include <SDL.h>
#include <emscripten.h>

#include <iconv.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "frame_pacer.h"
#include "settings_dialog.h"
#include "system.h"

namespace {

SDL_Window* gameWindow = nullptr;
bool hadKeyboard = false;
bool fullScreenShown = false;  // the browser has shown the full screen asked for
bool contextLost = false;  // the canvas's WebGL context, until the browser restores it
// Held by the page's touch controls: the arrows, the space bar and D alone.
std::bitset<256> keysHeldOnScreen;
// The toolbar's commands pressed on the page's own buttons, for the next pass.
std::vector<tyrdysh::Command> commandsOnScreen;
bool textWanted = false;  // the page was told a text field has the keyboard

// A key typed on the page's own text field, as SDL reports the keyboard's.
void PushKey(SDL_Keycode key) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }
}

struct Loop {
  const std::function<bool()>* Pass;
  double LastRunMs;
};

void Step(void* arg) {
  auto& loop = *static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  if (!tyrdysh::FramePacer::DisplayFrameDue(static_cast<std::int64_t>((now - loop.LastRunMs) * 1000)))
    return;
  loop.LastRunMs = now;
  if (!(*loop.Pass)()) emscripten_cancel_main_loop();
}

bool CanvasFocused() {
  // Or the page's text field, where a phone's keyboard types for the game.
  return EM_ASM_INT({
    const active = document.activeElement;
    return active === Module['canvas'] || active === Module['typing'] ? 1 : 0;
  }) != 0;
}

}  // namespace

// SDL converts text through the C library's iconv only to format wide strings
// (%ls), which nothing here does; Emscripten's iconv carries every East Asian
// code page, 150 KB of the page's first download. So it converts nothing.
extern "C" iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}
extern "C" std::size_t iconv(iconv_t, char**, std::size_t*, char**, std::size_t*) {
  errno = EBADF;
  return static_cast<std::size_t>(-1);
}
extern "C" int iconv_close(iconv_t) { return 0; }

extern "C" EMSCRIPTEN_KEEPALIVE void tyrdysh_hold_key(int virtualKey, int held) {
  constexpr int gameKeys[] = {32, 37, 38, 39, 40, 68};
  if (std::find(std::begin(gameKeys), std::end(gameKeys), virtualKey) != std::end(gameKeys))
    keysHeldOnScreen.set(static_cast<std::size_t>(virtualKey), held != 0);
}

// The page's buttons of the toolbar's commands, left to right (index.html).
extern "C" EMSCRIPTEN_KEEPALIVE void tyrdysh_command(int button) {
  using tyrdysh::Command;
  constexpr Command toolbar[] = {Command::NewGame, Command::Settings, Command::Credits, Command::FullScreen};
  if (button >= 0 && button < int(std::size(toolbar))) commandsOnScreen.push_back(toolbar[button]);
}

// The program's controls as last laid out, asked by the page's
// tyrdysh_controls() (index.html): each put in Module.shownControls by its name.
static std::function<tyrdysh::NamedRects()> controlsShown;
EM_JS(void, NoteShownControl, (const char* name, int x, int y, int width, int height), {
  Module['shownControls'][UTF8ToString(name)] = [ x, y, width, height ];
});
extern "C" EMSCRIPTEN_KEEPALIVE void tyrdysh_controls() {
  if (!controlsShown) return;
  for (const auto& [name, r] : controlsShown())
    NoteShownControl(name.c_str(), r.X, r.Y, r.Width, r.Height);
}

// The page's text field (index.html), where a phone's keyboard types while a
// dialog's text field has the keyboard: its text, and the keys that edit it.
extern "C" EMSCRIPTEN_KEEPALIVE void tyrdysh_type_char(int codePoint) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  char* out = event.text.text;
  const auto c = static_cast<std::uint32_t>(codePoint);
  if (c < 0x80) {
    *out++ = char(c);
  } else if (c < 0x800) {
    *out++ = char(0xC0 | c >> 6);
    *out++ = char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = char(0xE0 | c >> 12);
    *out++ = char(0x80 | (c >> 6 & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
  } else {
    *out++ = char(0xF0 | c >> 18);
    *out++ = char(0x80 | (c >> 12 & 0x3F));
    *out++ = char(0x80 | (c >> 6 & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
  }
  SDL_PushEvent(&event);
}
extern "C" EMSCRIPTEN_KEEPALIVE void tyrdysh_type_key(int enter) { PushKey(enter ? SDLK_RETURN : SDLK_BACKSPACE); }

// The canvas's WebGL context lost and restored: a device reset, as SDL reports
// Direct3D's.
extern "C" EMSCRIPTEN_KEEPALIVE void tyrdysh_context_lost(int lost) {
  contextLost = lost != 0;
  if (contextLost) return;
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&reset);
}

// The page's resize handle (hidden in full screen) and its touch layout; SDL
// keeps the window's minimum size. False until the window exists.
extern "C" EMSCRIPTEN_KEEPALIVE int tyrdysh_resize(int width, int height) {
  if (gameWindow) SDL_SetWindowSize(gameWindow, width, height);
  return gameWindow != nullptr;
}

namespace tyrdysh::host_system {

void EndProgram(int status) { std::exit(status); }

void PrepareEnvironment() {
  // Keys reach the game only while its canvas has the focus; the rest of the page keeps them.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
}

void WatchQuitRequests() {}

bool QuitRequested() { return false; }

void RunLoop(const std::function<bool()>& pass) {
  // The browser keeps this stack while it runs the loop: `pass` and the loop stay alive.
  Loop loop{&pass, -1e9};
  emscripten_set_main_loop_arg(Step, &loop, 0, 1);
}

bool LoopPacesFrames() { return true; }

bool SoundAfterFirstFrame() { return true; }

void ShowWindow(SDL_Window* window) {
  SDL_ShowWindow(window);
  gameWindow = window;
}

bool HasKeyboard(SDL_Window* window) {
  // Without a picture the game stands still, as without the keyboard.
  const bool has = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0 && CanvasFocused() && !contextLost;
  // The keys let go elsewhere on the page never reach the game: none is held now.
  if (hadKeyboard && !has) SDL_ResetKeyboard();
  hadKeyboard = has;
  return has;
}

std::bitset<256> OnScreenKeys() { return keysHeldOnScreen; }

std::vector<Command> TakeOnScreenCommands() { return std::exchange(commandsOnScreen, {}); }

void WantText(bool wanted) {
  if (!wanted && !textWanted) return;
  // Asked again while the page's field has lost the focus to a tap on the game.
  const bool typing = EM_ASM_INT({ return document.activeElement === Module['typing'] ? 1 : 0; }) != 0;
  if (wanted == textWanted && (!wanted || typing)) return;
  textWanted = wanted;
  EM_ASM({ Module['wantText']($0); }, wanted);
}

void AnswerControlQueries(std::function<NamedRects()> controls) {
  controlsShown = std::move(controls);
}

std::optional<double> FingerScale() {
  const double scale = EM_ASM_DOUBLE({ return Module['fingerScale'](); });
  if (scale > 0) return scale;
  return std::nullopt;
}

void WaitForEvent() {}

std::uint32_t WindowFlags() { return 0; }

// The page shows each of the canvas's pixels as whole device pixels itself
// (index.html): the canvas keeps the design's size.
double DesktopScale(SDL_Window*) { return 1; }

// The canvas is the page's: it has no background of the system's own. A lost
// WebGL context comes back only where the page prevents the loss's default.
void PrepareWindow(SDL_Window*) {
  EM_ASM({
    const canvas = Module['canvas'];
    canvas.addEventListener('webglcontextlost', function(e) {
      e.preventDefault();
      Module['_tyrdysh_context_lost'](1);
    });
    canvas.addEventListener('webglcontextrestored', function() { Module['_tyrdysh_context_lost'](0); });
  });
}

// The restored context has none of the old renderer's shaders, buffers and
// textures: a new renderer on the same canvas. Deleting the old context would
// also drop every handler SDL keeps on the canvas (Emscripten releases them
// with it), so that is held back while it goes.
SDL_Renderer* RenewRenderer(SDL_Window* window, SDL_Renderer* renderer) {
  EM_ASM({
    Module['keptHandlers'] = JSEvents.removeAllHandlersOnTarget;
    JSEvents.removeAllHandlersOnTarget = function() {};
  });
  SDL_DestroyRenderer(renderer);
  EM_ASM({ JSEvents.removeAllHandlersOnTarget = Module['keptHandlers']; });
  SDL_Renderer* renewed = SDL_CreateRenderer(window, -1, 0);
  // Making it set the swap interval, which moved the loop off the animation frames.
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  return renewed;
}

// The page's full screen of the canvas's frame (index.html): the browser's
// where it has one and grants it, else the frame filling the page. The window
// keeps the mode's size, the page scales the canvas in it with square pixels,
// and the pointer meets the pixels it points at.
std::vector<DisplayMode> FullScreenModes(SDL_Window*) { return OfferedModes(); }

std::optional<DisplayMode> EnterFullScreen(SDL_Window*, const DisplayMode& mode) {
  EM_ASM({ Module['enterFullScreen'](); });
  fullScreenShown = false;
  return mode;
}

void LeaveFullScreen(SDL_Window*) {
  EM_ASM({ Module['leaveFullScreen'](); });
  fullScreenShown = false;
}

bool KeepsToWorkArea() { return false; }

bool FullScreenEndedBySystem() {
  // The browser shows it a little after it is asked for.
  const bool shown = EM_ASM_INT({ return Module['fullScreenShown']() ? 1 : 0; }) != 0;
  fullScreenShown = fullScreenShown || shown;
  return fullScreenShown && !shown;
}

}  // namespace tyrdysh::host_system
