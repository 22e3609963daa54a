/*
 * Sends real messages to a hidden game window and checks what reaches the fake host behind it: key
 * table, stunts, front end, count of rendered views and the pixels on screen. Each test builds its
 * own WindowFixture, so the host starts fresh and the window is destroyed when the test ends.
 * Messages go in through WindowRunActions, or through send where a test needs its own lParam bits.
 * Tests about repainting first show and paint the window, because an update region left over from
 * creation would hide whether the next message asked for a paint.
 */
#include "host/win32_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/win32_loop.h"
#include "test_support.h"
#include "win32_test_support.h"

namespace quorvel {
namespace {

using testing::thrownText;
using testing::WindowFixture;

// Windows sets bit 30 of a key message's lParam when the key was already down, which marks an
// auto-repeat. The low word holds the repeat count, hence the 1 it is combined with below.
constexpr LPARAM kRepeatBit = LPARAM{1} << 30;

TEST(WindowProcedure, KeyMessagesReachTheKeyTable) {
    WindowFixture f;
    WindowRunActions actions{f.window};
    actions.sendKeyDown('Z');
    actions.sendKeyDown(VK_LEFT);
    EXPECT_EQ(f.host.state.keyDown['Z'], 1);
    EXPECT_EQ(f.host.state.keyDown[VK_LEFT], 1);
    actions.sendKeyUp('Z');
    EXPECT_EQ(f.host.state.keyDown['Z'], 0);
    EXPECT_EQ(f.host.state.keyDown[VK_LEFT], 1);
    actions.sendKeyDown(0x1FF);  // beyond the table: passed on, stored nowhere
    actions.sendKeyUp(0x1FF);
    // 0x1FF cut to eight bits is 0xFF, so this entry would show an index that was wrapped instead
    // of rejected.
    EXPECT_EQ(f.host.state.keyDown[0xFF], 0);
}

TEST(WindowProcedure, EnterActsOnceHoweverLongItIsHeld) {
    WindowFixture f;
    f.send(WM_KEYDOWN, VK_RETURN, 1);
    f.send(WM_KEYDOWN, VK_RETURN, 1 | kRepeatBit);
    f.send(WM_KEYDOWN, VK_RETURN, 1 | kRepeatBit);
    EXPECT_EQ(f.host.startPresses, 1);
    EXPECT_EQ(f.host.state.keyDown[VK_RETURN], 1);
}

TEST(WindowProcedure, FunctionKeysSwitchBetweenDevelopmentModeAndTheCampaignTitle) {
    WindowFixture f;
    WindowRunActions actions{f.window};
    f.host.front.screenState = ScreenState::kGameplay;
    f.host.front.campaign.active = 1;
    f.host.stunts[0].started = 1;
    actions.sendKeyDown('X');
    actions.sendKeyDown(VK_F2);
    EXPECT_EQ(f.host.state.developmentMode, 1);
    EXPECT_EQ(f.host.state.currentStunt, StuntKind::kAirBumper);
    EXPECT_EQ(f.host.stunts[0].paused, 1) << "the campaign's stunt is paused on the way out";
    EXPECT_EQ(f.host.state.keyDown['X'], 0) << "the key table starts empty";
    EXPECT_EQ(f.host.stunts[1].started, 0) << "selecting does not start";

    actions.sendKeyDown('3');
    // Digits count from one and difficulties from zero, so '3' stores 2. It goes to stunts[1]
    // because F2 has just made that stunt current.
    EXPECT_EQ(f.host.stunts[1].difficulty, 2);
    actions.sendKeyDown(VK_F6);
    EXPECT_EQ(f.host.state.developmentMode, 0);
    EXPECT_EQ(f.host.front.screenState, ScreenState::kTitle);
    EXPECT_EQ(f.host.front.campaign.active, 0);
}

TEST(WindowProcedure, FocusLossReleasesKeysAndPausesAShownStuntAndFocusGainOnlyClearsTheFlag) {
    WindowFixture f;
    WindowRunActions actions{f.window};
    f.host.state.developmentMode = 1;
    f.host.stunts[0].started = 1;
    // Both pad fields start nonzero, so the zeros expected after the focus loss must have been
    // written by it.
    f.host.state.padInput.held = 0x11;
    f.host.state.padInput.armed = 1;
    actions.sendKeyDown('Z');
    actions.sendFocusLost();
    EXPECT_EQ(f.host.state.focusLost, 1);
    EXPECT_EQ(f.host.state.keyDown['Z'], 0);
    EXPECT_EQ(f.host.state.padInput.held, 0);
    EXPECT_EQ(f.host.state.padInput.armed, 0);
    EXPECT_EQ(f.host.stunts[0].paused, 1);
    actions.sendFocusGained();
    EXPECT_EQ(f.host.state.focusLost, 0);
    EXPECT_EQ(f.host.stunts[0].paused, 1) << "only Enter, Start or Escape resume";
}

TEST(WindowProcedure, EveryPressRepaintsButRepeatsReleasesAndFocusDoNot) {
    WindowFixture f;
    f.showPainted();
    struct Case {
        const char* name;
        UINT message;
        WPARAM key;
        LPARAM bits;
        bool repaint;
    };
    // A real WM_KEYUP carries bit 30 (was down) and bit 31 (is being released), so the release row
    // sets both. The two focus rows need no key or bits.
    const Case cases[] = {
        {"press of a key the game ignores", WM_KEYDOWN, 'Q', 1, true},
        {"press of Tab", WM_KEYDOWN, VK_TAB, 1, true},
        {"auto-repeat", WM_KEYDOWN, 'Q', 1 | kRepeatBit, false},
        {"release", WM_KEYUP, 'Q', 1 | kRepeatBit | (LPARAM{1} << 31), false},
        {"focus loss", WM_KILLFOCUS, 0, 0, false},
        {"focus gain", WM_SETFOCUS, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test here because a region still due from the row before would make this row's
        // result meaningless.
        ASSERT_FALSE(f.repaintDue());
        const int views = f.host.views;
        f.send(c.message, c.key, c.bits);
        EXPECT_EQ(f.repaintDue(), c.repaint);
        // UpdateWindow sends WM_PAINT just when an update region exists, so the view count rises
        // by one after a press and stays put otherwise. It also empties the region for the next
        // row.
        UpdateWindow(f.window.handle);
        rethrowWindowError(f.window);
        EXPECT_EQ(f.host.views, views + (c.repaint ? 1 : 0)) << "a paint renders its view afresh";
    }
}

TEST(WindowProcedure, TheWindowKeepsItsMinimumSizeAndEveryResizeRepaints) {
    WindowFixture f;
    f.showPainted();
    WindowRunActions actions{f.window};
    RECT outer{};
    GetWindowRect(f.window.handle, &outer);
    // These are sizes of the whole window with its frame. The client area depends on the system's
    // frame widths, so below it is merely required to be at least one pixel each way.
    EXPECT_EQ(outer.right - outer.left, 980);
    EXPECT_EQ(outer.bottom - outer.top, 800);

    const ClientArea smallest = actions.resize(420, 450);
    EXPECT_GE(smallest.width, 1);
    EXPECT_GE(smallest.height, 1);
    EXPECT_TRUE(f.repaintDue());
    actions.paintNow();
    EXPECT_FALSE(f.repaintDue());

    EXPECT_EQ(actions.resize(100, 100), smallest) << "never smaller than 420 x 450";
    GetWindowRect(f.window.handle, &outer);
    EXPECT_EQ(outer.right - outer.left, 420);
    EXPECT_EQ(outer.bottom - outer.top, 450);
    // A nonzero answer tells Windows the background is dealt with, so it is not filled before the
    // paint.
    EXPECT_EQ(f.send(WM_ERASEBKGND, 0, 0), 1) << "the paint covers the background itself";
}

TEST(WindowProcedure, APaintShowsTheViewsPictureOnTheScreen) {
    WindowFixture f;
    f.host.picture = testing::patternPicture();
    f.showPainted();
    WindowRunActions actions{f.window};
    const ClientArea client = actions.resize(980, 800);
    actions.paintNow();
    const WindowLayout layout = layoutWindow(client.width, client.height);
    const HDC screen = GetDC(f.window.handle);
    int wrong = 0;
    // Steps of 7 rows and 5 columns give 21 x 32 = 672 samples, each at the top left pixel of its
    // scaled block; GetPixel is too slow to read the whole window.
    for (int y = 0; y < kFrameHeight; y += 7) {
        for (int x = 0; x < kFrameWidth; x += 5) {
            const COLORREF shown =
                GetPixel(screen, layout.pictureLeft + x * layout.scale, layout.pictureTop + y * layout.scale);
            const std::uint32_t expected = kShadeColours[f.host.picture.at(x, y) & 3];
            // The table holds 0xRRGGBB while a COLORREF keeps red in its lowest byte, so the parts
            // are taken out one by one: 0xE0EECD becomes RGB(224, 238, 205).
            if (shown != RGB(expected >> 16, (expected >> 8) & 0xFF, expected & 0xFF)) ++wrong;
        }
    }
    ReleaseDC(f.window.handle, screen);
    EXPECT_EQ(wrong, 0);
}

TEST(WindowProcedure, AnExceptionInsideIsKeptAndThrownWhereTheMessageWasSentOrDispatched) {
    WindowFixture f;
    f.host.onPressStart = [] { throw std::runtime_error("Sprite resource exceeds its buffer."); };
    // A C++ exception must not unwind through the system's message dispatch, so the window
    // procedure stores it in pendingError and the sending side throws it again.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { f.send(WM_KEYDOWN, VK_RETURN, 1); }),
              "Sprite resource exceeds its buffer.");
    EXPECT_FALSE(f.window.pendingError) << "thrown once, then forgotten";

    // Posting only queues the message, so the handler runs, and throws, inside drainMessages. With
    // bit 30 clear this is a new press although no release came between.
    PostMessageW(f.window.handle, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)drainMessages(f.window); }),
              "Sprite resource exceeds its buffer.");

    // A paint that throws still ends its painting: the next one runs.
    f.showPainted();
    bool failPaint = true;
    f.window.hooks.view = [&] {
        if (failPaint) throw std::logic_error("render");
        return f.host.windowView();
    };
    EXPECT_EQ(thrownText<std::logic_error>([&] { WindowRunActions{f.window}.paintNow(); }), "render");
    failPaint = false;
    // Read after the failed paint, whose hook threw before reaching windowView, so the rise of one
    // belongs to the second paint alone.
    const int views = f.host.views;
    WindowRunActions{f.window}.paintNow();
    EXPECT_EQ(f.host.views, views + 1);
}

TEST(WindowProcedure, DestroyingTheWindowPostsQuitAndForgetsTheHandle) {
    WindowFixture f;
    WindowRunActions{f.window}.destroy();
    // The fixture's destructor relies on this null to skip a second DestroyWindow.
    EXPECT_EQ(f.window.handle, nullptr);
    MSG message{};
    // The filter picks WM_QUIT out of whatever else is queued. It must be an ASSERT: message
    // starts zeroed, so the wParam check would pass even if nothing had been posted.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0u);
}

}  // namespace
}  // namespace quorvel
