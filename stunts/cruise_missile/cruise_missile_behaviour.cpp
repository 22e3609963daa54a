/*
 * Advances one entity slot per call, choosing the step by its behaviour state. Looping states run
 * a script and restart it at a fixed root; the others move sparks, risers and bobbing entities or
 * act on the missile. The steps share frameCounter for pacing, randomState for sparks, and
 * sparkCount, which emitters raise and removed sparks lower.
 */
#include "foundation/random_byte.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

// The behaviour-state dispatch and the states of the entities other than the missile.
namespace quorvel::cruise_missile {

namespace {

constexpr std::int32_t kBobInterval = 3;       // bobbing moves when frameCounter & 3 is 0
constexpr std::int32_t kBobPhases = 63;        // the phase counts 0 to 63
constexpr std::int32_t kSparkBounceBase = 16;  // a bounce leaves at this less the landing speed
constexpr std::int32_t kRiserSmokeInterval = 7;
constexpr std::int32_t kRiserSmokeX = 64;
constexpr std::int32_t kSparkOffsetX = 192;  // sparks leave 12 pixels right of their emitter
constexpr std::int32_t kAttractorReach = 2;  // metatiles, see stepAttractor

// Positions count 1/16 pixel and a metatile is 16 pixels wide, so one spans 256 units: x 0x1234
// lies in column 0x12.
std::int32_t metatileOf(std::int32_t position) { return position >> 8; }

}  // namespace

void CruiseMissileGame::updateEntity(int slot) {
    CruiseMissileEntity& entity = checkedAt(entities, slot);
    switch (entity.behaviourState) {
        case kStateLaunchWait:
            launchCounter = (launchCounter + 1) & 0xFF;
            if (launchCounter == kLaunchWaitEnd) {
                // The first ignition step runs in the same update that ends the wait, so no update
                // passes between the two.
                missile().behaviourState = kStateIgnition;
                stepIgnition();
            }
            break;
        case kStateIgnition:
            stepIgnition();
            break;
        case kStateFlight:
            fly();
            break;
        case kStateLoopA:
            runAndRestart(slot, kRootLoopA);
            break;
        case kStateSpark:
            stepSpark(slot);
            break;
        case kStateLoopB:
            runAndRestart(slot, kRootLoopB);
            break;
        case kStateAttractor:
            stepAttractor(slot);
            break;
        case kStateLoopC:
            runAndRestart(slot, kRootLoopC);
            break;
        case kStateBobbing:
            stepBobbing(slot);
            break;
        case kStateLoopD:
            runAndRestart(slot, kRootLoopD);
            break;
        case kStateSpringWaiting:
            // Set again on every update in this state, which turns a spring back from an obstacle
            // into a ready one once its sprung script returns here.
            entity.collisionClass = kClassSpringReady;
            runAndRestart(slot, kRootSpringWaiting);
            break;
        case kStateSparkEmitter:
            stepSparkEmitter(slot);
            break;
        case kStateRiserWaiting:
            stepRiser(slot);
            break;
        case kStateRiserMoving:
            moveRiser(slot);
            break;
        case kStateWrecked:
            runAndRestart(slot, kRootWreck);
            break;
        case kStateWreckDecided:
            // Leaving this state at once keeps decide from running again on the next update.
            missile().behaviourState = kStateCountdown;
            decide(kResultCrashed);
            break;
        case kStateOnTarget:
            runAndRestart(slot, kRootOnTarget);
            break;
        case kStateOnTargetDecided:
            missile().behaviourState = kStateCountdown;
            // pendingResult was set when the missile touched the target; the countdown takes its
            // first step in this same update.
            stepResultCountdown(pendingResult);
            break;
        case kStateCountdown:
            stepResultCountdown(pendingResult);
            break;
        case kStateScripted:
            runEntityScript(*this, slot);
            break;
        default:
            break;
    }
}

// Also gives a new state its first script: when the previous script has already ended, changing
// the state is enough and the root starts here. The restart needs no force for the same reason.
void CruiseMissileGame::runAndRestart(int slot, int root) {
    runEntityScript(*this, slot);
    if (checkedAt(entities, slot).scriptEnded) startEntityScript(*this, slot, root, false);
}

void CruiseMissileGame::stepSpark(int slot) {
    CruiseMissileEntity& spark = checkedAt(entities, slot);
    auto& bytes = spark.parameters;
    // Frees the slot and its share of sparkCount together. The emitter compares that count with
    // kMaxSparks, so a spark dropped without lowering it would block later ones.
    const auto remove = [&] {
        sparkCount -= 1;
        spark.active = 0;
    };
    if (spark.offScreen) return remove();
    const std::int32_t speed = signedByte(bytes[kByteSparkVelocityY]);
    // The sum wraps as a byte: 120 plus a gravity of 10 is 130, which reads as -126 and is then
    // replaced by 127.
    std::int32_t next = signedByte(static_cast<std::uint8_t>(speed + signedByte(bytes[kByteSparkGravity])));
    // A falling spark never wraps round to rising: it keeps the fastest fall instead.
    if (speed >= 0 && next < 0) next = 127;
    bytes[kByteSparkVelocityY] = static_cast<std::uint8_t>(next);
    const std::int32_t sumX = spark.x + signedByte(bytes[kByteSparkStepX]);
    const std::int32_t sumY = spark.y + next;
    spark.x = sumX & 0xFFFF;
    spark.y = sumY & 0xFFFF;
    // Rising sparks pass through terrain. Bit 15 of x, or any of bits 12 to 15 of y, puts the
    // spark outside the world, where there is no tile to land on.
    if (next < 0 || (sumX & 0x8000) || (sumY & 0xF000)) return;
    if ((tileClassAt(spark.x, spark.y) & kSolidClassBits) == 0) return;
    if (next > kSparkBounceSpeed) {
        // A bounce leaves 16 units slower than the landing: 40 down becomes 16 - 40 = -24, upward.
        // Slower landings end the spark instead.
        bytes[kByteSparkVelocityY] = static_cast<std::uint8_t>(kSparkBounceBase - next);
    } else {
        remove();
    }
}

// Pulls the missile one unit per even update toward the point 8 pixels right
// of and 8 pixels above the attractor, while the attractor's metatile lies
// from one column (and row) less to two more than the missile's.
void CruiseMissileGame::stepAttractor(int slot) {
    runAndRestart(slot, kRootAttractor);
    const CruiseMissileEntity& attractor = checkedAt(entities, slot);
    CruiseMissileEntity& body = missile();
    const std::int32_t m = metatileOf(body.x);
    const std::int32_t n = metatileOf(body.y);
    const std::int32_t a = metatileOf(attractor.x);
    const std::int32_t b = metatileOf(attractor.y);
    // With the missile in column 10, attractor columns 9 to 12 pass. The bounds wrap as bytes, so
    // in column 0 or 1 the lower bound becomes 254 or 255 and no column passes.
    const bool columnNear = ((m - kAttractorReach) & 0xFF) < a && a <= ((m + kAttractorReach) & 0xFF);
    const bool rowNear = ((n - kAttractorReach) & 0xFF) < b && b <= ((n + kAttractorReach) & 0xFF);
    if (!columnNear || !rowNear || (frameCounter & 1) != 0) return;
    auto& bytes = body.parameters;
    // The 16-bit difference is split at 0x8000 to get its sign. Zero counts as right of the point,
    // and likewise as below it, so a missile exactly on it is still nudged left and up.
    const bool rightOfPoint = ((body.x - attractor.x - 128) & 0xFFFF) < 0x8000;
    const bool belowPoint = ((body.y - attractor.y + 128) & 0xFFFF) < 0x8000;
    bytes[kByteVelocityX] = static_cast<std::uint8_t>(bytes[kByteVelocityX] + (rightOfPoint ? -1 : 1));
    bytes[kByteVelocityY] = static_cast<std::uint8_t>(bytes[kByteVelocityY] + (belowPoint ? -1 : 1));
    // Reached on every pull, but pays once per placement.
    awardPlacementOnce(slot, kAttractorPay);
}

// One bob cycle takes 256 updates: 64 phases, each step used four times.
void CruiseMissileGame::stepBobbing(int slot) {
    if ((frameCounter & kBobInterval) != 0) return;
    CruiseMissileEntity& entity = checkedAt(entities, slot);
    auto& phase = entity.parameters[kByteBobPhase];
    phase = static_cast<std::uint8_t>((phase + 1) & kBobPhases);
    // Four phases share a step: phases 4 to 7 all shift down to step 1, and 60 to 63 to step 15.
    entity.y = (entity.y + checkedAt(data->bobSteps, (phase >> 2) & (kBobStepCount - 1))) & 0xFFFF;
}

void CruiseMissileGame::stepSparkEmitter(int slot) {
    const CruiseMissileEntity& emitter = checkedAt(entities, slot);
    if (emitter.offScreen) return;
    runEntityScript(*this, slot);
    // The second difficulty has no sparks.
    if (difficulty != 1 && sparkCount != kMaxSparks && nextRandomByte(randomState) <= kSparkChance) {
        const int spark = spawnEntity(*this, kKindSpark, emitter.x + kSparkOffsetX, emitter.y, -1);
        // A negative slot means nothing was spawned; the count and the random state are then left
        // alone.
        if (spark >= 0) {
            auto& bytes = entities[static_cast<std::size_t>(spark)].parameters;
            // The sideways step is -16 to 15 and the starting speed below is -32 to -63, which is
            // always upward.
            bytes[kByteSparkStepX] = static_cast<std::uint8_t>((nextRandomByte(randomState) & 31) - 16);
            bytes[kByteSparkVelocityY] = static_cast<std::uint8_t>(-32 - (nextRandomByte(randomState) & 31));
            sparkCount += 1;
        }
    }
    if (emitter.scriptEnded) startEntityScript(*this, slot, kRootSparkEmitter, false);
}

// Harmless until the missile reaches the column before it, then an obstacle for good.
void CruiseMissileGame::stepRiser(int slot) {
    CruiseMissileEntity& riser = checkedAt(entities, slot);
    if (riser.offScreen) return;
    // A missile in column 20 sets off a riser in column 21. The test is for equality, so a riser
    // the missile has already passed stays as it is.
    if (metatileOf(riser.x) != ((metatileOf(missile().x) + 1) & 0xFF)) return;
    // The new state keeps this step, and with it the pay, from running again on the next update.
    riser.behaviourState = kStateRiserMoving;
    riser.collisionClass = kClassRisenRiser;
    pay += kRiserPay;
    effectRequest = kEffectRiser;
    moveRiser(slot);
}

void CruiseMissileGame::moveRiser(int slot) {
    CruiseMissileEntity& riser = checkedAt(entities, slot);
    if ((frameCounter & kRiserSmokeInterval) == 0) {
        spawnEntity(*this, kKindSmoke, riser.x + kRiserSmokeX, riser.y, -1);
    }
    // The step is a signed byte: 0xF0 moves the riser up 16 units, one pixel, per update.
    riser.y = (riser.y + signedByte(riser.parameters[kByteRiserStep])) & 0xFFFF;
}

}  // namespace quorvel::cruise_missile
