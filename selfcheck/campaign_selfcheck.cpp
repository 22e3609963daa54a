/*
 * Feeds made-up result flags, pay and seconds into campaigns and checks the savings, lives, days
 * and turns that follow. Each group builds its own campaign through started(), so no state passes
 * between groups, but inside a group the expected numbers add up from call to call. The usual
 * rhythm is settleResult followed by advanceTurn: the first credits pay or takes a life, the
 * second picks who plays next and says whether anyone does. Settling again without advancing is
 * refused, and the last group relies on that.
 */
#include "selfcheck/campaign_selfcheck.h"

#include <stdexcept>

#include "frontend/campaign.h"

namespace quorvel {

namespace {

constexpr std::uint8_t kOnePlayer = 0;
constexpr std::uint8_t kTwoPlayers = 1;
constexpr std::uint32_t kSuccess = kResultValid | kResultSuccess;
constexpr std::uint32_t kPerfect = kSuccess | kResultPerfect;
// Valid but without kResultSuccess, so it settles as a failure; the checks with a bare
// kResultValid lose a life in the same way.
constexpr std::uint32_t kImpactFailure = kResultValid | 0x20;

// The day and difficulty let a group begin late in a campaign instead of playing its way there.
Campaign started(std::uint8_t twoPlayers, std::uint32_t day, std::uint32_t difficulty) {
    Campaign campaign;
    campaign.start(twoPlayers, day, difficulty);
    return campaign;
}

// A player who takes no part is expected with 0 lives, one who does with kStartingLives.
bool freshPlayer(const CampaignPlayer& player, std::int32_t lives) {
    return player.savings == 0 && player.day == 0 && player.difficulty == 0 && player.lives == lives &&
           player.completed == 0;
}

// Player one's savings run through the whole group: 123 + 40 makes 163, the failure leaves 163,
// and the perfect result adds (100 + 20) * 2 = 240 to make 403.
void checkSoloBasics(SelfCheckReport& report) {
    Campaign campaign = started(kOnePlayer, 0, 0);
    CampaignPlayer& one = campaign.players[0];
    report.check(campaign.active == 1 && campaign.currentPlayer == 0 && campaign.resultPending == 0 &&
                     freshPlayer(one, kStartingLives) && freshPlayer(campaign.players[1], 0),
                 "Solo campaign starts active with five lives for player one only");

    SettledResult result = campaign.settleResult(kSuccess, 123, 40, 0);
    report.check(result.payCredited == 123 && result.bonusCredited == 40 && one.savings == 163,
                 "Successful pay and remaining seconds enter savings");

    bool anotherTurn = campaign.advanceTurn();
    report.check(anotherTurn && one.day == 1 && campaign.currentPlayer == 0,
                 "Solo success advances day and skips inactive player");

    result = campaign.settleResult(kImpactFailure, 75, 12, 0);
    report.check(
        one.lives == 4 && result.payCredited == 0 && result.bonusCredited == 0 && one.savings == 163 && one.day == 1,
        "Failure loses a life, discards pay and retains day");

    // The failure must be closed by advanceTurn before another result can be settled.
    campaign.advanceTurn();
    result = campaign.settleResult(kPerfect, 100, 20, 0);
    report.check(result.payCredited == 200 && result.bonusCredited == 40 && one.savings == 403,
                 "Perfect doubles pay and time bonus");

    campaign.advanceTurn();
    // The flag removes the bonus for the 99 seconds but not the doubling, so 100 still pays 200.
    result = campaign.settleResult(kPerfect | kResultNoTimeBonus, 100, 99, 0);
    report.check(result.payCredited == 200 && result.bonusCredited == 0, "Bomb flag suppresses time bonus");
    campaign.advanceTurn();
}

void checkTwoPlayerTurns(SelfCheckReport& report) {
    Campaign campaign = started(kTwoPlayers, 0, 0);
    campaign.settleResult(kSuccess, 10, 0, 0);
    bool anotherTurn = campaign.advanceTurn();
    report.check(anotherTurn && campaign.currentPlayer == 1 && campaign.players[1].day == 0,
                 "Two players alternate with independent progress");

    // Player two fails here: the life comes off player two alone, and the turn goes back to player
    // one.
    campaign.settleResult(kResultValid, 50, 5, 0);
    anotherTurn = campaign.advanceTurn();
    report.check(anotherTurn && campaign.currentPlayer == 0 && campaign.players[1].lives == 4,
                 "Failure also passes control to other player");
}

void checkSoloGameOver(SelfCheckReport& report) {
    Campaign campaign = started(kOnePlayer, 0, 0);
    constexpr int kFailures = 5;
    SettledResult last;
    for (int failure = 1; failure <= kFailures; ++failure) {
        // Pay and seconds are nonzero and grow with each failure, so savings of 0 at the end prove
        // that failed turns bank nothing. advanceTurn returns true after failures 1 to 4 and false
        // after the fifth.
        last = campaign.settleResult(kResultValid, 30 * failure, failure, 0);
        const bool anotherTurn = campaign.advanceTurn();
        report.check(anotherTurn == (failure < kFailures), "Solo campaign stops after fifth lost life");
    }
    report.check(last.lastLifeLost == 1, "Final failure is game over");
    report.check(campaign.active == 0 && campaign.players[0].lives == 0 && campaign.players[0].completed == 0 &&
                     campaign.players[0].savings == 0,
                 "Game over leaves the campaign inactive with nothing banked");
}

void checkWholeCampaign(SelfCheckReport& report) {
    Campaign campaign = started(kOnePlayer, 0, 0);
    const CampaignPlayer& one = campaign.players[0];
    constexpr std::int32_t kBombFactoryDay = 3;
    SettledResult last;
    for (std::int32_t difficulty = 0; difficulty < kCampaignDifficulties; ++difficulty) {
        for (std::int32_t day = 0; day < kCampaignDays; ++day) {
            // Days run fastest: the step goes from 0 to 19, where 19 is day 4 of difficulty 3. The
            // literal 19 below has to follow any change to the number of days or difficulties.
            const int step = kCampaignDays * difficulty + day;
            // Checked before settling, so it confirms where the previous advanceTurn led, or the
            // start on the first pass.
            report.check(one.difficulty == difficulty && one.day == day,
                         "Campaign visits all twenty original day/difficulty combinations");
            const std::uint32_t flags = day == kBombFactoryDay ? kSuccess | kResultNoTimeBonus : kSuccess;
            last = campaign.settleResult(flags, 10, 1, 0);
            const bool anotherTurn = campaign.advanceTurn();
            report.check(anotherTurn == (step < 19), "Only twentieth success completes full campaign");
        }
    }
    report.check(last.campaignComplete == 1 && one.completed == 1 && campaign.active == 0,
                 "Complete campaign enters ending state");
}

void checkSecondPlayerAfterEnding(SelfCheckReport& report) {
    // Day 4 of difficulty 3 is the last stop, so a single success ends player one's campaign. The
    // campaign must still go on, because player two has not finished.
    Campaign campaign = started(kTwoPlayers, 4, 3);
    campaign.settleResult(kSuccess, 0, 0, 0);
    const bool anotherTurn = campaign.advanceTurn();
    report.check(anotherTurn && campaign.currentPlayer == 1 && campaign.players[1].completed == 0,
                 "Second player continues after first player's ending");
}

void checkSavingsWrapAndDoubleSettlement(SelfCheckReport& report) {
    Campaign campaign = started(kOnePlayer, 0, 0);
    // 999990 + 20 is 1000010, of which six digits are kept: 10.
    campaign.players[0].savings = 999990;
    campaign.settleResult(kSuccess, 20, 0, 0);
    report.check(campaign.players[0].savings == 10, "Savings preserve six-digit BCD wrap");

    bool refused = false;
    try {
        // No advanceTurn has followed the settlement above, so this one must throw. Only
        // std::logic_error counts as the refusal; another exception would leave the function.
        campaign.settleResult(kSuccess, 1, 0, 0);
    } catch (const std::logic_error&) {
        refused = true;
    }
    report.check(refused, "Result cannot be settled twice");
}

void runChecks(SelfCheckReport& report) {
    checkSoloBasics(report);
    checkTwoPlayerTurns(report);
    checkSoloGameOver(report);
    checkWholeCampaign(report);
    checkSecondPlayerAfterEnding(report);
    checkSavingsWrapAndDoubleSettlement(report);
}

}  // namespace

SelfCheckResult runCampaignSelfCheck() { return runSelfCheckSuite(kCampaignSuiteTexts, runChecks); }

}  // namespace quorvel
