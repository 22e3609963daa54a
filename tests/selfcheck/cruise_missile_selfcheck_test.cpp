#include "selfcheck/cruise_missile_selfcheck.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "passing_reports.h"
#include "stunts/cruise_missile/cruise_missile_fixture.h"
#include "suite_lines.h"
#include "test_support.h"

namespace quorvel::cruise_missile {
namespace {

using testing::runSuiteInScratch;
using testing::SuiteRun;
using testing::syntheticCruise;
using testing::syntheticRoofJump;

// Sixteen rule checks, the replays' 323076 (one a tick, one a live slot a
// tick, and one and 23040 a replay), three an input-only run and the last.
constexpr int kCleanRunChecks = 323105;

// One thing of the package broken on purpose, and the check that meets it.
struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(CruiseMissileData&);
    int checks;  // counted up to the failing one
    const char* failure;
};

void PrintTo(const BrokenPackageCase& broken, std::ostream* out) { *out << broken.name; }

// The target animation's hand-over to state 18 turned into a plain end, so it loops.
void loopTargetAnimation(CruiseMissileData& data) {
    for (auto index = static_cast<std::size_t>(data.scriptRoots[kRootOnTarget]); index < data.script.size(); ++index) {
        AnimationCommand& command = data.script[index];
        if (command.type == kCommandState && command.a == kStateOnTargetDecided) {
            command = AnimationCommand{kCommandEnd, 0, 0, 0, 0};
            return;
        }
    }
    FAIL() << "the target animation never hands over";
}

// The first command of the smoke's script continues at index 0.
void breakSmokeScript(CruiseMissileData& data) {
    data.script[static_cast<std::size_t>(data.scriptRoots[kRootLoopA])].next = 0;
}

// The easy level's target becomes a bonus actor: nothing is left to reach.
void hideTarget(CruiseMissileData& data) {
    for (Placement& placement : data.levels[0].placements) {
        if (placement.kind == kKindTarget) placement.kind = kKindBonusActor;
    }
}

const BrokenPackageCase kBrokenPackages[] = {
    {"missile launched slower", [](CruiseMissileData& data) { data.kinds[kKindMissile].parameters[2] = 0xE9; }, 2,
     "Original upward heading and launch velocity"},
    {"easy level of 59 seconds", [](CruiseMissileData& data) { data.levels[0].seconds = 59; }, 5,
     "Ignition ends without consuming gameplay timer"},
    {"a weaker upward thrust", [](CruiseMissileData& data) { data.headings[kHeadingUp].dy = -1; }, 6,
     "Upward thrust adds the original heading vector"},
    {"kind 63 an obstacle", [](CruiseMissileData& data) { data.kinds[kKindSpring].collisionClass = 28; }, 10,
     "Spring awards fifty and changes its collision during compression"},
    {"target animation never ends", loopTargetAnimation, 15, "Target animation finishes with original success result"},
    {"kind 65 without a class", [](CruiseMissileData& data) { data.kinds[kKindBonusActor].collisionClass = 255; }, 16,
     "Bonus actor awards an extra life"},
    // The first ignition puff appears on update 128 of the first replay and
    // faults on update 129: two checks an update before, three on update 128.
    {"smoke script falling off its table", breakSmokeScript, 274, "Cruise replay animation graph valid"},
    // Sixteen rule checks and the replays' 323076 come first.
    {"no target on the easy level", hideTarget, 323093, "Input-only Cruise planner reaches target on all difficulties"},
};

class CruiseMissileSelfCheckFault : public ::testing::TestWithParam<BrokenPackageCase> {};

TEST_P(CruiseMissileSelfCheckFault, StopsAtTheCheckThatMeetsIt) {
    CruiseMissileData data = syntheticCruise();
    GetParam().breakIt(data);
    const SuiteRun run = runSuiteInScratch(kCruiseMissileSuiteTexts,
                                           [&] { return runCruiseMissileSelfCheck(data, syntheticRoofJump()); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), testing::failureLine(kCruiseMissileSuiteTexts, GetParam().checks, GetParam().failure));
}

INSTANTIATE_TEST_SUITE_P(Mutations, CruiseMissileSelfCheckFault, ::testing::ValuesIn(kBrokenPackages),
                         testing::caseName);

TEST(CruiseMissileSelfCheck, AnExceptionFromTheRulesReportsTheCountSoFar) {
    CruiseMissileData data = syntheticCruise();
    // The spring touched for check 10 starts root 7, which is gone.
    data.scriptRoots.resize(kRootSpringSprung);
    const SuiteRun run = runSuiteInScratch(kCruiseMissileSuiteTexts,
                                           [&] { return runCruiseMissileSelfCheck(data, syntheticRoofJump()); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), testing::failureLine(kCruiseMissileSuiteTexts, 9, "vector"));
}

}  // namespace

// Every replay ends in one of the four results.
void expectPassingReport(const std::vector<std::string>& lines) {
    testing::expectReplaysThenPlannedRuns(lines, "flags=(11|21|23|27) money=[0-9]+",
                                          "flags=2[37] money=[0-9]+ seconds=[0-9]+",
                                          testing::passLine(kCruiseMissileSuiteTexts, kCleanRunChecks));
}

}  // namespace quorvel::cruise_missile
