/*
 * Finds the objects the player's figure touches and applies the current action to them.
 * detectActionHits compares the figure's box with each eligible slot, and applyAction then decides
 * by collision class whether the object is collected, disarmed, exploded or left alone. One pass
 * can hit several objects; pay adds up, while a later effect request replaces an earlier one.
 */
#include "foundation/checked_access.h"
#include "stunts/bomb_factory/bomb_factory_game.h"

namespace quorvel::bomb_factory {

namespace {

// A hit box in screen pixels, every value a byte: there is no camera.
struct ByteBox {
    int left;
    int top;
    int width;
    int height;
};

ByteBox hitBox(const BombFactoryGame& game, const BombEntity& slot) {
    const SpriteDefinition& definition = BombFactoryGame::Traits::definition(game, slot.frame);
    // Positions are 1/16 pixel. The spawn height 0xFF80 becomes 0xFF8 and, with no offsets, byte
    // 248, which stands for 8 pixels above the top.
    return ByteBox{((slot.x >> 4) + definition.originX + definition.hitX) & 0xFF,
                   ((slot.y >> 4) + definition.originY + definition.hitY) & 0xFF, definition.hitWidth,
                   definition.hitHeight};
}

// Compared as unsigned bytes, so a box that reaches past pixel 255 wraps.
bool touches(const ByteBox& figure, const ByteBox& other) {
    // The edges are not symmetric: a figure spanning 40 to 48 touches a box that starts at 48, but
    // not one that ends at 40.
    return other.left <= ((figure.left + figure.width) & 0xFF) && figure.left < ((other.left + other.width) & 0xFF) &&
           other.top <= ((figure.top + figure.height) & 0xFF) && figure.top < ((other.top + other.height) & 0xFF);
}

std::int32_t itemPay(std::int32_t collisionClass) {
    if (collisionClass == kClassLargeItem) return kPayLargeItem;
    return collisionClass == kClassMediumItem ? kPayMediumItem : kPaySmallItem;
}

}  // namespace

void BombFactoryGame::detectActionHits() {
    const ByteBox figure = hitBox(*this, entities[kPlayerSlot]);
    for (int slot = 1; slot < kEntitySlotCount; ++slot) {
        const BombEntity& other = entities[static_cast<std::size_t>(slot)];
        if (other.active != 1 || other.offScreen != 0 || other.collisionClass == kNoCollision) continue;
        if (touches(figure, hitBox(*this, other))) applyAction(slot);
    }
}

void BombFactoryGame::applyAction(int slot) {
    BombEntity& object = checkedAt(entities, slot);
    if (object.active != 1) return;
    switch (object.collisionClass) {
        case kClassLargeItem:
        case kClassMediumItem:
        case kClassSmallItem:
            // Disarming has no effect on an item.
            if (action != kActionBlowUp) return;
            effectRequest = kEffectCollect;
            pay += itemPay(object.collisionClass);
            object.active = 0;
            return;
        case kClassArmedBomb:
            if (action != kActionBlowUp) {
                // Disarmed: carried like an item from now on, and off its fuse.
                object.frame = kFrameDisarmedBomb;
                // The new class prevents a second disarm payment, and the new frame makes
                // stepFalling count a delivery instead of a lost belt.
                object.collisionClass = kClassDisarmedBomb;
                object.behaviourState = kStateCarried;
                pay += kPayDisarm;
                return;
            }
            break;
        case kClassDisarmedBomb:
            // A bomb scores its disarm only once.
            if (action != kActionBlowUp) return;
            break;
        default:
            return;
    }
    // Blowing up either kind of bomb pays nothing and speeds its belt up by one, unless the belt
    // is stopped or already at 127.
    explodeEntity(slot);
    accelerateBelt(slot);
}

}  // namespace quorvel::bomb_factory
