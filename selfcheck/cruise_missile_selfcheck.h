#pragma once

#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/selfcheck_report.h"
#include "stunts/cruise_missile/cruise_missile_data.h"

namespace quorvel::cruise_missile {

inline constexpr SuiteTexts kCruiseMissileSuiteTexts{
    .reportName = "cruise-test.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat = "PASS: %d assertions. Native rule/replay checks; original equivalence remains unverified.\n",
};

// Pins the Cruise Missile rules on games of its own, replays twelve fixed
// button patterns to a result, plays every difficulty to success with the
// input-only planner and writes "cruise-test.txt". The packages are only read.
SelfCheckResult runCruiseMissileSelfCheck(const CruiseMissileData& data, const roof_jump::RoofJumpData& font);

}  // namespace quorvel::cruise_missile
