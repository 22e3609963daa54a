#pragma once

#include "selfcheck/selfcheck_report.h"

namespace quorvel {

// Pins how chunk uploads fill the resource banks and how emission and
// composition turn sprite slots into pixels. Needs no package; writes
// "sprite-test.txt" into the current directory.
SelfCheckResult runSpriteCompositionSelfCheck();

}  // namespace quorvel
