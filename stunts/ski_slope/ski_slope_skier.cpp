#include <algorithm>
#include <array>
#include <cstdlib>

#include "foundation/stunt_arithmetic.h"
#include "stunts/ski_slope/ski_slope_game.h"

// The skier's own rules: the camera, turning and the velocity approach,
// jumps with the shadow, the tile rule, the tunnel and the trap.
namespace quorvel::ski_slope {

namespace {

constexpr int kMaxAngle = 2;
constexpr std::int32_t kCameraLeadX = 64;  // pixels from the camera's left edge to the skier
constexpr std::int32_t kCameraLeadY = 8;   // pixels from the camera's top edge to the skier
constexpr std::int32_t kAirSteer = 16;     // sideways per tick in the air, 1/16 pixel
constexpr std::int32_t kAirDescent = 24;   // downhill per tick in the air and for the shadow
constexpr std::int32_t kImpulseStep = 2;
constexpr std::int32_t kHazardImpulseStep = 8;  // a jump towards a hazard is cut short
constexpr std::int32_t kReturnStep = 16;        // per tick and axis on the way back from a trap
constexpr std::int32_t kShadowOffsetX = 128;
constexpr std::int32_t kShadowOffsetY = 256;
// The tunnel rows lie from 6 to 4 rows above the finish; the tile rule ends 3 rows above it.
constexpr std::int32_t kTunnelTop = 7;
constexpr std::int32_t kTunnelBottom = 4;
constexpr std::int32_t kTileRuleEnd = 3;
constexpr std::int32_t kVisibleAttributes = 0x17;  // shown, unflipped, in front of the background

// Where a hard turn and a landing throw their snow, 1/16 pixel from the skier.
struct SprayOffset {
    std::int32_t kind;
    std::int32_t x;
    std::int32_t y;
};
constexpr std::array<SprayOffset, 2> kLeftTurnSprays{SprayOffset{kKindSprayRight, 528, 400},
                                                     SprayOffset{kKindSprayRight, 656, 272}};
constexpr std::array<SprayOffset, 2> kRightTurnSprays{SprayOffset{kKindSprayLeft, 0, 400},
                                                      SprayOffset{kKindSprayLeft, -144, 272}};
constexpr std::array<SprayOffset, 2> kLandingSprays{SprayOffset{kKindSprayRight, 528, 400},
                                                    SprayOffset{kKindSprayLeft, 0, 400}};

constexpr std::int32_t rowOf(std::int32_t y) { return y >> 8; }

}  // namespace

void SkiSlopeGame::followCamera() {
    const SkiSlopeEntity& figure = skier();
    // Each axis closes one sixteenth of its distance a tick; the step is kept
    // as a signed byte, so a very long distance turns it round.
    const std::int32_t stepX = signedByte(((figure.x - cameraX) >> 4) - kCameraLeadX);
    cameraX = wrap16(cameraX + stepX);
    const std::int32_t stepY = signedByte(((figure.y - cameraY) >> 4) - kCameraLeadY);
    cameraY = std::clamp(cameraY + stepY, 0, cameraLimit());
}

void SkiSlopeGame::applyTurnInput() {
    if (heldButtons & kButtonLeft) turnSkier(1);
    // Both may act in one tick; the second is refused while the first one's
    // animation runs.
    if (heldButtons & kButtonRight) turnSkier(-1);
    SkiSlopeEntity& figure = skier();
    if ((heldButtons & kButtonDown) && figure.scriptEnded == 1 && figure.parameters.angle != 0) {
        const int root =
            std::abs(figure.parameters.angle) == kMaxAngle ? kRootStraightenFromTwo : kRootStraightenFromOne;
        startEntityScript(*this, kPlayerSlot, root, false);
        figure.parameters.angle = 0;
    }
}

void SkiSlopeGame::turnSkier(int step) {
    SkiSlopeEntity& figure = skier();
    std::int32_t& angle = figure.parameters.angle;
    if (figure.scriptEnded != 1 || angle == kMaxAngle * step) return;
    // A turn never stops at 0: from -1, Left goes straight on to +1.
    angle = angle + step == 0 ? step : angle + step;
    startEntityScript(*this, kPlayerSlot, std::abs(angle) == kMaxAngle ? kRootTurnTwo : kRootTurnOne, false);
    if (std::abs(angle) != kMaxAngle) return;
    for (const SprayOffset& spray : angle > 0 ? kLeftTurnSprays : kRightTurnSprays) {
        spawnEntity(*this, spray.kind, wrap16(figure.x + spray.x), wrap16(figure.y + spray.y), -1);
    }
    effectRequest = kEffectHardTurn;
}

void SkiSlopeGame::approachTargetVelocity() {
    SkiSlopeEntity& figure = skier();
    SkiSlopeParameters& motion = figure.parameters;
    if (motion.angle > 0) figure.attributes |= kAttributeFlipX;
    if (motion.angle < 0) figure.attributes &= ~static_cast<std::int32_t>(kAttributeFlipX);
    // The move uses the velocities from before this tick's approach.
    figure.x = wrap16(figure.x + motion.velocityX);
    figure.y = wrap16(figure.y + motion.velocityY);
    const VelocityTarget& target = checkedAt(data->velocityTargets, motion.angle + kMaxAngle);
    const int steps = (heldButtons & kButtonB) ? 2 : 1;
    for (int step = 0; step < steps; ++step) {
        motion.velocityX = stepToward(motion.velocityX, target.x);
        motion.velocityY = stepToward(motion.velocityY, target.y);
    }
}

void SkiSlopeGame::showSkierFrame(std::int32_t skierFrame) { setEntityFrame(*this, kPlayerSlot, skierFrame, 0); }

void SkiSlopeGame::startJump() {
    SkiSlopeEntity& figure = skier();
    spawnEntity(*this, kKindShadow, figure.x + kShadowOffsetX, figure.y + kShadowOffsetY, -1);
    figure.behaviourState = kStateAirborne;
    figure.parameters.angle = 0;
    figure.parameters.velocityX = 0;
    jumpImpulse = kTakeOffImpulse;
    showSkierFrame(kFrameTakeOff);
    effectRequest = kEffectJump;
}

void SkiSlopeGame::steerShadow(int slot) {
    SkiSlopeEntity& shadow = checkedAt(entities, slot);
    if (heldButtons & kButtonLeft) shadow.x = wrap16(shadow.x - kAirSteer);
    if (heldButtons & kButtonRight) shadow.x = wrap16(shadow.x + kAirSteer);
    shadow.y = wrap16(shadow.y + kAirDescent);
}

void SkiSlopeGame::applyTunnelRule(int slot) {
    SkiSlopeEntity& entity = checkedAt(entities, slot);
    entity.attributes &= ~static_cast<std::int32_t>(kAttributeBehindBackground);
    const std::int32_t row = rowOf(entity.y);
    const std::int32_t finish = level().finishRow;
    if (finish - kTunnelTop < row && row <= finish - kTunnelBottom) {
        entity.attributes |= kAttributeBehindBackground;
        inTunnel = 1;
    }
}

bool SkiSlopeGame::onFinishRow() const { return rowOf(skier().y) == level().finishRow; }

void SkiSlopeGame::checkSkierTile() {
    const SkiSlopeEntity& figure = skier();
    if (rowOf(figure.y) > level().finishRow - kTileRuleEnd) return;
    if (!hazardPending) {
        const int tileClass =
            tileClassAt(wrap16(figure.x + data->tileProbeOffset.x), wrap16(figure.y + data->tileProbeOffset.y));
        if (tileClass & kTileRamp) {
            startJump();
            return;
        }
        if ((tileClass & kTileHazard) == 0) return;
    }
    // A hazard under the skier, or one the shadow crossed during the jump.
    showSkierFrame(kFrameWipedOut);
    effectRequest = kEffectWipeOut;
    stepResultCountdown(kSkiResultWipeOut);
}

void SkiSlopeGame::skiingStep() {
    runEntityScript(*this, kPlayerSlot);
    followCamera();
    applyTurnInput();
    if (freshButtons & kButtonA) {
        startJump();
        return;
    }
    approachTargetVelocity();
    applyTunnelRule(kPlayerSlot);
    if (onFinishRow()) checkFinish();
    if (!inTunnel) {
        detectContacts();
        checkSkierTile();
    }
    tickSeconds();
    // Decided again on every skiing tick without time left.
    if (seconds == 0) stepResultCountdown(kSkiResultTimeUp);
}

void SkiSlopeGame::airborneStep() {
    SkiSlopeEntity& figure = skier();
    followCamera();
    if (heldButtons & kButtonLeft) figure.x = wrap16(figure.x - kAirSteer);
    if (heldButtons & kButtonRight) figure.x = wrap16(figure.x + kAirSteer);
    // The impulse is always even, so halving it is exact.
    figure.y = wrap16(figure.y + jumpImpulse / 2 + kAirDescent);
    const std::int32_t phase = ((jumpImpulse + 64) >> 4) & 15;
    showSkierFrame(checkedAt(data->jumpFrames, phase));
    if (onFinishRow()) checkFinish();
    // No time-out is decided in the air.
    tickSeconds();
    jumpImpulse = signedByte(jumpImpulse + (hazardPending ? kHazardImpulseStep : kImpulseStep));
    if (jumpImpulse >= kLandingImpulse) {
        for (const SprayOffset& spray : kLandingSprays) {
            spawnEntity(*this, spray.kind, wrap16(figure.x + spray.x), wrap16(figure.y + spray.y), -1);
        }
        effectRequest = kEffectLanding;
        figure.behaviourState = kStateSkiing;
    }
}

void SkiSlopeGame::shadowStep(int slot) {
    applyTunnelRule(slot);
    const SkiSlopeEntity& shadow = checkedAt(entities, slot);
    const int tileClass =
        tileClassAt(wrap16(shadow.x + data->tileProbeOffset.x), wrap16(shadow.y + data->tileProbeOffset.y));
    if (tileClass & kTileHazard) hazardPending = 1;
    // The shadow lives as long as the skier shows a flight picture.
    if (skier().frame != kFrameTakeOff && skier().frame != kFrameInFlight) {
        checkedAt(entities, slot).active = 0;
        return;
    }
    steerShadow(slot);
}

void SkiSlopeGame::trapFallStep() {
    SkiSlopeEntity& figure = skier();
    runEntityScript(*this, kPlayerSlot);
    followCamera();
    std::int32_t& countdown = figure.parameters.trapCountdown;
    figure.y = wrap16(figure.y + countdown / 8);
    applyTunnelRule(kPlayerSlot);
    if (onFinishRow()) checkFinish();
    tickSeconds();
    countdown = (countdown - 1) & 0xFF;
    if (countdown == 0) {
        figure.attributes |= kAttributeHidden;
        figure.behaviourState = kStateTrapReturn;
        figure.x &= 0xFFF0;
        figure.y &= 0xFFF0;
    }
}

void SkiSlopeGame::trapReturnStep() {
    SkiSlopeEntity& figure = skier();
    // The clock stands still on the way back.
    followCamera();
    const auto dx = static_cast<std::int16_t>(figure.x - returnX);
    const auto dy = static_cast<std::int16_t>(figure.y - returnY);
    if (dx > 0) figure.x = wrap16(figure.x - kReturnStep);
    if (dx < 0) figure.x = wrap16(figure.x + kReturnStep);
    if (dy > 0) figure.y = wrap16(figure.y - kReturnStep);
    if (dy < 0) figure.y = wrap16(figure.y + kReturnStep);
    if (dx != 0 || dy != 0) return;
    figure.behaviourState = kStateSkiing;
    figure.parameters.angle = 0;
    figure.parameters.velocityX = 0;
    figure.parameters.velocityY = 0;
    figure.frame = kFrameSkiing;
    figure.attributes &= kVisibleAttributes;
    figure.scriptEnded = 1;
    figure.waitingForFrame = 0;
}

}  // namespace quorvel::ski_slope
