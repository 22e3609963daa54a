/*
 * Runs the whole ski self-check, on sound data and on data broken on purpose. One test rebuilds
 * the clean check count by playing the same replays on its own game. The parameterised test breaks
 * one value in a local copy of the package and expects the suite to stop with the right text and,
 * where it is fixed, the right count. The clean count also goes into the pass line that
 * expectPassingReport demands.
 */
#include "selfcheck/ski_slope_selfcheck.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "passing_reports.h"
#include "selfcheck/suite_lines.h"
#include "stunts/ski_slope/ski_slope_fixture.h"
#include "test_support.h"

namespace quorvel::ski_slope {
namespace {

using testing::runSuiteInScratch;
using testing::SuiteRun;
using testing::syntheticRoofJump;
using testing::syntheticSkiSlope;

// Depends on how long the replays last and how many slots are active in them, so a change to the
// rules or to the synthetic course can move it.
constexpr int kCleanRunChecks = 302844;

// The clean count is what the suite's loops give: 27 single-rule checks; per
// replay run one check per tick, one per active slot after each tick, one
// for its result and one per pixel; three per input-only run; the last one.
TEST(SkiSlopeSelfCheck, TheCleanCountIsWhatTheLoopsGive) {
    constexpr int kSingleRuleChecks = 27;
    constexpr int kInputOnlyChecks = 3;
    // Has to press what the suite's own replays press, or run lengths and slot counts drift apart.
    // Pattern 2 steers right for 150 ticks, then left for 150, and taps A every 180: at tick 180
    // it gives A with left, since 180 / 150 = 1 is odd.
    const auto buttonsOf = [](int pattern, int update) -> std::int32_t {
        if (pattern == 1) return kButtonB;
        if (pattern == 0) return 0;
        const int t = update & 0xFFFF;
        return (t % 180 == 0 ? kButtonA : 0) | ((t / 150) % 2 == 0 ? kButtonRight : kButtonLeft);
    };
    long long count = kSingleRuleChecks;
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    for (int difficulty = 0; difficulty < kSkiLevelCount; ++difficulty) {
        for (int pattern = 0; pattern < 3; ++pattern) {
            // One game serves all runs, so each run relies on start() to clear the previous
            // result.
            game.start(difficulty, 0);
            for (int update = 0; update < 14000 && !game.hasResult(); ++update) {
                tick(game, buttonsOf(pattern, update));
                count += 1;
                // Counted after the tick, so a slot that the tick itself filled is included and
                // one it emptied is not.
                for (const SkiSlopeEntity& slot : game.entities) count += slot.active == 1 ? 1 : 0;
            }
            count += 1 + kFrameWidth * kFrameHeight;
        }
    }
    count += kSkiLevelCount * kInputOnlyChecks + 1;
    EXPECT_EQ(count, kCleanRunChecks);
}

// One thing of the package broken on purpose, and the check that meets it.
struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(SkiSlopeData&);
    // A failed check is included in its count, but an exception is not: the case that throws at 3
    // has three checks behind it, while the other case with 3 fails on the third.
    int checks;  // the count in the failure line; -1 where it follows the replays' lengths
    const char* failure;
};

void PrintTo(const BrokenPackageCase& broken, std::ostream* out) { *out << broken.name; }

// A spray's script jumps to itself, so the first spray of a replay faults.
void loopSprayScript(SkiSlopeData& data) {
    // The old size is the index the new command gets, so its jump target is itself. Appending
    // leaves the offsets of the existing commands valid.
    const auto self = static_cast<std::int32_t>(data.script.size());
    data.script.push_back(AnimationCommand{kCommandJump, self, 0, 0, 0});
    data.scriptRoots[kRootOnce] = self;
}

class SkiSlopeSelfCheckBroken : public ::testing::TestWithParam<BrokenPackageCase> {};

TEST_P(SkiSlopeSelfCheckBroken, FailsAtTheCheckThatMeetsTheFault) {
    SkiSlopeData data = syntheticSkiSlope();
    GetParam().breakIt(data);
    const SuiteRun run =
        runSuiteInScratch(kSkiSlopeSuiteTexts, [&] { return runSkiSlopeSelfCheck(data, syntheticRoofJump()); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    const std::vector<std::string>& lines = run.lines;
    // Has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    if (GetParam().checks >= 0) {
        EXPECT_EQ(lines.back(), testing::failureLine(kSkiSlopeSuiteTexts, GetParam().checks, GetParam().failure));
    } else {
        // The failure text goes into the pattern unescaped, so a case with -1 needs a text without
        // regex special characters.
        EXPECT_TRUE(std::regex_match(lines.back(),
                                     std::regex(std::string("FAIL after [0-9]+ assertions: ") + GetParam().failure)))
            << lines.back();
    }
}

// Kind numbers start at kSkiFirstKind while the kinds table starts at 0, hence the subtraction in
// the flag and trap cases. The raised flag total shows only in the input-only runs, because a
// replay may end short of flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkiSlopeSelfCheckBroken,
    ::testing::Values(
        BrokenPackageCase{"another start column", [](SkiSlopeData& d) { d.levels[0].startCameraX += 16; }, 1,
                          "Original Ski camera and player origin"},
        BrokenPackageCase{"another flag total", [](SkiSlopeData& d) { d.levels[0].flagTotal = 32; }, 2,
                          "Original Ski easy counters"},
        BrokenPackageCase{"a skier that skis at once", [](SkiSlopeData& d) { d.kinds[0].initialState = kStateSkiing; },
                          3, "Ski intro changes state without falling into gameplay"},
        BrokenPackageCase{"a slow straight run", [](SkiSlopeData& d) { d.velocityTargets[2].y = 1; }, 5,
                          "Initial downward acceleration"},
        BrokenPackageCase{"an angle outside the table throws in a rule",
                          [](SkiSlopeData& d) { d.kinds[0].parameters[0] = 5; }, 3, "array::at"},
        BrokenPackageCase{
            "flag kinds swapped",
            [](SkiSlopeData& d) { d.kinds[kKindFlagTen - kSkiFirstKind].collisionClass = kClassFlagFive; }, 15,
            "Flag collection scores once and reduces both counters"},
        BrokenPackageCase{"a trap that is an obstacle",
                          [](SkiSlopeData& d) { d.kinds[kKindTrap - kSkiFirstKind].collisionClass = kClassObstacle; },
                          27, "Trap stores pixel-aligned return position and consumes object"},
        BrokenPackageCase{"a looping spray script", loopSprayScript, -1, "Ski replay animation graph valid"},
        BrokenPackageCase{"too many flags wanted on the second course",
                          [](SkiSlopeData& d) { d.levels[1].flagTotal = 100; }, -1,
                          "Input-only Ski controller reaches finish on all four difficulties"}));

}  // namespace

// Every replay ends in a result: short of flags, time-out or wipe-out.
void expectPassingReport(const std::vector<std::string>& lines) {
    // Flags 03 are accepted only for planned runs, so a replay that happens to succeed fails here
    // too.
    testing::expectReplaysThenPlannedRuns(lines, "flags=(01|11|21) money=[0-9]+ collected=[0-9]+",
                                          "flags=03 collected=[0-9]+ seconds=[0-9]+",
                                          testing::passLine(kSkiSlopeSuiteTexts, kCleanRunChecks));
}

}  // namespace quorvel::ski_slope
