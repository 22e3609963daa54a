#include <algorithm>

#include "foundation/joypad.h"
#include "foundation/random_byte.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

// The missile's own rules: the launch, the ignition and the flight.
namespace quorvel::cruise_missile {

namespace {

constexpr std::int32_t kSteerInterval = 3;   // turns and thrust act when frameCounter & 3 is 0
constexpr std::int32_t kSmokeInterval = 15;  // thrust smoke when frameCounter & 15 is 0
constexpr std::int32_t kShakeInterval = 3;
constexpr std::int32_t kShakeUpBit = 4;
constexpr std::int32_t kIgnitionSmokeInterval = 7;
constexpr std::int32_t kIgnitionSmokeX = 32;  // 2 pixels right of the missile, plus the random byte
constexpr std::int32_t kIgnitionSmokeY = 192;
constexpr std::int32_t kThrustSmokeX = 192;
constexpr std::int32_t kThrustSmokeY = 128;

// A velocity byte after one thrust step: the push is refused once the
// velocity has reached its limit in the push's direction, so a velocity just
// short of the limit passes it by one step.
std::uint8_t thrust(std::uint8_t velocity, std::int32_t push) {
    const std::int32_t value = signedByte(velocity);
    if ((value >= kVelocityCeiling && push >= 0) || (value <= kVelocityFloor && push < 0)) return velocity;
    return static_cast<std::uint8_t>(value + push);
}

std::uint8_t fall(std::uint8_t velocity) {
    return static_cast<std::uint8_t>(stepToward(signedByte(velocity), kFallSpeed));
}

}  // namespace

void CruiseMissileGame::followCamera() {
    const CruiseMissileEntity& body = missile();
    // The step is taken as a signed byte: at most 127 units right or down, 128 left or up.
    const auto stepX = static_cast<std::int8_t>(((body.x - cameraX) >> 4) - kCameraLeadX);
    const auto stepY = static_cast<std::int8_t>(((body.y - cameraY) >> 4) - kCameraLeadY);
    cameraX = std::clamp(cameraX + stepX, 0, kCameraLastX);
    cameraY = std::clamp(cameraY + stepY, 0, kCameraLastY);
}

void CruiseMissileGame::stepIgnition() {
    CruiseMissileEntity& body = missile();
    const std::int32_t count = launchCounter;
    if ((count & kShakeInterval) == 0) {
        body.y = (body.y + ((count & kShakeUpBit) ? -kIgnitionShake : kIgnitionShake)) & 0xFFFF;
    }
    if (count >= kIgnitionSmokeFrom && (count & kIgnitionSmokeInterval) == 0) {
        const std::int32_t offset = nextRandomByte(randomState);
        spawnEntity(*this, kKindSmoke, body.x + kIgnitionSmokeX + offset, body.y + kIgnitionSmokeY, -1);
    }
    launchCounter = (count + 1) & 0xFF;
    if (count == kIgnitionEnd) {
        body.behaviourState = kStateFlight;
        effectRequest = kEffectLiftOff;
    }
}

void CruiseMissileGame::applyThrust() {
    CruiseMissileEntity& body = missile();
    auto& bytes = body.parameters;
    if ((frameCounter & kSteerInterval) == 0) {
        if (heldButtons & kButtonA) {
            const CruiseHeading& push = checkedAt(data->headings, heading());
            bytes[kByteVelocityX] = thrust(bytes[kByteVelocityX], push.dx);
            bytes[kByteVelocityY] = thrust(bytes[kByteVelocityY], push.dy);
            // A level push leaves the fall at work, also when the limit refused it.
            if (push.dy == 0) bytes[kByteVelocityY] = fall(bytes[kByteVelocityY]);
            if ((frameCounter & kSmokeInterval) == 0) {
                spawnEntity(*this, kKindSmoke, body.x + kThrustSmokeX, body.y + kThrustSmokeY, -1);
            }
        } else {
            bytes[kByteVelocityY] = fall(bytes[kByteVelocityY]);
        }
    }
    body.x = (body.x + signedByte(bytes[kByteVelocityX])) & 0xFFFF;
    body.y = (body.y + signedByte(bytes[kByteVelocityY])) & 0xFFFF;
}

// The burst faces the way the missile flew: flipped for the left half of the headings.
void CruiseMissileGame::setImpactFrame() {
    setEntityFrame(*this, kPlayerSlot, kFrameImpact, 0);
    if (((heading() + 4) & 8) == 0) missile().attributes |= kAttributeFlipX;
}

void CruiseMissileGame::fly() {
    followCamera();
    const CruiseHeading& look = checkedAt(data->headings, heading());
    setEntityFrame(*this, kPlayerSlot, look.frame, look.attributes);
    applyThrust();
    if ((frameCounter & kSteerInterval) == 0) {
        auto& turn = missile().parameters[kByteHeading];
        // Left and Right held together cancel out.
        if (heldButtons & kButtonLeft) turn = static_cast<std::uint8_t>((turn - 1) & (kHeadingCount - 1));
        if (heldButtons & kButtonRight) turn = static_cast<std::uint8_t>((turn + 1) & (kHeadingCount - 1));
    }
    tickSeconds();
    // Out of time the missile flies on, without contacts or probes, until the countdown ends.
    if (seconds == 0) return decide(kResultTimedOut);
    detectContacts();
    probeTerrain();
}

// The probes read the unmasked sums: a probe outside the world meets nothing.
void CruiseMissileGame::probeTerrain() {
    const CruiseMissileEntity& body = missile();
    for (const ProbePoint& probe : data->probePoints) {
        if (tileClassAt(body.x + probe.x, body.y + probe.y) & kSolidClassBits) {
            setImpactFrame();
            missile().behaviourState = kStateCountdown;
            decide(kResultCrashed);
            effectRequest = kEffectImpact;
            return;
        }
    }
}

}  // namespace quorvel::cruise_missile
