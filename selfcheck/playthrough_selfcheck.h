#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "selfcheck/playthrough_stages.h"
#include "selfcheck/selfcheck_report.h"

namespace quorvel {

// The playthrough keeps no check count: its report is a line per family, a
// line per attempt and one result line per campaign, the last of which ends
// a passing report.
inline constexpr SuiteTexts kPlaythroughSuiteTexts{
    .reportName = "playthrough-test.txt",
    .failureFormat = "FAIL scenario=%d wins=%d/%d failures=%d/%d endings=%d/%d savings=%d/%d phase=%d\n",
    .passFormat = "PASS scenario=%d wins=%d/%d failures=%d/%d endings=%d/%d savings=%d/%d phase=%d\n",
};

// The six stunt-contract families, then three whole campaigns played through
// a real front end by the planners. Writes fixed PASS and FAIL lines, stops
// at the first failure and catches nothing: an exception reaches the caller.
SelfCheckResult runPlaythroughSelfCheck(const roof_jump::RoofJumpData& roof, const air_bumper::AirBumperData& air,
                                        const ski_slope::SkiSlopeData& ski, const bomb_factory::BombFactoryData& bomb,
                                        const cruise_missile::CruiseMissileData& cruise, const UiData& ui);

namespace playthrough {

inline constexpr int kAnyCount = -1;

// One campaign: who plays, who presses nothing, and what it must end with.
struct Scenario {
    int number;
    const char* name;
    bool twoPlayers;
    std::array<bool, 2> idle;  // a player who presses nothing in any stunt
    std::array<int, 2> wins;
    int playerOneFailures;  // kAnyCount: not checked
    std::array<int, 2> endings;
};

inline constexpr std::array<Scenario, 3> kScenarios{{
    {0, "single player", false, {false, false}, {20, 0}, kAnyCount, {1, 0}},
    {1, "both players complete", true, {false, false}, {20, 20}, kAnyCount, {1, 1}},
    {2, "player one eliminated, player two completes", true, {true, false}, {0, 20}, 5, {0, 1}},
}};

}  // namespace playthrough

}  // namespace quorvel
