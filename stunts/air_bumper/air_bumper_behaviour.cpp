/*
 * Advances one entity slot per call as a state machine: updateEntity() switches on behaviourState
 * and either moves the entity itself or hands the player to a step method. The player goes from
 * the intro through a countdown into play, from where a climb, a crash or a gate takes over for a
 * while. A crash ends in the recovery script, in a glide back to where it began, or in play. The
 * attempt closes by counting resultCountdown down to 0, which sets the result. The states share
 * the parameter bytes, so p0 may be a timer in one and a signed speed in another.
 */
#include "foundation/joypad.h"
#include "stunts/air_bumper/air_bumper_game.h"

namespace quorvel::air_bumper {

namespace {

constexpr std::uint8_t kCountdownTicks = 223;
constexpr std::uint8_t kReturnTicks = 64;
constexpr std::int32_t kCrashSideStep = 16;
constexpr std::int32_t kReturnStep = 16;
constexpr std::int32_t kReturnSpeedIndex = 8;
constexpr std::int32_t kDebrisDrop = 512;  // below the player, on a fresh A press
constexpr std::int32_t kSeverityDebrisDrop = 384;
constexpr std::int32_t kFinishParticleDrop = 256;
// A row is 256 position units, which is 16 pixels of 16 units each.
constexpr std::int32_t kRemovalRows = 8;  // rows below the camera row at which drifting entities go
constexpr std::int32_t kWalkerLookAhead = 96;
constexpr std::uint8_t kWalkerTurnMask = kTileWall | kTileCrash | kTileConveyor | kTileRecovery;
// kTileCrash is left out on purpose: a climb starts against such a tile and runs along it, so
// testing for it would end the climb at once.
constexpr std::uint8_t kClimbEndMask = kTileWall | kTileSlow | kTileBonus | kTileGate | kTileConveyor | kTileRecovery;
constexpr std::int32_t kFlySideStep = 16;
constexpr std::int32_t kFlyRise = 32;
constexpr std::int32_t kRisingStep = 16;
constexpr std::int32_t kFallingStep = 4;
constexpr std::int32_t kFollowerOffset = 256;  // 16 pixels right of and below the camera's corner

}  // namespace

// Several transitions call the next state's step directly instead of waiting for the next update,
// so no tick is lost between them. A state that uses p0 relies on whoever entered it to have set
// p0 for that use.
void AirBumperGame::updateEntity(int slot) {
    AirBumperEntity& self = checkedAt(entities, slot);
    AirBumperParameters& p = self.parameters;
    const std::int32_t cameraRow = cameraY >> 8;
    // With the camera in row 10 the limit is 18, so an entity counts as below from row 19 on.
    const auto belowScreen = [&] { return (self.y >> 8) > ((cameraRow + kRemovalRows) & 0xFF); };
    switch (self.behaviourState) {
        case kStateIntroStart:
            self.behaviourState = kStateIntroRise;
            [[fallthrough]];
        case kStateIntroRise:
            followCamera(false);
            // p0 is a signed step that grows by one each update until it reaches 0. From 0xF0, for
            // example, y would change by -16, -15 and so on to -1, a rise of 136 units in 16
            // updates.
            self.y = wrap16(self.y + signedByte(p.p0));
            p.p0 = static_cast<std::uint8_t>(p.p0 + 1);
            if (p.p0 == 0) {
                self.behaviourState = kStateCountdown;
                p.p0 = kCountdownTicks;
            }
            return;
        case kStateCountdown:
            p.p0 = static_cast<std::uint8_t>(p.p0 - 1);
            if (p.p0 != 0) return;
            // The update that ends the countdown is already a play update.
            self.behaviourState = kStatePlay;
            return playStep();
        case kStatePlay:
            return playStep();
        case kStateScripted:
            runEntityScript(*this, slot);
            // Only the player's own script may start its waiting recovery.
            if (slot == kPlayerSlot && recoveryPending && self.scriptEnded == 1) {
                recoveryPending = 0;
                restartRoot(slot, kRootRecovery);
            }
            return;
        case kStateGateFinish:
            return gateFinishStep();
        case kStateClimb:
            return climbStep();
        case kStateCrash:
            return crashStep();
        case kStateReturnParticles:
            return returnParticlesStep();
        case kStateReturnHide:
            return returnHideStep();
        case kStateReturn:
            return returnStep();
        case kStateEndAttempt:
            // The first count is taken in this same update; later ones come through
            // kStateResultCountdown.
            playerSlot().behaviourState = kStateResultCountdown;
            recoveryPending = 0;
            return countDownResult(pendingResult);
        case kStateResultCountdown:
            return countDownResult(pendingResult);
        case kStateTumbling:
            runEntityScript(*this, slot);
            // p2 is the switch for the motion. p0 is a constant sideways step and p1 a vertical
            // step that grows by one per update, so an entity that starts upwards slows, stops and
            // falls.
            if (p.p2 != 0) {
                self.x = wrap16(self.x + signedByte(p.p0));
                self.y = wrap16(self.y + signedByte(p.p1));
                p.p1 = static_cast<std::uint8_t>(p.p1 + 1);
            }
            return;
        case kStateLoopA:
            runEntityScript(*this, slot);
            return restartRoot(slot, kRootLoopA);
        case kStateFollowCamera:
            runEntityScript(*this, slot);
            self.x = wrap16(cameraX + kFollowerOffset);
            self.y = wrap16(cameraY + kFollowerOffset);
            return restartRoot(slot, kRootFollowCamera);
        case kStateStartOnce:
            // Leaving the state before the restart is what makes it happen once; later updates
            // only run the script.
            self.behaviourState = kStateScripted;
            return restartRoot(slot, kRootStartOnce);
        case kStateDrifting:
            runEntityScript(*this, slot);
            restartRoot(slot, kRootDrifting);
            if (belowScreen()) removeEntity(slot);
            return;
        case kStateLoopB:
            runEntityScript(*this, slot);
            return restartRoot(slot, kRootLoopB);
        case kStateRising:
            p.p0 = static_cast<std::uint8_t>(p.p0 - 1);
            // The count comes before the move, so a p0 of n gives n - 1 moves. Returning here
            // keeps the script from running on a removed slot.
            if (p.p0 == 0) return removeEntity(slot);
            self.y = wrap16(self.y - kRisingStep);
            runEntityScript(*this, slot);
            return restartRoot(slot, kRootRising);
        case kStateFalling:
            self.y = wrap16(self.y + kFallingStep);
            if (belowScreen()) removeEntity(slot);
            return;
        case kStateWalking:
            runEntityScript(*this, slot);
            restartRoot(slot, kRootWalker);
            // Set again on every walking update. A walker that was run over is put in
            // kStateScripted, so its cleared class is not restored here.
            self.collisionClass = kClassWalker;
            self.x = wrap16(self.x + signedByte(p.p0));
            if (tileClassAt(static_cast<std::uint32_t>(self.x + kWalkerLookAhead), static_cast<std::uint32_t>(self.y)) &
                kWalkerTurnMask) {
                // Negating the byte reverses the walk: a step of 8 becomes 248, which signedByte()
                // reads as -8. The flip has to change with it to keep the picture facing the way
                // it walks.
                p.p0 = static_cast<std::uint8_t>(-p.p0);
                self.attributes ^= kAttributeFlipX;
            }
            return;
        case kStateFlyLeft:
        case kStateFlyRight:
            self.x = wrap16(self.x + (self.behaviourState == kStateFlyLeft ? -kFlySideStep : kFlySideStep));
            self.y = wrap16(self.y - kFlyRise);
            if ((frameCounter & 7) == 0) self.attributes ^= kAttributeFlipY;
            // The move comes before the count, so a p0 of n gives n moves, and a p0 of 0 wraps to
            // 255 and gives 256.
            p.p0 = static_cast<std::uint8_t>(p.p0 - 1);
            if (p.p0 == 0) removeEntity(slot);
            return;
        case kStateLoopC:
            runEntityScript(*this, slot);
            return restartRoot(slot, kRootLoopC);
        case kStateLoopD:
            runEntityScript(*this, slot);
            return restartRoot(slot, kRootLoopD);
        default:
            return;
    }
}

void AirBumperGame::playStep() {
    stepCameraLead();
    followCamera(true);
    applyTiltMotion();
    severityStep();
    tickSeconds();
    // The time-out moves the player to kStateResultCountdown, so flightStep() must not run after
    // it in this tick.
    if (seconds == 0) {
        // Also when the last second ran out during a climb or a crash.
        stepResultCountdown(kResultTimeOut);
        return;
    }
    flightStep();
}

// A damaged craft sheds debris and, badly damaged, drags its speed back.
void AirBumperGame::severityStep() {
    AirBumperEntity& self = playerSlot();
    // The top two bits of the damage byte p5 give the severity: 0 to 63 does nothing, 64 to 127
    // sheds debris on a fresh A press, 128 to 191 slows the craft every 32 frames, and 192 to 255
    // every 16. Damage of 150 gives 150 >> 6 = 2.
    switch (self.parameters.p5 >> 6) {
        case 1:
            if (freshButtons & kButtonA) spawnEntity(*this, kKindDebris, self.x, self.y + kDebrisDrop, -1);
            return;
        case 2:
            if ((frameCounter & 31) != 0) return;
            break;
        case 3:
            if ((frameCounter & 15) != 0) return;
            break;
        default:
            return;
    }
    stepSpeedIndexTowardZero();
    if (speedIndex == 0) return;
    const std::uint8_t r = nextRandomByte();
    // The low four bits spread the debris over 0 to 240 units, up to 15 pixels to the right.
    spawnEntity(*this, kKindDebris, self.x + 16 * (r & 15), self.y + kSeverityDebrisDrop, -1);
}

// y moves by twice the speed, the product kept as a signed byte.
void AirBumperGame::moveVertically() {
    AirBumperEntity& self = playerSlot();
    // A speed of 63 moves y by 126, while 64 would already turn into -128 and reverse the
    // direction.
    self.y = wrap16(self.y + signedByte(2 * speed));
}

void AirBumperGame::gateFinishStep() {
    AirBumperEntity& self = playerSlot();
    followCamera(true);
    moveVertically();
    if ((frameCounter & 15) == 0) stepSpeedIndexTowardZero();
    lookUpSpeed();
    probeTerrain(tilt);
    resolveTerrainContact();
    resultCountdown -= 1;
    // The result keeps the bits it already has and gains those that scoreGate() left in
    // pendingResult.
    if (resultCountdown == 0) result |= pendingResult;
    // On the tick that sets the result the test reads the result, whose low
    // bits are never 0, so the last update spawns nothing.
    const std::int32_t phase = resultCountdown == 0 ? result : resultCountdown;
    if ((phase & 7) != 0) return;
    // The two bytes are drawn in separate statements because the order in which function arguments
    // are evaluated is not fixed; this way the first belongs to x and the second to y.
    const std::uint8_t r1 = nextRandomByte();
    const std::uint8_t r2 = nextRandomByte();
    spawnParticle(self.x + 16 * (r1 & 15), self.y + 16 * (r2 & 15) + kFinishParticleDrop);
    // A countdown of 48 gives a particle and sparks, 40 only a particle.
    if ((phase & 15) == 0) effectRequest = kEffectSparks;
}

void AirBumperGame::climbStep() {
    AirBumperEntity& self = playerSlot();
    stepCameraLead();
    followCamera(true);
    lookUpSpeed();
    // A climb starts only with tilt 0, so the terrain is probed level here too.
    probeTerrain(0);
    resolveTerrainContact();
    if ((probeClasses[0] | probeClasses[1] | probeClasses[2]) & kClimbEndMask) {
        self.behaviourState = kStatePlay;
        return;
    }
    tickSeconds();
    detectContacts();
    // Negative speed is upward, so the climb is over as soon as the craft no longer rises.
    if (speed >= 0) {
        self.behaviourState = kStatePlay;
        return;
    }
    moveVertically();
    self.parameters.p0 = static_cast<std::uint8_t>(self.parameters.p0 - 1);
    if (self.parameters.p0 == 0) self.behaviourState = kStatePlay;
}

void AirBumperGame::crashStep() {
    AirBumperEntity& self = playerSlot();
    runEntityScript(*this, kPlayerSlot);
    followCamera(true);
    lookUpSpeed();
    tickSeconds();
    // One pixel per tick; with both buttons held the two steps cancel out.
    if (heldButtons & kButtonLeft) self.x = wrap16(self.x - kCrashSideStep);
    if (heldButtons & kButtonRight) self.x = wrap16(self.x + kCrashSideStep);
    moveVertically();
    detectContacts();
    self.parameters.p0 = static_cast<std::uint8_t>(self.parameters.p0 - 1);
    if (self.parameters.p0 != 0) return;
    // p2 marks the crash for reactToContact(). It is cleared after detectContacts(), so contacts
    // on the last crash tick still follow the crash rules.
    self.parameters.p2 = 0;
    probeTerrain(tilt);
    // Recovery ground is tested before walls and wins when the probes touch both.
    if ((probeClasses[0] | probeClasses[1] | probeClasses[2]) & kTileRecovery) {
        self.behaviourState = kStateScripted;
        if (self.scriptEnded == 1) {
            restartRoot(kPlayerSlot, kRootRecovery);
        } else {
            // The recovery waits until the crash animation has ended.
            recoveryPending = 1;
        }
        return;
    }
    for (const std::int32_t tileClass : probeClasses) {
        if (tileClass & kTileWall) {
            self.behaviourState = kStateReturnParticles;
            self.parameters.p0 = kReturnTicks;
            setEntityFrame(*this, kPlayerSlot, kFrameReturn, 0);
            // The first of the 64 ticks is spent at once, so p0 is 63 after this update. Particles
            // then come at 56, 48 and so on down to 8, seven in all, with sparks at 48, 32 and 16.
            return returnParticlesStep();
        }
    }
    self.behaviourState = kStatePlay;
}

void AirBumperGame::returnParticlesStep() {
    AirBumperEntity& self = playerSlot();
    self.parameters.p0 = static_cast<std::uint8_t>(self.parameters.p0 - 1);
    if (self.parameters.p0 == 0) {
        self.behaviourState = kStateReturnHide;
        return returnHideStep();
    }
    if ((self.parameters.p0 & 7) != 0) return;
    const std::uint8_t r1 = nextRandomByte();
    const std::uint8_t r2 = nextRandomByte();
    spawnParticle(self.x + 16 * (r1 & 15), self.y + 16 * (r2 & 31));
    if ((self.parameters.p0 & 15) == 0) effectRequest = kEffectSparks;
}

void AirBumperGame::returnHideStep() {
    AirBumperEntity& self = playerSlot();
    self.behaviourState = kStateReturn;
    self.frame = kFrameReturnHidden;
    // Hidden, unflipped and in front of the background.
    self.attributes = (self.attributes & 0x17) | kAttributeHidden;
    // The crash animation may still be unfinished when the return begins, so its script is marked
    // as ended here.
    self.scriptEnded = 1;
    self.waitingForFrame = 0;
}

void AirBumperGame::returnStep() {
    AirBumperEntity& self = playerSlot();
    followCamera(true);
    // The signed 16-bit difference takes the shorter way round when the coordinates wrap.
    const std::int32_t dx = signed16(self.x - crashOriginX);
    const std::int32_t dy = signed16(self.y - crashOriginY);
    if (dx > 0) self.x = wrap16(self.x - kReturnStep);
    if (dx < 0) self.x = wrap16(self.x + kReturnStep);
    if (dy > 0) self.y = wrap16(self.y - kReturnStep);
    if (dy < 0) self.y = wrap16(self.y + kReturnStep);
    // Both distances must be multiples of kReturnStep, since only exact equality ends the glide:
    // 40 would go to 24, 8, -8 and back to 8. They are measured before the move, so a distance of
    // 32 takes two moves and a third update to finish.
    if (dx != 0 || dy != 0) return;
    tilt = 0;
    speedIndex = kReturnSpeedIndex;
    self.attributes &= ~kAttributeHidden;
    self.behaviourState = kStatePlay;
}

void AirBumperGame::spawnParticle(std::int32_t x, std::int32_t y) { spawnEntity(*this, kKindParticle, x, y, -1); }

void AirBumperGame::tickSeconds() {
    framesIntoSecond += 1;
    // Play, climb and crash steps call this once per tick, so 60 such ticks make a second. The
    // count stops at 0, where playStep() picks it up.
    if (framesIntoSecond != 60) return;
    framesIntoSecond = 0;
    if (seconds != 0) seconds -= 1;
}

}  // namespace quorvel::air_bumper
