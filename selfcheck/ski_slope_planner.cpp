#include "selfcheck/ski_slope_planner.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace quorvel::ski_slope {

namespace {

constexpr double kHeightWeight = 0.6;
constexpr double kFlagWeight = 20000.0;
constexpr double kTrapPenalty = 2000.0;
constexpr double kSidewaysWeight = 1.8;
constexpr double kBelowWeight = 0.25;
constexpr std::int32_t kFlagReach = 256;  // flags this far above the skier still guide it
// A y this close below the wrap belongs to a skier just above the course top.
constexpr std::int32_t kAboveCourseTop = 65001;

std::int32_t courseY(std::int32_t y) { return y >= kAboveCourseTop ? y - 0x10000 : y; }

// The hit box's centre column relative to the entity's x, in pixels.
std::int32_t hitCentre(const SkiSlopeGame& game, std::int32_t frame) {
    const SpriteDefinition& definition = SkiSlopeGame::Traits::definition(game, frame);
    return definition.originX + definition.hitX + definition.hitWidth / 2;
}

// The cost of steering to the cheapest flag that is not behind the skier.
std::optional<double> flagDistance(const SkiSlopeGame& game) {
    const SkiSlopeEntity& figure = game.skier();
    const std::int32_t figureY = courseY(figure.y);
    std::optional<double> cheapest;
    for (const SkiSlopeEntity& slot : game.entities) {
        if (slot.active != 1 || (slot.collisionClass != kClassFlagTen && slot.collisionClass != kClassFlagFive)) {
            continue;
        }
        const std::int32_t slotY = courseY(slot.y);
        if (slotY < figureY - kFlagReach) continue;
        const std::int32_t sideways =
            16 * (hitCentre(game, slot.frame) - hitCentre(game, figure.frame)) + slot.x - figure.x;
        const double cost = kSidewaysWeight * std::abs(sideways) + kBelowWeight * std::max(0, slotY - figureY);
        cheapest = cheapest ? std::min(*cheapest, cost) : cost;
    }
    return cheapest;
}

}  // namespace

double SkiSlopePlanner::score(const SkiSlopeGame& game) {
    const std::int32_t decided = game.result | game.pendingResult;
    if (decided & kResultValid) {
        return (decided & kResultSuccess) ? kSkiPlannerTerminalScore : -kSkiPlannerTerminalScore;
    }
    const SkiSlopeEntity& figure = game.skier();
    const std::int32_t half = game.level().flagTotal / 2;
    double value = kHeightWeight * courseY(figure.y) + kFlagWeight * std::min(half, game.flagsCollected);
    if (figure.behaviourState == kStateTrapFall || figure.behaviourState == kStateTrapReturn) value -= kTrapPenalty;
    if (game.flagsCollected < half) {
        if (const std::optional<double> distance = flagDistance(game)) value -= *distance;
    }
    return value;
}

std::int32_t SkiSlopePlanner::nextButtons(const SkiSlopeGame& game) {
    return searchBeam(
        game, kSkiSlopePlannerInputs, kSkiSlopePlannerShape, [](const SkiSlopeGame& line) { return line.hasResult(); },
        score);
}

}  // namespace quorvel::ski_slope
