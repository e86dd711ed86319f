// The touch screen the scripted program's fingers touch: the page's, in a
// browser (web_touch.cpp); none on the desktop (touch_none.cpp), where a
// scenario of fingers fails at its first.
#pragma once

#include <optional>
#include <utility>

struct SDL_Window;

namespace tyrdysh::script {

// A point of the page, in its own (CSS) pixels.
using PagePoint = std::pair<double, double>;

// Where the page shows the window pixel (x, y): at its middle.
std::optional<PagePoint> PagePointOf(SDL_Window* window, int x, int y);
// The centre of one of the page's own controls: a key of its on-screen pad by
// its virtual-key code, or a command button by its place in the row; nothing
// where the page shows none.
std::optional<PagePoint> PageKeyCentre(int virtualKey);
std::optional<PagePoint> PageCommandCentre(int command);

enum class FingerPhase { Down, Move, Up };
// A finger put down, moved or lifted at a page point; false where there is no
// touch screen, or no finger of that number is down.
bool TouchPage(FingerPhase phase, int finger, PagePoint at);

}  // namespace tyrdysh::script
