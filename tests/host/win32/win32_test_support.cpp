#include "win32_test_support.h"

#include "host/pad.h"

namespace quorvel::testing {
namespace {

// Wine's pad service reads the pads on a thread of its own, which can still
// be running when the last reference to its module goes and the module is
// unmapped under it; the process then crashes long after the test that
// freed it. One reference held for the whole run keeps the module mapped,
// while the code under test loads and frees it as it always does.
const bool padModulesHeld = [] {
    for (const wchar_t* name : kPadModules) LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return true;
}();

}  // namespace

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
