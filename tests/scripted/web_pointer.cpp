// The scripted program in a browser, where SDL cannot move the pointer (its
// warp is unsupported there): the script's moves, hooked at link time, are
// given to the canvas as the browser's own pointer moves, which SDL reads as it
// reads a person's, scaled from the canvas's shown size to the window's.
#include <SDL.h>
#include <emscripten.h>

namespace {

// Aimed at the middle of the game pixel, so that no rounding takes the neighbour.
EM_JS(void, MovePointerOverCanvas, (int x, int y, int width, int height), {
  const canvas = Module['canvas'];
  const box = canvas.getBoundingClientRect();
  canvas.dispatchEvent(new MouseEvent('mousemove', {
    bubbles: true,
    view: window,
    clientX: box.left + (x + 0.5) * box.width / width,
    clientY: box.top + (y + 0.5) * box.height / height,
  }));
});

}  // namespace

extern "C" void __wrap_SDL_WarpMouseInWindow(SDL_Window* window, int x, int y) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width > 0 && height > 0) MovePointerOverCanvas(x, y, width, height);
}
