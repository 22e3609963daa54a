/*
 * Empties the thread's message queue for the main loop and performs the automated runs' actions on
 * the window. Each direct system call here that can run the window procedure is followed by
 * rethrowWindowError, so a kept exception surfaces before the next step.
 */
#include "host/win32_loop.h"

namespace quorvel {
namespace {

// The lParam of a key message as the system makes it for one press: a repeat
// count of 1; a release also has the previous-state and transition bits.
constexpr LPARAM kKeyPressBits = 1;
// The low 32 bits come to 0xC0000001.
constexpr LPARAM kKeyReleaseBits = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);

}  // namespace

bool drainMessages(GameWindow& window) {
    MSG message{};
    // The null window filter matters: the quit message belongs to the thread, not to a window, and
    // a filter on one window would miss it.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        rethrowWindowError(window);
    }
    return true;
}

// MWMO_INPUTAVAILABLE also ends the wait for input that was already in the queue before the call.
void waitForInput() { MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_ALLINPUT, MWMO_INPUTAVAILABLE); }

void WindowRunActions::sendKeyDown(std::uint32_t keyCode) {
    sendWindowMessage(window, WM_KEYDOWN, keyCode, kKeyPressBits);
}

void WindowRunActions::sendKeyUp(std::uint32_t keyCode) {
    sendWindowMessage(window, WM_KEYUP, keyCode, kKeyReleaseBits);
}

void WindowRunActions::sendFocusLost() { sendWindowMessage(window, WM_KILLFOCUS, 0, 0); }

void WindowRunActions::sendFocusGained() { sendWindowMessage(window, WM_SETFOCUS, 0, 0); }

ClientArea WindowRunActions::resize(int width, int height) {
    SetWindowPos(window.handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    rethrowWindowError(window);
    RECT client{};
    GetClientRect(window.handle, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void WindowRunActions::paintNow() {
    RedrawWindow(window.handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    rethrowWindowError(window);
}

void WindowRunActions::destroy() {
    // The window is gone on return, but the quit message is only queued; drainMessages reports it
    // on a later pass.
    DestroyWindow(window.handle);
    rethrowWindowError(window);
}

}  // namespace quorvel
