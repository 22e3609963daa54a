/*
 * Decides what happens when the player touches terrain or another entity. Terrain arrives as the
 * tile classes in probeClasses, from which checkRisingContact() starts a crash, climb or bounce
 * and scoreGate() ends the attempt at a gate. Entities are found by detectContacts(), which
 * compares screen boxes and passes each overlapping slot to reactToContact(). Damage gathers in
 * the player's p5, and when that byte overflows the player goes into the result countdown.
 * Negative speedIndex means rising throughout.
 */
#include "stunts/air_bumper/air_bumper_game.h"

namespace quorvel::air_bumper {

namespace {

constexpr std::int32_t kImpactRisingIndex = 9;    // a rising player bounces down
constexpr std::int32_t kImpactFallingIndex = -4;  // a falling one bounces up
constexpr std::int32_t kCrashSpeedIndex = -6;     // a crash or climb rises at least this fast
constexpr std::uint8_t kCrashTicks = 80;
constexpr std::uint8_t kClimbTicks = 128;
constexpr std::int32_t kGatePay = 50;
constexpr std::int32_t kBonusGatePay = 100;
constexpr std::int32_t kGateSpeedIndex = 9;
constexpr std::int32_t kSceneryPay = 2;
constexpr std::int32_t kPickupPay = 10;
constexpr std::int32_t kBreakablePay = 10;
constexpr std::int32_t kFallingPickupPay = 20;
constexpr std::int32_t kWalkerPenalty = 50;
constexpr std::uint8_t kHealing = 32;
constexpr std::uint8_t kKnockedAwayRise = 0xE0;  // -32
constexpr std::int32_t kBreakablePieceOffset = 256;

// Reads a byte as two decimal digits: 0x25 gives 2 * 10 + 5 = 25.
constexpr std::int32_t bcd(std::uint8_t value) { return (value >> 4) * 10 + (value & 15); }

// A box corner of a slot in screen pixels kept as bytes.
struct ContactBox {
    std::uint8_t left;
    std::uint8_t top;
    std::uint8_t width;
    std::uint8_t height;
};

}  // namespace

// Stores only the low byte of the sum and reports whether it went past 255. At 240, an amount of
// 32 makes 272, so p5 becomes 16 and the result is true.
bool AirBumperGame::carryDamage(std::int32_t amount) {
    AirBumperParameters& p = playerSlot().parameters;
    const std::int32_t sum = p.p5 + amount;
    p.p5 = static_cast<std::uint8_t>(sum);
    return sum > 0xFF;
}

// Only the call that brings the counter to exactly 0 writes the result. The counter is not loaded
// here, so it must already hold the delay.
void AirBumperGame::countDownResult(std::int32_t code) {
    resultCountdown -= 1;
    if (resultCountdown == 0) result = code;
}

void AirBumperGame::addDamage(std::int32_t amount) {
    if (!carryDamage(amount)) return;
    // A recovery still waiting for the crash animation must not start once the attempt is ending.
    recoveryPending = 0;
    pendingResult = kResultDamage;
    playerSlot().behaviourState = kStateResultCountdown;
    countDownResult(kResultDamage);
}

void AirBumperGame::applyImpact() {
    addDamage(kImpactDamage);
    effectRequest = kEffectImpact;
    // Index 0 counts as falling and bounces up. The bounce is set even when the damage above has
    // ended the attempt.
    speedIndex = speedIndex < 0 ? kImpactRisingIndex : kImpactFallingIndex;
}

// Also takes the first count, so the caller must not count again in the same tick. The later
// counts in updateEntity() use the pendingResult stored here.
void AirBumperGame::stepResultCountdown(std::int32_t code) {
    recoveryPending = 0;
    pendingResult = code;
    playerSlot().behaviourState = kStateResultCountdown;
    countDownResult(code);
}

void AirBumperGame::checkRisingContact() {
    if (speedIndex >= 0) return;
    AirBumperEntity& self = playerSlot();
    if (probeClasses[2] & kTileCrash) {
        // The smaller index is the faster rise: -3 becomes -6, while -9 stays.
        speedIndex = std::min(speedIndex, kCrashSpeedIndex);
        // returnStep() glides back to this point if the crash ends in a wall.
        crashOriginX = self.x;
        crashOriginY = self.y;
        recoveryPending = 0;
        self.behaviourState = kStateCrash;
        self.parameters.p0 = kCrashTicks;
        // While p2 is set, reactToContact() lets through only falling pickups and extra lives.
        self.parameters.p2 = kCrashFlagSet;
        startEntityScript(*this, kPlayerSlot, kRootCrash, true);
        return;
    }
    const bool leftWall = probeClasses[0] & kTileCrash;
    if (!leftWall && !(probeClasses[1] & kTileCrash)) return;
    if (tilt != 0) {
        applyImpact();
        return;
    }
    // Straight against the wall: climb along it, facing away from it.
    setEntityFrame(*this, kPlayerSlot, kFrameClimb, leftWall ? 0 : static_cast<std::int32_t>(kAttributeFlipX));
    self.behaviourState = kStateClimb;
    self.parameters.p0 = kClimbTicks;
    speedIndex = std::min(speedIndex, kCrashSpeedIndex);
}

void AirBumperGame::scoreGate() {
    if (speedIndex >= 0) return;
    AirBumperEntity& self = playerSlot();
    const std::int32_t passed = probeClasses[0] | probeClasses[1] | probeClasses[2];
    if (!(passed & (kTileGate | kTileBonus))) return;
    // Added on top of the ordinary gate pay below, so a bonus gate brings 150.
    if (passed & kTileBonus) pay += kBonusGatePay;
    self.behaviourState = kStateGateFinish;
    // The gate's own damage may end the attempt, but the gate decides the
    // pending result below.
    if (carryDamage(kImpactDamage)) {
        self.behaviourState = kStateResultCountdown;
        recoveryPending = 0;
        countDownResult(kResultDamage);
    }
    effectRequest = kEffectImpact;
    // A positive index also closes the rising test at the top, so another call does not pay again
    // for the same gate.
    speedIndex = kGateSpeedIndex;
    pay += kGatePay;
    // p5 already includes the gate's own damage here.
    setEntityFrame(*this, kPlayerSlot, (self.parameters.p5 & 0x80) ? kFrameGateDamaged : kFrameGate, 0);
    const std::int32_t quota = level().quota;
    const std::int32_t collected = self.parameters.p1;
    // The perfect result needs exactly the quota, and the half is rounded down. With a quota of 7,
    // collecting 7 is perfect, 4 to 6 or more than 7 is a success, and 0 to 3 fails.
    pendingResult = collected == quota      ? kResultGatePerfect
                    : collected > quota / 2 ? kResultGateSuccess
                                            : kResultGateFailed;
}

void AirBumperGame::detectContacts() {
    const auto boxOf = [&](const AirBumperEntity& slot) {
        const SpriteDefinition& header = Traits::definition(*this, slot.frame);
        // The camera is cut to whole pixels before subtracting. A slot at 0x1238 with the camera
        // at 0x1015 gives 0x1238 - 0x1010 = 0x228, which is pixel 34.
        const std::int32_t sx = (slot.x - (cameraX & 0xFFF0)) >> 4;
        const std::int32_t sy = (slot.y - (cameraY & 0xFFF0)) >> 4;
        return ContactBox{static_cast<std::uint8_t>(sx + header.originX + header.hitX),
                          static_cast<std::uint8_t>(sy + header.originY + header.hitY), header.hitWidth,
                          header.hitHeight};
    };
    for (int index = 1; index < kEntitySlotCount; ++index) {
        const AirBumperEntity& other = entities[static_cast<std::size_t>(index)];
        if (other.active != 1 || other.offScreen != 0 || other.collisionClass == kNoCollision) continue;
        // A reaction may change the player, so its box is taken afresh for every slot.
        const ContactBox self = boxOf(playerSlot());
        const ContactBox box = boxOf(other);
        const auto right = static_cast<std::uint8_t>(self.left + self.width);
        const auto bottom = static_cast<std::uint8_t>(self.top + self.height);
        // The edges are not treated alike. A player box from 100 to 116 touches a box that starts
        // at 116, but not one that ends at 100.
        if (box.left <= right && self.left < static_cast<std::uint8_t>(box.left + box.width) && box.top <= bottom &&
            self.top < static_cast<std::uint8_t>(box.top + box.height)) {
            reactToContact(index);
        }
    }
}

void AirBumperGame::reactToContact(int slot) {
    AirBumperEntity& other = checkedAt(entities, slot);
    // An inactive slot has nothing left to react with, so a second reaction cannot pay twice.
    if (other.active != 1) return;
    AirBumperEntity& self = playerSlot();
    AirBumperParameters& p = self.parameters;
    const bool crashed = p.p2 != 0;
    if (other.collisionClass == kClassFallingPickup) {
        if (!crashed) return;
        p.p1 = static_cast<std::uint8_t>(p.p1 + 1);
        removeEntity(slot);
        pay += kFallingPickupPay;
        effectRequest = kEffectPickup;
        return;
    }
    if (other.collisionClass == kClassExtraLife) {
        livesChange += 1;
        removeEntity(slot);
        effectRequest = kEffectExtraLife;
        return;
    }
    if (crashed) return;
    AirBumperParameters& q = other.parameters;
    switch (other.collisionClass) {
        case kClassScenery:
            // Knocked away; its placement stays used up.
            other.attributes &= ~kAttributeRearmPlacement;
            other.collisionClass = kNoCollision;
            // The sideways step runs from -15 to 16 by frame: a low count of 5 gives -10, stored
            // as 246. kStateTumbling reads p0 and p1 as signed steps and moves only when p2 is not
            // 0. From -32 the rise lasts 32 updates and covers 528 units, 33 pixels.
            q.p0 = static_cast<std::uint8_t>((frameCounter & 31) - 15);
            q.p1 = kKnockedAwayRise;
            q.p2 = static_cast<std::uint8_t>(q.p2 + 1);
            pay += kSceneryPay;
            restartRoot(slot, kRootKnockedAway);
            return;
        case kClassPickup:
            p.p1 = static_cast<std::uint8_t>(p.p1 + 1);
            removeEntity(slot);
            pay += kPickupPay;
            effectRequest = kEffectPickup;
            return;
        case kClassBreakable:
            other.frame += 1;
            other.attributes = kAttributeFreeOffScreen;
            other.behaviourState = kStateFlyLeft;
            other.collisionClass = kNoCollision;
            // A breakable costs twice: the impact damage with its bounce here, and its own damage
            // below.
            applyImpact();
            spawnEntity(*this, kKindBreakablePiece, other.x + kBreakablePieceOffset, other.y, -1);
            pay += kBreakablePay;
            addDamage(kBreakableDamage);
            return;
        case kClassPoints:
            pay += bcd(q.p0);
            removeEntity(slot);
            effectRequest = kEffectPoints;
            return;
        case kClassBoost:
            p.p3 = kBoostTicks;
            // The tilt at the moment of contact is kept as a byte, so -2 is stored as 254.
            p.p4 = static_cast<std::uint8_t>(tilt);
            // The boost stays in its slot, and without a class it cannot be taken again.
            other.collisionClass = kNoCollision;
            effectRequest = kEffectBoost;
            return;
        case kClassMine:
            // The position is read before the slot is removed. A mine damages through addDamage()
            // alone, so unlike applyImpact() it leaves speedIndex as it was.
            spawnParticle(other.x, other.y);
            removeEntity(slot);
            addDamage(kImpactDamage);
            effectRequest = kEffectImpact;
            return;
        case kClassWalker:
            // A moving player runs the walker over and pays for it, down to 0 at the least: 70
            // becomes 20 and 30 becomes 0. A player with index 0 only makes it turn round.
            if (speedIndex != 0) {
                pay = pay <= kWalkerPenalty ? 0 : pay - kWalkerPenalty;
                other.behaviourState = kStateScripted;
                other.collisionClass = kNoCollision;
                startEntityScript(*this, slot, kRootWalkerHit, true);
            } else {
                q.p0 = static_cast<std::uint8_t>(-q.p0);
                other.attributes ^= kAttributeFlipX;
            }
            return;
        case kClassHealing:
            pay += bcd(q.p0);
            removeEntity(slot);
            // Without the lower limit the byte would wrap: damage of 20 less 32 would become 244,
            // almost full damage, instead of 0.
            p.p5 = p.p5 < kHealing ? 0 : static_cast<std::uint8_t>(p.p5 - kHealing);
            effectRequest = kEffectHealing;
            return;
        default:
            return;
    }
}

}  // namespace quorvel::air_bumper
