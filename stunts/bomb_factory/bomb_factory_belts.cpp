#include <cstdint>

#include "foundation/checked_access.h"
#include "foundation/random_byte.h"
#include "foundation/stunt_arithmetic.h"
#include "stunts/bomb_factory/bomb_factory_game.h"

namespace quorvel::bomb_factory {

// Speeds, fall speeds and positions step by bytes read as signed (signedByte).

int BombFactoryGame::beltOfEntity(int slot) const {
    const std::int32_t column = checkedAt(entities, slot).x >> 8;
    if (column == kBeltZeroColumn) return 0;
    return column == kBeltOneColumn ? 1 : 2;
}

void BombFactoryGame::spawnFromPattern() {
    for (int belt = 0; belt < kBeltCount; ++belt) {
        std::int32_t& trigger = spawnTriggers[static_cast<std::size_t>(belt)];
        if (trigger == 0) continue;
        trigger = 0;
        // A draw is taken for every trigger, also when its entry spawns nothing.
        const std::uint8_t draw = nextRandomByte(randomState);
        const std::int32_t kind = level().pattern[draw & (kPatternLength - 1)];
        if (kind != kPatternNothing) {
            spawnEntity(*this, kind, kBeltSpawnX[static_cast<std::size_t>(belt)], kSpawnY, kNoPlacement);
        }
    }
}

// Two markers 512 units apart ride each belt; each passing of the wrap row
// asks the spawner for one object on that belt.
void BombFactoryGame::updateBeltMarker(int slot) {
    BombEntity& marker = entities[static_cast<std::size_t>(slot)];
    int belt = 2;
    if (marker.x < kMarkerBeltZeroEnd) {
        belt = 0;
    } else if ((marker.x & kBlockMask) == kMarkerBeltOneColumn) {
        belt = 1;
    }
    marker.y = storedPosition<BombFactoryGame>(marker.y + signedByte(beltSpeeds[static_cast<std::size_t>(belt)]));
    if ((marker.y & kMarkerWrapMask) == kMarkerWrapRow) {
        marker.y = kMarkerRestartY;
        std::int32_t& trigger = spawnTriggers[static_cast<std::size_t>(belt)];
        trigger = (trigger + 1) & 0xFF;
    }
}

void BombFactoryGame::moveOnBelt(int slot) {
    BombEntity& object = checkedAt(entities, slot);
    const std::int32_t speed = beltSpeeds[static_cast<std::size_t>(beltOfEntity(slot))];
    object.y = storedPosition<BombFactoryGame>(object.y + signedByte(speed));
    if ((object.y & kBlockMask) != kBeltEndRow) return;
    object.behaviourState = kStateFalling;
    object.parameters[kParameterFallSpeed] = static_cast<std::uint8_t>(speed);
    stepFalling(slot);
}

void BombFactoryGame::updateArmedBomb(int slot) {
    runEntityScript(*this, slot);
    moveOnBelt(slot);
    startRoot(slot, kRootArmedBomb, false);
    BombEntity& bomb = entities[static_cast<std::size_t>(slot)];
    if (beltSpeeds[static_cast<std::size_t>(beltOfEntity(slot))] != 0) return;
    // A stopped belt lights the fuse; its length follows from the bomb's height.
    bomb.behaviourState = kStateFuse;
    bomb.parameters[kParameterFuse] = static_cast<std::uint8_t>((bomb.y & 0xFF) * kFuseScale + kFuseBase);
    updateFuse(slot);
}

void BombFactoryGame::updateFuse(int slot) {
    runEntityScript(*this, slot);
    startRoot(slot, kRootArmedBomb, false);
    BombEntity& bomb = entities[static_cast<std::size_t>(slot)];
    std::uint8_t& fuse = bomb.parameters[kParameterFuse];
    fuse = static_cast<std::uint8_t>(fuse - 1);
    if (fuse != 0) return;
    explodeEntity(slot);
}

void BombFactoryGame::stepFalling(int slot) {
    BombEntity& object = checkedAt(entities, slot);
    std::uint8_t& fallSpeed = object.parameters[kParameterFallSpeed];
    fallSpeed = static_cast<std::uint8_t>(fallSpeed + kFallAcceleration);
    object.y = storedPosition<BombFactoryGame>(object.y + signedByte(fallSpeed));
    if (object.y < kArrivalY) return;
    effectRequest = kEffectArrival;
    BombParameters& figure = entities[kPlayerSlot].parameters;
    const int belt = beltOfEntity(slot);
    switch (object.frame) {
        case kFrameLargeItem:
        case kFrameMediumItem:
        case kFrameSmallItem:
            figure[kParameterPerfect] = 0;
            object.active = 0;
            accelerateBelt(slot);
            return;
        case kFrameDisarmedBomb: {
            object.active = 0;
            std::int32_t& count = delivered[static_cast<std::size_t>(belt)];
            count = (count + 1) % kDeliveryWrap;
            pay += kPayDelivery;
            return;
        }
        default:
            break;
    }
    // An armed bomb: its belt stops. Only the first loss speeds the other two
    // up, by half its speed (shifted as an unsigned 32-bit value) plus one,
    // past the limit that accelerateBelt keeps.
    figure[kParameterPerfect] = 0;
    std::int32_t& speed = beltSpeeds[static_cast<std::size_t>(belt)];
    if (beltsLost == 0) {
        const std::uint32_t gain = (static_cast<std::uint32_t>(signedByte(speed)) >> 1) + 1;
        for (int other = 0; other < kBeltCount; ++other) {
            if (other == belt) continue;
            std::int32_t& otherSpeed = beltSpeeds[static_cast<std::size_t>(other)];
            otherSpeed = static_cast<std::int32_t>((static_cast<std::uint32_t>(otherSpeed) + gain) & 0xFF);
        }
    }
    speed = 0;
    beltsLost = (beltsLost + 1) & 0xFF;
    explodeEntity(slot);
}

int BombFactoryGame::accelerateBelt(int slot) {
    const int belt = beltOfEntity(slot);
    std::int32_t& speed = beltSpeeds[static_cast<std::size_t>(belt)];
    if (speed != 0 && speed != kMaxBeltSpeed) speed = (speed + 1) & 0xFF;
    return belt;
}

// Forced: the object's own script may be running (a bomb restarts root 4
// whenever it ends), and the explosion must still take over.
void BombFactoryGame::explodeEntity(int slot) {
    effectRequest = kEffectExplosion;
    checkedAt(entities, slot).behaviourState = kStateScripted;
    startRoot(slot, kRootExplosion, true);
}

}  // namespace quorvel::bomb_factory
