// The shipped program looks at nothing of itself.
#include "probe.h"

namespace tyrdysh::probe {
void BeforeStart() {}
void StartPass(const ProgramView&) {}
void BeforePresent(const ProgramView&) {}
}  // namespace tyrdysh::probe
