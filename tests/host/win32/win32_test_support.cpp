#include "win32_test_support.h"

namespace quorvel::testing {

FrameImage patternPicture() {
    FrameImage picture;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) picture.at(x, y) = static_cast<std::uint8_t>(x * 7 + y * 13 + x * y);
    }
    return picture;
}

WindowFixture::WindowFixture() {
    registerWindowClass(GetModuleHandleW(nullptr));
    window.hooks = host.hooks();
    window.fonts = createWindowFonts();
    createGameWindow(window, GetModuleHandleW(nullptr));
}

WindowFixture::~WindowFixture() {
    if (window.handle != nullptr) DestroyWindow(window.handle);
    // The destroy handling posted a quit message; it must not reach the next test.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    deleteWindowFonts(window.fonts);
}

void WindowFixture::showPainted() {
    ShowWindow(window.handle, SW_SHOWNOACTIVATE);
    UpdateWindow(window.handle);
    rethrowWindowError(window);
}

bool WindowFixture::repaintDue() const { return GetUpdateRect(window.handle, nullptr, FALSE) != 0; }

}  // namespace quorvel::testing
