#include "selfcheck/bomb_factory_planner.h"

#include <algorithm>

namespace quorvel::bomb_factory {

namespace {

constexpr int kNoTarget = -1;
constexpr std::int32_t kArmHighest = 64;
constexpr std::int32_t kArmLowest = 1280;

// The lowest armed bomb on a moving belt; among equals the first slot.
int targetSlot(const BombFactoryGame& game) {
    int target = kNoTarget;
    std::int32_t lowest = 0;
    for (int slot = 1; slot < kEntitySlotCount; ++slot) {
        const BombEntity& object = game.entities[static_cast<std::size_t>(slot)];
        if (object.active != 1 || object.collisionClass != kClassArmedBomb) continue;
        if (game.beltSpeeds[static_cast<std::size_t>(game.beltOfEntity(slot))] == 0) continue;
        // A bomb just spawned above the screen reads as negative.
        const std::int32_t y = static_cast<std::int16_t>(object.y);
        if (target == kNoTarget || y > lowest) {
            target = slot;
            lowest = y;
        }
    }
    return target;
}

// Belt 1 is served from its left side by stance 1 and from its right by stance 2.
int wantedStance(int belt, int stance) {
    if (belt == 0) return 0;
    if (belt == 2) return 3;
    return stance <= 1 ? 1 : 2;
}

bool disarmWithinReach(const BombFactoryGame& game, int target) {
    BombFactoryGame copy = game;
    for (int step = 0; step < kPlannerLookAhead && copy.result == 0; ++step) tick(copy, kButtonA);
    return copy.entities[static_cast<std::size_t>(target)].collisionClass == kClassDisarmedBomb && copy.pay > game.pay;
}

}  // namespace

std::int32_t BombFactoryPlanner::nextButtons(const BombFactoryGame& game) {
    const BombEntity& figure = game.entities[kPlayerSlot];
    if (figure.behaviourState != kStatePlayer) return 0;
    const int target = targetSlot(game);
    if (target == kNoTarget) return 0;
    const int stance = figure.parameters[kParameterStance];
    const int wanted = wantedStance(game.beltOfEntity(target), stance);
    if (wanted != stance) {
        // One step left when that is the short way round, else right.
        const int distance = (wanted - stance) & (kStanceCount - 1);
        const std::int32_t button = distance == kStanceCount - 1 ? kButtonLeft : kButtonRight;
        // Released for a tick first, so that the next press is fresh.
        return (game.previousButtons & button) ? 0 : button;
    }
    if (disarmWithinReach(game, target)) return kButtonA;
    const std::int32_t height = std::clamp<std::int32_t>(
        static_cast<std::int16_t>(game.entities[static_cast<std::size_t>(target)].y), kArmHighest, kArmLowest);
    if (figure.y > height + kPlannerArmSlack) return kButtonUp;
    if (figure.y < height - kPlannerArmSlack) return kButtonDown;
    return 0;
}

}  // namespace quorvel::bomb_factory
