#pragma once

#include <windows.h>

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "foundation/frame_image.h"
#include "host/keyboard.h"
#include "host/stunt_kind.h"
#include "host/window_layout.h"

namespace quorvel {

// What one paint shows, rendered afresh by the host for that paint: the
// picture it chose as window pixels, the caption under it, and the stunt the
// panel names.
struct WindowView {
    const WindowPixels& pixels;
    std::string caption;
    StuntKind stunt;
};

// The host's side of the window procedure, bound once per windowed run.
struct WindowHooks {
    std::function<bool(std::uint64_t keyCode, bool autoRepeat)> keyDown;  // true: repaint
    std::function<void(std::uint64_t keyCode)> keyUp;
    std::function<void()> focusLost;
    std::function<void()> focusGained;
    std::function<WindowView()> view;
};

// The keys and the focus go to the keyboard rules over `host`; a paint asks
// `view`.
template <KeyboardHost Host>
[[nodiscard]] WindowHooks windowHooksFor(Host& host, std::function<WindowView()> view) {
    return WindowHooks{
        [&host](std::uint64_t keyCode, bool autoRepeat) { return handleKeyDown(host, keyCode, autoRepeat); },
        [&host](std::uint64_t keyCode) { handleKeyUp(host.state, keyCode); },
        [&host] { handleFocusLost(host); },
        [&host] { handleFocusGained(host.state); },
        std::move(view),
    };
}

// Created once before the window, deleted when the windowed run ends.
struct WindowFonts {
    HFONT heading = nullptr;
    HFONT text = nullptr;
    HFONT caption = nullptr;
};
[[nodiscard]] WindowFonts createWindowFonts();
void deleteWindowFonts(WindowFonts& fonts);

// The game's window and what its procedure reaches through it. The
// procedure keeps a pointer to this record, so it stays where it is while the
// window lives.
struct GameWindow {
    HWND handle = nullptr;
    WindowHooks hooks;
    WindowFonts fonts;
    // An exception met inside the window procedure, kept there so that it
    // never unwinds through the system's frames; the caller of
    // DispatchMessage or SendMessage throws it on (rethrowWindowError).
    std::exception_ptr pendingError;
};

// Before the fonts and the window: the system then neither scales the window
// up nor blurs the picture on high-resolution screens.
void declareDpiAware();

// Once per process; later calls find it registered. Throws
// std::runtime_error "Could not register the application window class.".
void registerWindowClass(HINSTANCE instance);

// Creates the window, not yet shown. Throws std::runtime_error "Could not
// create the application window.".
void createGameWindow(GameWindow& window, HINSTANCE instance);

// Throws the exception the window procedure kept, if any, and forgets it.
void rethrowWindowError(GameWindow& window);

// SendMessage, then whatever the window procedure kept is thrown here.
LRESULT sendWindowMessage(GameWindow& window, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the window is the one in the foreground: the pad counts only then.
[[nodiscard]] bool windowInForeground(const GameWindow& window);

// One paint's drawing of a client area of width x height into `target`:
// background, heading, picture, caption and, when wide enough, the panel.
void drawWindow(HDC target, int width, int height, const WindowFonts& fonts, const WindowView& view);

}  // namespace quorvel
