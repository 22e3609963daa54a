/*
 * Checks what a host does with key presses, key releases and changes of window focus. Each test
 * sets up a FakeHost, sends key codes through press or tap, and then reads the effects from the
 * host state, the front end and the fake stunts. Held keys sit in one table that the button bytes
 * are built from, while actions such as start, pause or stunt choice happen inside the key-down
 * call itself. The list of calls stays empty unless something was started, so the tests also use
 * it to prove that nothing was.
 */
#include "host/keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/joypad.h"
#include "host/fake_stunt_fields.h"

namespace quorvel {
namespace {

using testing::FakeStunt;

// A host that records the start operations instead of running stunts.
struct FakeHost {
    // Holds the key table, the pad input, the mode and the number of the current stunt; the
    // handlers under test change it directly.
    HostState state;
    UiData ui;
    // Built from ui, so ui has to stay declared above it: members are initialised in the order of
    // their declaration.
    FrontEnd front{ui};
    std::array<FakeStunt, kStuntKindCount> stunts{};
    std::vector<std::string> calls;

    FrontEnd& frontEnd() { return front; }
    // Looks the stunt up anew on each call. After a function key it names another stunt, so a test
    // that needs the earlier one must index stunts itself or keep a reference.
    FakeStunt& current() { return stunts[static_cast<std::size_t>(stuntNumber(state.currentStunt))]; }
    void pressStart() { calls.push_back("pressStart"); }
    // Logs the stunt number and its difficulty as they are at the moment of the start. "start 2 at
    // 3" therefore also proves that the difficulty was set before the restart. The started flag is
    // not touched here; tests set it by hand.
    void startCurrentStunt() {
        ++state.stuntStartCount;
        calls.push_back("start " + std::to_string(stuntNumber(state.currentStunt)) + " at " +
                        std::to_string(current().difficulty));
    }
    template <class Visit>
    void withCurrentStunt(Visit&& visit) {
        visit(current());
    }

    // The last argument is the repeat flag, so this is always a first press. The result tells
    // whether the window should repaint.
    bool press(std::uint64_t key) { return handleKeyDown(*this, key, false); }
    // Press and release, so that the key is no longer marked when the next one is sent.
    void tap(std::uint64_t key) {
        press(key);
        handleKeyUp(state, key);
    }
};
// Fails the build, rather than one test, when the fake no longer offers what the handlers ask of a
// host.
static_assert(KeyboardHost<FakeHost>);

// Both bytes join the keys with the pad's held buttons. The game's byte keeps the low six bits, so
// a pad value of 0xFF gives 0x3F there and 0xFF for the front end; Start and Select reach the
// front end alone. In the last row A, B, Start and Select make 0xF0, of which the game sees A and
// B.
TEST(ButtonBytes, KeysAndPadMakeTheStuntsSixBitsAndTheFrontEndsEight) {
    struct Case {
        std::vector<std::uint32_t> keys;
        std::int32_t padHeld;
        std::int32_t game;
        std::int32_t frontEnd;
    };
    // Keys by the platform's virtual-key codes, as the window marks them.
    const Case cases[] = {
        {{0x27}, 0, kButtonRight, kButtonRight},  // Right arrow
        {{0x25}, 0, kButtonLeft, kButtonLeft},    // Left arrow
        {{0x26}, 0, kButtonUp, kButtonUp},        // Up arrow
        {{0x28}, 0, kButtonDown, kButtonDown},    // Down arrow
        {{'A'}, 0, kButtonA, kButtonA},
        {{'Z'}, 0, kButtonA, kButtonA},
        {{'S'}, 0, kButtonB, kButtonB},
        {{'X'}, 0, kButtonB, kButtonB},
        {{0x0D}, 0, 0, kButtonStart},   // Enter
        {{0x09}, 0, 0, kButtonSelect},  // Tab
        {{0x1B, 'R', '1', 0x70, 'Q'}, 0, 0, 0},
        {{}, 0xFF, 0x3F, 0xFF},
        {{0x27}, kButtonStart | kButtonLeft, kButtonRight | kButtonLeft, kButtonStart | kButtonRight | kButtonLeft},
        {{0x0D, 0x09, 'Z', 'X'}, kButtonStart, kButtonA | kButtonB, 0xF0},
    };
    for (const Case& c : cases) {
        HostState state;
        // Marks the table directly instead of sending key-downs, so that no key action runs and
        // only the mapping is tested.
        for (const std::uint32_t key : c.keys) state.keyDown[key] = 1;
        state.padInput.held = c.padHeld;
        EXPECT_EQ(gameButtons(state), c.game) << "pad " << c.padHeld;
        EXPECT_EQ(frontEndButtons(state), c.frontEnd) << "pad " << c.padHeld;
    }
}

TEST(KeyDown, MarksTheKeyAndRepaintsOnEveryPressButNotOnRepeats) {
    FakeHost host;
    EXPECT_TRUE(host.press('Q'));
    EXPECT_EQ(host.state.keyDown['Q'], 1);
    // A repeat returns false yet marks the key, so a key whose first press was never delivered
    // still counts as held.
    EXPECT_FALSE(handleKeyDown(host, kKeyLeft, true));
    EXPECT_EQ(host.state.keyDown[kKeyLeft], 1) << "a repeat still marks the key";
    // 0x100 is the first code past the table and 0xFF the last one inside it, which pins the bound
    // from both sides.
    EXPECT_TRUE(host.press(0x100)) << "codes above 255 are not stored but still repaint";
    EXPECT_TRUE(host.press(0xFF));
    EXPECT_EQ(host.state.keyDown[0xFF], 1);
    handleKeyUp(host.state, 'Q');
    handleKeyUp(host.state, 0x1FF);
    EXPECT_EQ(host.state.keyDown['Q'], 0);
    // Left was marked by the repeat above and never released, so it has to survive both key-ups.
    EXPECT_EQ(host.state.keyDown[kKeyLeft], 1);
    EXPECT_TRUE(host.calls.empty());
}

// Start reaches the program in two ways: once through pressStart on the first press, and as a
// button bit for as long as Enter is marked in the key table. Five repeats must add no call, yet
// the bit has to last until the key-up.
TEST(KeyDown, HoldingEnterPressesStartOnceWhileTheFrontEndSeesItHeld) {
    FakeHost host;
    host.press(kKeyEnter);
    for (int repeat = 0; repeat < 5; ++repeat) EXPECT_FALSE(handleKeyDown(host, kKeyEnter, true));
    EXPECT_EQ(host.calls, std::vector<std::string>{"pressStart"});
    EXPECT_EQ(frontEndButtons(host.state), kButtonStart);
    handleKeyUp(host.state, kKeyEnter);
    EXPECT_EQ(frontEndButtons(host.state), 0);
}

TEST(KeyDown, DevelopmentKeysDoNothingInTheCampaign) {
    FakeHost host;
    // With the stunt started, a digit that got past the mode check would show up both as a start
    // and as a new difficulty.
    host.current().started = 1;
    for (const std::uint64_t key : {kKeyR, kKey1, kKey1 + 2, kKey4}) EXPECT_TRUE(host.press(key));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.current().difficulty, 0);
}

// A digit key gives its distance from 1 as the difficulty. Key 3 sets 2 without a start, R then
// starts at 2, and key 4 sets 3 and restarts at once because the stunt now counts as started.
TEST(KeyDown, RRestartsAndADigitSetsTheDifficultyRestartingOnlyAStartedStunt) {
    FakeHost host;
    host.state.developmentMode = 1;
    host.state.currentStunt = StuntKind::kSkiSlope;
    host.tap(kKey1 + 2);
    EXPECT_EQ(host.current().difficulty, 2);
    EXPECT_TRUE(host.calls.empty()) << "an unstarted stunt only takes the difficulty";
    host.tap(kKeyR);
    // The fake's start does not raise this flag, so it is set here to make the next digit restart
    // the stunt.
    host.current().started = 1;
    host.tap(kKey4);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"start 2 at 2", "start 2 at 3"}));
    EXPECT_EQ(host.stunts[0].difficulty, 0) << "only the current stunt changes";
}

TEST(KeyDown, EscapeTogglesThePauseOnlyOfAStartedStuntThatIsShownRunning) {
    struct Case {
        std::uint8_t developmentMode;
        ScreenState screen;
        std::uint8_t started;
        std::uint8_t pausedBefore;
        std::uint8_t pausedAfter;
    };
    // In development mode the stunt counts as shown on whatever screen the front end holds; in the
    // campaign only the gameplay screen shows it. That is why the title row with mode 0 keeps its
    // pause at 1, while the same screen with mode 1 switches it.
    const Case cases[] = {
        {1, ScreenState::kTitle, 1, 0, 1},     {1, ScreenState::kTitle, 1, 1, 0},
        {1, ScreenState::kTitle, 0, 0, 0},     {0, ScreenState::kGameplay, 1, 0, 1},
        {0, ScreenState::kGameplay, 1, 1, 0},  {0, ScreenState::kGameplay, 0, 0, 0},
        {0, ScreenState::kStuntExit, 1, 0, 0}, {0, ScreenState::kTitle, 1, 1, 1},
        {1, ScreenState::kGameplay, 2, 0, 0},  // started means exactly 1
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.state.developmentMode = c.developmentMode;
        // Has to come before the uses of current() below, which would otherwise set the flags of a
        // different stunt.
        host.state.currentStunt = StuntKind::kBombFactory;
        host.front.screenState = c.screen;
        host.current().started = c.started;
        host.current().paused = c.pausedBefore;
        EXPECT_TRUE(host.press(kKeyEscape));
        EXPECT_EQ(host.current().paused, c.pausedAfter) << "mode " << int(c.developmentMode) << " screen "
                                                        << static_cast<int>(c.screen) << " started " << int(c.started);
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST(KeyDown, FunctionKeysSelectADevelopmentStuntWithoutStartingIt) {
    for (std::uint64_t key = kKeyF1; key <= kKeyF5; ++key) {
        FakeHost host;
        // A key held from before the press, so that the check for an empty table has something to
        // clear.
        host.state.keyDown[kKeyRight] = 1;
        EXPECT_TRUE(host.press(key));
        EXPECT_EQ(host.state.developmentMode, 1);
        // The distance from F1 is the stunt's number: F1 gives 0 and F5 gives 4.
        EXPECT_EQ(host.state.currentStunt, static_cast<StuntKind>(key - kKeyF1));
        // The function key itself must be gone as well, so the table is cleared after the press
        // has been marked.
        EXPECT_EQ(host.state.keyDown, decltype(host.state.keyDown){}) << "every key is released";
        EXPECT_TRUE(host.calls.empty());
    }
}

// What one key press leaves behind. The press starts from Ski Slope as the
// current stunt on difficulty 1, unpaused, with the front end on its results.
struct KeyOutcome {
    std::vector<std::string> calls;
    std::uint8_t developmentMode;
    StuntKind currentStunt;
    std::int32_t difficulty;  // of Ski Slope, the stunt current before the press
    std::uint8_t paused;      // likewise
    ScreenState screen;
};

// One row of the table below. The started value goes to Ski Slope's flag before the press, and the
// expected outcome is compared field by field after it.
struct KeyActionCase {
    const char* name;
    std::uint64_t code;  // the platform's virtual-key code, as the window receives it
    std::uint8_t developmentMode;
    std::uint8_t started;
    KeyOutcome expected;
};

constexpr std::uint8_t kCampaign = 0;
constexpr std::uint8_t kDevelopment = 1;
// Neither the title nor gameplay, so a key that moves the front end to the title shows as a
// change, and a pause here cannot come from the gameplay screen.
constexpr ScreenState kResultsScreen = ScreenState::kResults;

// Difficulty begins at 1, so key 1 shows as a drop to 0 and key 4 as a rise to 3, while 0 and 5
// lie just outside the range and leave it alone. A started value of 2 takes the new difficulty but
// causes no restart, since only exactly 1 counts as started.
const KeyActionCase kKeyActionCases[] = {
    {"EnterInTheCampaign", 0x0D, kCampaign, 1, {{"pressStart"}, 0, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
    {"EnterInDevelopment", 0x0D, kDevelopment, 1, {{"pressStart"}, 1, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
    {"RInDevelopmentEvenUnstarted",
     'R',
     kDevelopment,
     0,
     {{"start 2 at 1"}, 1, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
    {"RInTheCampaign", 'R', kCampaign, 1, {{}, 0, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
    {"OneOnAnUnstartedStunt", '1', kDevelopment, 0, {{}, 1, StuntKind::kSkiSlope, 0, 0, kResultsScreen}},
    {"FourOnAStartedStunt", '4', kDevelopment, 1, {{"start 2 at 3"}, 1, StuntKind::kSkiSlope, 3, 0, kResultsScreen}},
    {"ThreeWhileStartedIsNotOne", '3', kDevelopment, 2, {{}, 1, StuntKind::kSkiSlope, 2, 0, kResultsScreen}},
    {"ZeroIsNoDifficulty", '0', kDevelopment, 1, {{}, 1, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
    {"FiveIsNoDifficulty", '5', kDevelopment, 1, {{}, 1, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
    {"EscapeInDevelopment", 0x1B, kDevelopment, 1, {{}, 1, StuntKind::kSkiSlope, 1, 1, kResultsScreen}},
    {"F1PausesTheStartedStunt", 0x70, kCampaign, 1, {{}, 1, StuntKind::kRoofJump, 1, 1, kResultsScreen}},
    {"F5LeavesAnUnstartedStuntUnpaused", 0x74, kCampaign, 0, {{}, 1, StuntKind::kCruiseMissile, 1, 0, kResultsScreen}},
    {"F6ReturnsToTheTitle", 0x75, kDevelopment, 1, {{}, 0, StuntKind::kSkiSlope, 1, 0, ScreenState::kTitle}},
    {"F7IsNoKeyOfTheGame", 0x76, kDevelopment, 1, {{}, 1, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
    {"TabActsOnlyThroughTheButtons", 0x09, kDevelopment, 1, {{}, 1, StuntKind::kSkiSlope, 1, 0, kResultsScreen}},
};

// Test names come from the table; print the case by its name too.
void PrintTo(const KeyActionCase& c, std::ostream* out) { *out << c.name; }

class KeyActionTest : public ::testing::TestWithParam<KeyActionCase> {};

TEST_P(KeyActionTest, ThePlatformsKeyCodeActsByModeAndStartedFlag) {
    const KeyActionCase& c = GetParam();
    FakeHost host;
    host.state.developmentMode = c.developmentMode;
    host.state.currentStunt = StuntKind::kSkiSlope;
    host.front.screenState = kResultsScreen;
    // Kept as a reference because function keys move the current stunt, while the checks below
    // still concern Ski Slope.
    FakeStunt& ski = host.stunts[static_cast<std::size_t>(stuntNumber(StuntKind::kSkiSlope))];
    ski.started = c.started;
    ski.difficulty = 1;

    EXPECT_TRUE(host.press(c.code)) << "every press repaints";
    EXPECT_EQ(host.calls, c.expected.calls);
    EXPECT_EQ(host.state.developmentMode, c.expected.developmentMode);
    EXPECT_EQ(host.state.currentStunt, c.expected.currentStunt);
    EXPECT_EQ(ski.difficulty, c.expected.difficulty);
    EXPECT_EQ(ski.paused, c.expected.paused);
    EXPECT_EQ(host.front.screenState, c.expected.screen);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(KeyDown, KeyActionTest, ::testing::ValuesIn(kKeyActionCases),
                         [](const ::testing::TestParamInfo<KeyActionCase>& c) { return c.param.name; });

// Follows one host through two keys. F2 pauses stunt 0 and selects stunt 1 without touching the
// front end; F6 then leaves development mode and puts the front end back on the title, but keeps
// the selected stunt and the pause.
TEST(KeyDown, F2DuringACampaignStuntPausesItAndF6AbandonsTheCampaign) {
    FakeHost host;
    host.front.screenState = ScreenState::kGameplay;
    host.front.campaign.active = 1;
    // The values from here to the buttons all differ from zero, so that a field F6 resets can be
    // told from one it keeps. The frame counter is the one that must survive.
    host.front.frameCounter = 0x1234;
    host.front.windowOffset = -80;
    host.front.windowDirection = 1;
    host.front.titlePage = 3;
    host.front.updatesInState = 99;
    host.front.buttons = kButtonA;
    host.stunts[0].started = 1;
    host.state.keyDown[kKeyZ] = 1;

    host.tap(kKeyF1 + 1);
    EXPECT_EQ(host.stunts[0].paused, 1);
    EXPECT_EQ(host.state.currentStunt, StuntKind::kAirBumper);
    EXPECT_EQ(host.stunts[1].started, 0);
    EXPECT_EQ(host.stunts[1].paused, 0);
    EXPECT_EQ(host.front.screenState, ScreenState::kGameplay) << "the front end stands still";

    // F2 has emptied the table, so Z is marked again to show that F6 empties it too.
    host.state.keyDown[kKeyZ] = 1;
    EXPECT_TRUE(host.press(kKeyF6));
    EXPECT_EQ(host.state.developmentMode, 0);
    EXPECT_EQ(host.state.currentStunt, StuntKind::kAirBumper) << "the stunt objects are left as they are";
    EXPECT_EQ(host.stunts[0].paused, 1);
    EXPECT_EQ(host.state.keyDown, decltype(host.state.keyDown){});
    EXPECT_EQ(host.front.screenState, ScreenState::kTitle);
    EXPECT_EQ(host.front.campaign.active, 0);
    EXPECT_EQ(host.front.windowOffset, 0);
    EXPECT_EQ(host.front.windowDirection, 0);
    EXPECT_EQ(host.front.titlePage, 0);
    EXPECT_EQ(host.front.updatesInState, 0);
    EXPECT_EQ(host.front.buttons, 0);
    EXPECT_EQ(host.front.frameCounter, 0x1234) << "the rest of the front end is kept";
    EXPECT_TRUE(host.calls.empty());
}

// Unlike Escape, which needs the stunt to be on show, a function key takes the current stunt away
// and so pauses it even behind the results screen.
TEST(KeyDown, AFunctionKeyPausesAStartedStuntOnAnyScreen) {
    FakeHost host;
    host.front.screenState = ScreenState::kResults;
    host.stunts[0].started = 1;
    host.press(kKeyF5);
    EXPECT_EQ(host.stunts[0].paused, 1);
    EXPECT_EQ(host.state.currentStunt, StuntKind::kCruiseMissile);
}

TEST(Focus, LosingItReleasesKeysAndPadAndPausesAStuntShownRunning) {
    struct Case {
        std::uint8_t developmentMode;
        ScreenState screen;
        std::uint8_t started;
        std::uint8_t pausedAfter;
    };
    // The rule for being shown is the same as for Escape: development mode or the gameplay screen,
    // and a started stunt in either case.
    const Case cases[] = {
        {1, ScreenState::kTitle, 1, 1},
        {0, ScreenState::kGameplay, 1, 1},
        {0, ScreenState::kTitle, 1, 0},
        {1, ScreenState::kGameplay, 0, 0},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.state.developmentMode = c.developmentMode;
        host.front.screenState = c.screen;
        host.current().started = c.started;
        host.state.keyDown[kKeyZ] = 1;
        // Pad 2 with Start held, newly pressed and armed. Losing focus must clear all of that but
        // the index; otherwise the held Start could act on return.
        host.state.padInput = {2, kButtonStart, kButtonStart, 1, 0};
        handleFocusLost(host);
        EXPECT_EQ(host.state.focusLost, 1);
        EXPECT_EQ(host.state.keyDown, decltype(host.state.keyDown){});
        EXPECT_EQ(host.state.padInput, (PadInput{2, 0, 0, 0, 0})) << "the pad stays known, disarmed";
        EXPECT_EQ(host.current().paused, c.pausedAfter);
        // The pad has focus only when the argument is true and no focus loss is pending, so true
        // alone is not enough until focus is gained again.
        EXPECT_FALSE(padFocused(host.state, true));
        handleFocusGained(host.state);
        EXPECT_EQ(host.state.focusLost, 0);
        // Gaining focus clears the flag and nothing more, so the stunt does not run on by itself.
        EXPECT_EQ(host.current().paused, c.pausedAfter) << "only Enter, pad Start or Escape resume";
        EXPECT_TRUE(padFocused(host.state, true));
        EXPECT_FALSE(padFocused(host.state, false));
    }
}

}  // namespace
}  // namespace quorvel
