/*
 * Finds what the falling figure touches and settles the consequences for pay, counters, postures
 * and states. detectContacts compares byte-sized hit boxes and passes each overlapping slot to
 * reactToContact, which acts by collision class. What it writes to the figure is used by the rest
 * of the same fall step and by the later hanging and swinging states. landPlayer ends the fall and
 * derives the result from the counters that the contacts have lowered.
 */
#include "foundation/checked_access.h"
#include "foundation/roof_jump/roof_jump_game.h"

namespace quorvel::roof_jump {

namespace {

// Lowered every second tick while hanging, so it lasts 384 ticks.
constexpr std::int32_t kHoldTime = 192;
constexpr std::int32_t kHangingLead = 48;
constexpr std::int32_t kKnockOutSpeedY = -32;
constexpr std::int32_t kSwingSpeedX = 17;

// A hit box on the handheld's byte-wide screen coordinates.
struct HitBox {
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t width;
    std::uint8_t height;
};

// Only y is relative to the camera, taken in whole pixels. The mask also drops the camera's higher
// bits, which the cast to a byte makes harmless: y 5000 with camera 4100 gives 312, stored as 56,
// the true distance on screen.
HitBox hitBox(const RoofJumpGame& game, const RoofJumpEntity& entity) {
    const SpriteDefinition& definition = RoofJumpGame::Traits::definition(game, entity.frame);
    return HitBox{
        static_cast<std::uint8_t>((entity.x >> 4) + definition.originX + definition.hitX),
        static_cast<std::uint8_t>(((entity.y - (game.cameraY & 0xFF0)) >> 4) + definition.originY + definition.hitY),
        definition.hitWidth, definition.hitHeight};
}

// Byte arithmetic throughout, as the handheld compared: boxes wrap at 256.
bool overlaps(const HitBox& a, const HitBox& b) {
    // The two sides differ at the edge: a at 10 with width 6 touches b at 16, but a at 16 does not
    // touch b at 10 with width 6. Swapping the arguments would change the result.
    return static_cast<std::uint8_t>(a.x + a.width) >= b.x && a.x < static_cast<std::uint8_t>(b.x + b.width) &&
           static_cast<std::uint8_t>(a.y + a.height) >= b.y && a.y < static_cast<std::uint8_t>(b.y + b.height);
}

// Pay stops at 0: 8 less a penalty of 10 leaves 0, not -2.
std::int32_t payAfterPenalty(std::int32_t pay, std::int32_t penalty) { return pay <= penalty ? 0 : pay - penalty; }

}  // namespace

// Counts a placement once: a second call changes nothing, nor does a call for an entity that a
// script spawned.
void RoofJumpGame::markPlacementCollected(int slot) {
    const RoofJumpEntity& entity = checkedAt(entities, slot);
    if (entity.placementIndex < 0) return;
    Placement& placement = checkedAt(placements, entity.placementIndex);
    if (placement.collected != 0) return;
    objectsLeft -= 1;
    breaksNeeded -= 1;
    placement.collected = 1;
}

void RoofJumpGame::detectContacts(int slot) {
    // Taken once before the loop, so a pose changed by one contact does not alter the box for
    // later slots, though each reaction sees the state the previous one left.
    const HitBox box = hitBox(*this, checkedAt(entities, slot));
    for (int other = 0; other < kEntitySlotCount; ++other) {
        if (other == slot) continue;
        const RoofJumpEntity& entity = entities[static_cast<std::size_t>(other)];
        // The off-screen test is needed because boxes wrap: an object 256 pixels away would
        // compare as if it were here. Reactions set kNoCollision to take an object out of later
        // scans.
        if (entity.active != 1 || entity.offScreen || entity.collisionClass == kNoCollision) continue;
        if (overlaps(box, hitBox(*this, entity))) reactToContact(slot, other);
    }
}

void RoofJumpGame::reactToContact(int slot, int other) {
    RoofJumpEntity& figure = checkedAt(entities, slot);
    RoofJumpParameters& fields = figure.parameters;
    RoofJumpEntity& object = checkedAt(entities, other);
    Placement* placement = object.placementIndex >= 0 ? &checkedAt(placements, object.placementIndex) : nullptr;
    const bool firstContact = placement != nullptr && placement->collected == 0;
    switch (object.collisionClass) {
        case kClassAwning: {
            if (placement == nullptr || placement->collected >= kAwningFinished) return;
            const std::int32_t hits = placement->collected;
            // Upright turns neutral and still breaks through like head first.
            bool breakThrough = fields.posture == kPostureHeadFirst;
            if (fields.posture == kPostureUpright) {
                fields.posture = kPostureNeutral;
                startRoot(slot, kRootToNeutralFromUpright);
                breakThrough = true;
            }
            // A break-through finishes the awning at once, however many bounces it has had, and
            // leaves the fall speed alone.
            if (breakThrough) {
                placement->collected = kAwningFinished;
                breaksNeeded -= 1;
                pay += 10;
                objectsLeft -= 1;
                effectRequest = 3;
                return;
            }
            // A figure still rising from a bounce overlaps the awning for some ticks; without
            // this, each of them would count as another hit.
            if (fields.speedY < 0) return;
            placement->collected = hits + 1;
            if (placement->collected == kAwningFinished) {
                breaksNeeded -= 1;
                pay += 5;
                objectsLeft -= 1;
                effectRequest = 3;
                return;
            }
            // The first bounce gives -41, and each earlier hit takes 4 off the upward speed, so
            // bounces weaken.
            fields.speedY = 4 * hits - 41;
            startEntityScript(*this, other, kRootAwningShake, false);
            startRoot(slot, kRootBounce);
            figure.behaviourState = kStateBounce;
            pay += 2;
            effectRequest = 1;
            return;
        }
        case kClassBalloon:
            // Other postures fall past, and the balloon stays available.
            if (fields.posture != kPostureNeutral) return;
            setEntityFrame(*this, slot, kFrameHanging, 0);
            figure.behaviourState = kStateHanging;
            fields.speedY = 0;
            fields.speedX = 0;
            fields.holdTime = kHoldTime;
            fields.linkSlot = other;
            fields.linkOffsetX = 2;
            fields.linkOffsetY = 31;
            object.collisionClass = kNoCollision;
            // A positive speed lets the balloon sag under the figure before kStateBalloon turns it
            // upwards again.
            object.parameters.speedY = 12;
            markPlacementCollected(other);
            cameraLeadTarget = kHangingLead;
            pay += 5;
            effectRequest = 7;
            return;
        case kClassObstacle:
            if (placement != nullptr) {
                if (placement->collected != 0) return;
                // Counted as hit, but never as an object dealt with.
                placement->collected = 1;
            }
            effectRequest = 2;
            object.collisionClass = kNoCollision;
            startRoot(other, kRootObstacleHit);
            spawnEntity(*this, kKindEffect, object.x, object.y, -1);
            pay = payAfterPenalty(pay, 10);
            obstacleHitsLeft -= 1;
            // Tested for exactly 0, so further hits, which take the count below it, do not start
            // the knock-out again.
            if (obstacleHitsLeft == 0) {
                figure.behaviourState = kStateScripted;
                fields.speedY = kKnockOutSpeedY;
                startRoot(slot, kRootKnockOut);
            }
            return;
        case kClassRope:
            if (fields.speedY < 0) return;
            if (fields.posture == kPostureNeutral) {
                // Without a held direction the rope stays untouched and can still be caught on a
                // later tick.
                if (!(heldButtons & (kButtonRight | kButtonLeft))) return;
                const bool right = (heldButtons & kButtonRight) != 0;
                // The flip records the direction, and the swinging state reads it when the figure
                // lets go.
                setEntityFrame(*this, slot, kFrameSwinging, right ? kAttributeFlipX : 0);
                fields.speedX = right ? kSwingSpeedX : -kSwingSpeedX;
                figure.behaviourState = kStateSwinging;
                fields.linkSlot = other;
                fields.linkOffsetX = 2;
                fields.linkOffsetY = 0;
                startRoot(slot, kRootPlayerSwing);
                startRoot(other, kRootRopeSwing);
                pay += 25;
                markPlacementCollected(other);
                return;
            }
            // Upright or head first, the figure snaps the rope for 10 pay instead of swinging for
            // 25.
            startRoot(other, kRootRopeSnap);
            object.collisionClass = kNoCollision;
            markPlacementCollected(other);
            pay += 10;
            effectRequest = 5;
            return;
        case kClassPlane:
            object.frame = kFramePlaneStunned;
            object.behaviourState = kStatePlaneStunned;
            object.collisionClass = kNoCollision;
            // A plane costs pay but leaves the object and break counters as they are.
            pay = payAfterPenalty(pay, 20);
            effectRequest = 6;
            return;
        case kClassBalcony:
            // Pays once; the balcony clears its own collision class on its next update.
            if (!firstContact) return;
            markPlacementCollected(other);
            spawnEntity(*this, kKindEffect, object.x + 128, object.y, -1);
            effectRequest = 3;
            if (fields.posture == kPostureUpright) {
                fields.posture = kPostureNeutral;
                startRoot(slot, kRootToNeutralFromUpright);
                pay += 10;
            } else if (fields.posture == kPostureNeutral) {
                // A slight lift, with the state still falling.
                fields.speedY = -4;
                pay += 5;
            } else if (fields.posture == kPostureHeadFirst) {
                pay += 10;
            }
            return;
        case kClassTarget:
            breaksNeeded -= 1;
            pay += 100;
            objectsLeft -= 1;
            targetReached = 1;
            // Freeing the slot keeps the target from counting twice. The fall itself goes on, and
            // landPlayer reads targetReached at the ground.
            object.active = 0;
            return;
        default:
            return;
    }
}

void RoofJumpGame::landPlayer(int slot) {
    RoofJumpEntity& figure = checkedAt(entities, slot);
    const std::int32_t groundRow = level().height / 16 - 1;
    // Rows are 16 pixels high: a level height of 1600 gives ground row 99, and the figure lands
    // from row 98. The match is exact, so a fall of more than 256 units per tick could skip the
    // row.
    if ((figure.y >> 8) != groundRow - 1) return;
    figure.y = groundRow * 256;
    const std::int32_t x = figure.x;
    const std::int32_t y = figure.y;
    if (targetReached) {
        effectRequest = 9;
        setEntityFrame(*this, slot, kFrameLanded, 0);
        figure.behaviourState = kStateIdle;
        // The target took one off as well, so a start of 3 needs three other breaks to reach -1;
        // two leave it at 0, which is too few.
        if (breaksNeeded < 0) {
            resultFlags =
                objectsLeft == 0 ? kResultValid | kResultSuccess | kResultPerfect : kResultValid | kResultSuccess;
            pendingResult = kCodeTargetReached;
        } else {
            resultFlags = kResultValid | kResultFewBreaks;
            pendingResult = kCodeFewBreaks;
        }
        spawnEntity(*this, kKindEffect, x, y, -1);
        spawnEntity(*this, kKindFirstBodyPiece, x - 16, y + 128, -1);
        spawnEntity(*this, kKindFirstBodyPiece + 1, x + 80, y + 128, -1);
        spawnEntity(*this, kKindFirstBodyPiece + 2, x, y - 128, -1);
        spawnEntity(*this, kKindFirstBodyPiece + 3, x + 128, y - 96, -1);
        spawnEntity(*this, kKindFirstBodyPiece + 4, x - 96, y - 96, -1);
        return;
    }
    effectRequest = 4;
    pendingResult = kCodeMissedTarget;
    resultFlags = kResultValid;
    // A crash plays its script first and leaves pendingResult for kStateCountdownStart, while the
    // other postures start the countdown at once.
    if (figure.parameters.posture == kPostureHeadFirst) {
        spawnEntity(*this, kKindEffect, x, y, -1);
        figure.behaviourState = kStateScripted;
        startRoot(slot, kRootCrash);
        return;
    }
    setEntityFrame(*this, slot, kFrameLandedBadly, 0);
    spawnEntity(*this, kKindEffect, x + 64, y, -1);
    stepResultCountdown(slot, kCodeMissedTarget);
}

}  // namespace quorvel::roof_jump
