#pragma once

#include <concepts>
#include <cstdint>

#include "frontend/front_end.h"
#include "host/host_state.h"

namespace quorvel {

// The platform's virtual-key codes of the keys the game decides on.
inline constexpr std::uint32_t kKeyTab = 0x09;
inline constexpr std::uint32_t kKeyEnter = 0x0D;
inline constexpr std::uint32_t kKeyEscape = 0x1B;
inline constexpr std::uint32_t kKeyLeft = 0x25;
inline constexpr std::uint32_t kKeyUp = 0x26;
inline constexpr std::uint32_t kKeyRight = 0x27;
inline constexpr std::uint32_t kKeyDown = 0x28;
inline constexpr std::uint32_t kKey1 = 0x31;  // 1 to 4 follow in order
inline constexpr std::uint32_t kKey4 = 0x34;
inline constexpr std::uint32_t kKeyA = 0x41;
inline constexpr std::uint32_t kKeyR = 0x52;
inline constexpr std::uint32_t kKeyS = 0x53;
inline constexpr std::uint32_t kKeyX = 0x58;
inline constexpr std::uint32_t kKeyZ = 0x5A;
inline constexpr std::uint32_t kKeyF1 = 0x70;  // F1 to F6 follow in order
inline constexpr std::uint32_t kKeyF5 = 0x74;
inline constexpr std::uint32_t kKeyF6 = 0x75;

// The stunt's six buttons from the pad and the keys; never Start or Select.
[[nodiscard]] std::int32_t gameButtons(const HostState& state);
// All eight for the front end: Enter is Start, Tab is Select.
[[nodiscard]] std::int32_t frontEndButtons(const HostState& state);

// The focus flag the pad mapping takes. The hidden window of the automated
// runs is never in the foreground, so those runs pass true for it.
[[nodiscard]] bool padFocused(const HostState& state, bool windowInForeground);

// What the key and focus handling needs of the host: its record, the front
// end, Enter's start-or-pause action, the stunt restart, and the current
// stunt's game object handed to a generic callable (the five games share no
// base; the keys touch only their common fields started, paused and
// difficulty).
template <class Host>
concept KeyboardHost = requires(Host& host) {
    { host.state } -> std::same_as<HostState&>;
    { host.frontEnd() } -> std::same_as<FrontEnd&>;
    host.pressStart();
    host.startCurrentStunt();
    host.withCurrentStunt([](auto& stunt) { stunt.paused = stunt.started; });
};

// A stunt may be paused only where it is shown running.
[[nodiscard]] inline bool stuntPausable(const HostState& state, const FrontEnd& frontEnd) {
    return state.developmentMode != 0 || frontEnd.screenState == ScreenState::kGameplay;
}

// F6, in either mode: back to the campaign's title, abandoning the campaign.
// The stunt objects stay as they are.
void returnToCampaignTitle(HostState& state, FrontEnd& frontEnd);

void handleKeyUp(HostState& state, std::uint64_t keyCode);
void handleFocusGained(HostState& state);

// A key-down message. Returns whether the window is to be repainted: after
// every press that is not an auto-repeat, whatever the key.
template <KeyboardHost Host>
bool handleKeyDown(Host& host, std::uint64_t keyCode, bool autoRepeat) {
    HostState& state = host.state;
    if (keyCode < kVirtualKeyCount) state.keyDown[keyCode] = 1;
    if (autoRepeat) return false;
    const bool development = state.developmentMode != 0;
    if (keyCode == kKeyEnter) {
        host.pressStart();
    } else if (development && keyCode == kKeyR) {
        host.startCurrentStunt();
    } else if (development && keyCode >= kKey1 && keyCode <= kKey4) {
        bool started = false;
        host.withCurrentStunt([&](auto& stunt) {
            stunt.difficulty = static_cast<decltype(stunt.difficulty)>(keyCode - kKey1);
            started = stunt.started == 1;
        });
        if (started) host.startCurrentStunt();
    } else if (keyCode == kKeyEscape) {
        const bool pausable = stuntPausable(state, host.frontEnd());
        host.withCurrentStunt([&](auto& stunt) {
            if (stunt.started == 1 && pausable) stunt.paused ^= 1;
        });
    } else if (keyCode >= kKeyF1 && keyCode <= kKeyF5) {
        host.withCurrentStunt([](auto& stunt) {
            if (stunt.started == 1) stunt.paused = 1;
        });
        state.developmentMode = 1;
        state.currentStunt = static_cast<StuntKind>(keyCode - kKeyF1);
        state.keyDown.fill(0);
    } else if (keyCode == kKeyF6) {
        returnToCampaignTitle(state, host.frontEnd());
    }
    return true;
}

// Losing the focus releases every key and the pad, and pauses a stunt that
// is shown running. No repaint.
template <KeyboardHost Host>
void handleFocusLost(Host& host) {
    HostState& state = host.state;
    state.focusLost = 1;
    state.padInput.held = 0;
    state.padInput.pressed = 0;
    state.padInput.armed = 0;
    state.keyDown.fill(0);
    const bool pausable = stuntPausable(state, host.frontEnd());
    host.withCurrentStunt([&](auto& stunt) {
        if (stunt.started == 1 && pausable) stunt.paused = 1;
    });
}

}  // namespace quorvel
