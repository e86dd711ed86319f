// Fingers on the page for the scripted program: each finger's pointer events
// and touch events, dispatched where a browser sends a real finger's (both to
// the element under it as it went down: a touch's pointer is captured there),
// with every finger down in the touch events' lists. The page's on-screen pad
// answers the pointer events, SDL on the canvas the touch events, as they
// answer a phone's.
#include <SDL.h>
#include <emscripten.h>

#include "touch_screen.h"

namespace {

// The centre of the page's pad key (by its code) or command button (by its
// place), into out[0], out[1]; 0 where the page shows none.
EM_JS(int, ElementCentre, (int command, int code, double* out), {
  var element = document.querySelector(command ? '.command[data-command="' + code + '"]'
                                               : '.key[data-key="' + code + '"]');
  var box = element && element.getBoundingClientRect();
  if (!box || !box.width || !box.height) return 0;
  HEAPF64[out >> 3] = box.left + box.width / 2;
  HEAPF64[(out >> 3) + 1] = box.top + box.height / 2;
  return 1;
});

EM_JS(void, CanvasPoint, (int x, int y, int width, int height, double* out), {
  var box = Module['canvas'].getBoundingClientRect();
  HEAPF64[out >> 3] = box.left + (x + 0.5) * box.width / width;
  HEAPF64[(out >> 3) + 1] = box.top + (y + 0.5) * box.height / height;
});

// Pointer ids of their own (100 + the finger), clear of the browser's.
// clang-format off
EM_JS(int, DispatchFinger, (int phase, int finger, double x, double y), {
  var fingers = Module['scriptFingers'] = Module['scriptFingers'] || {};
  var id = 100 + finger;
  if (phase == 0) {
    if (fingers[id]) return 0;
    var under = document.elementFromPoint(x, y);
    if (!under) return 0;
    fingers[id] = { target: under, x: x, y: y };
  } else if (!fingers[id]) {
    return 0;
  }
  var f = fingers[id];
  f.x = x;
  f.y = y;
  var ids = Object.keys(fingers).map(Number);
  f.target.dispatchEvent(new PointerEvent(['pointerdown', 'pointermove', 'pointerup'][phase], {
    bubbles: true, cancelable: true, composed: true, view: window, pointerId: id, pointerType: 'touch',
    isPrimary: ids[0] == id, clientX: x, clientY: y, screenX: x, screenY: y,
    button: phase == 1 ? -1 : 0, buttons: phase == 2 ? 0 : 1, width: 20, height: 20, pressure: phase == 2 ? 0 : 0.5,
  }));
  var touch = function (n) {
    var g = fingers[n];
    return new Touch({ identifier: n, target: g.target, clientX: g.x, clientY: g.y, screenX: g.x, screenY: g.y,
                       pageX: g.x + scrollX, pageY: g.y + scrollY, radiusX: 10, radiusY: 10, force: 0.5 });
  };
  var changed = touch(id);
  if (phase == 2) delete fingers[id];
  var down = Object.keys(fingers).map(Number).map(function (n) { return n == id ? changed : touch(n); });
  f.target.dispatchEvent(new TouchEvent(['touchstart', 'touchmove', 'touchend'][phase], {
    bubbles: true, cancelable: true, composed: true, view: window, touches: down,
    targetTouches: down.filter(function (t) { return t.target == f.target; }), changedTouches: [changed],
  }));
  return 1;
});
// clang-format on

}  // namespace

namespace tyrdysh::script {

std::optional<PagePoint> PagePointOf(SDL_Window* window, int x, int y) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width <= 0 || height <= 0) return std::nullopt;
  double at[2];
  CanvasPoint(x, y, width, height, at);
  return PagePoint{at[0], at[1]};
}

std::optional<PagePoint> PageKeyCentre(int virtualKey) {
  double at[2];
  if (!ElementCentre(0, virtualKey, at)) return std::nullopt;
  return PagePoint{at[0], at[1]};
}

std::optional<PagePoint> PageCommandCentre(int command) {
  double at[2];
  if (!ElementCentre(1, command, at)) return std::nullopt;
  return PagePoint{at[0], at[1]};
}

bool TouchPage(FingerPhase phase, int finger, PagePoint at) {
  return DispatchFinger(int(phase), finger, at.first, at.second) != 0;
}

}  // namespace tyrdysh::script
