#include "stunts/cruise_missile/cruise_missile_game.h"

// How the missile touches other entities and what each collision class does.
namespace quorvel::cruise_missile {

namespace {

// A contact box in screen-relative 8-bit coordinates; comparisons wrap as bytes.
struct ContactBox {
    std::uint8_t left;
    std::uint8_t right;
    std::uint8_t top;
    std::uint8_t bottom;
};

ContactBox contactBox(const CruiseMissileGame& game, const CruiseMissileEntity& entity) {
    const SpriteDefinition& header = CruiseMissileGame::Traits::definition(game, entity.frame);
    const auto left = static_cast<std::uint8_t>(header.originX + header.hitX + ((entity.x >> 4) - (game.cameraX >> 4)));
    const auto top = static_cast<std::uint8_t>(header.originY + header.hitY + ((entity.y >> 4) - (game.cameraY >> 4)));
    return ContactBox{left, static_cast<std::uint8_t>(left + header.hitWidth), top,
                      static_cast<std::uint8_t>(top + header.hitHeight)};
}

// An edge that meets the other box's left or top edge counts as touching.
bool touching(const ContactBox& missile, const ContactBox& other) {
    return missile.right >= other.left && missile.left < other.right && missile.bottom >= other.top &&
           missile.top < other.bottom;
}

bool obstacleClass(std::int32_t collisionClass) {
    return collisionClass == kClassRisenRiser || collisionClass == kClassObstacle || collisionClass == kClassBarrier ||
           collisionClass == kClassSprungSpring;
}

}  // namespace

// Several slots can react in one update, in slot order; the missile's box is
// the one it had before the first reaction.
void CruiseMissileGame::detectContacts() {
    const ContactBox body = contactBox(*this, missile());
    for (int slot = 1; slot < kEntitySlotCount; ++slot) {
        const CruiseMissileEntity& other = entities[static_cast<std::size_t>(slot)];
        if (other.active != 1 || other.offScreen || other.collisionClass == kNoCollision) continue;
        if (touching(body, contactBox(*this, other))) reactToContact(slot);
    }
}

void CruiseMissileGame::reactToContact(int slot) {
    CruiseMissileEntity& other = checkedAt(entities, slot);
    if (other.active != 1) return;
    const std::int32_t collisionClass = other.collisionClass;
    if (obstacleClass(collisionClass)) {
        // The script ended with the flight; the next update starts the wreck at root 8.
        missile().behaviourState = kStateWrecked;
    } else if (collisionClass == kClassTarget) {
        if (heading() == kHeadingDown) {
            pendingResult = kResultPerfectHit;
            missile().behaviourState = kStateOnTarget;
            // Starts root 9; the countdown waits for that script's state 18.
            updateEntity(kPlayerSlot);
        } else {
            setImpactFrame();
            missile().behaviourState = kStateCountdown;
            decide(kResultTargetHit);
            effectRequest = kEffectImpact;
        }
    } else if (collisionClass == kClassBonusActor) {
        extraLives += 1;
        // Its placement stays spawned, so the actor does not come back.
        other.active = 0;
        effectRequest = kEffectBonus;
    } else if (collisionClass == kClassSpringReady) {
        awardPlacementOnce(slot, kSpringPay);
        // An obstacle until its script sets state 11 again.
        other.collisionClass = kClassSprungSpring;
        other.frame = kFrameSprungSpring;
        other.behaviourState = kStateScripted;
        // Forced: the waiting script is still running.
        startEntityScript(*this, slot, kRootSpringSprung, true);
    }
}

void CruiseMissileGame::awardPlacementOnce(int slot, std::int32_t amount) {
    const std::int32_t placement = checkedAt(entities, slot).placementIndex;
    if (placement < 0) return;
    (void)checkedAt(placements, placement);  // one bit per placement of the attempt
    const auto bit = static_cast<std::size_t>(placement);
    if (rewardPaid[bit]) return;
    rewardPaid[bit] = true;
    pay += amount;
}

}  // namespace quorvel::cruise_missile
