#pragma once

#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/selfcheck_report.h"

namespace quorvel::roof_jump {

inline constexpr SuiteTexts kRoofJumpSuiteTexts{
    .reportName = "self-test.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat =
        "PASS: %d assertions. These validate the native implementation, not complete equivalence to the original.\n",
};

// Pins the Roof Jump rules on games of its own, replays every difficulty,
// plays every difficulty to success with the input-only planner and writes
// its report. The package is only read; a fixture is a deep copy.
SelfCheckResult runRoofJumpSelfCheck(const RoofJumpData& data);

}  // namespace quorvel::roof_jump
