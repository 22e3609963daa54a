/*
 * Runs one tick of behaviour for a Roof Jump entity. updateEntity switches on behaviourState, and
 * each case moves the entity, steps its script or hands it to another state; the fall and the
 * time-up ending are split out because several paths share them. Positions and speeds are in
 * sixteenths of a pixel, with y growing downward. The camera, the seconds, the intro flag and the
 * result fields belong to the game, so one entity's state can hold back or release the others. An
 * ending sets its result flags first and then goes through stepResultCountdown, which leaves the
 * entity in state 7 until the result code is published.
 */
#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/roof_jump_game.h"

namespace quorvel {

namespace {

// In sixteenths of a pixel: 96 * 16 = 1536, so the intro scroll ends once the camera is above
// pixel row 96.
constexpr std::int32_t kIntroCameraTop = 1535;
// State 4 tests the roof edges for equality, so a walk is stopped only if its steps land exactly
// on them.
constexpr std::int32_t kRoofLeftEdge = 4176;
constexpr std::int32_t kRoofRightEdge = 6192;
constexpr std::int32_t kPlaneMinX = 3584;
constexpr std::int32_t kPlaneMaxX = 6912;
constexpr std::int32_t kCloudWrapX = 3456;
constexpr std::int32_t kCloudRestartX = 6656;
constexpr std::array<std::int32_t, 2> kCloudRows{-16, 144};
constexpr std::int32_t kDriftSpeed = 10;
constexpr std::int32_t kBalloonRiseLimit = -8;
constexpr std::int32_t kReleaseSpeedY = 16;
// Negative is upward: the swing throws the figure up at two pixels per tick.
constexpr std::int32_t kSwingReleaseSpeedY = -32;
constexpr std::int32_t kSwingReleaseShift = 384;
constexpr std::int32_t kPlaneTurnLimit = 7;

// Stops on the target instead of stepping past it: 5 toward 3 gives 4, then 3, then stays at 3.
constexpr std::int32_t stepToward(std::int32_t value, std::int32_t target) {
    return value < target ? value + 1 : value > target ? value - 1 : value;
}

// Reads a placement's collection count; an entity without a placement (one a
// script spawned) counts as never collected.
std::int32_t placementCollected(const RoofJumpGame& game, const RoofJumpEntity& slot) {
    if (slot.placementIndex < 0) return 0;
    return checkedAt(game.placements, slot.placementIndex).collected;
}

}  // namespace

void RoofJumpGame::followCamera() {
    // The lead eases by one pixel every eighth frame, so a target 16 pixels away takes about 128
    // ticks and the view does not jump.
    if ((frameCounter & 7) == 0) cameraLead = stepToward(cameraLead, cameraLeadTarget);
    const RoofJumpEntity& figure = entities[kPlayerSlot];
    // The camera counts sixteenths but corrects by whole pixels, so it closes
    // a sixteenth of the distance per tick.
    cameraY = std::clamp(cameraY + (figure.y / 16 - cameraY / 16 - cameraLead), 0, cameraLimit());
}

// Pins the entity to its anchor with an offset in whole pixels, so an offset of 3 adds 48 units.
// If the link is out of range or the anchor's active is not 1, the entity keeps its last position.
void RoofJumpGame::followLink(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    const std::int32_t link = entity.parameters.linkSlot;
    if (link < 0 || link >= kEntitySlotCount) return;
    const RoofJumpEntity& anchor = entities[static_cast<std::size_t>(link)];
    if (anchor.active != 1) return;
    entity.x = anchor.x + 16 * entity.parameters.linkOffsetX;
    entity.y = anchor.y + 16 * entity.parameters.linkOffsetY;
}

// The posture value is itself the target fall speed. Changing posture therefore changes the speed
// gradually, by one unit per call.
void RoofJumpGame::approachFallSpeed(int slot) {
    RoofJumpParameters& fields = checkedAt(entities, slot).parameters;
    fields.speedY = stepToward(fields.speedY, fields.posture);
}

// Only x is limited to the player's range; y may run on, and off-screen tests end such a fall.
void RoofJumpGame::moveEntityClamped(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    entity.y += entity.parameters.speedY;
    entity.x = std::clamp(entity.x + entity.parameters.speedX, kPlayerMinX, kPlayerMaxX);
}

void RoofJumpGame::tickSeconds() {
    framesIntoSecond += 1;
    // Sixty ticks make a second. The counter restarts even when no seconds remain, and seconds
    // stops at 0 and does not go negative.
    if (framesIntoSecond == 60) {
        framesIntoSecond = 0;
        if (seconds != 0) seconds -= 1;
    }
}

// Takes the first step of the countdown and leaves the rest to state 7. With resultCountdown at 3,
// this call makes it 2, the next tick makes it 1, and the third tick publishes the code.
void RoofJumpGame::stepResultCountdown(int slot, std::int32_t code) {
    pendingResult = code;
    checkedAt(entities, slot).behaviourState = 7;
    resultCountdown -= 1;
    if (resultCountdown == 0) resultCode = code;
}

// One tick of falling for states 5, 25 and 28. The camera follows before the figure moves, so it
// works from the previous tick's position. Contacts come before movement, and the clock and
// landing come last.
void RoofJumpGame::fallStep(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    RoofJumpParameters& fields = entity.parameters;
    runEntityScript(slot);
    // This snapshot gates the pose and posture steps. The landing test at the end reads the state
    // again, so a change made in between counts.
    const bool falling = entity.behaviourState == 5;
    // Posing waits for the script to end, otherwise it would overwrite the frames of a posture
    // change.
    if (falling && entity.scriptEnded) {
        int pose = fields.speedX != 0 ? kFrameFallDrifting : kFrameFallNeutral;
        // Upright and head first override the drift pose, and only the neutral posture is
        // mirrored. Neutral at speedX -10 shows the drifting frame flipped; head first at -10
        // shows its own frame unflipped.
        if (fields.posture == kPostureUpright) pose = kFrameFallUpright;
        if (fields.posture == kPostureHeadFirst) pose = kFrameFallHeadFirst;
        const bool facingLeft = fields.posture == kPostureNeutral && fields.speedX < 0;
        setEntityFrame(slot, pose, facingLeft ? kAttributeFlipX : 0);
    }
    followCamera();
    // State 28 ignores steering, so the figure keeps the sideways speed it entered with. Elsewhere
    // Right wins when both directions are held.
    if (entity.behaviourState != 28) {
        if (heldButtons & kButtonRight) {
            fields.speedX = kDriftSpeed;
        } else if (heldButtons & kButtonLeft) {
            fields.speedX = -kDriftSpeed;
        }
    }
    if (falling && entity.scriptEnded) {
        // Postures form a chain of head first, neutral and upright, and each fresh press moves one
        // link. Going from head first to upright takes two presses of Up, with the script
        // finishing in between.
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
    detectContacts(slot);
    moveEntityClamped(slot);
    // Speeds change after the move, so a new posture first affects the distance fallen on the next
    // tick.
    approachFallSpeed(slot);
    // Drift fades by one unit per tick, but in state 28 only every sixteenth frame. After a key is
    // released at 10, the figure still moves 9, 8, 7 and so on, 45 units or just under three
    // pixels.
    if (entity.behaviourState != 28 || (frameCounter & 15) == 0) fields.speedX = stepToward(fields.speedX, 0);
    tickSeconds();
    // Only state 5 can land or run out of time here. With no seconds left, the first time-up step
    // runs in this same tick.
    if (entity.behaviourState == 5) {
        if (seconds > 0) {
            landPlayer(slot);
        } else {
            entity.behaviourState = 6;
            timeUpStep(slot);
        }
    }
}

// The figure falls on without steering, contacts or clamping, and the result starts only once it
// has left the screen.
void RoofJumpGame::timeUpStep(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    entity.y += entity.parameters.speedY;
    approachFallSpeed(slot);
    if (entity.offScreen) {
        resultFlags = kResultValid | kResultTimeUp;
        stepResultCountdown(slot, 2);
    }
}

// A state set in one case takes effect on the next call, except that case 1 falls into case 2 and
// fallStep runs timeUpStep directly. State 8 is where many entities settle: it does nothing but
// step their script.
void RoofJumpGame::updateEntity(int slot) {
    RoofJumpEntity& entity = checkedAt(entities, slot);
    RoofJumpParameters& fields = entity.parameters;
    switch (entity.behaviourState) {
        case 1:
            // Used as a delay first. The mask keeps it a byte, so a start value of 0 waits 256
            // ticks.
            introScroll = (introScroll - 1) & 0xFF;
            if (introScroll != 0) break;
            entity.behaviourState = 2;
            [[fallthrough]];
        case 2:
            // The same byte is now read as a signed speed: 0, then 255 as -1, 254 as -2, down to
            // 128 as -128, which is eight pixels per tick upward.
            cameraY += static_cast<std::int8_t>(introScroll);
            // The rise speeds up by a unit per tick until it holds at 128.
            if (introScroll != 128) introScroll = (introScroll - 1) & 0xFF;
            if (cameraY <= kIntroCameraTop) {
                // This releases the entities in states 10 and 14, which wait for the intro to end.
                introDone = 1;
                entity.behaviourState = 3;
                startEntityScript(slot, kRootWalkIn, false);
            }
            break;
        case 3:
            runEntityScript(slot);
            followCamera();
            break;
        case 4:
            runEntityScript(slot);
            // While time remains and neither A nor B is held, the figure stays on the roof. The
            // time drops every other tick, so 30 lasts 60 ticks.
            if (fields.holdTime > 0) {
                if ((heldButtons & kButtonLeft) && entity.x != kRoofLeftEdge)
                    startEntityScript(slot, kRootWalkLeft, false);
                if ((heldButtons & kButtonRight) && entity.x != kRoofRightEdge) {
                    startEntityScript(slot, kRootWalkRight, false);
                }
                if (!(heldButtons & (kButtonA | kButtonB))) {
                    if ((frameCounter & 1) == 0) fields.holdTime -= 1;
                    break;
                }
            }
            // The jump waits for the running script, so a walk under way is finished first.
            if (entity.scriptEnded) {
                entity.behaviourState = 8;
                startEntityScript(slot, kRootJump, false);
            }
            break;
        case 5:
        case 25:
        case 28:
            fallStep(slot);
            break;
        case 6:
            timeUpStep(slot);
            break;
        case 7: {
            const std::int32_t before = resultCountdown;
            resultCountdown -= 1;
            // Comparing with 1 or less also publishes the code when the countdown has already
            // reached zero or gone below it.
            if (before <= 1) resultCode = pendingResult;
        } break;
        case 8:
            runEntityScript(slot);
            break;
        case 9:
            entity.behaviourState = 8;
            // The placement remembers the obstacle, so one already dealt with comes back broken
            // and is not given collision class 2.
            if (placementCollected(*this, entity) != 0) {
                startEntityScript(slot, kRootObstacleBroken, false);
            } else {
                entity.collisionClass = 2;
                startEntityScript(slot, kRootObstacleIdle, false);
            }
            break;
        case 10:
            if (!introDone) {
                entity.attributes |= kAttributeRearmPlacement | kAttributeFreeOffScreen;
                break;
            }
            // The climb gains one unit every fourth frame up to half a pixel per tick.
            if ((frameCounter & 3) == 0 && fields.speedY != kBalloonRiseLimit) fields.speedY -= 1;
            entity.y += fields.speedY;
            // Compares blocks of 256 units, or 16 pixels. A balloon in block 10 is freed once the
            // camera top reaches block 12.
            if ((cameraY >> 8) >= (entity.y >> 8) + 2) entity.active = 0;
            break;
        case 11:
            entity.frame = kFrameBalloonGone;
            // speedY serves as a timer here, not a speed. The 16 set by state 26 shows the gone
            // frame for 16 ticks before the slot is freed.
            fields.speedY -= 1;
            if (fields.speedY == 0) entity.active = 0;
            break;
        case 12:
            if (placementCollected(*this, entity) == 5) {
                entity.frame = kFrameAwningDone;
                entity.collisionClass = kNoCollision;
            } else {
                runEntityScript(slot);
            }
            break;
        case 13:
            entity.behaviourState = 8;
            startEntityScript(slot, kRootRopeIdle, false);
            break;
        case 14:
            if (!introDone) {
                entity.attributes |= kAttributeRearmPlacement | kAttributeFreeOffScreen;
                break;
            }
            entity.behaviourState = 15;
            startEntityScript(slot, kRootPlaneFlight, false);
            break;
        case 15: {
            runEntityScript(slot);
            // Leaving the sky frees the slot, but this tick's movement still runs.
            if (entity.x < kPlaneMinX || entity.x >= kPlaneMaxX) entity.active = 0;
            // For the plane, speedY is the horizontal speed and posture holds the vertical speed
            // as a byte, so 255 means -1.
            entity.x += fields.speedY;
            entity.y += static_cast<std::int8_t>(fields.posture);
            const auto turn = static_cast<std::int8_t>(fields.posture);
            // Steers toward the player's height by one unit per tick, within -8 to 8. Equal height
            // counts as below the player and turns the plane upward.
            if (entity.y < entities[kPlayerSlot].y) {
                if (turn <= kPlaneTurnLimit) fields.posture = (fields.posture + 1) & 0xFF;
            } else if (turn >= -kPlaneTurnLimit) {
                fields.posture = (fields.posture - 1) & 0xFF;
            }
            break;
        }
        case 16: {
            // speedX is a byte timer during which the plane neither moves nor steps its script. A
            // value of 3 resumes flight after three ticks.
            const std::int32_t before = fields.speedX & 0xFF;
            fields.speedX = (fields.speedX - 1) & 0xFF;
            if (before == 1) entity.behaviourState = 15;
            break;
        }
        case 17:
            if (placementCollected(*this, entity) != 0) {
                entity.frame = kFrameBalconyDone;
                entity.collisionClass = kNoCollision;
            }
            break;
        case 18:
        case 19:
        case 20:
        case 21:
        case 22: {
            // Must be worked out before the state is overwritten: state 21 gives root 23.
            const std::int32_t root = kRootFirstEffect + entity.behaviourState - 18;
            entity.behaviourState = 8;
            startEntityScript(slot, root, false);
            break;
        }
        case 23: {
            // One entity shows two clouds on alternate frames, each with its own position and step
            // index, so each cloud moves every other tick.
            const std::size_t phase = frameCounter & 1;
            std::int32_t& cloudX = fields.cloudX[phase];
            std::int32_t& step = fields.cloudStep[phase];
            // From restart to wrap is 3200 units, so a step must be negative and divide 3200: -10
            // arrives after 320 moves, while -7 misses the wrap point.
            cloudX += checkedAt(data->cloudSteps, step);
            entity.x = cloudX;
            entity.y = kCloudRows[phase];
            // Exact equality: a step that jumps past the wrap point never wraps.
            if (cloudX == kCloudWrapX) {
                cloudX = kCloudRestartX;
                step = (step + 1) & 7;
            }
            break;
        }
        case 24:
            entity.y += fields.speedY;
            entity.x = std::clamp(entity.x + fields.speedX, kPlayerMinX, kPlayerMaxX);
            approachFallSpeed(slot);
            // Sideways speed fades eight times slower than in an ordinary fall.
            if ((frameCounter & 7) == 0) fields.speedX = stepToward(fields.speedX, 0);
            if ((frameCounter & 15) == 0) spawnEntity(kKindEffect, entity.x + 64, entity.y, -1);
            if (entity.offScreen) {
                resultFlags = kResultValid | kResultImpact;
                stepResultCountdown(slot, 4);
            }
            break;
        case 26: {
            followCamera();
            followLink(slot);
            tickSeconds();
            if ((frameCounter & 1) == 0) fields.holdTime -= 1;
            // The figure lets go when A or B is held or when the time reaches 0. A negative
            // linkSlot means there is no balloon to release.
            if (!(heldButtons & (kButtonA | kButtonB)) && fields.holdTime != 0) break;
            entity.behaviourState = 5;
            if (fields.linkSlot >= 0) {
                RoofJumpEntity& balloon = checkedAt(entities, fields.linkSlot);
                balloon.behaviourState = 11;
                balloon.parameters.speedY = kReleaseSpeedY;
            }
            cameraLeadTarget = kRoofCameraLead;
            effectRequest = 8;
            break;
        }
        case 27:
            runEntityScript(slot);
            followCamera();
            followLink(slot);
            if (entity.scriptEnded) {
                fields.speedY = kSwingReleaseSpeedY;
                // An unflipped figure is moved 24 pixels left on release; a flipped one stays
                // where the link put it.
                if (!(entity.attributes & kAttributeFlipX)) entity.x -= kSwingReleaseShift;
                startRoot(slot, kRootBounce);
                entity.behaviourState = 28;
            }
            break;
        case 29:
            // Uses a result already chosen, or 1 if none was. The call also moves the entity to
            // state 7, so this case runs once.
            stepResultCountdown(slot, pendingResult != 0 ? pendingResult : 1);
            break;
        default:
            break;
    }
}

}  // namespace quorvel
