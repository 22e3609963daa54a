/*
 * Holds the timed script of the automated window runs and writes their reports. A script entry
 * ties a tick to an action or to a check, whose condition reads the Host and the ScriptedRun.
 * beginAutomatedRun comes first, because it stores the plan and opens the report that writeCheck
 * appends to; finishAutomatedRun then writes the sound report and the trailer. The verdict gathers
 * in the run's failed flag, which is set here but not cleared, so one failed check fails the whole
 * run.
 */
#include "host/scripted_run.h"

#include <array>
#include <cstdio>

#include "foundation/stunt_entities.h"

namespace quorvel {
namespace {

using enum ScriptAction;
using enum ScriptRuns;

// The same two words mark single checks and the trailer's final verdict.
constexpr const char* kPass = "PASS";
constexpr const char* kFail = "FAIL";

// The pad as the script presses it.
constexpr std::int32_t kPadActionAndRight = static_cast<std::int32_t>(kPadA | kPadDpadRight);
// The pad bits are unsigned, while the script's values are signed so that a pad index of -1 fits;
// hence the casts.
constexpr std::int32_t kPadStartWord = static_cast<std::int32_t>(kPadStart);
constexpr std::int32_t kPadBackWord = static_cast<std::int32_t>(kPadBack);

// kOptionsOpening expects this value in nextTitlePage.
constexpr std::int32_t kOptionsTitlePage = 5;
// The script resizes to this size at tick 760 and to the larger one at 780, painting after each.
constexpr int kSmallWindowWidth = 420;
constexpr int kSmallWindowHeight = 450;
constexpr int kLargeWindowWidth = 980;
constexpr int kLargeWindowHeight = 800;

ScreenState screen(Host& host) { return host.frontEnd().screenState; }

// withCurrentStunt passes the lambda's result back, so one generic lambda serves whichever game is
// current.
bool currentPaused(Host& host) {
    return host.withCurrentStunt([](auto& stunt) { return stunt.paused != 0; });
}

// Reads the roof game directly, whatever stunt is current, so it tells something only while Roof
// is being played.
bool roofPlayerAt(Host& host, std::int32_t y) { return host.objects.roofJumpGame->entities[kPlayerSlot].y == y; }

// Development mode runs the stunt of `kind`, started and ticking.
bool developmentRuns(Host& host, StuntKind kind) {
    // Mode and kind are tested first, so a different stunt that happens to be running cannot
    // satisfy the check.
    if (host.state.developmentMode != 1 || host.state.currentStunt != kind) return false;
    return host.withCurrentStunt([](auto& stunt) { return stunt.started == 1 && stunt.frameCounter > 0; });
}

// All conditions share one signature so that the script table can hold them; those that need
// nothing saved leave the run unnamed.
constexpr auto kAtTitle = [](Host& host, const ScriptedRun&) { return screen(host) == ScreenState::kTitle; };
constexpr auto kLeavingTitle = [](Host& host, const ScriptedRun&) { return screen(host) == ScreenState::kTitleExit; };
constexpr auto kAtInstructions = [](Host& host, const ScriptedRun&) {
    return screen(host) == ScreenState::kInstructions;
};
// The gameplay screen alone is not enough: the frame counter must also be above 0, which shows
// that the game itself has ticked.
constexpr auto kRoofPlaying = [](Host& host, const ScriptedRun&) {
    return screen(host) == ScreenState::kGameplay && host.objects.roofJumpGame->frameCounter > 0;
};
// Asks the current stunt, so the same condition serves the campaign at 560 and development mode at
// 710.
constexpr auto kPaused = [](Host& host, const ScriptedRun&) { return currentPaused(host); };
constexpr auto kRunning = [](Host& host, const ScriptedRun&) { return !currentPaused(host); };
// The paused flag alone would not show that the game stands still. The player's y must also equal
// the one saved at 560, 20 ticks before this check at 580, and the audio must be paused.
constexpr auto kFrozen = [](Host& host, const ScriptedRun& run) {
    return currentPaused(host) && roofPlayerAt(host, run.savedPlayerY) && host.audio().paused != 0;
};
constexpr auto kResumed = [](Host& host, const ScriptedRun&) {
    return !currentPaused(host) && host.audio().paused == 0;
};
// An exact match: the pad word 0x1008 set at 610 must arrive as A and Right, and one extra bit
// fails the check.
constexpr auto kPadActionRight = [](Host& host, const ScriptedRun&) {
    return host.state.padInput.held == (kButtonA | kButtonRight);
};
// F6 at 620 reaches returnToCampaignTitle, which sets both of these.
constexpr auto kCampaignAbandoned = [](Host& host, const ScriptedRun&) {
    return screen(host) == ScreenState::kTitle && host.frontEnd().campaign.active == 0;
};
constexpr auto kAirRuns = [](Host& host, const ScriptedRun&) { return developmentRuns(host, StuntKind::kAirBumper); };
// Used after the disconnect at 686 and after the focus returns at 724. At 727 Start has been down
// since 721, yet held must be 0, because mapPadState does not arm the pad until everything on it
// is released.
constexpr auto kReleasedAndPaused = [](Host& host, const ScriptedRun&) {
    return host.state.padInput.held == 0 && currentPaused(host);
};
// Z goes down at 720 just before the focus is lost in the same tick, so a cleared entry here is
// the work of handleFocusLost.
constexpr auto kKeysReleasedAndPaused = [](Host& host, const ScriptedRun&) {
    return host.state.keyDown[kKeyZ] == 0 && currentPaused(host);
};
// Checked after the resize to the small window; one pixel each way is enough.
constexpr auto kDrawingAreaUsable = [](Host&, const ScriptedRun& run) {
    return run.clientArea.width >= 1 && run.clientArea.height >= 1;
};
// Tests the mode, unlike kCampaignAbandoned, because F6 at 800 is pressed in development mode and
// has to leave it.
constexpr auto kCampaignTitle = [](Host& host, const ScriptedRun&) {
    return host.state.developmentMode == 0 && screen(host) == ScreenState::kTitle;
};
// Checked at 826, one tick after Back goes down, while the window is still moving. That is why it
// looks at the next page and the direction, not at the page already shown.
constexpr auto kOptionsOpening = [](Host& host, const ScriptedRun&) {
    const FrontEnd& frontEnd = host.frontEnd();
    return host.state.padInput.held == kButtonSelect && frontEnd.nextTitlePage == kOptionsTitlePage &&
           frontEnd.windowDirection != 0;
};
// F3 is 0x70 + 2, which handleKeyDown casts to stunt kind 2; the check passes only if that is
// kSkiSlope and Enter has started it.
constexpr auto kSkiRuns = [](Host& host, const ScriptedRun&) { return developmentRuns(host, StuntKind::kSkiSlope); };
// F4 at 900 comes while Ski is current, so this also shows that the selection moved on.
constexpr auto kBombRuns = [](Host& host, const ScriptedRun&) {
    return developmentRuns(host, StuntKind::kBombFactory);
};
// F5 selects kind 4. Enter follows at 961, which leaves 39 ticks for the stunt to start and count
// frames.
constexpr auto kCruiseRuns = [](Host& host, const ScriptedRun&) {
    return developmentRuns(host, StuntKind::kCruiseMissile);
};

// Key codes are small, at most 0x75 in this script, so the change to a signed value loses nothing.
constexpr std::int32_t key(std::uint32_t code) { return static_cast<std::int32_t>(code); }

// The two zeros fill the value places that a check does not use; a resize entry carries its width
// and height there.
constexpr ScriptEntry check(std::int32_t tick, ScriptRuns runs, std::string_view text, ScriptCheck condition) {
    return {tick, runs, kCheck, 0, 0, text, condition};
}

// Enter is sent as a key in the keyboard runs and pressed on the pad's Start
// in the controller run; the check at 560 follows the key at once, while the
// pad's Start only counts in the tick's pad step, so the controller run
// checks that pause at 565.
constexpr std::array kScript{
    ScriptEntry{0, kControllerOnly, kPadIndex, 0},
    check(380, kAll, "Windows loop completes boot and title opening", kAtTitle),
    ScriptEntry{380, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{381, kAll, kReleaseKey, key(kKeyEnter)},
    check(390, kControllerOnly, "Controller Start leaves title", kLeavingTitle),
    check(500, kAll, "Enter starts campaign instructions", kAtInstructions),
    ScriptEntry{500, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{501, kAll, kReleaseKey, key(kKeyEnter)},
    check(550, kAll, "Enter reaches native Roof gameplay", kRoofPlaying),
    ScriptEntry{560, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{560, kAll, kSaveRoofPlayerY},
    check(560, kKeyboardOnly, "Enter pauses gameplay", kPaused),
    ScriptEntry{561, kAll, kReleaseKey, key(kKeyEnter)},
    check(565, kControllerOnly, "Controller Start pauses once", kPaused),
    check(580, kAll, "Pause freezes player and audio sequencer", kFrozen),
    ScriptEntry{580, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{581, kAll, kReleaseKey, key(kKeyEnter)},
    check(600, kAll, "Enter resumes gameplay and audio", kResumed),
    ScriptEntry{610, kControllerOnly, kPadButtons, kPadActionAndRight},
    check(611, kControllerOnly, "Controller action and movement reach Windows input", kPadActionRight),
    ScriptEntry{611, kControllerOnly, kPadButtons, 0},
    ScriptEntry{620, kAll, kPressKey, key(kKeyF6)},
    ScriptEntry{621, kAll, kReleaseKey, key(kKeyF6)},
    check(630, kAll, "F6 abandons campaign and returns to title", kCampaignAbandoned),
    ScriptEntry{630, kAll, kPressKey, key(kKeyF1 + 1)},
    ScriptEntry{631, kAll, kReleaseKey, key(kKeyF1 + 1)},
    ScriptEntry{640, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{641, kAll, kReleaseKey, key(kKeyEnter)},
    check(680, kAll, "Development selection starts native Air through Windows keys", kAirRuns),
    ScriptEntry{685, kControllerOnly, kPadIndex, -1},
    ScriptEntry{685, kControllerOnly, kPadButtons, 0},
    check(686, kControllerOnly, "Disconnect pauses gameplay and releases input", kReleasedAndPaused),
    ScriptEntry{686, kControllerOnly, kPadIndex, 0},
    ScriptEntry{686, kControllerOnly, kPadButtons, kPadStartWord},
    check(688, kControllerOnly, "Held Start on reconnect cannot resume", kPaused),
    ScriptEntry{688, kControllerOnly, kPadButtons, 0},
    ScriptEntry{690, kControllerOnly, kPadButtons, kPadStartWord},
    check(691, kControllerOnly, "Fresh Start after reconnect resumes", kRunning),
    check(695, kControllerOnly, "Held Start does not toggle repeatedly", kRunning),
    ScriptEntry{695, kControllerOnly, kPadButtons, 0},
    ScriptEntry{700, kAll, kPressKey, key(kKeyEscape)},
    ScriptEntry{701, kAll, kReleaseKey, key(kKeyEscape)},
    check(710, kAll, "Escape pauses development gameplay", kPaused),
    ScriptEntry{712, kAll, kPressKey, key(kKeyEscape)},
    ScriptEntry{713, kAll, kReleaseKey, key(kKeyEscape)},
    check(720, kAll, "Escape resumes development gameplay", kRunning),
    ScriptEntry{720, kAll, kPressKey, key(kKeyZ)},
    ScriptEntry{720, kAll, kFocusLost},
    check(720, kAll, "Focus loss pauses and releases held keys", kKeysReleasedAndPaused),
    ScriptEntry{721, kControllerOnly, kPadButtons, kPadStartWord},
    ScriptEntry{724, kControllerOnly, kFocusGained},
    check(727, kControllerOnly, "Focus regain ignores held controller Start", kReleasedAndPaused),
    ScriptEntry{727, kControllerOnly, kPadButtons, 0},
    ScriptEntry{740, kAll, kFocusGained},
    ScriptEntry{740, kAll, kPressKey, key(kKeyEscape)},
    ScriptEntry{741, kAll, kReleaseKey, key(kKeyEscape)},
    ScriptEntry{760, kAll, kResize, kSmallWindowWidth, kSmallWindowHeight},
    check(760, kAll, "Small window retains a usable drawing area", kDrawingAreaUsable),
    ScriptEntry{760, kAll, kPaint},
    ScriptEntry{780, kAll, kResize, kLargeWindowWidth, kLargeWindowHeight},
    ScriptEntry{780, kAll, kPaint},
    ScriptEntry{800, kAll, kPressKey, key(kKeyF6)},
    ScriptEntry{801, kAll, kReleaseKey, key(kKeyF6)},
    check(820, kAll, "Return from development mode restores campaign title", kCampaignTitle),
    ScriptEntry{825, kControllerOnly, kPadButtons, kPadBackWord},
    check(826, kControllerOnly, "Controller Back opens options", kOptionsOpening),
    ScriptEntry{826, kControllerOnly, kPadButtons, 0},
    ScriptEntry{840, kAll, kPressKey, key(kKeyF1 + 2)},
    ScriptEntry{841, kAll, kReleaseKey, key(kKeyF1 + 2)},
    ScriptEntry{841, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{842, kAll, kReleaseKey, key(kKeyEnter)},
    check(880, kAll, "Windows input starts native Ski", kSkiRuns),
    ScriptEntry{900, kAll, kPressKey, key(kKeyF1 + 3)},
    ScriptEntry{901, kAll, kReleaseKey, key(kKeyF1 + 3)},
    ScriptEntry{901, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{902, kAll, kReleaseKey, key(kKeyEnter)},
    check(940, kAll, "Windows input starts native Bomb", kBombRuns),
    ScriptEntry{960, kAll, kPressKey, key(kKeyF5)},
    ScriptEntry{961, kAll, kReleaseKey, key(kKeyF5)},
    ScriptEntry{961, kAll, kPressKey, key(kKeyEnter)},
    ScriptEntry{962, kAll, kReleaseKey, key(kKeyEnter)},
    check(1000, kAll, "Windows input starts native Cruise", kCruiseRuns),
};

}  // namespace

// The table has static storage, so the span stays valid for the whole program.
std::span<const ScriptEntry> scriptEntries() { return kScript; }

// Keeps a pointer to `plan`, not a copy, so the plan must outlive the run: finishAutomatedRun
// reads it again. With an empty report name it returns early, without a report and without the
// no-audio check.
ScriptedRun beginAutomatedRun(const RunPlan& plan, const std::filesystem::path& directory, bool deviceOpen) {
    ScriptedRun run;
    run.plan = &plan;
    if (plan.scriptReport.empty()) return run;
    run.report.reset(openFile(directory / plan.scriptReport, "w"));
    // A report that cannot be opened fails the run but does not stop it; writeCheck goes on
    // counting failures without a file.
    if (!run.report) run.failed = 1;
    // The no-audio run passes only when its invalid device was refused.
    if (plan.mode == HostMode::kUiNoAudioTest) writeCheck(run, !deviceOpen, ScriptedRunTexts::noAudioCheck);
    return run;
}

// The flag is set before the report is looked at, so a failed check counts even when no line can
// be written.
void writeCheck(ScriptedRun& run, bool passed, std::string_view text) {
    if (!passed) run.failed = 1;
    if (!run.report) return;
    // A string_view need not end in a null character, which c_str() provides.
    const std::string line(text);
    std::fprintf(run.report.get(), ScriptedRunTexts::checkLine, passed ? kPass : kFail, line.c_str());
    // Flushed line by line, so the results so far are in the file if the run ends abruptly.
    std::fflush(run.report.get());
}

// The focus comes from the host's flag alone, so the script's focus entries steer it and the
// window's real foreground state plays no part.
TickInput automatedInput(const ScriptedRun& run, const HostState& state) { return {run.pad, state.focusLost == 0}; }

// Needs a run from beginAutomatedRun, since it follows run.plan without a test. Returns the failed
// flag, non-zero once something has failed.
int finishAutomatedRun(ScriptedRun& run, const std::filesystem::path& directory, const WaveOutput& output) {
    // A sound report that cannot be created is passed over.
    if (const FileHandle sound{openFile(directory / run.plan->soundReport, "w")}) {
        // The cast fixes the argument's type, because a variadic call does not convert it to suit
        // the format.
        std::fprintf(sound.get(), ScriptedRunTexts::soundLine, output.deviceOpen != 0 ? "available" : "unavailable",
                     static_cast<unsigned>(output.droppedBuffers));
    }
    if (run.report) {
        std::fprintf(run.report.get(), ScriptedRunTexts::trailer, run.failed != 0 ? kFail : kPass);
        // Lets go of the report now instead of when the run object is destroyed, so nothing can be
        // added after the trailer.
        run.report.reset();
    }
    return run.failed;
}

namespace scripted_run_detail {

// Has to run before the check at 580, as kFrozen compares against the value stored here.
void saveRoofPlayerY(ScriptedRun& run, Host& host) {
    run.savedPlayerY = host.objects.roofJumpGame->entities[kPlayerSlot].y;
}

}  // namespace scripted_run_detail

}  // namespace quorvel
