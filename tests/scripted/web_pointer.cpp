// The scripted program in a browser, where SDL cannot move the pointer (its
// warp is unsupported there): the script's moves, hooked at link time, are
// given to the canvas as the browser's own pointer moves, which SDL reads as it
// reads a person's, scaled from the canvas's shown size to the window's.
#include <SDL.h>
#include <emscripten.h>

extern "C" void __wrap_SDL_WarpMouseInWindow(SDL_Window* window, int x, int y) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width <= 0 || height <= 0) return;
  // Aimed at the middle of the game pixel, so that no rounding takes the neighbour.
  EM_ASM({
    const canvas = Module['canvas'];
    const box = canvas.getBoundingClientRect();
    canvas.dispatchEvent(new MouseEvent('mousemove', {
      bubbles: true,
      view: window,
      clientX: box.left + ($0 + 0.5) * box.width / $2,
      clientY: box.top + ($1 + 0.5) * box.height / $3,
    }));
  }, x, y, width, height);
}
