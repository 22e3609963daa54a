#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "frontend/front_end.h"
#include "frontend/ui_data.h"
#include "host/fake_stunt_fields.h"
#include "host/win32_window.h"

namespace quorvel::testing {

// A host with the real key state and front end, stunts reduced to the fields
// the keys touch, and a picture of its own for every paint.
struct FakeWindowHost {
    HostState state;
    UiData ui;
    FrontEnd front{ui};
    std::array<FakeStunt, kStuntKindCount> stunts{};
    FrameImage picture;
    WindowPixels pixels{};
    int startPresses = 0;
    int views = 0;
    std::function<void()> onPressStart;  // lets a test make the start action throw

    FrontEnd& frontEnd() { return front; }
    FakeStunt& current() { return stunts[static_cast<std::size_t>(stuntNumber(state.currentStunt))]; }
    void pressStart() {
        ++startPresses;
        if (onPressStart) onPressStart();
    }
    void startCurrentStunt() {
        ++state.stuntStartCount;
        current().started = 1;
    }
    template <class Visit>
    void withCurrentStunt(Visit&& visit) {
        visit(current());
    }
    WindowView windowView() {
        ++views;
        toWindowPixels(picture, pixels);
        return WindowView{pixels, "ROOF JUMP   /   EASY", state.currentStunt};
    }
    WindowHooks hooks() {
        return windowHooksFor(*this, [this] { return windowView(); });
    }
};
static_assert(KeyboardHost<FakeWindowHost>);

// A picture whose every byte differs from its neighbours' in a pattern that
// no scale or offset error can keep, with bits above the shade set too.
FrameImage patternPicture();

// A hidden game window over a fake host, destroyed at the end of the test.
struct WindowFixture {
    FakeWindowHost host;
    GameWindow window;

    WindowFixture();
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) {
        return sendWindowMessage(window, message, wParam, lParam);
    }
    // Shows the window without activating it and paints what is due, so that
    // the next invalidation can be seen.
    void showPainted();
    [[nodiscard]] bool repaintDue() const;
};

}  // namespace quorvel::testing
