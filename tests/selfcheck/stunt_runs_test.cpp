#include "selfcheck/stunt_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "stunts/ski_slope/ski_slope_fixture.h"
#include "suite_lines.h"
#include "test_support.h"

namespace quorvel {
namespace {

using ski_slope::SkiSlopeEntity;
using ski_slope::SkiSlopeGame;
using testing::runSuiteInScratch;
using testing::SuiteRun;
using testing::syntheticRoofJump;
using testing::syntheticSkiSlope;

constexpr SuiteTexts kTexts{
    .reportName = "runs.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat = "PASS: %d\n",
};

constexpr int kPatterns = 2;

// Two short runs of the easy course: too short for a result.
constexpr ReplaySweep kShortSweep{1, kPatterns, 5, "faults", "bounds", "result", "palette"};

std::int32_t patternButtons(int pattern, int tick) { return pattern == 1 && tick % 2 == 0 ? kButtonLeft : 0; }

// The active slots after each of the first `ticks` ticks of a pattern's run,
// counted on a game of its own.
int activeSlotsOver(int pattern, int ticks) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    game.start(0, 0);
    int active = 0;
    for (int t = 0; t < ticks; ++t) {
        tick(game, patternButtons(pattern, t));
        for (const SkiSlopeEntity& slot : game.entities) active += slot.active == 1 ? 1 : 0;
    }
    return active;
}

// A run that ends without a result fails the result check, after the
// per-tick checks of every tick and after its line is written.
TEST(ReplaySweep, ARunWithoutAResultFailsAfterItsTicksAndItsLine) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    int boundsCalls = 0;
    const SuiteRun run = runSuiteInScratch(kTexts, [&] {
        return runSelfCheckSuite(kTexts, [&](SelfCheckReport& report) {
            runReplaySweep(
                report, game, kShortSweep, patternButtons,
                [&](const SkiSlopeEntity& slot) {
                    ++boundsCalls;
                    return slot.active == 1;
                },
                [&](int level, int pattern) { report.line("level=%d pattern=%d\n", level, pattern); });
        });
    });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    const int active = activeSlotsOver(0, kShortSweep.tickLimit);
    EXPECT_EQ(boundsCalls, active) << "one bounds check per active slot and tick";
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], "level=0 pattern=0");
    EXPECT_EQ(run.lines[1], testing::failureLine(kTexts, kShortSweep.tickLimit + active + 1, "result"));
}

// The buttons are asked for tick by tick from 0, and after each tick the
// faults check comes before the slots' bounds checks: a slot out of bounds
// in the second tick fails with its own text and number.
TEST(ReplaySweep, ChecksFaultsThenSlotsAfterEachTickAndStopsAtTheFirstFailure) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    std::vector<int> asked;
    const SuiteRun run = runSuiteInScratch(kTexts, [&] {
        return runSelfCheckSuite(kTexts, [&](SelfCheckReport& report) {
            runReplaySweep(
                report, game, kShortSweep,
                [&](int pattern, int tick) {
                    asked.push_back(tick);
                    return patternButtons(pattern, tick);
                },
                [&](const SkiSlopeEntity&) { return asked.size() < 2; }, [](int, int) {});
        });
    });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines.back(), testing::failureLine(kTexts, 1 + activeSlotsOver(0, 1) + 1 + 1, "bounds"));
}

// How a run holds its decisions: each held `hold` ticks, the last one cut
// short by the tick limit.
struct HoldCase {
    const char* name;
    int tickLimit;
    int decisionTicks;
};

void PrintTo(const HoldCase& hold, std::ostream* out) { *out << hold.name; }

class DecisionPlayHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(DecisionPlayHold, RecordsEveryTickAndDecidesAtTheStartOfEachHold) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    game.start(0, 0);
    std::vector<std::int32_t> recording{99, 99};  // left over from an earlier run
    std::vector<std::size_t> decidedAt;
    const DecisionPlay play{GetParam().tickLimit, GetParam().decisionTicks};
    playByDecisions(game, play, recording, [&](const SkiSlopeGame&) {
        decidedAt.push_back(recording.size());
        // A different byte each decision, so that every hold shows in the recording.
        return static_cast<std::int32_t>(decidedAt.size() % 2 == 0 ? kButtonLeft : kButtonRight);
    });
    ASSERT_FALSE(game.hasResult());
    ASSERT_EQ(recording.size(), static_cast<std::size_t>(play.tickLimit));
    for (std::size_t decision = 0; decision < decidedAt.size(); ++decision) {
        EXPECT_EQ(decidedAt[decision], decision * static_cast<std::size_t>(play.decisionTicks));
    }
    EXPECT_EQ(decidedAt.size(),
              static_cast<std::size_t>((play.tickLimit + play.decisionTicks - 1) / play.decisionTicks));
    for (std::size_t t = 0; t < recording.size(); ++t) {
        const std::size_t decision = t / static_cast<std::size_t>(play.decisionTicks);
        EXPECT_EQ(recording[t], decision % 2 == 1 ? kButtonLeft : kButtonRight) << "tick " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, DecisionPlayHold,
                         ::testing::Values(HoldCase{"every tick", 7, 1}, HoldCase{"four ticks", 16, 4},
                                           HoldCase{"last hold cut by the limit", 10, 4}),
                         testing::caseName);

// The result ends the run after the tick that brought it, mid-hold.
TEST(DecisionPlay, StopsAfterTheTickThatBringsTheResult) {
    SkiSlopeGame start(syntheticSkiSlope(), syntheticRoofJump());
    start.start(0, 0);
    // The skier at the finish with every flag still needed: the result
    // follows after the result delay.
    start.skier().y = 30720;
    start.checkFinish();
    ASSERT_FALSE(start.hasResult());
    SkiSlopeGame game = start;
    std::vector<std::int32_t> recording;
    constexpr DecisionPlay kPlay{1000, 10};
    playByDecisions(game, kPlay, recording, [](const SkiSlopeGame&) { return std::int32_t{0}; });
    ASSERT_TRUE(game.hasResult());
    ASSERT_FALSE(recording.empty());
    EXPECT_NE(recording.size() % kPlay.decisionTicks, 0u) << "the result arrives mid-hold on this fixture";
    SkiSlopeGame replayed = start;
    for (std::size_t t = 0; t + 1 < recording.size(); ++t) tick(replayed, recording[t]);
    EXPECT_FALSE(replayed.hasResult()) << "no result before the last recorded tick";
    tick(replayed, recording.back());
    EXPECT_TRUE(replayed.hasResult());

    // A game that already has its result is not played at all.
    recording.assign(3, 0);
    playByDecisions(game, kPlay, recording, [](const SkiSlopeGame&) -> std::int32_t {
        ADD_FAILURE() << "decided for a finished game";
        return 0;
    });
    EXPECT_TRUE(recording.empty());
}

}  // namespace
}  // namespace quorvel
