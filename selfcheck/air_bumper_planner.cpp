/*
 * Chooses the buttons for Air Bumper from the game state, with a square wave on difficulty 0 and a
 * beam search elsewhere. On difficulty 0, searchSquareWave has to run before nextButtons, since it
 * stores the origin, period and phase that nextButtons reads. searchBeam needs no such call, and
 * score rates the lines it compares.
 */
#include "selfcheck/air_bumper_planner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/joypad.h"
#include "foundation/result_flags.h"

namespace quorvel::air_bumper {

namespace {

constexpr int kEasyDifficulty = 0;
constexpr double kHeightWeight = -0.6;
constexpr double kPickupWeight = 20000.0;
constexpr double kDamageWeight = -2.0;
constexpr std::int32_t kGuideReachBelow = 512;  // pickups this far below the player still guide it
constexpr double kSidewaysWeight = 1.8;
constexpr double kUpDownWeight = 0.3;

// The sideways distance within the 4096 units after which the course repeats.
std::int32_t courseDistance(std::int32_t difference) { return ((difference & 0xFFF) ^ 0x800) - 0x800; }

// The distance to the nearest pickup not far below the player.
std::optional<double> guideDistance(const AirBumperGame& game) {
    const AirBumperEntity& craft = game.playerSlot();
    std::optional<double> nearest;
    for (const AirBumperEntity& slot : game.entities) {
        if (slot.active != 1 || slot.collisionClass != kClassPickup || slot.y > craft.y + kGuideReachBelow) continue;
        // The mask and sign step take the short way round the course: a difference of 4000 becomes
        // -96, so 96 units count. Sideways distance weighs six times as much as height.
        const double distance =
            kSidewaysWeight * std::abs(courseDistance(slot.x - craft.x)) + kUpDownWeight * std::abs(slot.y - craft.y);
        nearest = nearest ? std::min(*nearest, distance) : distance;
    }
    return nearest;
}

}  // namespace

std::int32_t AirBumperPlanner::squareWaveButton(std::int32_t tick, std::int32_t period, std::int32_t phase) {
    return (((tick + phase) / period) & 1) + (kButtonA | kButtonRight);
}

void AirBumperPlanner::searchSquareWave(const AirBumperGame& game) {
    state = AirBumperPlannerState{game.frameCounter, kAirBumperSquareWavePeriods[0], 0};
    if (game.difficulty != kEasyDifficulty) return;
    for (const std::int32_t period : kAirBumperSquareWavePeriods) {
        // The wave repeats after two half periods, so period 44 needs phases 0 to 86, in steps of
        // 2.
        for (std::int32_t phase = 0; phase < 2 * period; phase += 2) {
            AirBumperGame trial = game;
            for (std::int32_t tick = 0; tick < kSquareWaveSearchTicks && !trial.hasResult(); ++tick) {
                quorvel::tick(trial, squareWaveButton(tick, period, phase));
            }
            // A trial may also end in failure, which moves on to the next phase. If no pair
            // succeeds, state keeps period 44 and phase 0 from above.
            if (trial.result & kResultSuccess) {
                state.period = period;
                state.phase = phase;
                return;
            }
        }
    }
}

std::int32_t AirBumperPlanner::nextButtons(const AirBumperGame& game) {
    if (game.difficulty != kEasyDifficulty) return searchBeam(game);
    // Ticks count from the frame the search ran in, as its trials did. The mask carries this over
    // the counter's wrap: origin 65530 and counter 4 give 10.
    return squareWaveButton((game.frameCounter - state.origin) & 0xFFFF, state.period, state.phase);
}

std::int32_t AirBumperPlanner::searchBeam(const AirBumperGame& game) {
    if (game.difficulty == kEasyDifficulty)
        return squareWaveButton(game.frameCounter, kAirBumperSquareWavePeriods[0], 0);
    return quorvel::searchBeam(
        game, kAirBumperPlannerInputs, kAirBumperPlannerShape,
        [](const AirBumperGame& line) { return line.hasResult(); }, score);
}

double AirBumperPlanner::score(const AirBumperGame& game) {
    if (game.pendingResult & kResultValid) {
        return (game.pendingResult & kResultSuccess) ? kAirPlannerTerminalScore : -kAirPlannerTerminalScore;
    }
    const AirBumperEntity& craft = game.playerSlot();
    const std::int32_t half = game.level().quota / 2;
    const std::int32_t pickups = craft.parameters.p1;
    // With quota 14, half is 7 and pickups stop paying at 8, the first count above half. From
    // there a line gains by climbing, since y shrinks upward.
    double value =
        kHeightWeight * craft.y + kPickupWeight * std::min(half + 1, pickups) + kDamageWeight * craft.parameters.p5;
    const bool guided = game.difficulty == 1 || game.difficulty == 2;
    if (guided && pickups <= half) {
        if (const std::optional<double> distance = guideDistance(game)) value -= *distance;
    }
    return value;
}

}  // namespace quorvel::air_bumper
