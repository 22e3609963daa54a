/*
 * Pins the rules by which a campaign starts, banks a result and passes the turn. A start sets up
 * both players; settleResult then changes the current player's savings, lives, day and difficulty
 * and leaves a result pending, and advanceTurn clears that result and picks who plays next or ends
 * the campaign. The two calls have to alternate, and one made out of turn throws. The refusal
 * tests copy the campaign beforehand and compare it afterwards, so a refused call has to leave it
 * exactly as it was.
 */
#include "frontend/campaign.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "test_support.h"

namespace quorvel {
namespace {

using testing::thrownText;

// Bit 0x01 has to be set before a result can be settled, 0x02 makes it a success and 0x04 adds
// perfect. Without 0x02 the result counts as a failure.
constexpr std::uint32_t kSuccess = 0x03;
constexpr std::uint32_t kPerfect = 0x07;
constexpr std::uint32_t kFailure = 0x01;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

Campaign started(std::uint8_t twoPlayers, std::uint32_t day = 0, std::uint32_t difficulty = 0) {
    Campaign campaign;
    campaign.start(twoPlayers, day, difficulty);
    return campaign;
}

TEST(CampaignStart, SetsBothPlayersAndClearsTheRest) {
    Campaign campaign;
    campaign.lastResult.flags = 0x07;
    campaign.resultPending = 1;
    campaign.currentPlayer = 1;
    campaign.players[1].savings = 500;
    campaign.players[0].completed = 1;
    campaign.start(1, 4, 3);

    // The fields are savings, day, difficulty, lives and completed, in that order; the other
    // players written out below follow it too.
    const CampaignPlayer expected{0, 4, 3, 5, 0};
    EXPECT_EQ(campaign.players[0], expected);
    EXPECT_EQ(campaign.players[1], expected);
    EXPECT_EQ(campaign.currentPlayer, 0);
    EXPECT_EQ(campaign.active, 1);
    EXPECT_EQ(campaign.resultPending, 0);
    EXPECT_EQ(campaign.lastResult, SettledResult{});

    // A second start replaces the campaign already running. Player two still gets the day, but
    // with no lives the turn cannot pass to them.
    campaign.start(0, 2, 1);
    EXPECT_EQ(campaign.players[0].lives, 5);
    EXPECT_EQ(campaign.players[1].lives, 0) << "a one-player game gives player two no lives";
    EXPECT_EQ(campaign.players[1].day, 2);
}

TEST(CampaignStart, RefusesADayOrDifficultyOutOfRangeAndChangesNothing) {
    struct Case {
        std::uint32_t day;
        std::uint32_t difficulty;
    };
    // Days 0 to 4 and difficulties 0 to 3 are accepted, so 5 and 4 are the first values past each
    // range, and 0xFFFFFFFF is what -1 becomes as unsigned. The call also asks for one player
    // where the campaign has two, so a write made before the checks would show.
    for (const Case bad : {Case{5, 0}, Case{0, 4}, Case{0xFFFFFFFF, 0}, Case{5, 4}}) {
        Campaign campaign = started(1, 2, 2);
        campaign.players[0].savings = 77;
        const Campaign before = campaign;
        EXPECT_EQ(thrownText<std::invalid_argument>([&] { campaign.start(0, bad.day, bad.difficulty); }),
                  "Invalid campaign start")
            << bad.day << "/" << bad.difficulty;
        EXPECT_EQ(campaign, before);
    }
}

struct SettlementCase {
    const char* name;
    std::int32_t savingsBefore;
    std::int32_t livesBefore;
    std::uint32_t flags;
    std::int32_t pay;
    std::int32_t timeBonus;
    std::int32_t livesDelta;
    std::int32_t payCredited;
    std::int32_t bonusCredited;
    std::int32_t savingsAfter;
    std::int32_t livesAfter;
    std::uint8_t lastLifeLost;
};

TEST(CampaignSettlement, BanksPayAndBonusWithTheByteAndSavingsWraps) {
    // Pay is cut to its last six digits and then doubled for a perfect: 1000005 becomes 5, then
    // 10. Savings wrap the same way, 999990 + 20 giving 10, and lives wrap as a byte, 250 + 10
    // giving 4. With the largest bonus, 2 * 2147483647 is 4294967294, which reads as -2 in 32
    // bits, yet the savings use the full sum: 4295967293 leaves 967293. A failure banks nothing
    // and takes one life after the lives change is added.
    const SettlementCase cases[] = {
        {"plain success", 0, 5, kSuccess, 123, 40, 0, 123, 40, 163, 5, 0},
        {"perfect doubles both", 163, 5, kPerfect, 100, 20, 0, 200, 40, 403, 5, 0},
        {"no time bonus even when perfect", 0, 5, kPerfect | 0x40, 100, 99, 0, 200, 0, 200, 5, 0},
        {"no time bonus on a plain success", 0, 5, kSuccess | 0x40, 7, 99, 0, 7, 0, 7, 5, 0},
        {"savings wrap at a million", 999990, 5, kSuccess, 20, 0, 0, 20, 0, 10, 5, 0},
        {"pay reduced before doubling", 0, 5, kPerfect, 1000005, 0, 0, 10, 0, 10, 5, 0},
        {"lives change kept on success", 0, 5, kSuccess, 0, 0, 3, 0, 0, 0, 8, 0},
        {"lives wrap at 256 on success", 0, 250, kSuccess, 0, 0, 10, 0, 0, 0, 4, 0},
        // The doubled bonus no longer fits 32 bits; the sum is taken whole.
        {"largest bonus, perfect", 999999, 5, kPerfect, 0, kMax, 0, 0, -2, (999999 + 2 * std::int64_t{kMax}) % 1000000,
         5, 0},
        {"largest pay and bonus", 0, 5, kSuccess, kMax, kMax, 0, kMax % 1000000, kMax,
         (kMax % 1000000 + std::int64_t{kMax}) % 1000000, 5, 0},
        {"failure discards pay and costs a life", 163, 5, kFailure | 0x20, 500, 30, 0, 0, 0, 163, 4, 0},
        {"failure flags 0x10/0x80 change nothing", 163, 5, kFailure | 0x90, 500, 30, 0, 0, 0, 163, 4, 0},
        {"last life lost", 0, 1, kFailure, 0, 0, 0, 0, 0, 0, 0, 1},
        {"an extra life saves the last one", 0, 1, kFailure, 0, 0, 1, 0, 0, 0, 1, 0},
        {"failure at 0 lives wraps to 255", 0, 0, kFailure, 0, 0, 0, 0, 0, 0, 255, 0},
        {"huge lives change wraps as a byte", 0, 5, kFailure, 0, 0, kMax, 0, 0, 0, (5 + std::int64_t{kMax} - 1) % 256,
         0},
    };
    for (const SettlementCase& c : cases) {
        Campaign campaign = started(0, 1, 2);
        campaign.players[0].savings = c.savingsBefore;
        campaign.players[0].lives = c.livesBefore;
        const SettledResult result = campaign.settleResult(c.flags, c.pay, c.timeBonus, c.livesDelta);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result.payCredited, c.payCredited);
        EXPECT_EQ(result.bonusCredited, c.bonusCredited);
        EXPECT_EQ(campaign.players[0].savings, c.savingsAfter);
        EXPECT_EQ(campaign.players[0].lives, c.livesAfter);
        // Set by a failure that ends on exactly 0 lives: 1 + 0 - 1 sets it, 1 + 1 - 1 does not,
        // and neither does 0 - 1, which wraps to 255.
        EXPECT_EQ(result.lastLifeLost, c.lastLifeLost);
        EXPECT_EQ(result.flags, c.flags);
        EXPECT_EQ(result.player, 0);
        EXPECT_EQ(result.success, (c.flags & 0x02) != 0 ? 1 : 0);
        EXPECT_EQ(result.perfect, (c.flags & 0x04) != 0 ? 1 : 0);
        EXPECT_EQ(campaign.lastResult, result);
        EXPECT_EQ(campaign.resultPending, 1);
        const bool success = (c.flags & 0x02) != 0;
        EXPECT_EQ(campaign.players[0].day, success ? 2 : 1) << "a failure replays the same day";
        EXPECT_EQ(campaign.players[0].difficulty, 2);
        // The parentheses around the braces keep the commas from splitting the macro's arguments.
        EXPECT_EQ(campaign.players[1], CampaignPlayer({0, 1, 2, 0, 0})) << "only the current player changes";
    }
}

TEST(CampaignSettlement, ASuccessOnTheLastDayMovesToTheNextDifficultyAndTheTwentiethCompletes) {
    struct Case {
        std::uint32_t day;
        std::uint32_t difficulty;
        std::int32_t dayAfter;
        std::int32_t difficultyAfter;
        std::int32_t livesAfter;
        std::uint8_t complete;
    };
    // Five days at each of four difficulties make the twenty. A success on day 4 goes back to day
    // 0 and raises the difficulty, so 4/3 ends at 0/4, a difficulty that start would refuse.
    const Case cases[] = {{0, 0, 1, 0, 5, 0}, {4, 0, 0, 1, 5, 0}, {3, 3, 4, 3, 5, 0}, {4, 3, 0, 4, 0, 1}};
    for (const Case& c : cases) {
        Campaign campaign = started(0, c.day, c.difficulty);
        const SettledResult result = campaign.settleResult(kSuccess, 10, 1, 2);
        const CampaignPlayer& one = campaign.players[0];
        SCOPED_TRACE(::testing::Message() << "day " << c.day << " difficulty " << c.difficulty);
        EXPECT_EQ(one.day, c.dayAfter);
        EXPECT_EQ(one.difficulty, c.difficultyAfter);
        EXPECT_EQ(one.lives, c.complete ? 0 : 7) << "the completion clears the lives, else the +2 stays";
        EXPECT_EQ(one.completed, c.complete);
        EXPECT_EQ(result.campaignComplete, c.complete);
        EXPECT_EQ(campaign.active, 1) << "the campaign ends only when the turn is passed";
    }
}

TEST(CampaignSettlement, RefusesWhatCannotBeSettledAndChangesNothing) {
    struct Case {
        const char* name;
        std::uint8_t active;
        std::uint8_t pending;
        std::uint32_t flags;
        std::int32_t pay;
        std::int32_t timeBonus;
        std::int32_t livesDelta;
    };
    // Each row breaks one condition, so no check can hide behind another. 0x06 claims a perfect
    // success but lacks 0x01.
    const Case cases[] = {
        {"inactive", 0, 0, kSuccess, 1, 1, 0},
        {"already pending", 1, 1, kSuccess, 1, 1, 0},
        {"stunt still running", 1, 0, 0x06, 1, 1, 0},
        {"no flags", 1, 0, 0, 0, 0, 0},
        {"negative pay", 1, 0, kSuccess, -1, 1, 0},
        {"negative bonus", 1, 0, kSuccess, 1, -1, 0},
        {"negative lives change", 1, 0, kFailure, 1, 1, -1},
    };
    for (const Case& c : cases) {
        Campaign campaign = started(1);
        campaign.active = c.active;
        campaign.resultPending = c.pending;
        // Copied after the fields are forced, so that it holds the same active and pending values
        // as the campaign under test.
        const Campaign before = campaign;
        EXPECT_EQ(
            thrownText<std::logic_error>([&] { campaign.settleResult(c.flags, c.pay, c.timeBonus, c.livesDelta); }),
            "Invalid campaign settlement")
            << c.name;
        EXPECT_EQ(campaign, before) << c.name;
    }
}

TEST(CampaignTurns, PassingWithoutASettlementIsRefused) {
    Campaign campaign = started(1);
    const Campaign before = campaign;
    EXPECT_EQ(thrownText<std::logic_error>([&] { campaign.advanceTurn(); }), "Campaign has no pending result");
    EXPECT_EQ(campaign, before);
    // One settlement allows one pass: advanceTurn clears the pending result, so the second call is
    // refused again.
    campaign.settleResult(kSuccess, 1, 1, 0);
    campaign.advanceTurn();
    EXPECT_EQ(thrownText<std::logic_error>([&] { campaign.advanceTurn(); }), "Campaign has no pending result");
}

TEST(CampaignTurns, TheTurnGoesToTheOtherPlayerOnlyWhenThatPlayerHasLives) {
    struct Case {
        const char* name;
        std::int32_t current;
        std::int32_t livesOne;  // after the settlement
        std::int32_t livesTwo;
        bool anotherTurn;
        std::int32_t next;
    };
    const Case cases[] = {
        {"alternate from one", 0, 5, 5, true, 1},
        {"alternate from two", 1, 5, 5, true, 0},
        {"two has no lives", 0, 3, 0, true, 0},
        {"one has no lives", 1, 0, 3, true, 1},
        {"current has none, other has", 0, 0, 2, true, 1},
        {"nobody has lives", 1, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        Campaign campaign = started(1);
        campaign.currentPlayer = c.current;
        // A pending result is needed before the turn can pass. The lives are written after it, so
        // the rows test advanceTurn alone and not what a settlement does to the lives.
        campaign.settleResult(kSuccess, 0, 0, 0);
        campaign.players[0].lives = c.livesOne;
        campaign.players[1].lives = c.livesTwo;
        EXPECT_EQ(campaign.advanceTurn(), c.anotherTurn) << c.name;
        EXPECT_EQ(campaign.currentPlayer, c.next) << c.name;
        EXPECT_EQ(campaign.active, c.anotherTurn ? 1 : 0) << c.name;
        EXPECT_EQ(campaign.resultPending, 0) << c.name;
    }
}

TEST(CampaignTurns, TwoPlayersKeepTheirOwnProgressAndACompletedPlayerIsSkipped) {
    // Both players start on the last day of the last difficulty, so a single success completes
    // either of them. Player one banks 50 + 5 = 55 and ends with 0 lives, and a player without
    // lives is passed over.
    Campaign campaign = started(1, 4, 3);
    campaign.settleResult(kSuccess, 50, 5, 0);  // player one completes
    EXPECT_TRUE(campaign.advanceTurn());
    EXPECT_EQ(campaign.currentPlayer, 1);
    EXPECT_EQ(campaign.players[1], CampaignPlayer({0, 4, 3, 5, 0}));

    campaign.settleResult(kFailure, 50, 5, 0);
    EXPECT_TRUE(campaign.advanceTurn());
    EXPECT_EQ(campaign.currentPlayer, 1) << "the completed player never gets the turn again";
    EXPECT_EQ(campaign.players[0], CampaignPlayer({55, 0, 4, 0, 1}));
    EXPECT_EQ(campaign.players[1].lives, 4);

    const SettledResult result = campaign.settleResult(kSuccess, 20, 3, 0);
    EXPECT_EQ(result.player, 1);
    EXPECT_EQ(result.campaignComplete, 1);
    EXPECT_FALSE(campaign.advanceTurn());
    EXPECT_EQ(campaign.active, 0);
    EXPECT_EQ(campaign.players[1], CampaignPlayer({23, 0, 4, 0, 1}));
}

TEST(CampaignTurns, AOnePlayerCampaignEndsWithItsFifthFailure) {
    // The campaign starts with five lives and each failure takes one, so the fifth sets
    // lastLifeLost and makes advanceTurn return false. The campaign is then inactive, which is why
    // one more settlement is refused.
    Campaign campaign = started(0);
    for (int failure = 1; failure <= 5; ++failure) {
        const SettledResult result = campaign.settleResult(kFailure, 9, 9, 0);
        EXPECT_EQ(result.lastLifeLost, failure == 5 ? 1 : 0) << failure;
        EXPECT_EQ(campaign.advanceTurn(), failure < 5) << failure;
        EXPECT_EQ(campaign.currentPlayer, 0) << failure;
    }
    EXPECT_EQ(campaign.active, 0);
    EXPECT_EQ(thrownText<std::logic_error>([&] { campaign.settleResult(kFailure, 0, 0, 0); }),
              "Invalid campaign settlement");
}

TEST(CampaignTurns, ACorruptCurrentPlayerIsABoundsFaultThatChangesNothing) {
    Campaign campaign = started(1);
    // Only 0 and 1 are valid here. The bounds check has to come before the first write, or the
    // comparison below would find a half-settled campaign.
    campaign.currentPlayer = 2;
    const Campaign before = campaign;
    EXPECT_EQ(thrownText<std::out_of_range>([&] { campaign.settleResult(kSuccess, 1, 1, 0); }), "array::at");
    EXPECT_EQ(campaign, before);
}

}  // namespace
}  // namespace quorvel
