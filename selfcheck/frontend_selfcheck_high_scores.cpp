/*
 * Drives a front end, update by update, through the high-score insertion, name entry, the return
 * to the title and the ending of a finished campaign, and records each expectation in the shared
 * report. checkHighScores runs the entry check once and the completion check twice, and each run
 * first asserts how many checks came before it. Adding or removing a report.check call therefore
 * shifts the numbers that later asserts expect. The updates within a check depend on their
 * sequence too, since held buttons, fade counters and the alphabet offset carry over from one step
 * to the next.
 */
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>

#include "selfcheck/frontend_selfcheck_parts.h"

namespace quorvel::frontend_suite {

namespace {

// One check of the high-score transition at step s (0 to 63): the outgoing
// picture fades out over steps 0 to 31, the name screen fades in over 32 to 63.
void checkHighScoreFadeStep(SelfCheckReport& report, const FrontEnd& frontEnd, const FrameImage& target, int step) {
    // Each palette step lasts four updates. The way out climbs to 31 / 4 = 7, and the way in runs
    // the same steps backwards: step 32 gives (63 - 32) / 4 = 7 and step 63 gives 0.
    const FrameImage expected = step < 32 ? throughPalette(frontEnd.snapshotImage, fadeStepPalette(step / 4))
                                          : throughPalette(target, fadeStepPalette((63 - step) / 4));
    report.check(rendersAs(frontEnd, expected),
                 "Every high-score transition update uses the original four-update palette steps");
}

// ---- Game over with high savings and name entry ----------------------------

void checkHighScoreEntry(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 620);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    // Player one is on the last life and player two has none, so the single failed result below
    // ends the game. Savings of 999999 fill all six BCD digits.
    writeCampaign(frontEnd, 1, 0);
    frontEnd.campaign.players[0].savings = 999999;
    frontEnd.beginInstructions(false, false);
    playIntoGameplay(frontEnd);
    frontEnd.submitStuntResult(kResultValid, 0, 0, 0, 0);
    waitOutStuntExit(frontEnd);

    // A stays down for 479 updates; the empty update after them is the 480th and changes the
    // screen.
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
        // A copy with its fade counter cleared shows the finished name screen, while the front end
        // under test keeps its 64 pending updates.
        const auto faded = std::make_unique<FrontEnd>(frontEnd);
        faded->nameEntryFades = 0;
        faded->render(target, true);
    }
    // The picture is compared before each update, so step s meets a fade counter of 64 - s. A is a
    // fresh press on the first update and must still be ignored.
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

    // press puts an empty update before each button, so these are four separate confirmations; the
    // fourth finds all three initials set and changes nothing.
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
    // A second move left takes the offset from 172 to 164, where the backspace symbol is. The
    // later move right leads back to 172, the end symbol.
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

    // Start stays down through the return fade and the title intro, so it is not a fresh press
    // when the title opens and cannot begin a campaign.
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
    // Number of the run's first check, one more than the count the report must hold on entry.
    int firstCheck;
    std::int32_t finishingPlayer;
    bool otherPlayerContinues;
};

void checkBothPlayersComplete(SelfCheckReport& report, const UiData& ui, const BothCompleteRun& run) {
    assert(report.count == run.firstCheck - 1);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    const std::int32_t otherLives = run.otherPlayerContinues ? kStartingLives : 0;
    // The finishing player gets the starting lives in either seat; only the other seat depends on
    // the run. The last day at the last difficulty leaves one stunt to play.
    writeCampaign(frontEnd, run.finishingPlayer == 0 ? kStartingLives : otherLives,
                  run.finishingPlayer == 1 ? kStartingLives : otherLives, kDayCount - 1, kDifficultyCount - 1,
                  run.finishingPlayer);
    frontEnd.campaign.players[static_cast<std::size_t>(run.finishingPlayer)].savings = 999999;
    frontEnd.beginInstructions(false, false);
    playIntoGameplay(frontEnd);
    frontEnd.submitStuntResult(kPerfect, 0, 0, 0, 0);  // the twentieth success
    waitOutStuntExit(frontEnd);
    // The first A skips the count-up and the second leaves the result. The idle update between
    // them makes the second a fresh press.
    frontEnd.update(kButtonA);
    idle(frontEnd);
    frontEnd.update(kButtonA);
    // The ending takes 65 entry updates and a hold of 480, 545 in total. It must still be up after
    // 544, although A is pressed afresh on every second one.
    alternate(frontEnd, kButtonA, 544);
    report.check(frontEnd.screenState == ScreenState::kEnding && frontEnd.endingCountdown == 0,
                 "Both players retain ending through the final hold update");
    const FrameImage r = rendered(frontEnd);
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kNameEntry && frontEnd.nameEntryRank == 0 &&
                     frontEnd.nameEntryFades == 64 && rendersAs(frontEnd, r),
                 "Both completed players reach high scores through the ending fade path");
    // Name entry ignores buttons until both fades of 32 updates are over.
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

}  // namespace

void checkHighScores(SelfCheckReport& report, const UiData& ui) {
    // The asserted counts fix this order: the entry check goes from 620 to 703, and the first
    // completion run adds five for 708.
    checkHighScoreEntry(report, ui);
    checkBothPlayersComplete(report, ui, {704, 0, true});
    checkBothPlayersComplete(report, ui, {709, 1, false});
}

}  // namespace quorvel::frontend_suite
