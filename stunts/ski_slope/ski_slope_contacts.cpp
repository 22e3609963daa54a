#include "stunts/ski_slope/ski_slope_game.h"

// The skier's contacts with the course objects and the finish.
namespace quorvel::ski_slope {

namespace {

constexpr std::int32_t kFlagTenPay = 10;
constexpr std::int32_t kFlagFivePay = 5;
constexpr std::int32_t kBonusPay = 100;
constexpr std::int32_t kPopUpRise = 128;  // the bonus pop-up shows 8 pixels above the bonus

// A contact box on the handheld's 8-bit screen: every coordinate is a byte.
struct ContactBox {
    std::uint32_t left;
    std::uint32_t top;
    std::uint32_t width;
    std::uint32_t height;
};

ContactBox contactBox(const SkiSlopeGame& game, const SkiSlopeEntity& entity) {
    const SpriteDefinition& header = SkiSlopeGame::Traits::definition(game, entity.frame);
    const std::int32_t screenX = (entity.x - (game.cameraX & 0xFF0)) >> 4;
    const std::int32_t screenY = (entity.y - (game.cameraY & 0xFF0)) >> 4;
    return ContactBox{static_cast<std::uint32_t>(header.originX + header.hitX + screenX) & 0xFF,
                      static_cast<std::uint32_t>(header.originY + header.hitY + screenY) & 0xFF, header.hitWidth,
                      header.hitHeight};
}

// Right and bottom edges wrap as bytes, as the handheld added them.
bool touching(const ContactBox& skier, const ContactBox& other) {
    return other.left <= ((skier.left + skier.width) & 0xFF) && skier.left < ((other.left + other.width) & 0xFF) &&
           other.top <= ((skier.top + skier.height) & 0xFF) && skier.top < ((other.top + other.height) & 0xFF);
}

}  // namespace

void SkiSlopeGame::detectContacts() {
    // Computed once: a reaction that moves the skier does not move its box.
    const ContactBox box = contactBox(*this, skier());
    for (int slot = 1; slot < kEntitySlotCount; ++slot) {
        const SkiSlopeEntity& other = entities[static_cast<std::size_t>(slot)];
        if (other.active != 1 || other.offScreen != 0 || other.collisionClass == kNoCollision) continue;
        if (touching(box, contactBox(*this, other))) reactToContact(slot);
    }
}

void SkiSlopeGame::reactToContact(int slot) {
    SkiSlopeEntity& other = checkedAt(entities, slot);
    SkiSlopeEntity& figure = skier();
    switch (other.collisionClass) {
        case kClassFlagTen:
        case kClassFlagFive: {
            const bool ten = other.collisionClass == kClassFlagTen;
            pay += ten ? kFlagTenPay : kFlagFivePay;
            other.collisionClass = kNoCollision;  // a flag counts once
            flagsLeft = (flagsLeft - 1) & 0xFF;
            flagsRequired = (flagsRequired - 1) & 0xFF;
            flagsCollected += 1;
            startEntityScript(*this, slot, ten ? kRootFlagTenTaken : kRootFlagFiveTaken, false);
            break;
        }
        case kClassObstacle:
            setEntityFrame(*this, kPlayerSlot, kFrameCrashed, 0);
            figure.x = other.x;
            figure.y = other.y;
            effectRequest = kEffectObstacle;
            stepResultCountdown(kSkiResultWipeOut);
            break;
        case kClassBonus:
            pay += kBonusPay;
            other.collisionClass = kNoCollision;
            spawnEntity(*this, kKindBonusPopUp, other.x, other.y - kPopUpRise, -1);
            startEntityScript(*this, slot, kRootBonusTaken, false);
            break;
        case kClassTrap:
            other.active = 0;
            figure.behaviourState = kStateTrapFall;
            figure.parameters.trapCountdown = kTrapCountdown;
            returnX = figure.x & 0xFFF0;
            returnY = figure.y & 0xFFF0;
            // Even a turn animation in progress gives way to the fall.
            startEntityScript(*this, kPlayerSlot, kRootTrapFall, true);
            break;
        default:
            // Touched, but without a reaction.
            break;
    }
}

void SkiSlopeGame::checkFinish() {
    if ((skier().y >> 8) != level().finishRow) return;
    std::int32_t code = kSkiResultFinishShort;
    if (static_cast<std::int8_t>(flagsRequired & 0xFF) <= 0) {
        code = flagsLeft == 0 ? kSkiResultAllFlags : kSkiResultFinished;
    }
    stepResultCountdown(code);
}

}  // namespace quorvel::ski_slope
