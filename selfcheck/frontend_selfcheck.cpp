#include "selfcheck/frontend_selfcheck.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "foundation/joypad.h"
#include "foundation/result_flags.h"

namespace quorvel {

namespace {

// The fade pictures are built from this table, not from the package: the
// checks pin the package's palettes to these values.
constexpr std::array<std::uint8_t, 8> kFadeStepPalettes{0xE4, 0xE4, 0xE4, 0xA4, 0x90, 0x50, 0x50, 0x00};
constexpr int kLastFadeStep = 7;
// The suite's own copy of the expected map alternation pattern.
constexpr std::array<std::uint8_t, 8> kExpectedAlternationBits{0xFF, 0xF7, 0xDB, 0xB6, 0xAA, 0x49, 0x24, 0x08};
// The hidden title sequence, one direction per press.
constexpr std::array<std::int32_t, 4> kUnlockPresses{kButtonDown, kButtonRight, kButtonDown, kButtonLeft};

constexpr std::int32_t kActionButtons = kButtonA | kButtonB | kButtonStart;
constexpr std::int32_t kSuccess = kResultValid | kResultSuccess;
constexpr std::int32_t kPerfect = kSuccess | kResultPerfect;
constexpr std::int32_t kBombFactoryDay = 3;

// The bounded waits: a front end that never reaches the awaited state ends
// the wait without changing the count.
constexpr int kStuntExitWaitLimit = 34;
constexpr int kResultFadeUpdates = 32;
// The open-ended waits run until their condition holds. This guard, a whole
// frame-counter period, only turns a front end that would never get there
// into a failed check instead of a hang; a sound one needs a few hundred.
constexpr int kRunawayWaitLimit = 65536;

// Front ends hold two pictures each; they live on the heap.
std::unique_ptr<FrontEnd> freshFrontEnd(const UiData& ui) { return std::make_unique<FrontEnd>(ui); }

// ---- Buttons --------------------------------------------------------------

void repeatUpdates(FrontEnd& frontEnd, std::int32_t buttons, int times) {
    for (int update = 0; update < times; ++update) frontEnd.update(buttons);
}

void idle(FrontEnd& frontEnd, int times = 1) { repeatUpdates(frontEnd, 0, times); }

// An empty update, then the buttons: every one of them is a fresh press.
void press(FrontEnd& frontEnd, std::int32_t buttons) {
    frontEnd.update(0);
    frontEnd.update(buttons);
}

// Update u of a fade that the player tries to skip: the buttons on odd u,
// nothing on even u, so every odd update presses them afresh.
void mashOnOdd(FrontEnd& frontEnd, int u, std::int32_t buttons) { frontEnd.update(u % 2 == 1 ? buttons : 0); }

// Updates alternating empty and `buttons`, empty first.
void alternate(FrontEnd& frontEnd, std::int32_t buttons, int times) {
    for (int update = 0; update < times; ++update) frontEnd.update(update % 2 == 0 ? 0 : buttons);
}

// ---- Pictures -------------------------------------------------------------

// Pixel i = row * 160 + column has shade (i div 7) mod 4; the inverted frame
// has 3 - s instead.
FrameImage testFrame(bool inverted) {
    FrameImage frame;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const auto shade = static_cast<std::uint8_t>((i / 7) % 4);
        frame.pixels[i] = inverted ? static_cast<std::uint8_t>(3 - shade) : shade;
    }
    return frame;
}

FrameImage rendered(const FrontEnd& frontEnd, bool drawSprites = true) {
    FrameImage out;
    frontEnd.render(out, drawSprites);
    return out;
}

// Fade step `step` of a four-update fade; the last step holds at white.
std::uint8_t fadeStepPalette(int step) {
    return kFadeStepPalettes[static_cast<std::size_t>(std::min(step, kLastFadeStep))];
}

FrameImage throughPalette(FrameImage image, std::uint8_t palette) {
    for (std::uint8_t& pixel : image.pixels) pixel = static_cast<std::uint8_t>((palette >> (2 * pixel)) & 3);
    return image;
}

bool sameImage(const FrameImage& left, const FrameImage& right) { return left.pixels == right.pixels; }

bool allWhite(const FrameImage& image) {
    for (const std::uint8_t pixel : image.pixels)
        if (pixel != 0) return false;
    return true;
}

bool rendersAs(const FrontEnd& frontEnd, const FrameImage& expected) { return sameImage(rendered(frontEnd), expected); }

bool rendersAllWhite(const FrontEnd& frontEnd) { return allWhite(rendered(frontEnd)); }

bool rowsAllWhite(const FrameImage& image, int firstRow, int lastRow) {
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            if (image.at(x, y) != 0) return false;
    return true;
}

// ---- Shared drivers -------------------------------------------------------

// An active campaign written field by field, as the host would find it: both
// players on the same day and difficulty, nothing pending, nothing settled.
// Not through Campaign::start, so a fault in the campaign rules cannot shape
// the set-ups these checks build on.
void writeCampaign(FrontEnd& frontEnd, std::int32_t livesOne, std::int32_t livesTwo, std::int32_t day = 0,
                   std::int32_t difficulty = 0, std::int32_t currentPlayer = 0) {
    Campaign& campaign = frontEnd.campaign;
    campaign = Campaign{};
    campaign.players[0] = CampaignPlayer{0, day, difficulty, livesOne, 0};
    campaign.players[1] = CampaignPlayer{0, day, difficulty, livesTwo, 0};
    campaign.currentPlayer = currentPlayer;
    campaign.active = 1;
}

// Player one with five lives, player two with none, day 0, difficulty 0.
void startOnePlayerCampaign(FrontEnd& frontEnd) { writeCampaign(frontEnd, kStartingLives, 0); }

// From an instruction screen without entry wait: a fresh Start, then the
// exit fade and its wait, so the front end stands on the gameplay screen.
void playIntoGameplay(FrontEnd& frontEnd) {
    frontEnd.update(kButtonStart);
    runFrontEndIdleUpdates(frontEnd);
}

void waitWhileStuntExit(FrontEnd& frontEnd) {
    for (int update = 0; update < kStuntExitWaitLimit && frontEnd.screenState == ScreenState::kStuntExit; ++update)
        frontEnd.update(0);
}

template <class Condition>
void idleWhile(FrontEnd& frontEnd, Condition condition) {
    for (int update = 0; update < kRunawayWaitLimit && condition(); ++update) frontEnd.update(0);
}

void waitOutEntryWait(FrontEnd& frontEnd) {
    idleWhile(frontEnd, [&] { return frontEnd.instructionEntryWait > 0; });
}

// The password as the player types it: Up as often as the stored digit
// byte, then Right to the next position.
void typePassword(FrontEnd& frontEnd, const std::array<std::uint8_t, kPasswordLength>& digits) {
    for (int position = 0; position < kPasswordLength; ++position) {
        for (int up = 0; up < digits[static_cast<std::size_t>(position)]; ++up) press(frontEnd, kButtonUp);
        if (position + 1 < kPasswordLength) press(frontEnd, kButtonRight);
    }
}

// One check of the high-score transition at step s (0 to 63): the outgoing
// picture fades out over steps 0 to 31, the name screen fades in over 32 to 63.
void checkHighScoreFadeStep(SelfCheckReport& report, const FrontEnd& frontEnd, const FrameImage& target, int step) {
    const FrameImage expected = step < 32 ? throughPalette(frontEnd.snapshotImage, fadeStepPalette(step / 4))
                                          : throughPalette(target, fadeStepPalette((63 - step) / 4));
    report.check(rendersAs(frontEnd, expected),
                 "Every high-score transition update uses the original four-update palette steps");
}

// ---- Pause picture and gameplay fade ---------------------------------------

void checkPauseAndGameplayFade(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 0);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.screenState = ScreenState::kGameplay;
    const FrameImage t = testFrame(false);

    FrameImage capture;
    composePauseCapture(capture, ui, t);
    bool playfieldKept = true;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            const std::uint8_t expected =
                y < kPlayfieldRows ? t.at(x, y)
                                   : ui.pauseStrip[static_cast<std::size_t>((y - kPlayfieldRows) * kFrameWidth + x)];
            playfieldKept = playfieldKept && capture.at(x, y) == expected;
        }
    report.check(playfieldKept, "Pause changes only the original bottom HUD strip, preserving the whole playfield");
    report.check(!sameImage(capture, t) && sameImage(t, testFrame(false)),
                 "Pause display is stable and does not mutate the saved gameplay image");
    FrameImage secondCapture;
    composePauseCapture(secondCapture, ui, t);
    report.check(sameImage(secondCapture, capture),
                 "Pause display is stable and does not mutate the saved gameplay image");

    FrameImage composed;
    frontEnd.composeGameplayFrame(composed, t, false);
    report.check(allWhite(composed), "Gameplay starts with the white palette before its asynchronous fade");
    for (int n = 1; n <= 16; ++n) {
        frontEnd.update(0);
        report.check(frontEnd.gameplayFade == 8 - n / 2,
                     n % 2 == 1 ? "Odd global frames leave the gameplay fade counter unchanged"
                                : "Even global frames advance the gameplay fade once");
    }
    frontEnd.composeGameplayFrame(composed, t, false);
    report.check(sameImage(composed, t), "Gameplay fade restores all four colors after sixteen global updates");
    idle(frontEnd, 2);
    report.check(frontEnd.gameplayFade == 0, "Gameplay fade counter stops at zero");

    frontEnd.gameplayFade = 4;
    frontEnd.stuntPauseFramePublished = 1;
    const std::int32_t counterBefore = frontEnd.frameCounter;
    idle(frontEnd, 5);
    report.check(frontEnd.gameplayFade == 4 && frontEnd.frameCounter == counterBefore + 5,
                 "Pause freezes the fade while the shared global counter continues");
    frontEnd.stuntPauseFramePublished = 0;
    idle(frontEnd);
    report.check(frontEnd.gameplayFade == 3, "Resuming uses global parity rather than a restarted fade clock");
}

// ---- Odd-phase stunt entry -------------------------------------------------

void checkOddPhaseStuntEntry(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 24);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    repeatUpdates(frontEnd, kButtonStart, 67);  // the first starts the campaign
    idle(frontEnd, 2);
    frontEnd.update(kButtonStart);
    runFrontEndIdleUpdates(frontEnd);  // gameplay begins on update 103
    report.check(frontEnd.screenState == ScreenState::kGameplay && frontEnd.gameplayFade == 8,
                 "Odd-phase stunt entry retains all eight palette steps");
    idle(frontEnd);
    report.check(frontEnd.gameplayFade == 7, "First even update advances an odd-phase stunt entry");
}

// ---- Instruction exit ------------------------------------------------------

void checkInstructionExit(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 26);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    startOnePlayerCampaign(frontEnd);
    frontEnd.beginInstructions(false, false);
    idle(frontEnd, 37);
    const FrameImage r = rendered(frontEnd);
    const UiTileMap mapBefore = frontEnd.screenMap;
    const std::int32_t scrollBefore = frontEnd.textScroll;
    const std::uint64_t positionBefore = frontEnd.scriptPosition;
    const std::int32_t f0 = frontEnd.frameCounter;

    frontEnd.update(kButtonStart);
    report.check(rendersAs(frontEnd, r), "Instruction exit starts at the unchanged full-color image");
    for (int u = 1; u <= 32; ++u) {
        mashOnOdd(frontEnd, u, kActionButtons);
        report.check(frontEnd.screenState == ScreenState::kInstructions,
                     "Fresh input cannot bypass any instruction fade update");
        report.check(rendersAs(frontEnd, throughPalette(r, fadeStepPalette(u / 4))),
                     "Instruction fade follows all original four-update palette intervals");
    }
    report.check(frontEnd.screenMap == mapBefore && frontEnd.textScroll == scrollBefore &&
                     frontEnd.scriptPosition == positionBefore,
                 "Instruction typing and scrolling freeze during exit");
    report.check(frontEnd.instructionExitFade == 1 && frontEnd.frameCounter == f0 + 33,
                 "Fade completes before the additional white-screen wait");
    frontEnd.update(kButtonStart | kButtonA);
    report.check(frontEnd.screenState == ScreenState::kGameplay && frontEnd.updatesInState == 0 &&
                     frontEnd.frameCounter == f0 + 34,
                 "Stunt entry follows exactly 32 fade updates plus one wait");
    frontEnd.beginInstructions(false, false);
    report.check(frontEnd.instructionExitFade == 0, "Next instruction screen resets the completed exit state");
}

// ---- Stunt exit after a failure and after a success ------------------------

struct StuntExitRun {
    int firstCheck;
    std::int32_t flags;
    std::int32_t savingsAfter;
};

void checkStuntExit(SelfCheckReport& report, const UiData& ui, const StuntExitRun& run) {
    assert(report.count == run.firstCheck - 1);
    const bool success = (run.flags & kResultSuccess) != 0;
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    startOnePlayerCampaign(frontEnd);
    frontEnd.screenState = ScreenState::kGameplay;
    frontEnd.gameplayFade = 0;
    const FrameImage t = testFrame(false);
    frontEnd.snapshotImage = t;
    frontEnd.submitStuntResult(run.flags, 20, 10, 0, 0);

    report.check(frontEnd.screenState == ScreenState::kStuntExit && rendersAs(frontEnd, t),
                 "Terminal result preserves the full last scene for its initial wait");
    const FrameImage tInverted = testFrame(true);
    frontEnd.stuntExitImage = tInverted;
    report.check(rendersAs(frontEnd, t),
                 "Prepared terminal sprite list remains invisible before the final display wait");
    for (int u = 1; u <= 32; ++u) {
        mashOnOdd(frontEnd, u, kActionButtons);
        report.check(frontEnd.screenState == ScreenState::kStuntExit &&
                         rendersAs(frontEnd, throughPalette(tInverted, fadeStepPalette((u - 1) / 4))),
                     "Stunt exit waits once before its four-update palette steps; input cannot skip it");
    }
    idle(frontEnd);
    report.check(frontEnd.screenState == (success ? ScreenState::kResults : ScreenState::kStuntExit),
                 "Success opens results after 33 updates; failure retains one setup wait");
    if (!success) idle(frontEnd);
    report.check(
        frontEnd.screenState == ScreenState::kResults && frontEnd.updatesInState == 0 && frontEnd.resultFadeWait == 32,
        "Result fade and timeout start after all preceding waits");
    report.check(frontEnd.campaign.players[0].savings == run.savingsAfter,
                 "Outro does not settle the result more than once");
}

// ---- Game over exit --------------------------------------------------------

void checkGameOverExit(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 169);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    writeCampaign(frontEnd, 1, 0);
    frontEnd.screenState = ScreenState::kGameplay;
    frontEnd.submitStuntResult(kResultValid, 0, 0, 0, 0);
    idle(frontEnd, 33);
    report.check(frontEnd.screenState == ScreenState::kStuntExit && frontEnd.campaign.lastResult.lastLifeLost != 0,
                 "Game-over path also retains the one setup wait before its result song");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kResults, "Game-over result begins after 34 exit updates");
}

// ---- Title exit and the first instruction screen ---------------------------

void checkTitleExitAndFirstInstructions(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 171);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    const FrameImage r = rendered(frontEnd);
    frontEnd.update(kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kTitleExit && rendersAs(frontEnd, r),
                 "Title exit preserves the last page before fading");
    for (int u = 1; u <= 32; ++u) {
        mashOnOdd(frontEnd, u, kActionButtons);
        report.check(frontEnd.screenState == ScreenState::kTitleExit &&
                         rendersAs(frontEnd, throughPalette(r, fadeStepPalette(u / 4))),
                     "Title fade follows the source schedule and cannot be skipped");
    }
    frontEnd.update(kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.instructionEntryWait == 33 &&
                     frontEnd.scriptPosition == 0,
                 "Extra title wait precedes the first instruction setup wait");
    const UiTileMap mapAtEntry = frontEnd.screenMap;
    repeatUpdates(frontEnd, kActionButtons, 32);
    report.check(frontEnd.instructionEntryWait == 1 && frontEnd.scriptPosition == 0 && frontEnd.screenMap == mapAtEntry,
                 "First instruction fade leaves all text and input processing suspended");
    frontEnd.update(kActionButtons);
    report.check(frontEnd.instructionEntryWait == 0 && frontEnd.screenState == ScreenState::kInstructions &&
                     frontEnd.scriptPosition > 0,
                 "First instruction starts typing only after setup wait and 32 fade updates");
    frontEnd.update(kButtonStart);  // still held from the update before
    report.check(frontEnd.instructionExitFade == 0,
                 "Start held through title and instruction fades cannot immediately skip the instructions");
    press(frontEnd, kButtonStart);
    report.check(frontEnd.instructionExitFade == 33,
                 "Releasing then pressing Start works after the first instruction fade");
}

// ---- Start held through a whole instruction screen -------------------------

void checkStartHeldThroughInstructions(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 209);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    startOnePlayerCampaign(frontEnd);
    frontEnd.beginInstructions(true, false);
    for (int update = 0; update < 3000 && frontEnd.instructionExitFade == 0; ++update) frontEnd.update(kButtonStart);
    report.check(frontEnd.instructionExitFade == 33 && frontEnd.instructionTextDone != 0 &&
                     frontEnd.screenState == ScreenState::kInstructions,
                 "Start held through entry exits only when the complete text script returns");
}

// ---- Boot and title intro --------------------------------------------------

void checkBootAndTitleIntro(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 210);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.screenState = ScreenState::kBoot;
    frontEnd.buttons = 0;
    report.check(rendersAllWhite(frontEnd), "Boot starts at the original white palette");
    repeatUpdates(frontEnd, kActionButtons, 32);
    report.check(!rendersAllWhite(frontEnd) && frontEnd.screenState == ScreenState::kBoot,
                 "Copyright fades in despite held buttons");
    alternate(frontEnd, kButtonStart, 180);
    report.check(frontEnd.screenState == ScreenState::kBoot && frontEnd.updatesInState == 212,
                 "Copyright hold lasts all 180 updates and cannot be skipped");
    idle(frontEnd, 31);
    report.check(rendersAllWhite(frontEnd) && frontEnd.screenState == ScreenState::kBoot,
                 "Copyright fade reaches white before switching maps");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kTitleIntro && frontEnd.updatesInState == 0,
                 "Copyright exits after its 32-update fade");
    repeatUpdates(frontEnd, kButtonStart, 33);
    report.check(frontEnd.screenState == ScreenState::kTitleIntro && frontEnd.windowOffset == 0,
                 "Title intro completes fade and one wait before closing");
    repeatUpdates(frontEnd, kButtonStart, 40);
    report.check(frontEnd.screenState == ScreenState::kTitleIntro && frontEnd.windowOffset == -80,
                 "Title page is installed while fully closed");
    repeatUpdates(frontEnd, kButtonStart, 40);
    report.check(frontEnd.updatesInState == 0 && frontEnd.windowOffset == 0,
                 "Page timer starts only after the initial opening");
    frontEnd.update(kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kTitle, "Held boot input does not start a campaign");
    press(frontEnd, kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kTitleExit,
                 "A fresh Start begins title exit after the boot sequence");
}

// ---- Hidden sequence and password entry ------------------------------------

std::uint8_t digitCell(const FrontEnd& frontEnd, int digit) { return frontEnd.screenMap.at(6 + digit, 21); }

void checkHiddenSequenceAndPasswordEntry(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 220);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    press(frontEnd, kUnlockPresses[0]);
    for (const std::int32_t direction : kUnlockPresses) press(frontEnd, direction);
    report.check(frontEnd.screenState == ScreenState::kTitle,
                 "Wrong unlock input resets without treating it as a new first key");
    press(frontEnd, kUnlockPresses[0] | kButtonRight);
    for (std::size_t i = 1; i < kUnlockPresses.size(); ++i) press(frontEnd, kUnlockPresses[i]);
    report.check(frontEnd.screenState == ScreenState::kTitle, "Unlock compares the complete newly pressed button mask");

    for (const std::int32_t direction : kUnlockPresses) press(frontEnd, direction);
    idle(frontEnd, 40);
    report.check(frontEnd.windowOffset == -80 && frontEnd.songRequest == kSongKeep,
                 "Password closes the center before changing music");
    idle(frontEnd);
    report.check(frontEnd.songRequest == 7 && frontEnd.windowOffset == -80,
                 "Password song starts during the one closed-screen wait");
    idle(frontEnd, 40);
    report.check(frontEnd.screenState == ScreenState::kPasswordEntry && frontEnd.passwordCursor == 0,
                 "Original directional sequence opens password entry after close/wait/open");
    report.check(digitCell(frontEnd, 0) == 38, "Untouched password digits retain original placeholder glyphs");

    press(frontEnd, kButtonDown);
    report.check(frontEnd.passwordDigits[0] == 10, "Down from an untouched digit selects nine");
    press(frontEnd, kButtonUp);
    report.check(frontEnd.passwordDigits[0] == 1, "Up wraps nine to zero");
    frontEnd.update(kButtonUp);  // still held
    report.check(frontEnd.passwordDigits[0] == 1, "Holding a direction does not repeat password editing");
    press(frontEnd, kButtonLeft);
    report.check(frontEnd.passwordCursor == 0, "Password cursor stops at left edge");
    for (int step = 0; step < 8; ++step) press(frontEnd, kButtonRight);
    report.check(frontEnd.passwordCursor == 7, "Password cursor stops at right edge");
    press(frontEnd, kButtonUp | kButtonLeft);
    report.check(frontEnd.passwordCursor == 6 && frontEnd.passwordDigits[6] == 1,
                 "Cursor movement precedes digit editing in the same update");

    press(frontEnd, kButtonA);
    report.check(frontEnd.screenState == ScreenState::kPasswordCheck && frontEnd.songRequest == kSongKeep,
                 "Submit waits once before stopping music and validating");
    idle(frontEnd);
    report.check(frontEnd.songRequest == kSongStop && frontEnd.matchedPassword == -1,
                 "Incomplete password is rejected and music stops");
    idle(frontEnd, 80);
    report.check(frontEnd.screenState == ScreenState::kPasswordFeedback && frontEnd.screenMap == ui.passwordMaps[1],
                 "Invalid password opens original rejection map");
    repeatUpdates(frontEnd, kButtonStart, 59);
    report.check(frontEnd.screenState == ScreenState::kPasswordFeedback, "Feedback hold cannot be skipped");
    idle(frontEnd, 1 + 81);
    bool digitsCleared = true;
    for (const std::uint8_t digit : frontEnd.passwordDigits) digitsCleared = digitsCleared && digit == 0;
    report.check(frontEnd.screenState == ScreenState::kPasswordEntry && digitsCleared,
                 "A submission returns to fresh password entry after feedback");
}

// ---- The ten stored passwords and the music test ---------------------------

constexpr int kMusicTestPassword = 9;

void checkMusicTest(SelfCheckReport& report, FrontEnd& frontEnd) {
    assert(report.count == 285);
    press(frontEnd, kButtonLeft);
    press(frontEnd, kButtonDown);
    report.check(frontEnd.musicTestSong == 13 && frontEnd.musicTestEffect == 25,
                 "Sound selections wrap across all fourteen songs and twenty-six effects");
    idle(frontEnd);
    report.check(frontEnd.screenMap.at(17, 19) == 14 && frontEnd.screenMap.at(16, 21) == 2 &&
                     frontEnd.screenMap.at(17, 21) == 10,
                 "Music-test counters display hexadecimal as the original nibble renderer");
    press(frontEnd, kButtonA);
    report.check(frontEnd.songRequest == 13 && frontEnd.effectRequest < 0, "First A starts the selected tune");
    frontEnd.musicBusy = 1;
    press(frontEnd, kButtonA);
    report.check(frontEnd.songRequest == kSongKeep && frontEnd.effectRequest == 25,
                 "A during the same active tune queues the chosen effect");
    frontEnd.musicBusy = 0;
    press(frontEnd, kButtonA);
    report.check(frontEnd.songRequest == 13, "A restarts a tune after all four music voices finish");
    press(frontEnd, kButtonB);
    report.check(frontEnd.songRequest == kSongStop && frontEnd.musicTestPlayingSong == -1,
                 "B stops playback and resets the remembered tune");
    press(frontEnd, kButtonA | kButtonB);
    report.check(frontEnd.songRequest == 13, "Simultaneous B and A stop then restart in original order");
    press(frontEnd, kButtonStart);
    idle(frontEnd, 81);
    report.check(frontEnd.screenState == ScreenState::kTitle,
                 "Music-test return honors the Start used for password submission");
}

void checkStoredPasswords(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 237);
    for (int k = 0; k < kPasswordCount; ++k) {
        const auto owner = freshFrontEnd(ui);
        FrontEnd& frontEnd = *owner;
        enterHiddenTitleSequence(frontEnd);
        typePassword(frontEnd, ui.passwords[static_cast<std::size_t>(k)]);
        idle(frontEnd);
        frontEnd.update(kButtonStart);
        idle(frontEnd);
        report.check(frontEnd.matchedPassword == k, "Every locally extracted password reaches its identified action");
        idle(frontEnd, 80);
        report.check(frontEnd.screenMap == ui.passwordMaps[2], "Valid password displays original acceptance text");
        if (k == kMusicTestPassword) {
            idle(frontEnd, 60 + 80);
            report.check(frontEnd.screenState == ScreenState::kMusicTest,
                         "Music-test password opens original sound screen");
            checkMusicTest(report, frontEnd);
            continue;
        }
        idle(frontEnd, 60 + 81);
        report.check(frontEnd.screenState == ScreenState::kTitle,
                     "Start submission returns to title, not directly into a stunt");
        frontEnd.twoPlayers = 1;
        press(frontEnd, kButtonStart);
        repeatUpdates(frontEnd, kButtonStart, 66);
        const std::int32_t day = k < 5 ? k : 0;
        const std::int32_t difficulty = k >= 5 ? k - 5 : 0;
        report.check(frontEnd.stuntToStart == day && frontEnd.difficultyToStart == difficulty,
                     "Password sets campaign start stage or difficulty");
        const CampaignPlayer& two = frontEnd.campaign.players[1];
        report.check(two.day == frontEnd.stuntToStart && two.difficulty == frontEnd.difficultyToStart,
                     "Password settings apply to both players");
    }

    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.titlePage = 5;
    enterHiddenTitleSequence(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kTitle, "Options page does not run the hidden unlock recognizer");
}

// ---- The music-test password submitted with B ------------------------------

void checkMusicTestSubmittedWithB(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 294);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    enterHiddenTitleSequence(frontEnd);
    typePassword(frontEnd, ui.passwords[kMusicTestPassword]);
    press(frontEnd, kButtonB);
    idle(frontEnd);
    idle(frontEnd, 220);
    report.check(frontEnd.screenState == ScreenState::kMusicTest, "B can also submit the music-test password");
    press(frontEnd, kButtonStart);
    idle(frontEnd, 81);
    report.check(frontEnd.screenState == ScreenState::kPasswordEntry,
                 "Music-test exit returns to entry when password was submitted with an action button");
}

// ---- The options page ------------------------------------------------------

void checkOptionsPage(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 296);
    {
        const auto owner = freshFrontEnd(ui);
        FrontEnd& frontEnd = *owner;
        frontEnd.titlePage = 5;
        frontEnd.update(kButtonStart | kButtonDown);
        report.check(frontEnd.screenState == ScreenState::kTitleExit && frontEnd.campaign.players[1].lives == 5,
                     "Options applies player toggle before simultaneous Start");
    }
    {
        const auto owner = freshFrontEnd(ui);
        FrontEnd& frontEnd = *owner;
        frontEnd.titlePage = 5;
        frontEnd.update(kButtonSelect | kButtonStart | kButtonDown | kButtonUp);
        report.check(frontEnd.twoPlayers != 0 && frontEnd.campaign.players[1].lives == 5,
                     "Combined option keys toggle once before starting");
    }
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.update(kButtonStart | kButtonDown);
    report.check(frontEnd.twoPlayers == 0 && frontEnd.campaign.players[1].lives == 0,
                 "Title directions do not change player count outside options");
}

// ---- Player count, held Start and the second player ------------------------

void checkSecondPlayerTurn(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 299);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.update(kButtonSelect);
    repeatUpdates(frontEnd, kButtonSelect, 80);
    report.check(frontEnd.titlePage == 5, "Select opens original options");
    frontEnd.update(kButtonSelect);
    report.check(frontEnd.twoPlayers == 0, "Holding Select does not toggle repeatedly");
    press(frontEnd, kButtonDown);
    report.check(frontEnd.twoPlayers != 0, "Down selects two players");
    frontEnd.update(kButtonStart);  // fresh: the update before held Down only
    report.check(frontEnd.screenState == ScreenState::kTitleExit && frontEnd.campaign.players[1].lives == 5,
                 "Start commits player count before title exit");
    repeatUpdates(frontEnd, kButtonStart, 67);
    report.check(frontEnd.screenState == ScreenState::kInstructions, "Held Start cannot skip a second screen");
    press(frontEnd, kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.instructionExitFade == 33,
                 "Fresh Start begins the blocking instruction exit");
    runFrontEndIdleUpdates(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kGameplay,
                 "Stunt begins only after instruction fade and final wait");
    frontEnd.submitStuntResult(kSuccess, 25, 10, 0, 0);
    report.check(frontEnd.campaign.players[0].savings == 35 && frontEnd.screenState == ScreenState::kStuntExit,
                 "Gameplay result settles once before the original exit waits");
    waitOutStuntExit(frontEnd);
    press(frontEnd, kButtonA);
    press(frontEnd, kButtonA);
    report.check(frontEnd.campaign.currentPlayer == 1 && frontEnd.stuntToStart == 0 &&
                     frontEnd.screenState == ScreenState::kInstructions,
                 "Result passes to independent second player");
    report.check(
        frontEnd.screenMap.at(7, 0) == 30 && frontEnd.screenMap.at(8, 0) == 33 && frontEnd.screenMap.at(9, 0) == 25,
        "Second player's header says TWO");
}

// ---- The forty instruction screens -----------------------------------------

// Letters in the UI tile sets: A is tile 11.
constexpr std::uint8_t letterTile(char letter) { return static_cast<std::uint8_t>(11 + (letter - 'A')); }

void checkInstructionScripts(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 309);
    constexpr std::array<std::array<char, 2>, kPlayerCount> kNameStarts{{{'G', 'L'}, {'K', 'I'}}};
    for (int player = 0; player < kPlayerCount; ++player) {
        for (std::uint32_t day = 0; day < kDayCount; ++day) {
            for (std::uint32_t difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
                const auto owner = freshFrontEnd(ui);
                FrontEnd& frontEnd = *owner;
                writeCampaign(frontEnd, kStartingLives, kStartingLives, static_cast<std::int32_t>(day),
                              static_cast<std::int32_t>(difficulty), player);
                frontEnd.beginInstructions(false, false);
                for (int update = 0; update < 2500 && frontEnd.instructionTextDone == 0; ++update) frontEnd.update(0);

                report.check(frontEnd.instructionTextDone != 0, "Every original instruction script terminates");
                report.check(frontEnd.textScroll > 0 && frontEnd.textScroll % 8 == 0,
                             "Instructions finish on a whole text row after original scrolling");
                const std::int32_t cursor = frontEnd.textCursor;
                const bool promptLast = cursor >= 20 && cursor <= static_cast<std::int32_t>(kUiTileMapBytes) &&
                                        frontEnd.screenMap.cells[static_cast<std::size_t>(cursor - 20)] == 26 &&
                                        frontEnd.screenMap.cells[static_cast<std::size_t>(cursor - 1)] == 44;
                report.check(promptLast, "Original start prompt is appended after typing");
                const auto& name = kNameStarts[static_cast<std::size_t>(player)];
                report.check(frontEnd.screenMap.at(0, 17) == letterTile(name[0]) &&
                                 frontEnd.screenMap.at(1, 17) == letterTile(name[1]),
                             "Player-name macro resolves GLOMB or KIBB");

                // Not counted: the finished screen must draw in the four shades.
                for (const std::uint8_t pixel : rendered(frontEnd).pixels)
                    if (pixel > 3) throw std::runtime_error("Invalid instruction shade");
            }
        }
    }
}

// ---- A whole one-player campaign to the ending -----------------------------

void checkWholeCampaign(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 469);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.update(kButtonStart);
    repeatUpdates(frontEnd, kButtonStart, 66);
    for (int n = 1; n <= 20; ++n) {
        waitOutEntryWait(frontEnd);
        press(frontEnd, kButtonStart);
        runFrontEndIdleUpdates(frontEnd);
        const std::int32_t flags = frontEnd.stuntToStart == kBombFactoryDay ? kPerfect | kResultNoTimeBonus : kPerfect;
        frontEnd.submitStuntResult(flags, 10, 5, 0, 0);
        waitOutStuntExit(frontEnd);
        press(frontEnd, kButtonA);
        press(frontEnd, kButtonA);
        report.check(frontEnd.screenState == (n < 20 ? ScreenState::kInstructions : ScreenState::kEnding),
                     "All twenty successful stunts route through campaign screens");
    }
    report.check(frontEnd.endingCountdown == 65, "Ending begins with result fade, setup wait and ending fade");
    const std::int32_t emitterY = frontEnd.emitters[0].y;
    frontEnd.update(kButtonA);
    report.check(frontEnd.endingCountdown == 64 && frontEnd.emitters[0].y != emitterY,
                 "Perfect celebration keeps moving during the outgoing result fade");
    repeatUpdates(frontEnd, kButtonA, 31);
    report.check(frontEnd.endingCountdown == 33, "Outgoing result fade lasts exactly 32 updates");
    report.check(rendersAllWhite(frontEnd), "Ending setup is entirely white");
    const std::int32_t stillY = frontEnd.emitters[0].y;
    frontEnd.update(kButtonA);
    report.check(frontEnd.endingCountdown == 32 && frontEnd.emitters[0].y == stillY && rendersAllWhite(frontEnd),
                 "Setup wait disables celebration before ending fade starts");
    repeatUpdates(frontEnd, kButtonA, 32);
    report.check(frontEnd.endingCountdown == 0 && !rendersAllWhite(frontEnd),
                 "Ending fade restores the completed player's screen");
    alternate(frontEnd, kButtonA, 479);
    report.check(frontEnd.screenState == ScreenState::kEnding,
                 "The unskippable 480-update ending hold starts after all entry waits");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kReturnToTitle && frontEnd.returnSong == 13,
                 "Unranked ending preserves its song during the return fade");
    idle(frontEnd, 145);
    report.check(frontEnd.screenState == ScreenState::kTitle && frontEnd.campaign.active == 0,
                 "Ending returns to title after surviving campaign");
}

// ---- Five failures ---------------------------------------------------------

void checkFiveFailures(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 498);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.update(kButtonStart);
    repeatUpdates(frontEnd, kButtonStart, 66);
    for (int failure = 0; failure < 5; ++failure) {
        waitOutEntryWait(frontEnd);
        press(frontEnd, kButtonStart);
        runFrontEndIdleUpdates(frontEnd);
        frontEnd.submitStuntResult(kResultValid, 99, 10, 0, 0);
        waitOutStuntExit(frontEnd);
        press(frontEnd, kButtonB);
    }
    idle(frontEnd, 480);
    for (int update = 0; update < 144 && frontEnd.screenState != ScreenState::kTitle; ++update) frontEnd.update(0);
    report.check(frontEnd.screenState == ScreenState::kTitle && frontEnd.campaign.players[0].savings == 0,
                 "Final lost life returns to title without banking failed pay");
}

// ---- Title page timing -----------------------------------------------------

void checkTitlePageTiming(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 499);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    idle(frontEnd, 480);
    report.check(frontEnd.titlePage == 0 && frontEnd.windowDirection == -1,
                 "Title starts closing after original 480-frame duration");
    idle(frontEnd, 39);
    report.check(frontEnd.windowOffset == -78 && frontEnd.titlePage == 0, "Title closes two pixels per frame");
    idle(frontEnd);
    report.check(frontEnd.windowOffset == -80 && frontEnd.titlePage == 1 && frontEnd.windowDirection == 1,
                 "Page changes only at closed position");
    idle(frontEnd, 40);
    report.check(frontEnd.windowDirection == 0 && frontEnd.updatesInState == 0,
                 "New page opens over forty updates before its hold timer");
}

// ---- The interpreter on a hand-made script ---------------------------------

void checkHandMadeScript(SelfCheckReport& report, UiData& copy) {
    assert(report.count == 503);
    // Anchor at column 0, row 17; typing delay 5; glyph 11; a blank; scroll;
    // glyph 12; end.
    copy.instructionScreens[0].script = {129, 0, 17, 134, 5, 11, 0, 133, 12, 128};
    const auto owner = freshFrontEnd(copy);
    FrontEnd& frontEnd = *owner;
    startOnePlayerCampaign(frontEnd);
    frontEnd.beginInstructions(false, false);
    idle(frontEnd, 4);
    report.check(frontEnd.screenMap.at(0, 17) == 0, "Glyph remains absent for first four wait frames");
    idle(frontEnd);
    report.check(frontEnd.screenMap.at(0, 17) == 11 && frontEnd.textCursor == 546,
                 "Fifth frame writes glyph and immediate following space");
    constexpr std::array<std::int32_t, 10> kScrollAfterEachUpdate{0, 1, 1, 3, 3, 6, 6, 7, 7, 8};
    for (const std::int32_t scroll : kScrollAfterEachUpdate) {
        idle(frontEnd);
        report.check(frontEnd.textScroll == scroll, "Scroll follows 1/2/3/1/1 increments every two frames");
    }
    idle(frontEnd, 5);
    report.check(frontEnd.screenMap.at(0, 18) == 12 && frontEnd.instructionTextDone != 0,
                 "Typing resumes on next anchored row");
}

// ---- An unsupported text operation -----------------------------------------

void checkUnsupportedOperation(SelfCheckReport& report, UiData& copy) {
    assert(report.count == 516);
    copy.instructionScreens[0].script = {148, 128};
    const auto owner = freshFrontEnd(copy);
    FrontEnd& frontEnd = *owner;
    startOnePlayerCampaign(frontEnd);
    // The one exception the suite expects; any other escapes to the report.
    bool failedClosed = false;
    try {
        frontEnd.beginInstructions(false, false);
    } catch (const std::runtime_error&) {
        failedClosed = true;
    }
    report.check(failedClosed, "Unrecognized text operations fail closed");
}

// ---- Result screen timing --------------------------------------------------

// A fresh one-player campaign played from its first instruction screen to
// the given result, on the stunt-exit screen.
std::unique_ptr<FrontEnd> frontEndAfterResult(const UiData& ui, std::int32_t flags, std::int32_t pay,
                                              std::int32_t timeBonus) {
    auto owner = freshFrontEnd(ui);
    startOnePlayerCampaign(*owner);
    owner->beginInstructions(false, false);
    playIntoGameplay(*owner);
    owner->submitStuntResult(flags, pay, timeBonus, 0, 0);
    return owner;
}

// The same result handed over on a gameplay screen set directly.
std::unique_ptr<FrontEnd> frontEndWithDirectResult(const UiData& ui, std::int32_t flags, std::int32_t pay) {
    auto owner = freshFrontEnd(ui);
    startOnePlayerCampaign(*owner);
    owner->screenState = ScreenState::kGameplay;
    owner->submitStuntResult(flags, pay, 0, 0, 0);
    return owner;
}

void checkResultTiming(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 517);
    const auto owner = frontEndAfterResult(ui, kSuccess, 10, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    report.check(rendersAllWhite(frontEnd), "Result fade starts with a white image");
    repeatUpdates(frontEnd, kButtonA, 32);
    report.check(frontEnd.resultPhase == 0 && frontEnd.resultFadeWait == 0 && frontEnd.payToCount == 10,
                 "Result fade consumes 32 updates without accepting skip or counting pay");
    frontEnd.update(kButtonA);
    report.check(frontEnd.resultPhase == 0, "A held through the fade does not become a fresh skip press");
    press(frontEnd, kButtonA);
    report.check(frontEnd.resultPhase == 6 && frontEnd.resultHoldBudget == 660 - frontEnd.updatesInState,
                 "Success hold adds sixty to the remaining budget, including fade and count-up time");
    idleWhile(frontEnd, [&] { return frontEnd.updatesInState != 659; });
    report.check(frontEnd.screenState == ScreenState::kResults,
                 "Short success remains visible through the original budget plus sixty updates");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions,
                 "Short success expires at 660 updates without input");
}

// ---- The perfect budget ----------------------------------------------------

void checkPerfectBudget(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 523);
    const auto owner = frontEndWithDirectResult(ui, kPerfect, 10);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    idle(frontEnd, 779);
    report.check(frontEnd.screenState == ScreenState::kResults && frontEnd.resultPhase == 6,
                 "Perfect results use the 720-update budget installed by the celebration setup");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions,
                 "Short perfect result expires at 780 updates including its added sixty");
}

// ---- The celebration emitters ----------------------------------------------

void checkCelebrationEmitters(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 525);
    const auto owner = frontEndWithDirectResult(ui, kPerfect, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    frontEnd.frameCounter = 0;
    report.check(frontEnd.celebrationPieceCount == 0 && frontEnd.emitters[3].wait == 48,
                 "Perfect result initializes four emitters spaced sixteen updates apart");
    idle(frontEnd);
    report.check(frontEnd.celebrationPieceCount == 10 && frontEnd.emitters[0].y == 138,
                 "First emitter draws ten pieces and moves its center upward by five");
    bool piecesOnCentre = true;
    for (int piece = 0; piece < 10; ++piece) {
        const CelebrationPiece& drawn = frontEnd.celebrationPieces[static_cast<std::size_t>(piece)];
        piecesOnCentre = piecesOnCentre && drawn.x == frontEnd.emitters[0].x && drawn.y == 143;
    }
    report.check(piecesOnCentre, "Zero-radius pieces use the center before movement, not after it");
    idle(frontEnd, 15);
    report.check(frontEnd.celebrationPieceCount == 10 && frontEnd.emitters[1].wait == 0,
                 "Second emitter consumes all sixteen wait updates");
    idle(frontEnd);
    report.check(frontEnd.celebrationPieceCount == 20, "Second emitter starts on update seventeen");
    idle(frontEnd, 7);
    report.check(
        frontEnd.emitters[0].y == 47 && frontEnd.emitters[0].velocity == 254 && frontEnd.emitters[0].radius == 1,
        "Global eighth-update acceleration starts expansion at velocity minus two");
    idle(frontEnd, 25);
    report.check(frontEnd.celebrationPieceCount == 40, "All four emitters fit exactly forty pieces");

    for (int emitter = 1; emitter < kCelebrationEmitterCount; ++emitter)
        frontEnd.emitters[static_cast<std::size_t>(emitter)].wait = 200;
    frontEnd.emitters[0].wait = 0;
    frontEnd.emitters[0].y = 192;
    const std::int32_t rngBefore = frontEnd.rngState;
    idle(frontEnd);
    report.check(frontEnd.celebrationPieceCount == 0 && frontEnd.emitters[0].y == 143 &&
                     frontEnd.emitters[0].velocity == 251 && frontEnd.rngState != rngBefore,
                 "Emitter reaching the lower boundary respawns without drawing that update");
}

// ---- Celebration arithmetic and sprites ------------------------------------

struct CelebrationCase {
    CelebrationEmitter emitter;
    std::int32_t frameCounter;
    std::int32_t pieceX;
    std::int32_t pieceY;
    const char* text;
};

void checkCelebrationArithmetic(SelfCheckReport& report, UiData& copy) {
    assert(report.count == 533);
    for (std::size_t i = 0; i < copy.quarterSquares.size(); ++i)
        copy.quarterSquares[i] = static_cast<std::uint8_t>((i * i / 4) % 256);
    copy.sineTable.fill(5);
    copy.sineTable[64] = 7;
    const auto owner = frontEndWithDirectResult(copy, kPerfect, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    for (int emitter = 1; emitter < kCelebrationEmitterCount; ++emitter)
        frontEnd.emitters[static_cast<std::size_t>(emitter)].wait = 200;

    const CelebrationCase kCases[] = {
        {{40, 50, 0, 6, 0}, 65535, 49, 56, "Celebration keeps table rounding at an odd factor difference"},
        {{40, 50, 0, 250, 0}, 65535, 31, 44, "Negative radius reverses both signed offsets"},
        {{40, 50, 0, 6, 0}, 127, 31, 44, "Opposite angle reverses both offsets without floating point"},
    };
    for (const CelebrationCase& c : kCases) {
        frontEnd.emitters[0] = c.emitter;
        frontEnd.frameCounter = c.frameCounter;
        idle(frontEnd);
        const CelebrationPiece& piece = frontEnd.celebrationPieces[0];
        report.check(piece.x == c.pieceX && piece.y == c.pieceY, c.text);
    }

    // A blank perfect screen with one solid sprite tile.
    constexpr std::size_t kPerfectTiles = 2;
    constexpr std::uint8_t kSolidTile = 200;
    UiTileSet& perfectTiles = copy.resultTiles[kPerfectTiles];
    copy.resultMaps[18] = UiTileMap{};
    perfectTiles.shades.assign(kUiTileSetBytes, 0);
    copy.resultMaps[0] = UiTileMap{};
    std::fill_n(perfectTiles.shades.begin() + kSolidTile * kUiTileBytes, kUiTileBytes, std::uint8_t{3});
    frontEnd.resultFadeWait = 0;

    frontEnd.celebrationPieceCount = 1;
    frontEnd.celebrationPieces[0] = {8, 16, kSolidTile};
    FrameImage picture = rendered(frontEnd);
    report.check(picture.at(0, 0) == 3 && picture.at(7, 7) == 3 && picture.at(0, 8) == 0,
                 "Result celebration draws 8x8 sprites rather than the stunt's 8x16 pieces");
    perfectTiles.shades[0] = 1;
    picture = rendered(frontEnd);
    report.check(picture.at(0, 0) == 1, "Celebration sprites stay behind nonzero background colors");
    perfectTiles.shades[0] = 0;
    frontEnd.celebrationPieceCount = 11;
    for (int piece = 0; piece < 10; ++piece)
        frontEnd.celebrationPieces[static_cast<std::size_t>(piece)] = {0, 16, kSolidTile};
    frontEnd.celebrationPieces[10] = {8, 16, kSolidTile};
    picture = rendered(frontEnd);
    report.check(picture.at(0, 0) == 0, "Ten offscreen-X sprites on a row still hide the eleventh sprite");
}

// ---- A long count-up -------------------------------------------------------

void checkLongCountUp(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 539);
    const auto owner = frontEndAfterResult(ui, kSuccess | kResultNoTimeBonus, 700, 0);
    FrontEnd& frontEnd = *owner;
    waitOutStuntExit(frontEnd);
    for (int update = 0; update < 1000 && frontEnd.resultPhase != 6; ++update) frontEnd.update(0);
    report.check(frontEnd.resultPhase == 6 && frontEnd.updatesInState > 600 && frontEnd.resultHoldBudget == 61,
                 "Expired background counter retains one, then adds sixty after long counting");
    idle(frontEnd, 60);
    report.check(frontEnd.screenState == ScreenState::kResults, "Minimum result hold does not expire one update early");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions, "Long count-up continues after its minimum hold");
}

// ---- Failure timing --------------------------------------------------------

void checkFailureTiming(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 542);
    const auto owner = frontEndAfterResult(ui, kResultValid, 0, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    idle(frontEnd, 511);
    report.check(frontEnd.screenState == ScreenState::kResults,
                 "Failure waits all 480 updates after its 32-update fade");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions, "Failure exits after fade plus fixed timeout");
}

// ---- The next instruction screen after a result ----------------------------

bool alternationShowsOldMap(int bit) {
    return ((kExpectedAlternationBits[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1) != 0;
}

void checkMapAlternation(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 544);
    const auto owner = frontEndWithDirectResult(ui, kPerfect, 10);
    FrontEnd& frontEnd = *owner;
    waitOutStuntExit(frontEnd);
    frontEnd.update(kButtonA);
    idle(frontEnd);
    const FrameImage r0 = rendered(frontEnd, false);
    frontEnd.update(kButtonA);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.instructionEntryWait == 65 &&
                     frontEnd.instructionAfterResult != 0,
                 "Later instructions wait once and alternate maps for sixty-four updates");
    report.check(sameImage(frontEnd.snapshotImage, r0) && rendersAs(frontEnd, r0),
                 "Map transition removes result objects and preserves its background");

    frontEnd.instructionEntryWait = 0;
    const FrameImage r1 = rendered(frontEnd);
    frontEnd.instructionEntryWait = 65;
    frontEnd.update(kButtonStart);
    report.check(rendersAs(frontEnd, r0) && frontEnd.scriptPosition == 0,
                 "Setup wait preserves old map before alternation begins");
    for (int j = 0; j <= 62; ++j) {
        frontEnd.update(kButtonStart);
        report.check(rendersAs(frontEnd, alternationShowsOldMap(j) ? r0 : r1) && frontEnd.scriptPosition == 0,
                     "Original least-significant-bit pattern selects complete maps before text runs");
    }
    frontEnd.update(kButtonStart);
    report.check(frontEnd.instructionEntryWait == 0 && rendersAs(frontEnd, r1) && frontEnd.scriptPosition > 0,
                 "Final map bit leaves the new instruction screen ready for typing");
    frontEnd.update(kButtonStart);
    report.check(frontEnd.instructionExitFade == 0,
                 "Held Start cannot bypass map alternation and skip the next instruction screen");
}

// ---- Count-up details ------------------------------------------------------

void checkCountUpDetails(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 612);
    const auto owner = frontEndAfterResult(ui, kPerfect, 3, 2);
    FrontEnd& frontEnd = *owner;
    waitOutStuntExit(frontEnd);
    idle(frontEnd, 14);
    report.check(frontEnd.resultLineSavings == 0, "Result has fifteen-frame introductory wait");
    idle(frontEnd);
    report.check(frontEnd.resultLineSavings == 1 && frontEnd.displayedSavings == 0,
                 "Savings appear before transferring pay");
    idle(frontEnd, 20);
    report.check(frontEnd.resultLinePay == 1 && frontEnd.payToCount == 2 && frontEnd.displayedSavings == 2,
                 "First perfect pay tick credits two and consumes one");
    idle(frontEnd, 2);
    report.check(frontEnd.payToCount == 0 && frontEnd.displayedSavings == 6, "Remaining perfect pay counts correctly");
    idle(frontEnd, 16);
    report.check(frontEnd.resultLineBonus == 1 && frontEnd.bonusToCount == 1 && frontEnd.displayedSavings == 8,
                 "Time bonus follows fifteen-frame wait and doubles perfect award");
    idle(frontEnd, 2);
    report.check(frontEnd.resultPhase == 6 && frontEnd.displayedSavings == 10,
                 "Visible count converges to committed campaign savings");
}

// ---- Skipping a Bomb Factory result ----------------------------------------

void checkBombResultSkip(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 618);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    writeCampaign(frontEnd, kStartingLives, 0, kBombFactoryDay);
    frontEnd.beginInstructions(false, false);
    playIntoGameplay(frontEnd);
    frontEnd.submitStuntResult(kPerfect | kResultNoTimeBonus, 100, 90, 0, 0);
    waitOutStuntExit(frontEnd);
    frontEnd.update(kButtonA);
    report.check(frontEnd.screenState == ScreenState::kResults && frontEnd.resultPhase == 6 &&
                     frontEnd.displayedSavings == 200 && frontEnd.resultLineBonus == 0,
                 "Action skips counts without leaving result, Bomb has no time bonus");
    press(frontEnd, kButtonA);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.stuntToStart == 4,
                 "Second action continues after accelerated result");
}

// ---- Game over with high savings and name entry ----------------------------

void checkHighScoreEntry(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 620);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    writeCampaign(frontEnd, 1, 0);
    frontEnd.campaign.players[0].savings = 999999;
    frontEnd.beginInstructions(false, false);
    playIntoGameplay(frontEnd);
    frontEnd.submitStuntResult(kResultValid, 0, 0, 0, 0);
    waitOutStuntExit(frontEnd);

    repeatUpdates(frontEnd, kButtonA, 479);
    report.check(frontEnd.screenState == ScreenState::kResults,
                 "Game over waits 480 frames regardless of action buttons");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kNameEntry && frontEnd.nameEntryRank == 0,
                 "High savings insert at first qualifying rank");
    const std::array<std::uint8_t, 3> kTopSavings{0x99, 0x99, 0x99};
    report.check(frontEnd.highScores[0].savingsBcd == kTopSavings, "Savings convert to original BCD record");
    report.check(frontEnd.highScores[1].initials[0] == ui.defaultHighScores[0].initials[0] &&
                     frontEnd.highScores[1].savingsBcd[0] == ui.defaultHighScores[0].savingsBcd[0],
                 "Insertion shifts previous records down");
    report.check(frontEnd.nameEntryFades == 64 && rendersAs(frontEnd, frontEnd.snapshotImage),
                 "High-score entry retains the outgoing screen before fading it");

    FrameImage target;
    {
        const auto faded = std::make_unique<FrontEnd>(frontEnd);
        faded->nameEntryFades = 0;
        faded->render(target, true);
    }
    for (int step = 0; step < 32; ++step) {
        checkHighScoreFadeStep(report, frontEnd, target, step);
        frontEnd.update(kButtonA | kButtonLeft);
    }
    report.check(frontEnd.nameEntryFades == 32 && rendersAllWhite(frontEnd),
                 "Name screen starts white after 32 outgoing updates");
    for (int step = 32; step < 64; ++step) {
        checkHighScoreFadeStep(report, frontEnd, target, step);
        frontEnd.update(kButtonA | kButtonLeft);
    }
    report.check(frontEnd.nameEntryFades == 0 && frontEnd.initialsEntered == 0 && frontEnd.alphabetOffset == 180 &&
                     frontEnd.alphabetMotion == 0 && frontEnd.nameEntryArrowPhase == 0,
                 "Both name-entry fades block letters, movement and arrow blinking");
    report.check(!rendersAllWhite(frontEnd), "Name-entry fade restores all screen colors");
    frontEnd.update(kButtonA);  // held since the fades
    report.check(frontEnd.initialsEntered == 0, "A held through name entry does not create a fresh letter press");

    // No update at all when the counter already stands on a boundary: the
    // toggle then fell into the update before, and the check fails.
    const std::uint8_t phaseBefore = frontEnd.nameEntryArrowPhase;
    idleWhile(frontEnd, [&] { return frontEnd.frameCounter % 16 != 0; });
    report.check(frontEnd.nameEntryArrowPhase != phaseBefore,
                 "Name arrows begin toggling at an active loop's sixteen-update boundary");

    press(frontEnd, kButtonA);
    press(frontEnd, kButtonB);
    press(frontEnd, kButtonA);
    press(frontEnd, kButtonB);
    report.check(frontEnd.initialsEntered == 3 && frontEnd.highScores[0].initials[0] == 11 &&
                     frontEnd.highScores[0].initials[2] == 11,
                 "A and B confirm a letter, capped at three initials");
    frontEnd.update(kButtonLeft);
    report.check(frontEnd.alphabetMotion == -8 && frontEnd.alphabetOffset == 180,
                 "Left starts an eight-pixel alphabet movement");
    idle(frontEnd, 8);
    report.check(frontEnd.alphabetOffset == 172 && frontEnd.alphabetMotion == 0,
                 "Alphabet moves one pixel for each of eight frames");
    frontEnd.update(kButtonLeft);
    idle(frontEnd, 8);
    frontEnd.update(kButtonA);
    report.check(frontEnd.initialsEntered == 2 && frontEnd.highScores[0].initials[2] == 0,
                 "Backspace symbol erases the last initial");
    frontEnd.update(kButtonRight);
    idle(frontEnd, 8);
    frontEnd.update(kButtonB);
    report.check(frontEnd.screenState == ScreenState::kReturnToTitle && frontEnd.highScores[0].initials[0] == 11 &&
                     frontEnd.returnSong == kSongStop,
                 "End symbol stops music and starts return fade while preserving entered scores");

    repeatUpdates(frontEnd, kButtonStart, 31);
    report.check(frontEnd.screenState == ScreenState::kReturnToTitle && rendersAllWhite(frontEnd),
                 "Return fade is white before title setup and ignores Start");
    frontEnd.update(kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kTitleIntro && frontEnd.updatesInState == 0,
                 "Return skips copyright and enters initial title fade after 32 updates");
    repeatUpdates(frontEnd, kButtonStart, 113);
    report.check(frontEnd.screenState == ScreenState::kTitle && frontEnd.highScores[0].initials[0] == 11 &&
                     frontEnd.campaign.active == 0,
                 "Title reopening completes without resetting high scores or accepting held Start");
    frontEnd.update(kButtonSelect);
    idle(frontEnd, 80);
    frontEnd.update(kButtonStart);
    report.check(frontEnd.highScores[0].initials[0] == 11, "Starting a new campaign preserves session high scores");
}

// ---- Both players complete -------------------------------------------------

struct BothCompleteRun {
    int firstCheck;
    std::int32_t finishingPlayer;
    bool otherPlayerContinues;
};

void checkBothPlayersComplete(SelfCheckReport& report, const UiData& ui, const BothCompleteRun& run) {
    assert(report.count == run.firstCheck - 1);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    const std::int32_t otherLives = run.otherPlayerContinues ? kStartingLives : 0;
    writeCampaign(frontEnd, run.finishingPlayer == 0 ? kStartingLives : otherLives,
                  run.finishingPlayer == 1 ? kStartingLives : otherLives, kDayCount - 1, kDifficultyCount - 1,
                  run.finishingPlayer);
    frontEnd.campaign.players[static_cast<std::size_t>(run.finishingPlayer)].savings = 999999;
    frontEnd.beginInstructions(false, false);
    playIntoGameplay(frontEnd);
    frontEnd.submitStuntResult(kPerfect, 0, 0, 0, 0);  // the twentieth success
    waitOutStuntExit(frontEnd);
    frontEnd.update(kButtonA);
    idle(frontEnd);
    frontEnd.update(kButtonA);
    alternate(frontEnd, kButtonA, 544);
    report.check(frontEnd.screenState == ScreenState::kEnding && frontEnd.endingCountdown == 0,
                 "Both players retain ending through the final hold update");
    const FrameImage r = rendered(frontEnd);
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kNameEntry && frontEnd.nameEntryRank == 0 &&
                     frontEnd.nameEntryFades == 64 && rendersAs(frontEnd, r),
                 "Both completed players reach high scores through the ending fade path");
    idle(frontEnd, 64);
    frontEnd.alphabetOffset = 172;  // the end symbol under the arrows
    frontEnd.update(kButtonA);
    report.check(frontEnd.nameEntryFinished != 0 && frontEnd.effectRequest == 9,
                 "End symbol removes name-entry raster callbacks and queues the original effect");
    report.check(rowsAllWhite(frontEnd.snapshotImage, 120, 127),
                 "Outgoing name screen clears its alphabet row before the next transition");
    const bool handedOn = run.otherPlayerContinues ? frontEnd.screenState == ScreenState::kInstructions &&
                                                         frontEnd.campaign.currentPlayer == 1 - run.finishingPlayer &&
                                                         frontEnd.instructionEntryWait == 65
                                                   : frontEnd.screenState == ScreenState::kReturnToTitle;
    report.check(handedOn, "Completed players either hand off to the surviving player or return to title");
}

void runAllChecks(SelfCheckReport& report, const UiData& ui) {
    checkPauseAndGameplayFade(report, ui);
    checkOddPhaseStuntEntry(report, ui);
    checkInstructionExit(report, ui);
    checkStuntExit(report, ui, {96, kResultValid, 0});
    checkStuntExit(report, ui, {133, kSuccess, 30});
    checkGameOverExit(report, ui);
    checkTitleExitAndFirstInstructions(report, ui);
    checkStartHeldThroughInstructions(report, ui);
    checkBootAndTitleIntro(report, ui);
    checkHiddenSequenceAndPasswordEntry(report, ui);
    checkStoredPasswords(report, ui);
    checkMusicTestSubmittedWithB(report, ui);
    checkOptionsPage(report, ui);
    checkSecondPlayerTurn(report, ui);
    checkInstructionScripts(report, ui);
    checkWholeCampaign(report, ui);
    checkFiveFailures(report, ui);
    checkTitlePageTiming(report, ui);

    // The hand-made scripts and tables go into a copy; the loaded package
    // stays as it is.
    UiData copy = ui;
    checkHandMadeScript(report, copy);
    checkUnsupportedOperation(report, copy);
    checkResultTiming(report, ui);
    checkPerfectBudget(report, ui);
    checkCelebrationEmitters(report, ui);
    checkCelebrationArithmetic(report, copy);
    checkLongCountUp(report, ui);
    checkFailureTiming(report, ui);
    checkMapAlternation(report, ui);
    checkCountUpDetails(report, ui);
    checkBombResultSkip(report, ui);
    checkHighScoreEntry(report, ui);
    checkBothPlayersComplete(report, ui, {704, 0, true});
    checkBothPlayersComplete(report, ui, {709, 1, false});
    assert(report.count == 713);
}

}  // namespace

void runFrontEndIdleUpdates(FrontEnd& frontEnd) { idle(frontEnd, 33); }

void enterHiddenTitleSequence(FrontEnd& frontEnd) {
    for (const std::int32_t direction : kUnlockPresses) press(frontEnd, direction);
    idle(frontEnd, 81);
}

void waitOutStuntExit(FrontEnd& frontEnd) {
    waitWhileStuntExit(frontEnd);
    idle(frontEnd, kResultFadeUpdates);
}

SelfCheckResult runFrontEndSelfCheck(const UiData& ui) {
    return runSelfCheckSuite(kFrontEndSuiteTexts, [&](SelfCheckReport& report) { runAllChecks(report, ui); });
}

}  // namespace quorvel
