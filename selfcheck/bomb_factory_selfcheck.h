#pragma once

#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/selfcheck_report.h"
#include "stunts/bomb_factory/bomb_factory_data.h"

namespace quorvel::bomb_factory {

inline constexpr SuiteTexts kBombFactorySuiteTexts{
    .reportName = "bomb-test.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat = "PASS: %d assertions. Native rule/replay checks; original equivalence remains unverified.\n",
};

// Pins the Bomb Factory rules on games of its own, replays every difficulty
// with three fixed button patterns, lets the planner reach the quota on every
// difficulty and writes its report. The packages are only read.
SelfCheckResult runBombFactorySelfCheck(const BombFactoryData& data, const roof_jump::RoofJumpData& font);

}  // namespace quorvel::bomb_factory
