/*
 * Keeps the books of a campaign: after start, settleResult and advanceTurn have to alternate, with
 * resultPending as the latch between them. A settlement credits the current player or takes a
 * life, and the turn step chooses who plays next by the lives left. Zero lives marks a player as
 * out, whether through losing, finishing or not taking part.
 */
#include "frontend/campaign.h"

#include <stdexcept>

#include "foundation/checked_access.h"

namespace quorvel {

namespace {

constexpr std::int64_t kLivesModulus = 256;

// The mask also folds negative sums into a byte: -1 becomes 255 and 256 becomes 0.
std::int32_t wrapLives(std::int64_t lives) { return static_cast<std::int32_t>(lives & (kLivesModulus - 1)); }

}  // namespace

void Campaign::start(std::uint8_t twoPlayers, std::uint32_t day, std::uint32_t difficulty) {
    if (day >= kCampaignDays || difficulty >= kCampaignDifficulties) {
        throw std::invalid_argument("Invalid campaign start");
    }
    for (CampaignPlayer& player : players) {
        player = CampaignPlayer{0, static_cast<std::int32_t>(day), static_cast<std::int32_t>(difficulty), 0, 0};
    }
    players[0].lives = kStartingLives;
    // The flag works as a factor: 0 leaves the second record without lives, so advanceTurn passes
    // it over.
    players[1].lives = wrapLives(std::int64_t{kStartingLives} * twoPlayers);
    currentPlayer = 0;
    active = 1;
    resultPending = 0;
    lastResult = SettledResult{};
}

SettledResult Campaign::settleResult(std::uint32_t flags, std::int32_t pay, std::int32_t timeBonus,
                                     std::int32_t livesDelta) {
    if (active != 1 || resultPending != 0 || (flags & kResultValid) == 0 || pay < 0 || timeBonus < 0 ||
        livesDelta < 0) {
        throw std::logic_error("Invalid campaign settlement");
    }
    CampaignPlayer& player = checkedAt(players, currentPlayer);
    // Gained lives count before the outcome: failing with 1 life and a delta of 1 leaves 1, and
    // lastLifeLost stays 0.
    player.lives = wrapLives(std::int64_t{player.lives} + livesDelta);

    SettledResult result;
    result.player = currentPlayer;
    result.flags = flags;
    result.success = (flags & kResultSuccess) != 0 ? 1 : 0;
    result.perfect = (flags & kResultPerfect) != 0 ? 1 : 0;

    if (result.success != 0) {
        const int doubling = result.perfect;
        // In 64 bits: a doubled bonus near the top of its range would overflow
        // 32 bits before the savings wrap.
        const std::int64_t payCredited = std::int64_t{pay % kSavingsModulus} << doubling;
        const std::int64_t bonusCredited = (flags & kResultNoTimeBonus) != 0 ? 0 : std::int64_t{timeBonus} << doubling;
        result.payCredited = static_cast<std::int32_t>(payCredited);
        result.bonusCredited = static_cast<std::int32_t>(bonusCredited);  // the low 32 bits, as the field holds
        // Savings roll over instead of stopping: 950000 plus a doubled pay of 40000 is 1030000,
        // stored as 30000.
        player.savings =
            static_cast<std::int32_t>((std::int64_t{player.savings} + payCredited + bonusCredited) % kSavingsModulus);
        player.day += 1;
        if (player.day == kCampaignDays) {
            player.day = 0;
            player.difficulty += 1;
            if (player.difficulty == kCampaignDifficulties) {
                player.completed = 1;
                // Without lives, a player who has finished gets no further turn.
                player.lives = 0;
                result.campaignComplete = 1;
            }
        }
    } else {
        result.lastLifeLost = player.lives == 1 ? 1 : 0;
        // From 0 lives this wraps to 255, as the byte counter did.
        player.lives = wrapLives(std::int64_t{player.lives} - 1);
    }
    resultPending = 1;
    lastResult = result;
    return result;
}

bool Campaign::advanceTurn() {
    if (resultPending == 0) throw std::logic_error("Campaign has no pending result");
    const std::int32_t other = currentPlayer ^ 1;
    const bool otherHasLives = checkedAt(players, other).lives != 0;
    resultPending = 0;
    if (players[0].lives == 0 && players[1].lives == 0) {
        active = 0;
        return false;
    }
    // Otherwise the same player goes again, who must have lives because the test above ruled out
    // both being at 0.
    if (otherHasLives) currentPlayer = other;
    return true;
}

}  // namespace quorvel
