/*
 * Runs the screens around the stunts as a state machine: update works out the newly pressed
 * buttons and calls the handler of the current screen, which may move on to another. The handlers
 * share the FrontEnd record, above all the count of updates in the screen, the window that closes
 * over a change of page or map, and the song request. Start on the title opens a campaign and
 * leads through the instructions to gameplay. submitStuntResult brings a finished stunt back and
 * settles it, and handOffTurn begins the next turn or heads back to the title.
 */
#include "frontend/front_end.h"

#include <array>
#include <stdexcept>

#include "foundation/checked_access.h"
#include "foundation/result_flags.h"
#include "frontend/screen_steps.h"

namespace quorvel {

using screen_steps::enterScreen;
using screen_steps::kInstructionExitFadeStart;
using screen_steps::pressed;
using screen_steps::StepInput;

namespace {

constexpr std::int32_t kFrameCounterMask = 0xFFFF;
constexpr std::int32_t kAllButtons = 0xFF;
// Steps of 2 from 0 land exactly on this value after 40 updates. The equality tests on the offset
// depend on that, so an odd offset would run past both ends.
constexpr std::int32_t kWindowClosed = -80;
constexpr std::int32_t kWindowStep = 2;
constexpr int kCyclingTitlePages = 5;
constexpr std::int32_t kOptionsPage = 5;
constexpr std::int32_t kHighScoreTitlePage = 2;
constexpr int kTitleHighScoreRow = 16;

constexpr std::array<std::int32_t, kCyclingTitlePages> kTitlePageDurations{480, 480, 960, 480, 960};

constexpr std::int32_t kBootUpdates = 243;
constexpr std::int32_t kIntroStill = 32;
constexpr std::int32_t kIntroClosed = 72;
constexpr std::int32_t kIntroOpen = 112;
constexpr std::int32_t kTitleExitUpdates = 32;
constexpr std::int32_t kReturnToTitleUpdates = 31;
constexpr std::int32_t kStuntExitUpdates = 34;
constexpr std::int32_t kGameplayFadeStart = 8;
constexpr std::int32_t kResultFadeUpdates = 32;
constexpr std::int32_t kInitialResultWait = 15;
constexpr std::int32_t kReturnSongAfterCampaign = 13;

void stepBoot(FrontEnd& frontEnd, const StepInput& input) {
    // spent is the count before this update, so counting from 0 the screen lasts 243 updates and
    // is left on the 244th.
    if (input.spent < kBootUpdates) return;
    enterScreen(frontEnd, ScreenState::kTitleIntro);
    frontEnd.windowOffset = 0;
    frontEnd.titlePage = 0;
}

void enterTitleIntro(FrontEnd& frontEnd) {
    enterScreen(frontEnd, ScreenState::kTitleIntro);
    frontEnd.windowOffset = 0;
    frontEnd.windowDirection = 0;
    frontEnd.titlePage = 0;
}

void stepTitleIntro(FrontEnd& frontEnd, const StepInput& input) {
    const std::int32_t k = input.spent;
    if (k < kIntroStill) return;
    // Both lines move 2 per update and meet at the closed point: k = 32 gives 0, 72 gives -80, 73
    // gives -78 and 112 gives 0 again.
    frontEnd.windowOffset = k <= kIntroClosed ? 64 - 2 * k : 2 * k - 224;
    if (k < kIntroOpen) return;
    enterScreen(frontEnd, ScreenState::kTitle);
    frontEnd.windowOffset = 0;
    frontEnd.windowDirection = 0;
    frontEnd.titlePage = 0;
}

// The window moves one step per update; the page is swapped at the closed point.
void moveTitleWindow(FrontEnd& frontEnd) {
    frontEnd.windowOffset += kWindowStep * frontEnd.windowDirection;
    if (frontEnd.windowOffset == 0) {
        frontEnd.windowDirection = 0;
        frontEnd.updatesInState = 0;  // the page's time counts from its full opening
    } else if (frontEnd.windowOffset == kWindowClosed) {
        frontEnd.titlePage = frontEnd.nextTitlePage;
        frontEnd.windowDirection = 1;
    }
}

// True when the press completed the hidden sequence.
bool followHiddenSequence(FrontEnd& frontEnd, std::int32_t fresh) {
    // All fresh buttons together must equal the entry, so two pressed in the same update count as
    // a wrong press. Updates without a press keep the progress, because the caller skips this
    // function for them.
    const std::int32_t progress = frontEnd.hiddenSequenceProgress;
    // A wrong press is not compared with the first entry again: it only resets.
    frontEnd.hiddenSequenceProgress = fresh == checkedAt(kHiddenSequence, progress) ? progress + 1 : 0;
    if (frontEnd.hiddenSequenceProgress < static_cast<std::int32_t>(kHiddenSequence.size())) return false;
    frontEnd.hiddenSequenceProgress = 0;
    return true;
}

void stepTitle(FrontEnd& frontEnd, const StepInput& input) {
    // While the window moves, presses are dropped and the page's time does not run out.
    if (frontEnd.windowDirection != 0) {
        moveTitleWindow(frontEnd);
        return;
    }
    const std::int32_t page = frontEnd.titlePage;
    const std::int32_t fresh = input.fresh;
    const UiData& ui = *frontEnd.ui;
    // followHiddenSequence changes the progress, so the tests have to come before it: presses on
    // the options page neither advance nor reset the sequence.
    if (page != kOptionsPage && fresh != 0 && followHiddenSequence(frontEnd, fresh)) {
        // The transition replaces screenMap only at its closed point; until then it has to hold
        // the page being left, with this run's scores on the high score page.
        frontEnd.screenMap = checkedAt(ui.titlePageMaps, page);
        if (page == kHighScoreTitlePage)
            writeHighScoreTable(frontEnd.screenMap, frontEnd.highScores, kTitleHighScoreRow);
        frontEnd.beginTransition(ScreenState::kPasswordEntry, checkedAt(ui.passwordMaps, kPasswordEntryMap),
                                 kTransitionToPassword);
        return;
    }
    if (page == kOptionsPage && pressed(fresh, kButtonUp | kButtonDown | kButtonSelect)) {
        // There is no return here, so Start pressed in the same update begins the campaign with
        // the count just toggled.
        frontEnd.twoPlayers ^= 1;
    }
    if (pressed(fresh, kButtonStart)) {
        // The picture is taken while the title is still the current screen. An invalid day or
        // difficulty makes the campaign start throw before the screen changes.
        frontEnd.render(frontEnd.snapshotImage, true);
        frontEnd.campaign.start(frontEnd.twoPlayers, frontEnd.startDay, frontEnd.startDifficulty);
        enterScreen(frontEnd, ScreenState::kTitleExit);
        return;
    }
    const bool action = pressed(fresh, kButtonA | kButtonB);
    // The options page has no time limit. It must return here, since its number 5 lies past the
    // end of the durations table.
    if (page == kOptionsPage) {
        if (action) frontEnd.requestTitlePage(0);
        return;
    }
    if (pressed(fresh, kButtonSelect)) {
        frontEnd.requestTitlePage(kOptionsPage);
    } else if (action || input.spent + 1 >= checkedAt(kTitlePageDurations, page)) {
        frontEnd.requestTitlePage((page + 1) % kCyclingTitlePages);
    }
}

void stepTitleExit(FrontEnd& frontEnd, const StepInput& input) {
    if (input.spent >= kTitleExitUpdates) frontEnd.beginInstructions(true, false);
}

void stepStuntExit(FrontEnd& frontEnd, const StepInput& input) {
    const std::int32_t success = frontEnd.campaign.lastResult.success != 0 ? 1 : 0;
    // A success leaves one update sooner: at a spent count of 32 instead of 33. The result was
    // stored by submitStuntResult when it settled the stunt.
    if (input.spent + 1 >= kStuntExitUpdates - success) screen_steps::enterResults(frontEnd);
}

void stepReturnToTitle(FrontEnd& frontEnd, const StepInput& input) {
    if (input.spent >= kReturnToTitleUpdates) enterTitleIntro(frontEnd);
}

void takePendingSong(FrontEnd& frontEnd) {
    // The song is cleared once taken, so a second call in the same transition asks for nothing.
    frontEnd.songRequest = frontEnd.transition.pendingSong;
    frontEnd.transition.pendingSong = kSongKeep;
}

// Waits, closes, swaps the map, waits again and opens. With kTransitionToPassword the window
// closes in updates 1 to 40, update 41 uses up the reloaded wait and requests song 7, and updates
// 42 to 81 open it, the last one entering the password screen.
void stepTransition(FrontEnd& frontEnd) {
    ScreenTransition& transition = frontEnd.transition;
    if (transition.wait > 0) {
        if (--transition.wait == 0) takePendingSong(frontEnd);
        return;
    }
    if (frontEnd.windowDirection < 0) {
        frontEnd.windowOffset -= kWindowStep;
        if (frontEnd.windowOffset == kWindowClosed) {
            frontEnd.screenMap = transition.targetMap;
            frontEnd.windowDirection = 1;
            transition.wait = transition.waitReload;
            if (transition.wait == 0) takePendingSong(frontEnd);
        }
        return;
    }
    if (transition.pendingSong != kSongKeep) takePendingSong(frontEnd);
    frontEnd.windowOffset += kWindowStep;
    if (frontEnd.windowOffset != 0) return;
    enterScreen(frontEnd, transition.nextState);
    frontEnd.windowDirection = 0;
    switch (transition.nextState) {
        case ScreenState::kTitle:
            frontEnd.titlePage = 0;
            break;
        case ScreenState::kMusicTest:
            frontEnd.musicTestSong = 0;
            frontEnd.musicTestEffect = 0;
            frontEnd.musicTestPlayingSong = -1;
            break;
        case ScreenState::kPasswordEntry:
            frontEnd.passwordDigits.fill(0);
            frontEnd.passwordCursor = 0;
            frontEnd.previousPasswordCursor = 0;
            break;
        default:
            break;
    }
}

}  // namespace

void FrontEnd::update(std::int32_t heldButtons) {
    // A request stands for one update only, so the host has to read it before the next call.
    effectRequest = -1;
    songRequest = kSongKeep;
    previousButtons = buttons;
    buttons = heldButtons;
    frameCounter = (frameCounter + 1) & kFrameCounterMask;
    // Fresh means held now but not in the update before; a button kept down acts once.
    const StepInput input{updatesInState, buttons & ~previousButtons & kAllButtons};
    // Stored before the handler runs, so that a handler can restart the count as moveTitleWindow
    // does; adding 1 afterwards would spoil its 0.
    updatesInState = input.spent + 1;

    switch (screenState) {
        case ScreenState::kTitle:
            stepTitle(*this, input);
            break;
        case ScreenState::kInstructions:
            screen_steps::stepInstructions(*this, input);
            break;
        case ScreenState::kGameplay:
            break;  // the stunt runs in the host and ends through submitStuntResult
        case ScreenState::kResults:
            screen_steps::stepResults(*this, input);
            break;
        case ScreenState::kEnding:
            screen_steps::stepEnding(*this, input);
            break;
        case ScreenState::kNameEntry:
            screen_steps::stepNameEntry(*this, input);
            break;
        case ScreenState::kBoot:
            stepBoot(*this, input);
            break;
        case ScreenState::kTitleIntro:
            stepTitleIntro(*this, input);
            break;
        case ScreenState::kStuntExit:
            stepStuntExit(*this, input);
            break;
        case ScreenState::kTitleExit:
            stepTitleExit(*this, input);
            break;
        case ScreenState::kReturnToTitle:
            stepReturnToTitle(*this, input);
            break;
        case ScreenState::kTransition:
            stepTransition(*this);
            break;
        case ScreenState::kPasswordEntry:
            screen_steps::stepPasswordEntry(*this, input);
            break;
        case ScreenState::kPasswordCheck:
            screen_steps::stepPasswordCheck(*this);
            break;
        case ScreenState::kPasswordFeedback:
            screen_steps::stepPasswordFeedback(*this, input);
            break;
        case ScreenState::kMusicTest:
            screen_steps::stepMusicTest(*this, input);
            break;
        default:
            break;  // a screen number above 15 does nothing
    }

    // The fade follows the shared counter's parity, not a clock of its own.
    if (screenState == ScreenState::kGameplay && updatesInState > 0 && stuntPauseFramePublished == 0 &&
        frameCounter % 2 == 0 && gameplayFade > 0) {
        --gameplayFade;
    }
}

// Only starts the closing. titlePage keeps its old value until moveTitleWindow reaches the closed
// point, 40 updates later.
void FrontEnd::requestTitlePage(std::int32_t page) {
    nextTitlePage = page;
    windowDirection = -1;
}

void FrontEnd::beginTransition(ScreenState nextState, const UiTileMap& map, const TransitionConstants& set) {
    transition.nextState = nextState;
    transition.targetMap = map;
    transition.wait = set.wait;
    transition.waitReload = set.waitReload;
    transition.pendingSong = set.pendingSong;
    windowOffset = set.windowOffset;
    enterScreen(*this, ScreenState::kTransition);
    // Closing has to come first, because stepTransition installs the target map only when a
    // closing window arrives at -80.
    windowDirection = -1;
}

void FrontEnd::submitStuntResult(std::int32_t flags, std::int32_t pay, std::int32_t timeBonus, std::int32_t livesDelta,
                                 std::int32_t skiFlags) {
    if (screenState != ScreenState::kGameplay) throw std::logic_error("Stunt result outside gameplay");
    // Kept as a copy because handOffTurn renders over snapshotImage.
    stuntExitImage = snapshotImage;
    // Must be read before the settlement, which already adds the whole credit to the player's
    // savings.
    displayedSavings = screen_steps::currentPlayer(*this).savings;
    campaign.settleResult(static_cast<std::uint32_t>(flags), pay, timeBonus, livesDelta);
    skiFlagsCollected = skiFlags;
    // These amounts stay undoubled even for a perfect stunt: a pay of 1200000 leaves 200000 to
    // count, while the campaign credits 400000.
    payToCount = pay % kSavingsModulus;
    bonusToCount = (flags & kResultNoTimeBonus) != 0 ? 0 : timeBonus;
    resultPhase = 0;
    resultWait = kInitialResultWait;
    resultLineSki = 0;
    resultLineSavings = 0;
    resultLinePay = 0;
    resultLineBonus = 0;
    enterScreen(*this, ScreenState::kStuntExit);
    resultFadeWait = kResultFadeUpdates;
    resultHoldBudget = 0;
}

void FrontEnd::handOffTurn() {
    // Drawn first, while the screen and the current player are still those of the finished turn.
    render(snapshotImage, false);
    if (campaign.advanceTurn()) {
        beginInstructions(false, true);
        return;
    }
    // Has to be chosen before enterScreen, since it depends on the screen being left.
    returnSong = screenState == ScreenState::kNameEntry ? kSongStop : kReturnSongAfterCampaign;
    enterScreen(*this, ScreenState::kReturnToTitle);
    titlePage = 0;
}

namespace screen_steps {

void stepInstructions(FrontEnd& frontEnd, const StepInput& input) {
    // The update that ends the wait also takes the first text step. Start is not looked at until
    // the wait is over.
    if (frontEnd.instructionEntryWait > 0) {
        if (--frontEnd.instructionEntryWait == 0) frontEnd.stepInstructionText();
        return;
    }
    // Once the exit fade runs, the text stands still and further presses have no effect.
    if (frontEnd.instructionExitFade > 0) {
        if (--frontEnd.instructionExitFade == 0) {
            enterScreen(frontEnd, ScreenState::kGameplay);
            frontEnd.gameplayFade = kGameplayFadeStart;
            // The low byte of the counter moves into the high byte.
            frontEnd.rngState = (frontEnd.frameCounter << 8) & kFrameCounterMask;
        }
        return;
    }
    if (pressed(input.fresh, kButtonStart)) {
        frontEnd.instructionExitFade = kInstructionExitFadeStart;
        return;
    }
    if (frontEnd.instructionTextDone == 0) frontEnd.stepInstructionText();
}

}  // namespace screen_steps

}  // namespace quorvel
