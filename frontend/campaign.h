#pragma once

#include <array>
#include <cstdint>

#include "foundation/result_flags.h"

namespace quorvel {

inline constexpr std::int32_t kCampaignDays = 5;
inline constexpr std::int32_t kCampaignDifficulties = 4;
inline constexpr std::int32_t kStartingLives = 5;
inline constexpr std::int32_t kSavingsModulus = 1000000;  // savings are six BCD digits of cents

struct CampaignPlayer {
    std::int32_t savings = 0;     // cents, 0 to 999999
    std::int32_t day = 0;         // StuntKind of the next stunt
    std::int32_t difficulty = 0;  // 0 to 3; 4 once the campaign is completed
    std::int32_t lives = 0;       // an 8-bit value: every change wraps at 256
    std::uint8_t completed = 0;

    bool operator==(const CampaignPlayer&) const = default;
};

struct SettledResult {
    std::int32_t player = 0;
    std::uint32_t flags = 0;
    std::int32_t payCredited = 0;
    std::int32_t bonusCredited = 0;
    std::uint8_t success = 0;
    std::uint8_t perfect = 0;
    std::uint8_t lastLifeLost = 0;
    std::uint8_t campaignComplete = 0;

    bool operator==(const SettledResult&) const = default;
};

// The progress record of a one- or two-player campaign. All zero means
// inactive; a throwing operation leaves the record as it was.
struct Campaign {
    std::array<CampaignPlayer, 2> players{};
    std::int32_t currentPlayer = 0;
    std::uint8_t active = 0;
    std::uint8_t resultPending = 0;  // settled, turn not yet passed
    SettledResult lastResult{};

    // Throws std::invalid_argument "Invalid campaign start" for a day above 4
    // or a difficulty above 3.
    void start(std::uint8_t twoPlayers, std::uint32_t day, std::uint32_t difficulty);
    // Settles one finished stunt of the current player. Throws
    // std::logic_error "Invalid campaign settlement" unless the campaign is
    // active, nothing is pending, the flags say the stunt ended and no
    // amount is negative.
    SettledResult settleResult(std::uint32_t flags, std::int32_t pay, std::int32_t timeBonus, std::int32_t livesDelta);
    // Passes the turn; false once nobody has lives left. Throws
    // std::logic_error "Campaign has no pending result" without a settlement.
    bool advanceTurn();

    bool operator==(const Campaign&) const = default;
};

}  // namespace quorvel
