/*
 * Turns the key table in HostState and the pad's held bits into the button words of the stunts and
 * the front end. The header's key and focus handlers change the same table, and the button
 * functions read it afresh on each call.
 */
#include "host/keyboard.h"

#include "foundation/joypad.h"

namespace quorvel {
namespace {

// The index is not checked here, so `key` must be below kVirtualKeyCount.
bool down(const HostState& state, std::uint32_t key) { return state.keyDown[key] != 0; }

std::int32_t bitIf(bool condition, std::int32_t bit) { return condition ? bit : 0; }

}  // namespace

std::int32_t gameButtons(const HostState& state) {
    return (state.padInput.held & kStuntButtons) | bitIf(down(state, kKeyRight), kButtonRight) |
           bitIf(down(state, kKeyLeft), kButtonLeft) | bitIf(down(state, kKeyUp), kButtonUp) |
           bitIf(down(state, kKeyDown), kButtonDown) | bitIf(down(state, kKeyA) || down(state, kKeyZ), kButtonA) |
           bitIf(down(state, kKeyS) || down(state, kKeyX), kButtonB);
}

std::int32_t frontEndButtons(const HostState& state) {
    return (state.padInput.held & (kButtonStart | kButtonSelect)) | bitIf(down(state, kKeyEnter), kButtonStart) |
           bitIf(down(state, kKeyTab), kButtonSelect) | gameButtons(state);
}

bool padFocused(const HostState& state, bool windowInForeground) { return state.focusLost == 0 && windowInForeground; }

void returnToCampaignTitle(HostState& state, FrontEnd& frontEnd) {
    state.developmentMode = 0;
    frontEnd.screenState = ScreenState::kTitle;
    frontEnd.windowOffset = 0;
    frontEnd.windowDirection = 0;
    frontEnd.titlePage = 0;
    frontEnd.updatesInState = 0;
    frontEnd.buttons = 0;
    frontEnd.campaign.active = 0;
    // Without this, a key still down, F6 included, would count as held on the title until its
    // key-up.
    state.keyDown.fill(0);
}

void handleKeyUp(HostState& state, std::uint64_t keyCode) {
    // Codes outside the table are ignored, as on key-down.
    if (keyCode < kVirtualKeyCount) state.keyDown[keyCode] = 0;
}

void handleFocusGained(HostState& state) { state.focusLost = 0; }

}  // namespace quorvel
