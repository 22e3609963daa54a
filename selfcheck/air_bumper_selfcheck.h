#pragma once

#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/selfcheck_report.h"
#include "stunts/air_bumper/air_bumper_data.h"

namespace quorvel::air_bumper {

inline constexpr SuiteTexts kAirBumperSuiteTexts{
    .reportName = "air-test.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat =
        "PASS: %d assertions. Static rule checks and native replays; full original equivalence remains unverified.\n",
};

// Pins the Air Bumper rules on games of its own, sweeps the crash recovery
// over 64 timing phases, replays fixed inputs on every difficulty, plays
// every difficulty to success with the input-only planner and writes its
// report. The packages are only read.
SelfCheckResult runAirBumperSelfCheck(const AirBumperData& data, const roof_jump::RoofJumpData& font);

}  // namespace quorvel::air_bumper
