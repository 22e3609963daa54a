#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "foundation/checked_access.h"
#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "frontend/campaign.h"
#include "frontend/front_end.h"
#include "frontend/stunt_drive.h"
#include "selfcheck/playthrough_selfcheck.h"
#include "selfcheck/playthrough_stages.h"

// Whole campaigns played as a player would: the front end chooses each stunt
// and its difficulty, the stunt runs on the front end's clock and buttons,
// and its result is settled into the campaign.
namespace quorvel::playthrough {

inline constexpr int kTitleSettleUpdates = 66;      // after Start on the title, until the instructions show
inline constexpr int kInstructionExitUpdates = 33;  // the instruction exit fade, into gameplay
inline constexpr int kAttemptUpdateLimit = 10000;   // an attempt without a result by then fails the scenario
inline constexpr int kBetweenAttemptsLimit = 2999;  // updates from a result to the next instructions or the title
inline constexpr int kAttemptLimit = 100;           // a campaign not over by then fails its evaluation
inline constexpr std::int32_t kLifeByteMask = 0xFF;

// The front end a campaign is played through: FrontEnd itself, or a type
// built on it with an update or a settlement of its own, so that the checks
// below can be seen to catch a front end that breaks the campaign's rules.
template <class Front>
concept PlayedFrontEnd = std::derived_from<Front, FrontEnd> && requires(Front& frontEnd, std::int32_t value) {
    frontEnd.update(value);
    frontEnd.submitStuntResult(value, value, value, value, value);
};

struct Tally {
    int wins = 0;
    int failures = 0;
    int endings = 0;
};

// What one attempt ended with.
struct Attempt {
    int elapsed = 0;  // updates played
    std::int32_t flags = 0;
    std::int32_t pay = 0;
    std::int32_t seconds = 0;
    std::int32_t livesChange = 0;
    std::int32_t flagsCollected = 0;
    std::optional<std::int32_t> randomState;  // the stunts whose sequence the front end continues
};

void writeFlushed(std::FILE* report, const char* line);

// The buttons of update `update` (from 1) between attempts: the name entry
// ends at once on the end cell, every other screen gets A on every second update.
std::int32_t betweenAttemptsButtons(const FrontEnd& frontEnd, int update);

// Neither on the title nor on the next instructions.
bool betweenAttempts(const FrontEnd& frontEnd);

// Savings, day, difficulty, lives and the completed flag alike.
bool progressEqual(const CampaignPlayer& before, const CampaignPlayer& after);

// Plays `visit` on the game of `stage`: the games are in stage order.
template <std::size_t kIndex = 0, class... Games, class Visit>
Attempt visitStage(const std::tuple<Games&...>& games, std::int32_t stage, Visit&& visit) {
    if constexpr (kIndex == sizeof...(Games)) {
        throw std::out_of_range("array::at");
    } else {
        if (stage == static_cast<std::int32_t>(kIndex)) return visit(std::get<kIndex>(games));
        return visitStage<kIndex + 1>(games, stage, visit);
    }
}

// Starts the stage as the host's start hand-off does, except that the frame
// counter starts at the front end's own, and plays it to its result.
template <PlayedFrontEnd Front, PlayedStage Game>
Attempt playAttempt(Front& frontEnd, Game& game, std::int32_t difficulty, std::int32_t player, bool idle) {
    using S = Stage<Game>;
    game.start(difficulty, player);
    if constexpr (S::kCarriesSecondPhase) game.framesIntoSecond = frontEnd.carriedSecondPhase;
    if constexpr (S::kCarriesRandomState) {
        game.randomState = static_cast<decltype(game.randomState)>((frontEnd.frameCounter * 256) & 0xFFFF);
    }
    game.frameCounter = frontEnd.frameCounter;
    S::prepare(game);

    Attempt attempt;
    const int period = S::decisionPeriod(difficulty);
    std::int32_t buttons = 0;
    for (int update = 0; update < kAttemptUpdateLimit && attempt.flags == 0; ++update) {
        if (update % period == 0) buttons = idle ? 0 : S::nextButtons(game);
        frontEnd.update(buttons);
        tickStuntFromFrontEnd(frontEnd, game);
        attempt.elapsed = update + 1;
        attempt.flags = S::result(game);
        attempt.pay = game.pay;
        attempt.seconds = S::seconds(game);
        attempt.livesChange = S::livesChange(game);
        attempt.flagsCollected = S::flagsCollected(game);
        if constexpr (S::kCarriesSecondPhase) frontEnd.carriedSecondPhase = game.framesIntoSecond;
    }
    if constexpr (S::kCarriesRandomState) attempt.randomState = game.randomState;
    return attempt;
}

// The instruction screen to gameplay: its entry wait, then Start and the fade.
template <PlayedFrontEnd Front>
void leaveInstructions(Front& frontEnd) {
    while (frontEnd.instructionEntryWait != 0) frontEnd.update(0);
    frontEnd.update(0);
    frontEnd.update(kButtonStart);
    for (int update = 0; update < kInstructionExitUpdates; ++update) frontEnd.update(0);
}

// Drives the front end to the next instructions or the title; returns the
// endings it reached.
template <PlayedFrontEnd Front>
int driveToNextAttempt(Front& frontEnd) {
    int endings = 0;
    for (int update = 1; update <= kBetweenAttemptsLimit && betweenAttempts(frontEnd); ++update) {
        const ScreenState before = frontEnd.screenState;
        frontEnd.update(betweenAttemptsButtons(frontEnd, update));
        if (frontEnd.screenState == ScreenState::kEnding && before != ScreenState::kEnding) ++endings;
    }
    return endings;
}

// Plays one campaign on `frontEnd`, fresh in its initial state, with
// `games`, one per stage in stage order, writing its SCENARIO line, an
// attempt line per attempt and its result or FAIL line (each flushed). True
// when it ends in a PASS line.
template <PlayedFrontEnd Front, PlayedStage... Games>
bool playScenario(std::FILE* report, const std::tuple<Games&...>& games, Front& frontEnd,
                  const Scenario& scenario) requires(sizeof...(Games) == kCampaignDays) {
    frontEnd.twoPlayers = scenario.twoPlayers ? 1 : 0;
    frontEnd.update(kButtonStart);
    for (int update = 0; update < kTitleSettleUpdates; ++update) frontEnd.update(0);
    std::fprintf(report, "SCENARIO %d: %s\n", scenario.number, scenario.name);

    std::array<Tally, 2> tally{};
    int expectedPlayer = 0;
    for (int attemptNumber = 0; attemptNumber < kAttemptLimit && frontEnd.screenState == ScreenState::kInstructions;
         ++attemptNumber) {
        leaveInstructions(frontEnd);
        const std::int32_t player = frontEnd.campaign.currentPlayer;
        if (player != expectedPlayer) {
            writeFlushed(report, "FAIL: wrong player handoff\n");
            return false;
        }
        const std::int32_t difficulty = frontEnd.difficultyToStart;
        const std::int32_t stage = frontEnd.stuntToStart;
        const std::array<CampaignPlayer, 2> before = frontEnd.campaign.players;
        const bool idle = checkedAt(scenario.idle, static_cast<std::size_t>(player));
        const Attempt attempt =
            visitStage(games, stage, [&](auto& game) { return playAttempt(frontEnd, game, difficulty, player, idle); });
        std::fprintf(report, "attempt=%d player=%d d=%d stage=%d elapsed=%d flags=%02x pay=%d seconds=%d global=%d\n",
                     attemptNumber, player, difficulty, stage, attempt.elapsed, static_cast<unsigned>(attempt.flags),
                     attempt.pay, attempt.seconds, frontEnd.frameCounter);
        std::fflush(report);
        if (attempt.flags == 0) {
            writeFlushed(report, "FAIL: no terminal result\n");
            return false;
        }
        if (attempt.randomState) frontEnd.rngState = *attempt.randomState;
        frontEnd.submitStuntResult(attempt.flags, attempt.pay, attempt.seconds, attempt.livesChange,
                                   attempt.flagsCollected);

        const auto self = static_cast<std::size_t>(player);
        const std::size_t other = 1 - self;
        const CampaignPlayer& now = frontEnd.campaign.players[self];
        if ((attempt.flags & kResultSuccess) == 0) {
            ++tally[self].failures;
            const std::int32_t lives = (before[self].lives + attempt.livesChange - 1) & kLifeByteMask;
            if (now.savings != before[self].savings || now.day != before[self].day ||
                now.difficulty != before[self].difficulty || now.completed != 0 || now.lives != lives) {
                writeFlushed(report,
                             "FAIL: failed attempt changed progress/savings or lost the wrong number of lives\n");
                return false;
            }
        } else {
            ++tally[self].wins;
        }
        if (!progressEqual(before[other], frontEnd.campaign.players[other])) {
            writeFlushed(report, "FAIL: settlement changed the other player\n");
            return false;
        }
        expectedPlayer = before[other].lives != 0 ? static_cast<int>(other) : player;
        tally[self].endings += driveToNextAttempt(frontEnd);
    }

    const bool passed = frontEnd.screenState == ScreenState::kTitle && frontEnd.campaign.active == 0 &&
                        tally[0].wins == scenario.wins[0] && tally[1].wins == scenario.wins[1] &&
                        (scenario.playerOneFailures == kAnyCount || tally[0].failures == scenario.playerOneFailures) &&
                        tally[0].endings == scenario.endings[0] && tally[1].endings == scenario.endings[1];
    std::fprintf(report, passed ? kPlaythroughSuiteTexts.passFormat : kPlaythroughSuiteTexts.failureFormat,
                 scenario.number, tally[0].wins, tally[1].wins, tally[0].failures, tally[1].failures, tally[0].endings,
                 tally[1].endings, frontEnd.campaign.players[0].savings, frontEnd.campaign.players[1].savings,
                 static_cast<int>(frontEnd.screenState));
    std::fflush(report);
    return passed;
}

}  // namespace quorvel::playthrough
