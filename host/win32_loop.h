#pragma once

#include <windows.h>

#include <chrono>
#include <concepts>
#include <cstdint>

#include "host/fixed_step.h"
#include "host/scripted_run.h"
#include "host/win32_window.h"

namespace quorvel {

[[nodiscard]] inline std::int64_t monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Translates and dispatches every waiting message, throwing on whatever the
// window procedure kept after each dispatch. False once the quit message
// came: the loop then ends before any further tick.
[[nodiscard]] bool drainMessages(GameWindow& window);

// Waits for new input for at most 1 ms; returns early when some arrives.
void waitForInput();

// The windowed runs' main loop, until the quit message. Each pass credits
// the real time since the previous one (at most kMaxFrameDelta), runs one
// tick for each kTickSeconds it holds, and after a pass that ran ticks
// invalidates the window once, without erasing; painting itself waits for
// the paint message. `start` is the clock reading taken before the loop.
template <std::invocable Tick>
void runMainLoop(GameWindow& window, std::int64_t startNanoseconds, Tick&& tick) {
    FixedStep step = startFixedStep(startNanoseconds);
    while (drainMessages(window)) {
        creditElapsed(step, monotonicNanoseconds());
        bool ticked = false;
        while (takeTick(step)) {
            tick();
            ticked = true;
        }
        if (ticked && window.handle != nullptr) InvalidateRect(window.handle, nullptr, FALSE);
        waitForInput();
    }
}

// The automated runs' hands on the window. Every message is sent
// synchronously, so the window procedure has handled it when the call
// returns, and whatever it threw is thrown on from here.
struct WindowRunActions {
    GameWindow& window;

    void sendKeyDown(std::uint32_t keyCode);
    void sendKeyUp(std::uint32_t keyCode);
    void sendFocusLost();
    void sendFocusGained();
    // Resizes the outer window without moving or activating it and keeps its
    // place in the z-order; returns the client area that results.
    ClientArea resize(int width, int height);
    // Invalidates the whole window and paints it at once.
    void paintNow();
    // Posts the quit message through the window's own destroy handling.
    void destroy();
};

}  // namespace quorvel
