/*
 * Advances one entity of the roof jump by a tick, choosing the step from its behaviourState.
 * Player, scenery and effects go through the same switch in updateEntity and share one parameter
 * record, so a field's meaning depends on the state that reads it. While the player falls,
 * fallStep runs script, camera, steering, contacts, movement, clock and landing in that order.
 * Contacts may switch the player to hanging, swinging or bouncing, and those states read the links
 * and speeds the contact left behind. Endings set resultFlags and run a countdown that finally
 * publishes resultCode.
 */
#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "foundation/stunt_arithmetic.h"

namespace quorvel::roof_jump {

namespace {

constexpr std::int32_t kIntroCameraTop = 1535;
// Positions count sixteenths of a pixel, so the roof spans pixels 261 to 387.
constexpr std::int32_t kRoofLeftEdge = 4176;
constexpr std::int32_t kRoofRightEdge = 6192;
constexpr std::int32_t kPlaneMinX = 3584;
constexpr std::int32_t kPlaneMaxX = 6912;
constexpr std::int32_t kCloudWrapX = 3456;
constexpr std::int32_t kCloudRestartX = 6656;
constexpr std::array<std::int32_t, 2> kCloudRows{-16, 144};
constexpr std::int32_t kDriftSpeed = 10;
constexpr std::int32_t kBalloonRiseLimit = -8;
// A tick count rather than a speed: kStateBalloonReleased lowers it to 0 and then frees the slot,
// 16 ticks later.
constexpr std::int32_t kReleaseSpeedY = 16;
// Y grows downwards, so a negative speed throws the figure up.
constexpr std::int32_t kSwingReleaseSpeedY = -32;
constexpr std::int32_t kSwingReleaseShift = 384;
constexpr std::int32_t kPlaneTurnLimit = 7;

// Reads a placement's collection count; an entity without a placement (one a
// script spawned) counts as never collected.
std::int32_t placementCollected(const RoofJumpGame& game, const RoofJumpEntity& slot) {
    if (slot.placementIndex < 0) return 0;
    return checkedAt(game.placements, slot.placementIndex).collected;
}

}  // namespace

void RoofJumpGame::followCamera() {
    if ((frameCounter & 7) == 0) cameraLead = stepToward(cameraLead, cameraLeadTarget);
    const RoofJumpEntity& figure = entities[kPlayerSlot];
    // The camera counts sixteenths but corrects by whole pixels, so it closes
    // a sixteenth of the distance per tick.
    cameraY = std::clamp(cameraY + (figure.y / 16 - cameraY / 16 - cameraLead), 0, cameraLimit());
}

// Pins the entity to its anchor. With no valid link, or once the anchor's slot is no longer
// active, the entity stays where it is.
void RoofJumpGame::followLink(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    const std::int32_t link = entity.parameters.linkSlot;
    if (link < 0 || link >= kEntitySlotCount) return;
    const RoofJumpEntity& anchor = entities[static_cast<std::size_t>(link)];
    if (anchor.active != 1) return;
    // Link offsets are whole pixels, hence the factor 16: the balloon's offset of 31 becomes 496.
    entity.x = anchor.x + 16 * entity.parameters.linkOffsetX;
    entity.y = anchor.y + 16 * entity.parameters.linkOffsetY;
}

// The posture value is itself the fall speed aimed for, so changing a posture constant also
// changes how fast that pose falls.
void RoofJumpGame::approachFallSpeed(int slot) {
    RoofJumpParameters& fields = checkedAt(entities, slot).parameters;
    fields.speedY = stepToward(fields.speedY, fields.posture);
}

// Only x is clamped; y must stay free so that the fall can reach the ground or leave the screen.
void RoofJumpGame::moveEntityClamped(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    entity.y += entity.parameters.speedY;
    entity.x = std::clamp(entity.x + entity.parameters.speedX, kPlayerMinX, kPlayerMaxX);
}

// Sixty ticks make a second, and the clock stops at 0. In this switch only the falling and hanging
// steps call it, so walking on the roof and swinging cost no time.
void RoofJumpGame::tickSeconds() {
    framesIntoSecond += 1;
    if (framesIntoSecond == 60) {
        framesIntoSecond = 0;
        if (seconds != 0) seconds -= 1;
    }
}

// Enters the countdown and already takes off its first tick. From 3, this call leaves 2, and
// kStateCountdown publishes the code two ticks later.
void RoofJumpGame::stepResultCountdown(int slot, std::int32_t code) {
    pendingResult = code;
    checkedAt(entities, slot).behaviourState = kStateCountdown;
    resultCountdown -= 1;
    if (resultCountdown == 0) resultCode = code;
}

void RoofJumpGame::fallStep(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    RoofJumpParameters& fields = entity.parameters;
    runEntityScript(*this, slot);
    // Sampled after the script has run and kept for the pose and the buttons. Later steps read
    // behaviourState afresh, because detectContacts may change it.
    const bool falling = entity.behaviourState == kStateFalling;
    // A resting pose is set only between scripts; otherwise it would overwrite the frames of a
    // posture change still playing.
    if (falling && entity.scriptEnded) {
        int pose = fields.speedX != 0 ? kFrameFallDrifting : kFrameFallNeutral;
        if (fields.posture == kPostureUpright) pose = kFrameFallUpright;
        if (fields.posture == kPostureHeadFirst) pose = kFrameFallHeadFirst;
        const bool facingLeft = fields.posture == kPostureNeutral && fields.speedX < 0;
        setEntityFrame(*this, slot, pose, facingLeft ? kAttributeFlipX : 0);
    }
    followCamera();
    // A swing release ignores steering so that the swing's sideways speed survives. Elsewhere a
    // held direction sets the speed anew each tick, and Right wins over Left.
    if (entity.behaviourState != kStateSwingRelease) {
        if (heldButtons & kButtonRight) {
            fields.speedX = kDriftSpeed;
        } else if (heldButtons & kButtonLeft) {
            fields.speedX = -kDriftSpeed;
        }
    }
    if (falling && entity.scriptEnded) {
        // Each press moves one posture along head first, neutral, upright; Down goes the other
        // way. Presses made while a change is still playing are dropped.
        if ((freshButtons & kButtonUp) && fields.posture != kPostureUpright) {
            if (fields.posture == kPostureNeutral) {
                fields.posture = kPostureUpright;
                startRoot(slot, kRootToUpright);
            } else if (fields.posture == kPostureHeadFirst) {
                fields.posture = kPostureNeutral;
                startRoot(slot, kRootToNeutralFromHeadFirst);
            }
        }
        // An Up that applied started a script, which blocks a Down in the same tick.
        if (entity.scriptEnded && (freshButtons & kButtonDown) && fields.posture != kPostureHeadFirst) {
            if (fields.posture == kPostureUpright) {
                fields.posture = kPostureNeutral;
                startRoot(slot, kRootToNeutralFromUpright);
            } else if (fields.posture == kPostureNeutral) {
                fields.posture = kPostureHeadFirst;
                startRoot(slot, kRootToHeadFirst);
            }
        }
    }
    // Contacts come before movement, so they judge the positions of the last tick, and a speed
    // they set, such as a bounce, already applies to this tick's move.
    detectContacts(slot);
    moveEntityClamped(slot);
    approachFallSpeed(slot);
    // Drift fades each tick, but after a swing only on every sixteenth, which makes the throw
    // carry far.
    if (entity.behaviourState != kStateSwingRelease || (frameCounter & 15) == 0)
        fields.speedX = stepToward(fields.speedX, 0);
    tickSeconds();
    // Landing and time-up wait for plain falling. A clock that runs out during a bounce or swing
    // release takes effect once the state is falling again, and at 0 seconds time-up goes before
    // landing.
    if (entity.behaviourState == kStateFalling) {
        if (seconds > 0) {
            landPlayer(slot);
        } else {
            entity.behaviourState = kStateTimeUp;
            timeUpStep(slot);
        }
    }
}

// Falls on without steering, contacts or camera. Because the camera no longer follows, the figure
// drops out of view, and that starts the countdown.
void RoofJumpGame::timeUpStep(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    entity.y += entity.parameters.speedY;
    approachFallSpeed(slot);
    if (entity.offScreen) {
        resultFlags = kResultValid | kResultTimeUp;
        stepResultCountdown(slot, kCodeTimeUp);
    }
}

void RoofJumpGame::updateEntity(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    RoofJumpParameters& fields = entity.parameters;
    switch (entity.behaviourState) {
        case kStateIntroWait:
            // Counts as a byte, so a start of 0 wraps to 255 and waits 256 ticks.
            introScroll = (introScroll - 1) & 0xFF;
            if (introScroll != 0) break;
            entity.behaviourState = kStateIntroRise;
            [[fallthrough]];
        case kStateIntroRise:
            // Read as a signed byte, the wrapped counter is an upward speed: 0 on the first tick,
            // then 255 as -1, 254 as -2, down to 128 as -128.
            cameraY += static_cast<std::int8_t>(introScroll);
            // The rise speeds up by a unit per tick until it holds at 128.
            if (introScroll != 128) introScroll = (introScroll - 1) & 0xFF;
            if (cameraY <= kIntroCameraTop) {
                // Also releases the balloons and planes, which hold still until this is set.
                introDone = 1;
                entity.behaviourState = kStateWalkIn;
                startEntityScript(*this, slot, kRootWalkIn, false);
            }
            break;
        case kStateWalkIn:
            runEntityScript(*this, slot);
            followCamera();
            break;
        case kStateOnRoof:
            runEntityScript(*this, slot);
            // Here holdTime is the time left to dawdle. It falls every second tick while neither A
            // nor B is held, so 100 lasts 200 ticks; at 0 walking stops and the jump starts
            // without a button.
            if (fields.holdTime > 0) {
                // Compared for equality, so the walk's steps must land exactly on the edge for it
                // to stop the figure.
                if ((heldButtons & kButtonLeft) && entity.x != kRoofLeftEdge)
                    startEntityScript(*this, slot, kRootWalkLeft, false);
                if ((heldButtons & kButtonRight) && entity.x != kRoofRightEdge) {
                    startEntityScript(*this, slot, kRootWalkRight, false);
                }
                if (!(heldButtons & (kButtonA | kButtonB))) {
                    if ((frameCounter & 1) == 0) fields.holdTime -= 1;
                    break;
                }
            }
            // The jump waits for a walk script still playing.
            if (entity.scriptEnded) {
                entity.behaviourState = kStateScripted;
                startEntityScript(*this, slot, kRootJump, false);
            }
            break;
        case kStateFalling:
        case kStateBounce:
        case kStateSwingRelease:
            fallStep(slot);
            break;
        case kStateTimeUp:
            timeUpStep(slot);
            break;
        case kStateCountdown: {
            const std::int32_t before = resultCountdown;
            resultCountdown -= 1;
            // A countdown already at 0 or below publishes at once.
            if (before <= 1) resultCode = pendingResult;
        } break;
        case kStateScripted:
            runEntityScript(*this, slot);
            break;
        // Runs for one tick to choose a script by the placement's history, then hands over to
        // kStateScripted. Only an obstacle not yet hit gets a collision class, so a broken one
        // cannot cost pay again.
        case kStateObstacle:
            entity.behaviourState = kStateScripted;
            if (placementCollected(*this, entity) != 0) {
                startEntityScript(*this, slot, kRootObstacleBroken, false);
            } else {
                entity.collisionClass = kClassObstacle;
                startEntityScript(*this, slot, kRootObstacleIdle, false);
            }
            break;
        case kStateBalloon:
            if (!introDone) {
                entity.attributes |= kAttributeRearmPlacement | kAttributeFreeOffScreen;
                break;
            }
            // A grabbed balloon starts at 12 and so sinks first. One unit every fourth tick brings
            // it to -8 after 20 steps, about 80 ticks. The test is for equality, so the speed must
            // not start below -8.
            if ((frameCounter & 3) == 0 && fields.speedY != kBalloonRiseLimit) fields.speedY -= 1;
            entity.y += fields.speedY;
            // Shifting by 8 gives rows of 16 pixels; the balloon is freed once its row lies two or
            // more above the camera's.
            if ((cameraY >> 8) >= (entity.y >> 8) + 2) entity.active = 0;
            break;
        case kStateBalloonReleased:
            entity.frame = kFrameBalloonGone;
            fields.speedY -= 1;
            if (fields.speedY == 0) entity.active = 0;
            break;
        case kStateAwning:
            // Checked each tick, because the contact that finishes an awning changes only the
            // placement and leaves frame and collision class to this step.
            if (placementCollected(*this, entity) == kAwningFinished) {
                entity.frame = kFrameAwningDone;
                entity.collisionClass = kNoCollision;
            } else {
                runEntityScript(*this, slot);
            }
            break;
        case kStateRope:
            entity.behaviourState = kStateScripted;
            startEntityScript(*this, slot, kRootRopeIdle, false);
            break;
        case kStatePlaneWaiting:
            if (!introDone) {
                entity.attributes |= kAttributeRearmPlacement | kAttributeFreeOffScreen;
                break;
            }
            entity.behaviourState = kStatePlaneFlying;
            startEntityScript(*this, slot, kRootPlaneFlight, false);
            break;
        case kStatePlaneFlying: {
            runEntityScript(*this, slot);
            // Leaving the sky frees the slot, but this tick's movement still runs.
            if (entity.x < kPlaneMinX || entity.x >= kPlaneMaxX) entity.active = 0;
            // A plane keeps its horizontal speed in speedY and its vertical speed in posture, a
            // byte read as signed: 255 means -1.
            entity.x += fields.speedY;
            entity.y += static_cast<std::int8_t>(fields.posture);
            const auto turn = static_cast<std::int8_t>(fields.posture);
            // Steers towards the player's height by one unit per tick. The limits test the old
            // value, so the speed ranges from -8 to 8.
            if (entity.y < entities[kPlayerSlot].y) {
                if (turn <= kPlaneTurnLimit) fields.posture = (fields.posture + 1) & 0xFF;
            } else if (turn >= -kPlaneTurnLimit) {
                fields.posture = (fields.posture - 1) & 0xFF;
            }
            break;
        }
        case kStatePlaneStunned: {
            // The plane hangs still while speedX counts down as a byte: 5 lasts 5 ticks, and 0
            // wraps and lasts 256.
            const std::int32_t before = fields.speedX & 0xFF;
            fields.speedX = (fields.speedX - 1) & 0xFF;
            if (before == 1) entity.behaviourState = kStatePlaneFlying;
            break;
        }
        case kStateBalcony:
            if (placementCollected(*this, entity) != 0) {
                entity.frame = kFrameBalconyDone;
                entity.collisionClass = kNoCollision;
            }
            break;
        case kStateFirstEffect:
        case kStateFirstEffect + 1:
        case kStateFirstEffect + 2:
        case kStateFirstEffect + 3:
        case kStateLastEffect: {
            // Effect states map in order onto consecutive roots, so both runs must stay unbroken
            // and in the same order.
            const std::int32_t root = kRootFirstEffect + entity.behaviourState - kStateFirstEffect;
            entity.behaviourState = kStateScripted;
            startEntityScript(*this, slot, root, false);
            break;
        }
        case kStateClouds: {
            // One entity shows two clouds on alternate ticks, each with its own row, position and
            // step, so a cloud moves every second tick.
            const std::size_t phase = frameCounter & 1;
            std::int32_t& cloudX = fields.cloudX[phase];
            std::int32_t& step = fields.cloudStep[phase];
            cloudX += checkedAt(data->cloudSteps, step);
            entity.x = cloudX;
            entity.y = kCloudRows[phase];
            // Exact equality: a step that jumps past the wrap point never wraps.
            if (cloudX == kCloudWrapX) {
                cloudX = kCloudRestartX;
                // Only a wrap changes the pace, cycling through eight table entries.
                step = (step + 1) & 7;
            }
            break;
        }
        case kStateKnockedOut:
            entity.y += fields.speedY;
            entity.x = std::clamp(entity.x + fields.speedX, kPlayerMinX, kPlayerMaxX);
            approachFallSpeed(slot);
            // Sideways speed fades every eighth tick, and a puff appears every sixteenth, 4 pixels
            // to the right of the figure.
            if ((frameCounter & 7) == 0) fields.speedX = stepToward(fields.speedX, 0);
            if ((frameCounter & 15) == 0) spawnEntity(*this, kKindEffect, entity.x + 64, entity.y, -1);
            if (entity.offScreen) {
                resultFlags = kResultValid | kResultImpact;
                stepResultCountdown(slot, kCodeKnockedOut);
            }
            break;
        case kStateHanging: {
            followCamera();
            followLink(slot);
            tickSeconds();
            // Hanging time also falls every second tick. The figure lets go when it reaches 0 or
            // when both A and B are up.
            if ((frameCounter & 1) == 0) fields.holdTime -= 1;
            if (!(heldButtons & (kButtonA | kButtonB)) && fields.holdTime != 0) break;
            entity.behaviourState = kStateFalling;
            if (fields.linkSlot >= 0) {
                RoofJumpEntity& balloon = checkedAt(entities, fields.linkSlot);
                balloon.behaviourState = kStateBalloonReleased;
                balloon.parameters.speedY = kReleaseSpeedY;
            }
            // Undoes the lead that grabbing the balloon had set.
            cameraLeadTarget = kRoofCameraLead;
            effectRequest = 8;
            break;
        }
        case kStateSwinging:
            runEntityScript(*this, slot);
            followCamera();
            followLink(slot);
            if (entity.scriptEnded) {
                fields.speedY = kSwingReleaseSpeedY;
                // The flip marks a swing to the right; an unflipped figure is moved 24 pixels left
                // before it is thrown off.
                if (!(entity.attributes & kAttributeFlipX)) entity.x -= kSwingReleaseShift;
                startRoot(slot, kRootBounce);
                entity.behaviourState = kStateSwingRelease;
            }
            break;
        case kStateCountdownStart:
            // Keeps an outcome that landPlayer has already chosen; with none pending, the jump
            // counts as a missed target.
            stepResultCountdown(slot, pendingResult != kCodeRunning ? pendingResult : kCodeMissedTarget);
            break;
        default:
            break;
    }
}

}  // namespace quorvel::roof_jump
