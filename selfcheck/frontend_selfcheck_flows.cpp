/*
 * Walks front ends through the screens from boot to the second player's turn and checks state,
 * counters and pictures after exact numbers of updates. A check builds its own front end, either
 * playing its way to a screen or writing the fields that put it there. All of them share one
 * report, and their asserts compare its running count with a fixed number. checkScreenFlows must
 * therefore call them in this order, and one more check in an early function shifts the numbers of
 * all later ones. Buttons are often held or mashed during waits to prove that input cannot shorten
 * them.
 */
#include <cassert>
#include <cstdint>

#include "selfcheck/frontend_selfcheck_parts.h"

namespace quorvel::frontend_suite {

namespace {

constexpr std::int32_t kActionButtons = kButtonA | kButtonB | kButtonStart;

// ---- Pause picture and gameplay fade ---------------------------------------

void checkPauseAndGameplayFade(SelfCheckReport& report, const UiData& ui) {
    // The running count ties the function to its place in the sequence. The assert disappears in
    // builds that define NDEBUG, so nothing here may depend on it being evaluated.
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
            // Above kPlayfieldRows the capture must equal the frame, below it the strip. The strip
            // is stored from its own row 0, hence the subtraction before the row is multiplied by
            // the width.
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
        // The division drops the remainder, so the expected value falls on even updates: 8 after
        // the first, 7 after the second and third, 0 after the sixteenth.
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
    // Five is odd on purpose of the next check: 18 updates have run before, so the pause ends on
    // update 23 and the very next one is even.
    idle(frontEnd, 5);
    report.check(frontEnd.gameplayFade == 4 && frontEnd.frameCounter == counterBefore + 5,
                 "Pause freezes the fade while the shared global counter continues");
    frontEnd.stuntPauseFramePublished = 0;
    // Update 24 is even, so the fade drops from 4 to 3 at once. A clock that started over after
    // the pause would still show 4 here.
    idle(frontEnd);
    report.check(frontEnd.gameplayFade == 3, "Resuming uses global parity rather than a restarted fade clock");
}

// ---- Odd-phase stunt entry -------------------------------------------------

void checkOddPhaseStuntEntry(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 24);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    // One update presses Start, 33 finish the title exit and 33 more the wait before the
    // instructions, 67 in all. Start stays held throughout, so it cannot also leave the
    // instructions.
    repeatUpdates(frontEnd, kButtonStart, 67);  // the first starts the campaign
    idle(frontEnd, 2);
    // Start was released for two updates, so this is a fresh press. The sum is 67 + 2 + 1 + 33 =
    // 103, an odd number, which is the case wanted here.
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
    // Lets the text script run for a while, so that the picture, map, scroll and position saved
    // next are those of a screen in progress and a freeze can be told from a start.
    idle(frontEnd, 37);
    const FrameImage r = rendered(frontEnd);
    const UiTileMap mapBefore = frontEnd.screenMap;
    const std::int32_t scrollBefore = frontEnd.textScroll;
    const std::uint64_t positionBefore = frontEnd.scriptPosition;
    const std::int32_t f0 = frontEnd.frameCounter;

    // This update only begins the exit; the picture is still the one saved before. The 32 fade
    // updates are counted from the next one.
    frontEnd.update(kButtonStart);
    report.check(rendersAs(frontEnd, r), "Instruction exit starts at the unchanged full-color image");
    for (int u = 1; u <= 32; ++u) {
        mashOnOdd(frontEnd, u, kActionButtons);
        report.check(frontEnd.screenState == ScreenState::kInstructions,
                     "Fresh input cannot bypass any instruction fade update");
        // Updates 1 to 3 still show step 0, update 4 brings step 1 and update 28 step 7. Update 32
        // asks for step 8, which fadeStepPalette limits to 7.
        report.check(rendersAs(frontEnd, throughPalette(r, fadeStepPalette(u / 4))),
                     "Instruction fade follows all original four-update palette intervals");
    }
    report.check(frontEnd.screenMap == mapBefore && frontEnd.textScroll == scrollBefore &&
                     frontEnd.scriptPosition == positionBefore,
                 "Instruction typing and scrolling freeze during exit");
    // The counter starts at 33, so 1 is left after 32 fade updates: the wait on the white screen.
    // The frame counter has gone up by 33 because the press counts too.
    report.check(frontEnd.instructionExitFade == 1 && frontEnd.frameCounter == f0 + 33,
                 "Fade completes before the additional white-screen wait");
    // The last fade update was empty, so these are fresh presses, and they arrive exactly on the
    // update that enters gameplay.
    frontEnd.update(kButtonStart | kButtonA);
    report.check(frontEnd.screenState == ScreenState::kGameplay && frontEnd.updatesInState == 0 &&
                     frontEnd.frameCounter == f0 + 34,
                 "Stunt entry follows exactly 32 fade updates plus one wait");
    frontEnd.beginInstructions(false, false);
    report.check(frontEnd.instructionExitFade == 0, "Next instruction screen resets the completed exit state");
}

// ---- Stunt exit after a failure and after a success ------------------------

struct StuntExitRun {
    // Number of the first check this run makes, counted from 1. A run makes 37 checks, so the
    // first covers 96 to 132 and the second starts at 133.
    int firstCheck;
    std::int32_t flags;
    // The result is submitted with 20 and 10: a success leaves 30 in savings, a failure leaves 0.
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
    // The inverted frame differs from the scene at every pixel, so showing it too early cannot go
    // unnoticed. Until the next update the old scene must stay on the screen.
    frontEnd.stuntExitImage = tInverted;
    report.check(rendersAs(frontEnd, t),
                 "Prepared terminal sprite list remains invisible before the final display wait");
    for (int u = 1; u <= 32; ++u) {
        mashOnOdd(frontEnd, u, kActionButtons);
        // The steps come one update later than in the instruction fade, hence u - 1: updates 1 to
        // 4 show step 0, update 5 brings step 1, and update 32 reaches step 7 without the limit.
        report.check(frontEnd.screenState == ScreenState::kStuntExit &&
                         rendersAs(frontEnd, throughPalette(tInverted, fadeStepPalette((u - 1) / 4))),
                     "Stunt exit waits once before its four-update palette steps; input cannot skip it");
    }
    idle(frontEnd);
    report.check(frontEnd.screenState == (success ? ScreenState::kResults : ScreenState::kStuntExit),
                 "Success opens results after 33 updates; failure retains one setup wait");
    // A failure needs 34 updates to reach the results, a success 33. The next check can then ask
    // for the same untouched counters in both cases.
    if (!success) idle(frontEnd);
    report.check(
        frontEnd.screenState == ScreenState::kResults && frontEnd.updatesInState == 0 && frontEnd.resultFadeWait == 32,
        "Result fade and timeout start after all preceding waits");
    // The savings were settled at submission; 60 here would mean that the exit or the result
    // screen had added them again.
    report.check(frontEnd.campaign.players[0].savings == run.savingsAfter,
                 "Outro does not settle the result more than once");
}

// ---- Game over exit --------------------------------------------------------

void checkGameOverExit(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 169);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    // With one life for the first player and none for the second, the failed stunt below takes the
    // last life and takes the game-over path.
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
    // No empty update is needed first: a fresh front end has held nothing, so Start counts as
    // newly pressed.
    frontEnd.update(kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kTitleExit && rendersAs(frontEnd, r),
                 "Title exit preserves the last page before fading");
    for (int u = 1; u <= 32; ++u) {
        mashOnOdd(frontEnd, u, kActionButtons);
        report.check(frontEnd.screenState == ScreenState::kTitleExit &&
                         rendersAs(frontEnd, throughPalette(r, fadeStepPalette(u / 4))),
                     "Title fade follows the source schedule and cannot be skipped");
    }
    // The 34th update ends the extra wait and enters the instructions. Their own wait then stands
    // at 33: one setup update and 32 of fade.
    frontEnd.update(kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.instructionEntryWait == 33 &&
                     frontEnd.scriptPosition == 0,
                 "Extra title wait precedes the first instruction setup wait");
    const UiTileMap mapAtEntry = frontEnd.screenMap;
    repeatUpdates(frontEnd, kActionButtons, 32);
    report.check(frontEnd.instructionEntryWait == 1 && frontEnd.scriptPosition == 0 && frontEnd.screenMap == mapAtEntry,
                 "First instruction fade leaves all text and input processing suspended");
    // The wait falls from 1 to 0 and typing begins within this same update, so the script position
    // is already past 0 afterwards.
    frontEnd.update(kActionButtons);
    report.check(frontEnd.instructionEntryWait == 0 && frontEnd.screenState == ScreenState::kInstructions &&
                     frontEnd.scriptPosition > 0,
                 "First instruction starts typing only after setup wait and 32 fade updates");
    // The action buttons of the previous update included Start, so this is no new press and the
    // exit must not begin.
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
    // Ends on the first update that starts the exit, so that 33 is seen before it counts down. The
    // bound of 3000 stops the loop if the text never finishes, and the check then fails.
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
    // Buttons held from the first update on must not speed up the 32 updates of fading in.
    repeatUpdates(frontEnd, kActionButtons, 32);
    report.check(!rendersAllWhite(frontEnd) && frontEnd.screenState == ScreenState::kBoot,
                 "Copyright fades in despite held buttons");
    // Alternating gives 90 fresh presses of Start, a harder test than holding it. The state has
    // then lasted 32 + 180 = 212 updates.
    alternate(frontEnd, kButtonStart, 180);
    report.check(frontEnd.screenState == ScreenState::kBoot && frontEnd.updatesInState == 212,
                 "Copyright hold lasts all 180 updates and cannot be skipped");
    // The picture is already white one update before the screen changes, so the 32nd update of the
    // fade can switch maps unseen.
    idle(frontEnd, 31);
    report.check(rendersAllWhite(frontEnd) && frontEnd.screenState == ScreenState::kBoot,
                 "Copyright fade reaches white before switching maps");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kTitleIntro && frontEnd.updatesInState == 0,
                 "Copyright exits after its 32-update fade");
    repeatUpdates(frontEnd, kButtonStart, 33);
    report.check(frontEnd.screenState == ScreenState::kTitleIntro && frontEnd.windowOffset == 0,
                 "Title intro completes fade and one wait before closing");
    // The window moves by 2 per update: 40 updates take the offset from 0 to -80, fully closed,
    // and the next 40 bring it back to 0.
    repeatUpdates(frontEnd, kButtonStart, 40);
    report.check(frontEnd.screenState == ScreenState::kTitleIntro && frontEnd.windowOffset == -80,
                 "Title page is installed while fully closed");
    repeatUpdates(frontEnd, kButtonStart, 40);
    report.check(frontEnd.updatesInState == 0 && frontEnd.windowOffset == 0,
                 "Page timer starts only after the initial opening");
    // Start has been held without a break since the title intro began, so it is not a new press.
    // The update enters the title and leaves the campaign unstarted.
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
    // The first key has now been pressed twice. The second press breaks the sequence and is not
    // taken as a new beginning, so the remaining keys do not complete it.
    for (const std::int32_t direction : kUnlockPresses) press(frontEnd, direction);
    report.check(frontEnd.screenState == ScreenState::kTitle,
                 "Wrong unlock input resets without treating it as a new first key");
    // The extra Right makes the mask differ from the expected one, although the right key is among
    // the buttons pressed.
    press(frontEnd, kUnlockPresses[0] | kButtonRight);
    for (std::size_t i = 1; i < kUnlockPresses.size(); ++i) press(frontEnd, kUnlockPresses[i]);
    report.check(frontEnd.screenState == ScreenState::kTitle, "Unlock compares the complete newly pressed button mask");

    for (const std::int32_t direction : kUnlockPresses) press(frontEnd, direction);
    // The transition is split to see its middle: 40 updates close the window, the next one
    // requests song 7 while it is closed, and 40 more open it on the password screen.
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

    // A digit is stored as its value plus one, with 0 for untouched. So 10 stands for nine and 1
    // for zero, and Up from nine wraps to 1, not back to untouched.
    press(frontEnd, kButtonDown);
    report.check(frontEnd.passwordDigits[0] == 10, "Down from an untouched digit selects nine");
    press(frontEnd, kButtonUp);
    report.check(frontEnd.passwordDigits[0] == 1, "Up wraps nine to zero");
    frontEnd.update(kButtonUp);  // still held
    report.check(frontEnd.passwordDigits[0] == 1, "Holding a direction does not repeat password editing");
    press(frontEnd, kButtonLeft);
    report.check(frontEnd.passwordCursor == 0, "Password cursor stops at left edge");
    // Seven presses reach the last position, 7; the eighth must leave the cursor there.
    for (int step = 0; step < 8; ++step) press(frontEnd, kButtonRight);
    report.check(frontEnd.passwordCursor == 7, "Password cursor stops at right edge");
    // The cursor moves from 7 to 6 first, and then Up edits digit 6 from untouched to 1. In the
    // opposite order digit 7 would have changed.
    press(frontEnd, kButtonUp | kButtonLeft);
    report.check(frontEnd.passwordCursor == 6 && frontEnd.passwordDigits[6] == 1,
                 "Cursor movement precedes digit editing in the same update");

    press(frontEnd, kButtonA);
    report.check(frontEnd.screenState == ScreenState::kPasswordCheck && frontEnd.songRequest == kSongKeep,
                 "Submit waits once before stopping music and validating");
    // Validation comes one update after the submission. Several digits are still untouched, so no
    // stored password matches and the index is -1.
    idle(frontEnd);
    report.check(frontEnd.songRequest == kSongStop && frontEnd.matchedPassword == -1,
                 "Incomplete password is rejected and music stops");
    // 40 updates close the window and 40 open it on the feedback; there is no extra closed update
    // here.
    idle(frontEnd, 80);
    report.check(frontEnd.screenState == ScreenState::kPasswordFeedback && frontEnd.screenMap == ui.passwordMaps[1],
                 "Invalid password opens original rejection map");
    repeatUpdates(frontEnd, kButtonStart, 59);
    report.check(frontEnd.screenState == ScreenState::kPasswordFeedback, "Feedback hold cannot be skipped");
    // The single update is the 60th of the feedback hold, and the 81 that follow are the full
    // transition with its closed update.
    idle(frontEnd, 1 + 81);
    bool digitsCleared = true;
    for (const std::uint8_t digit : frontEnd.passwordDigits) digitsCleared = digitsCleared && digit == 0;
    report.check(frontEnd.screenState == ScreenState::kPasswordEntry && digitsCleared,
                 "A submission returns to fresh password entry after feedback");
}

// ---- The ten stored passwords and the music test ---------------------------

constexpr int kMusicTestPassword = 9;

void checkMusicTest(SelfCheckReport& report, FrontEnd& frontEnd) {
    // Nine passwords with five checks each and three checks for this one follow the starting count
    // of 237, which gives 285. The music-test password must therefore stay the last in the loop.
    assert(report.count == 285);
    // Both selections start at 0, so one step back wraps to the last entry: song 13 and effect 25.
    press(frontEnd, kButtonLeft);
    press(frontEnd, kButtonDown);
    report.check(frontEnd.musicTestSong == 13 && frontEnd.musicTestEffect == 25,
                 "Sound selections wrap across all fourteen songs and twenty-six effects");
    idle(frontEnd);
    // A hexadecimal digit is drawn with the glyph of its value plus one: 13 is D and gives 14,
    // while 25 is 19 in hexadecimal and gives 2 and 10.
    report.check(frontEnd.screenMap.at(17, 19) == 14 && frontEnd.screenMap.at(16, 21) == 2 &&
                     frontEnd.screenMap.at(17, 21) == 10,
                 "Music-test counters display hexadecimal as the original nibble renderer");
    press(frontEnd, kButtonA);
    report.check(frontEnd.songRequest == 13 && frontEnd.effectRequest < 0, "First A starts the selected tune");
    // No audio engine runs here, so the check writes the busy flag itself. With the tune
    // remembered and busy, A asks for the effect; with the flag cleared, it asks for the tune
    // again.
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
    // If A were handled first, the stop from B would be the request left standing. Song 13 shows
    // that B comes first.
    press(frontEnd, kButtonA | kButtonB);
    report.check(frontEnd.songRequest == 13, "Simultaneous B and A stop then restart in original order");
    press(frontEnd, kButtonStart);
    // The return goes to the title because checkStoredPasswords submitted with Start;
    // checkMusicTestSubmittedWithB covers the other way back.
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
        // Releases the last typing button. Together with the direct update after it this does the
        // work of press, and the empty update that follows lets the validation run.
        idle(frontEnd);
        frontEnd.update(kButtonStart);
        idle(frontEnd);
        report.check(frontEnd.matchedPassword == k, "Every locally extracted password reaches its identified action");
        idle(frontEnd, 80);
        report.check(frontEnd.screenMap == ui.passwordMaps[2], "Valid password displays original acceptance text");
        if (k == kMusicTestPassword) {
            // 60 updates of feedback and 80 for closing and opening: one fewer than on the way
            // back to the title, which has a closed update in between.
            idle(frontEnd, 60 + 80);
            report.check(frontEnd.screenState == ScreenState::kMusicTest,
                         "Music-test password opens original sound screen");
            checkMusicTest(report, frontEnd);
            continue;
        }
        idle(frontEnd, 60 + 81);
        report.check(frontEnd.screenState == ScreenState::kTitle,
                     "Start submission returns to title, not directly into a stunt");
        // Set by hand so that the campaign started next gives lives to both players and the second
        // one's settings can be compared as well.
        frontEnd.twoPlayers = 1;
        press(frontEnd, kButtonStart);
        // After the press, 33 updates finish the title exit and 33 the wait before the
        // instructions.
        repeatUpdates(frontEnd, kButtonStart, 66);
        // Passwords 0 to 4 choose the day and 5 to 8 the difficulty, the other value staying 0: k
        // = 3 gives day 3, k = 7 gives difficulty 2.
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
    // The validation update is already spent, so this is 80 to open the feedback, 60 to hold it
    // and 80 to open the music test.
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
        // Down must take effect before Start sets up the campaign. Handled the other way round,
        // the second player would be left with 0 lives.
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
    // titlePage is left as constructed, so the same two buttons start a game for one player and
    // Down does nothing.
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
    // Select opens the page through a closing and an opening of 40 updates each. It stays held, so
    // that the next update can show that holding it does not toggle.
    repeatUpdates(frontEnd, kButtonSelect, 80);
    report.check(frontEnd.titlePage == 5, "Select opens original options");
    frontEnd.update(kButtonSelect);
    report.check(frontEnd.twoPlayers == 0, "Holding Select does not toggle repeatedly");
    press(frontEnd, kButtonDown);
    report.check(frontEnd.twoPlayers != 0, "Down selects two players");
    frontEnd.update(kButtonStart);  // fresh: the update before held Down only
    report.check(frontEnd.screenState == ScreenState::kTitleExit && frontEnd.campaign.players[1].lives == 5,
                 "Start commits player count before title exit");
    // 66 updates are enough to pass the title exit and the wait before the instructions. The last
    // one reaches the live screen, where a Start held all along must not count.
    repeatUpdates(frontEnd, kButtonStart, 67);
    report.check(frontEnd.screenState == ScreenState::kInstructions, "Held Start cannot skip a second screen");
    press(frontEnd, kButtonStart);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.instructionExitFade == 33,
                 "Fresh Start begins the blocking instruction exit");
    runFrontEndIdleUpdates(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kGameplay,
                 "Stunt begins only after instruction fade and final wait");
    // 25 and 10 are added to the savings at once, giving 35 while the exit is only beginning.
    frontEnd.submitStuntResult(kSuccess, 25, 10, 0, 0);
    report.check(frontEnd.campaign.players[0].savings == 35 && frontEnd.screenState == ScreenState::kStuntExit,
                 "Gameplay result settles once before the original exit waits");
    waitOutStuntExit(frontEnd);
    press(frontEnd, kButtonA);
    press(frontEnd, kButtonA);
    report.check(frontEnd.campaign.currentPlayer == 1 && frontEnd.stuntToStart == 0 &&
                     frontEnd.screenState == ScreenState::kInstructions,
                 "Result passes to independent second player");
    // Letters follow the ten digits in the glyph set, A being 11, so T is 30, W is 33 and O is 25.
    report.check(
        frontEnd.screenMap.at(7, 0) == 30 && frontEnd.screenMap.at(8, 0) == 33 && frontEnd.screenMap.at(9, 0) == 25,
        "Second player's header says TWO");
}

}  // namespace

void checkScreenFlows(SelfCheckReport& report, const UiData& ui) {
    checkPauseAndGameplayFade(report, ui);
    checkOddPhaseStuntEntry(report, ui);
    checkInstructionExit(report, ui);
    // The two runs differ in the flags, the expected savings and the extra update after a failure.
    // Their first numbers must follow on from the checks before them.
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
}

}  // namespace quorvel::frontend_suite
