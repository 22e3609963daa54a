#include "host/fixed_step.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quorvel {
namespace {

constexpr std::int64_t kMillisecond = 1'000'000;  // nanoseconds
constexpr std::int64_t kSecond = 1000 * kMillisecond;

int ticksOfPass(FixedStep& step, std::int64_t now) {
    creditElapsed(step, now);
    int ticks = 0;
    while (takeTick(step)) ++ticks;
    return ticks;
}

TEST(FixedStep, TheTickIsTheHandheldsFramePeriod) { EXPECT_DOUBLE_EQ(kTickSeconds, 0.016742706298828125); }

TEST(FixedStep, AStallCatchesUpWithFiveOrSixTicksNotABurst) {
    struct Case {
        double leftover;  // credit left from the pass before the stall, seconds
        std::int64_t stall;
        int expected;
    };
    const Case cases[] = {
        {0.0, 2 * kSecond, 5},                                      // 0.1 s is 5.97 ticks
        {0.0005, 2 * kSecond, 6},                                   // the leftover tips it over
        {0.016, 2 * kSecond, 6},                                    // the cap limits the pass's time, not the credit
        {0.0, 60 * kSecond, 5},      {0.0, 100 * kMillisecond, 5},  // exactly the cap
        {0.0, 99 * kMillisecond, 5}, {0.0, 84 * kMillisecond, 5},  {0.0, 83 * kMillisecond, 4},
    };
    for (const Case& c : cases) {
        FixedStep step = startFixedStep(5 * kSecond);
        step.accumulator = c.leftover;
        EXPECT_EQ(ticksOfPass(step, 5 * kSecond + c.stall), c.expected)
            << "leftover " << c.leftover << " s, stall " << c.stall << " ns";
        EXPECT_LT(step.accumulator, kTickSeconds);
    }
}

TEST(FixedStep, TheCapIsPerPassAndTheRemainderCarriesOn) {
    FixedStep step = startFixedStep(0);
    EXPECT_EQ(ticksOfPass(step, 2 * kSecond), 5);
    // 0.1 s less five ticks stays as credit: the next short pass completes a sixth.
    EXPECT_NEAR(step.accumulator, 0.1 - 5 * kTickSeconds, 1e-12);
    EXPECT_EQ(ticksOfPass(step, 2 * kSecond + 1 * kMillisecond), 1);
}

TEST(FixedStep, SteadyPassesRunAboutSixtyTicksASecond) {
    FixedStep step = startFixedStep(7 * kSecond);
    int ticks = 0;
    for (std::int64_t now = 7 * kSecond + kMillisecond; now <= 17 * kSecond; now += kMillisecond) {
        ticks += ticksOfPass(step, now);
    }
    EXPECT_EQ(ticks, 597);  // 10 s / 16.7427 ms
}

TEST(FixedStep, APassShorterThanATickRunsNone) {
    FixedStep step = startFixedStep(0);
    EXPECT_EQ(ticksOfPass(step, 16 * kMillisecond), 0);
    EXPECT_EQ(ticksOfPass(step, 17 * kMillisecond), 1);
}

}  // namespace
}  // namespace quorvel
