// The desktop's systems give the scripted program no touch screen: a
// scenario that needs one is played only on the web (Touch).
#include "touch_screen.h"

namespace tyrdysh::script {

std::optional<PagePoint> PagePointOf(SDL_Window*, int, int) { return std::nullopt; }
std::optional<PagePoint> PageKeyCentre(int) { return std::nullopt; }
std::optional<PagePoint> PageCommandCentre(int) { return std::nullopt; }
bool TouchPage(FingerPhase, int, PagePoint) { return false; }

}  // namespace tyrdysh::script
