/*
 * Checks that the staging functions write the player and the figures as byte codes: 246 plus the
 * digit, highest digit first. The player comes first as 247 or 248, then four pay digits, then two
 * for the seconds.
 */
#include "foundation/stunt_hud.h"

#include <gtest/gtest.h>

#include <array>

namespace quorvel {
namespace {

// No digit code can equal this, since those run from 246 to 255.
constexpr std::uint8_t kUntouched = 0xEE;

TEST(HudStaging, StagesThePlayerMarkerTheLastFourPayDigitsAndTheSeconds) {
    struct Case {
        std::int32_t player;
        std::int32_t pay;
        std::int32_t seconds;
        std::array<std::uint8_t, 8> staged;  // one entry past the seconds stays as it was
    };
    for (const Case& c : {Case{0, 0, 0, {247, 246, 246, 246, 246, 246, 246, kUntouched}},
                          Case{1, 7, 9, {248, 246, 246, 246, 253, 246, 255, kUntouched}},
                          Case{0, 4321, 60, {247, 250, 249, 248, 247, 252, 246, kUntouched}},
                          Case{1, 123456, 99, {248, 249, 250, 251, 252, 255, 255, kUntouched}}}) {
        std::array<std::uint8_t, 8> staged;
        staged.fill(kUntouched);
        stagePlayerAndPay(staged, c.player, c.pay);
        stageSeconds(staged, c.seconds);
        EXPECT_EQ(staged, c.staged) << "pay " << c.pay << ", seconds " << c.seconds;
    }
}

TEST(HudStaging, AStuntWithoutSecondsStagesOnlyThePlayerAndThePay) {
    // Pay 90210 loses its leading 9 and stages 0210.
    std::array<std::uint8_t, 5> staged{};
    stagePlayerAndPay(staged, 1, 90210);
    EXPECT_EQ(staged, (std::array<std::uint8_t, 5>{248, 246, 248, 247, 246}));
}

}  // namespace
}  // namespace quorvel
