/*
 * Maps one pad reading to the handheld's button bits and carries them from tick to tick in
 * PadInput. mapPadState settles a change of pad and the focus first, and only then lets
 * mapPadButtons decide what is held and newly pressed.
 */
#include "host/pad.h"

#include <array>

#include "foundation/joypad.h"

namespace quorvel {
namespace {

struct PadButton {
    std::uint32_t padBit;
    std::int32_t button;
};

constexpr std::array<PadButton, 8> kPadTable{{
    {kPadDpadRight, kButtonRight},
    {kPadDpadLeft, kButtonLeft},
    {kPadDpadUp, kButtonUp},
    {kPadDpadDown, kButtonDown},
    {kPadA, kButtonA},
    {kPadB, kButtonB},
    {kPadStart, kButtonStart},
    {kPadBack, kButtonSelect},
}};

// Both directions of one axis at once mean neither.
std::int32_t cancelOpposites(std::int32_t mapped, std::int32_t first, std::int32_t second) {
    const std::int32_t both = first | second;
    return (mapped & both) == both ? mapped & ~both : mapped;
}

}  // namespace

std::int32_t mapPadButtons(const RawPadState& reading) {
    std::int32_t mapped = 0;
    for (const PadButton& entry : kPadTable) {
        if ((reading.buttons & entry.padBit) != 0) mapped |= entry.button;
    }
    if (reading.stickX > kStickDeadZone) mapped |= kButtonRight;
    if (reading.stickX < -kStickDeadZone) mapped |= kButtonLeft;
    if (reading.stickY > kStickDeadZone) mapped |= kButtonUp;
    if (reading.stickY < -kStickDeadZone) mapped |= kButtonDown;
    // Runs after the stick is merged in, so D-pad right with the stick left gives neither.
    mapped = cancelOpposites(mapped, kButtonRight, kButtonLeft);
    return cancelOpposites(mapped, kButtonUp, kButtonDown);
}

void mapPadState(PadInput& pad, const RawPadState& reading, bool focused) {
    // Compared before pad.index is overwritten: 0 to -1 and 0 to 1 both give 1, -1 to 0 gives 0.
    pad.disconnected = reading.index != pad.index && pad.index >= 0 ? 1 : 0;
    if (reading.index != pad.index) {
        pad.index = reading.index;
        pad.held = 0;
        pad.pressed = 0;
        pad.armed = 0;
    }
    pad.pressed = 0;
    if (!focused || pad.index < 0) {
        pad.armed = 0;
        pad.held = 0;
        return;
    }
    const std::int32_t mapped = mapPadButtons(reading);
    if (pad.armed != 0) {
        // Needs the previous held bits: held 01 and mapped 11 give pressed 10.
        pad.pressed = mapped & ~pad.held;
        pad.held = mapped;
    } else {
        pad.held = 0;
        // This tick only arms; a press counts from the next.
        if (mapped == 0) pad.armed = 1;
    }
}

}  // namespace quorvel
