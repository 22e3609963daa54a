#include "foundation/joypad.h"
#include "stunts/air_bumper/air_bumper_game.h"

namespace quorvel::air_bumper {

namespace {

// Thrust and brake act only below the top 240 pixels of the course; above
// them the player is pulled up whatever is pressed.
constexpr std::int32_t kThrustCameraY = 3840;
constexpr std::int32_t kTurnSteerBlock = 12;
constexpr std::int32_t kConveyorPush = 4;
constexpr std::int32_t kSlowRisingIndex = -2;
constexpr std::int32_t kSlowFallingIndex = 4;
constexpr std::int32_t kCameraMarginX = 64;  // pixels from the camera's left edge to the player

// Probe numbers: the leading probes of a rising player are 0 (left),
// 1 (right) and 2 (middle); of a falling one 3 (right), 4 (left) and 5 (middle).
constexpr int kRisingFirst = 0;
constexpr int kFallingFirst = 3;
constexpr std::uint8_t kRisingMask = kTileWall | kTileRecovery;
constexpr std::uint8_t kFallingMask = kTileWall | kTileCrash | kTileRecovery;
constexpr std::uint8_t kBoostEndMask = kTileWall | kTileCrash | kTileRecovery;

}  // namespace

void AirBumperGame::lookUpSpeed() { speed = checkedAt(data->speedCurve, speedIndex - kMinSpeedIndex); }

void AirBumperGame::stepSpeedIndexTowardZero() { speedIndex = stepToward(speedIndex, 0); }

void AirBumperGame::stepCameraLead() { cameraLead = stepToward(cameraLead, cameraLeadTarget); }

void AirBumperGame::readSteeringInput() {
    const std::int32_t c = frameCounter;
    const bool left = heldButtons & kButtonLeft;
    const bool right = heldButtons & kButtonRight;
    if (transfer.state == kTransferIdle && steerBlock == 0 && speed != 0) {
        // Both held cancel out, except at an end.
        if (left && tilt >= kMinTilt + 1) tilt -= 1;
        if (right && tilt <= kMaxTilt - 1) tilt += 1;
    }
    if (cameraY >= kThrustCameraY) {
        if ((heldButtons & kButtonA) && (c & 3) == 0) {
            cameraLeadTarget = kLeadAfterThrust;
            if (speedIndex != kMinSpeedIndex) speedIndex -= 1;
        }
        if ((heldButtons & kButtonB) && (c & 1) == 0) {
            cameraLeadTarget = kLeadAfterBrake;
            if (speedIndex != kMaxSpeedIndex) speedIndex += 1;
        }
        // The drag; on a tick with c & 15 = 0 it undoes A's step.
        if (!(heldButtons & (kButtonUp | kButtonDown)) && (c & 15) == 0) stepSpeedIndexTowardZero();
    }
    if (!left && !right && steerBlock == 0 && (c & 3) == 0) tilt = stepToward(tilt, 0);
    if (cameraY < kThrustCameraY && (c & 3) == 0) {
        cameraLeadTarget = kLeadAfterThrust;
        if (speedIndex != kMinSpeedIndex) speedIndex -= 1;
    }
}

void AirBumperGame::applyTiltMotion() {
    AirBumperEntity& self = playerSlot();
    if (transfer.state == kTransferIdle) {
        const TiltEntry& picture = checkedAt(data->tiltTable, tilt - kMinTilt);
        setEntityFrame(*this, kPlayerSlot, picture.frame, picture.attributes);
    }
    const std::int32_t boost = stepToward(signedByte(self.parameters.p3), 0);
    self.parameters.p3 = static_cast<std::uint8_t>(boost);
    const std::int32_t direction = boost == 0 ? tilt : signedByte(self.parameters.p4);
    const TiltEntry& motion = checkedAt(data->tiltTable, direction - kMinTilt);
    // Each product is kept as a signed byte, so a fast enough speed wraps.
    self.x = (self.x + signedByte(speed * motion.dx)) & 0xFFFF;
    self.y = (self.y + signedByte(speed * motion.dy)) & 0xFFFF;
    // A falling player stops in the course's second-last row.
    if (speed >= 0 && (self.y >> 8) == level().rows - 2) speedIndex = 0;
}

void AirBumperGame::followCamera(bool horizontal) {
    const AirBumperEntity& self = playerSlot();
    if (horizontal) {
        // Only bits 4 to 11 of the difference count.
        const std::int32_t step = signedByte(((self.x - cameraX) >> 4) - kCameraMarginX);
        cameraX = (cameraX + step) & 0xFFFF;
    }
    // Only bits 3 to 10 of the difference count.
    const std::int32_t step = signedByte(((self.y - cameraY) >> 3) - cameraLead);
    cameraY += step;
    if (cameraY < 0) cameraY = 0;
    if (cameraY > level().cameraOriginY) cameraY = level().cameraOriginY;
}

void AirBumperGame::probeTerrain(int probeTilt) {
    const AirBumperEntity& self = playerSlot();
    const ProbeSet& set = checkedAt(data->probeSets, probeTilt - kMinTilt);
    for (int i = 0; i < kProbeCount; ++i) {
        const ProbeOffset& probe = set[static_cast<std::size_t>(i)];
        // A sum outside 0 to 65535 lands on the course as if taken modulo 65536.
        probeClasses[static_cast<std::size_t>(i)] =
            tileClassAt(static_cast<std::uint32_t>(self.x + probe.dx), static_cast<std::uint32_t>(self.y + probe.dy));
    }
}

void AirBumperGame::resolveTerrainContact() {
    AirBumperEntity& self = playerSlot();
    if (self.parameters.p3 != 0) {
        for (const std::int32_t tileClass : probeClasses) {
            if (tileClass & kBoostEndMask) self.parameters.p3 = 0;
        }
        return;
    }
    const bool rising = speedIndex < 0;
    const int first = rising ? kRisingFirst : kFallingFirst;
    const std::uint8_t mask = rising ? kRisingMask : kFallingMask;
    for (int probe = 0; probe < 3; ++probe) {
        if (!(probeClasses[static_cast<std::size_t>(first + probe)] & mask)) continue;
        if (probe < 2) {
            // The side probes turn the player away from what they touch.
            const std::int32_t turn = (probe == 0) == rising ? 1 : -1;
            if (tilt + turn >= kMinTilt && tilt + turn <= kMaxTilt) {
                tilt += turn;
                steerBlock = kTurnSteerBlock;
                effectRequest = kEffectTurn;
                return;
            }
        }
        applyImpact();
        return;
    }
}

// The flight part of a play tick, after its camera and motion steps.
void AirBumperGame::flightStep() {
    AirBumperEntity& self = playerSlot();
    readSteeringInput();
    lookUpSpeed();
    probeTerrain(tilt);
    steerBlock = 0;
    resolveTerrainContact();
    const bool rising = speedIndex < 0;
    const int ahead = rising ? kRisingFirst : kFallingFirst;
    if (probeClasses[static_cast<std::size_t>(ahead)] & kTileConveyor) {
        self.x = (self.x + kConveyorPush) & 0xFFFF;
        steerBlock = kConveyorPush;
    } else if (probeClasses[static_cast<std::size_t>(ahead + 1)] & kTileConveyor) {
        self.x = (self.x - kConveyorPush) & 0xFFFF;
        steerBlock = -kConveyorPush;
    }
    if ((frameCounter & 3) == 0 && ((probeClasses[0] | probeClasses[1] | probeClasses[2]) & kTileSlow)) {
        speedIndex = speedIndex < 0 ? kSlowRisingIndex : kSlowFallingIndex;
    }
    checkRisingContact();
    scoreGate();
    detectContacts();
}

}  // namespace quorvel::air_bumper
