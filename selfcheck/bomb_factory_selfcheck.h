#pragma once

#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/selfcheck_report.h"
#include "stunts/bomb_factory/bomb_factory_data.h"

namespace quorvel::bomb_factory {

inline constexpr const char* kBombFactoryReportName = "bomb-test.txt";
inline constexpr const char* kBombFactoryFailureFormat = "FAIL after %d assertions: %s\n";
inline constexpr const char* kBombFactoryPassFormat =
    "PASS: %d assertions. Native rule/replay checks; original equivalence remains unverified.\n";

// Pins the Bomb Factory rules on games of its own, replays every difficulty
// with three fixed button patterns, lets the planner reach the quota on every
// difficulty and writes "bomb-test.txt". The packages are only read.
SelfCheckResult runBombFactorySelfCheck(const BombFactoryData& data, const roof_jump::RoofJumpData& font);

}  // namespace quorvel::bomb_factory
