#pragma once

#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/selfcheck_report.h"
#include "stunts/ski_slope/ski_slope_data.h"

namespace quorvel::ski_slope {

inline constexpr SuiteTexts kSkiSlopeSuiteTexts{
    .reportName = "ski-test.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat = "PASS: %d assertions. Native rule/replay checks; original equivalence remains unverified.\n",
};

// Pins the Ski Slope rules on games of its own, replays every difficulty with
// three fixed button patterns, plays every difficulty to the finish with the
// input-only planner and writes "ski-test.txt". The packages are only read.
SelfCheckResult runSkiSlopeSelfCheck(const SkiSlopeData& data, const roof_jump::RoofJumpData& font);

}  // namespace quorvel::ski_slope
