#pragma once

#include "selfcheck/selfcheck_report.h"

namespace quorvel {

inline constexpr SuiteTexts kSpriteSuiteTexts{
    .reportName = "sprite-test.txt",
    .failureFormat = "FAIL after %d sprite assertions: %s\n",
    .passFormat =
        "PASS: %d native sprite composition assertions. Global allocation phase and reference images "
        "remain unverified.\n",
};

// Pins how chunk uploads fill the resource banks and how emission and
// composition turn sprite slots into pixels. Needs no package; writes its
// report into the current directory.
SelfCheckResult runSpriteCompositionSelfCheck();

}  // namespace quorvel
