#include "selfcheck/roof_jump_planner.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "foundation/checked_access.h"

namespace quorvel::roof_jump {

namespace {

constexpr std::int32_t kGuideReach = 256;  // slots this far above the player still guide it
constexpr double kHeightWeight = 0.4;
constexpr double kBreakWeight = -20000.0;
constexpr double kObstacleHitWeight = 400.0;
constexpr double kTargetBonus = 50000.0;
constexpr double kSidewaysWeight = 2.0;
constexpr double kBelowWeight = 0.3;

// Awnings, balloons, ropes and balconies: worth steering to while breaks are missing.
bool breakable(std::int32_t collisionClass) {
    return collisionClass == kClassAwning || collisionClass == kClassBalloon || collisionClass == kClassRope ||
           collisionClass == kClassBalcony;
}

// The hit box's centre column relative to the entity's x, in pixels.
std::int32_t hitCentre(const RoofJumpGame& game, std::int32_t frame) {
    const SpriteDefinition& definition = checkedAt(game.data->sprites, frame);
    return definition.originX + definition.hitX + definition.hitWidth / 2;
}

// The distance to the nearest object worth reaching that is not above the player.
std::optional<double> guideDistance(const RoofJumpGame& game) {
    const RoofJumpEntity& figure = game.entities[kPlayerSlot];
    std::optional<double> nearest;
    for (const RoofJumpEntity& slot : game.entities) {
        if (slot.active != 1 || slot.y < figure.y - kGuideReach) continue;
        const bool wanted =
            slot.collisionClass == kClassTarget || (breakable(slot.collisionClass) && game.breaksNeeded >= 0);
        if (!wanted) continue;
        if (slot.placementIndex >= 0 && checkedAt(game.placements, slot.placementIndex).collected != 0) continue;
        const std::int32_t sideways =
            16 * (hitCentre(game, slot.frame) - hitCentre(game, figure.frame)) + slot.x - figure.x;
        const double distance = kSidewaysWeight * std::abs(sideways) + kBelowWeight * std::max(0, slot.y - figure.y);
        nearest = nearest ? std::min(*nearest, distance) : distance;
    }
    return nearest;
}

}  // namespace

double RoofJumpPlanner::score(const RoofJumpGame& game) {
    if (game.resultFlags & kResultValid) {
        return (game.resultFlags & kResultSuccess) ? kPlannerTerminalScore : -kPlannerTerminalScore;
    }
    const RoofJumpEntity& figure = game.entities[kPlayerSlot];
    if (figure.behaviourState == kStateKnockedOut) return -kPlannerTerminalScore;
    double value = kHeightWeight * figure.y + kBreakWeight * std::max(game.breaksNeeded, -1) +
                   kObstacleHitWeight * game.obstacleHitsLeft;
    if (const std::optional<double> distance = guideDistance(game)) value -= *distance;
    if (game.targetReached) value += kTargetBonus;
    return value;
}

std::int32_t RoofJumpPlanner::nextButtons(const RoofJumpGame& game) {
    // Until the jump script has run there is nothing to choose: A starts it.
    if (game.jumpPhase != 1) return kButtonA;
    return searchBeam(
        game, kRoofJumpPlannerPatterns, kRoofJumpPlannerShape,
        [](const RoofJumpGame& line) { return line.hasResult(); }, score);
}

}  // namespace quorvel::roof_jump
