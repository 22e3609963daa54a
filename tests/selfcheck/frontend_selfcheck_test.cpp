/*
 * Tests the front end's self-check from outside, by its result and its report, and the drivers
 * that step a FrontEnd through a set number of updates. The suite runs first over the untouched
 * synthetic package, then over copies with one thing altered, each of which must stop it at a
 * known check. Checks are pinned by number as well as by text, so one added to or removed from the
 * suite shifts the total and the count of every case that fails after it.
 */
#include "selfcheck/frontend_selfcheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "suite_lines.h"
#include "test_support.h"
#include "tools/synthetic/ui_package.h"

namespace quorvel {
namespace {

using testing::readFileText;
using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

// Hands back two things from one run: the report as return value and the outcome through result.
// The file is read while the scratch directory still exists, and since locals end in reverse
// order, the working directory scope ends before the directory it points to.
std::string reportOf(const UiData& ui, SelfCheckResult& result) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    result = runFrontEndSelfCheck(ui);
    return readFileText(scratch.root / kFrontEndSuiteTexts.reportName);
}

TEST(FrontEndSelfCheck, PassesOverTheSyntheticPackageWithAllItsChecks) {
    const UiData ui = tools::syntheticUiData();
    SelfCheckResult result{};
    EXPECT_EQ(reportOf(ui, result), testing::passLine(kFrontEndSuiteTexts, 713) + testing::kStoredNewline);
    EXPECT_EQ(result, SelfCheckResult::Passed);
    // Compares with a newly made package, as ui itself is what the suite was given.
    EXPECT_EQ(ui, tools::syntheticUiData()) << "the suite changes only its own copy of the package";
}

// The bottom rows of the striped test frame the suite composes its pause
// picture from.
void pauseStripLikeTheTestFrame(UiData& ui) {
    for (std::size_t i = 0; i < ui.pauseStrip.size(); ++i) {
        // Counting from the start of the whole frame keeps the strip's stripes in step with the
        // rows above. A stripe is 7 pixels wide and the four shades repeat every 28: pixels 0 to 6
        // get 0, 7 to 13 get 1, and 28 gets 0 again.
        const std::size_t framePixel = kPlayfieldRows * kFrameWidth + i;
        ui.pauseStrip[i] = static_cast<std::uint8_t>((framePixel / 7) % 4);
    }
}

// breakIt is a plain function pointer, so a row can hold a named function or a lambda without
// captures.
struct FaultyPackageCase {
    const char* name;
    void (*breakIt)(UiData&);
    int checks;           // counted up to and including the failed one
    const char* failure;  // the failed check's text
};

// A row's change must leave the checks before its own passing, or the run would stop earlier with
// another count and text.
const FaultyPackageCase kFaultyPackages[] = {
    {"pause strip equal to the playfield's bottom rows", pauseStripLikeTheTestFrame, 2,
     "Pause display is stable and does not mutate the saved gameplay image"},
    {"white fade step not white", [](UiData& ui) { ui.fadePalettes[7] = 0x50; }, 4,
     "Gameplay starts with the white palette before its asynchronous fade"},
    {"fourth fade step full colour", [](UiData& ui) { ui.fadePalettes[3] = 0xE4; }, 51,
     "Instruction fade follows all original four-update palette intervals"},
    {"day-0 script fails at once",
     [](UiData& ui) {
         // 148 is the operation the suite is to refuse; 128 is the end mark, as in the script
         // without scrolling below.
         ui.instructionScreens[0].script = {148, 128};
     },
     24, "Unsupported instruction text operation"},
    {"first password digit cell without its placeholder", [](UiData& ui) { ui.passwordMaps[0].at(6, 21) = 39; }, 226,
     "Untouched password digits retain original placeholder glyphs"},
    {"second password equal to the first", [](UiData& ui) { ui.passwords[1] = ui.passwords[0]; }, 243,
     "Every locally extracted password reaches its identified action"},
    {"second player's header misspelt", [](UiData& ui) { ui.instructionOverlays[20].at(8, 0) = 34; }, 309,
     "Second player's header says TWO"},
    // Anchor on row 17, typing delay 3, the player's name, end: typed, but never scrolled.
    {"day-0 script without scrolling",
     [](UiData& ui) { ui.instructionScreens[0].script = {129, 0, 17, 134, 3, 137, 128}; }, 311,
     "Instructions finish on a whole text row after original scrolling"},
    // Shades reach the picture unchecked when a package is built in memory.
    {"day-1 tiles outside the four shades",
     [](UiData& ui) { ui.instructionScreens[1].tiles.shades.assign(kUiTileSetBytes, 4); }, 329,
     "Invalid instruction shade"},
    {"lowest default high score worth nothing",
     [](UiData& ui) {
         // Entry 7 is the lowest. At zero it no longer keeps out the ending that check 497 expects
         // to stay unranked.
         ui.defaultHighScores[7].savingsBcd = {0, 0, 0};
     },
     497, "Unranked ending preserves its song during the return fade"},
    {"second alternation bit cleared", [](UiData& ui) { ui.mapAlternationBits[0] ^= 0x02; }, 549,
     "Original least-significant-bit pattern selects complete maps before text runs"},
    {"alphabet row starting with another letter", [](UiData& ui) { ui.nameEntryMaps[0].at(0, 15) = 12; }, 695,
     "A and B confirm a letter, capped at three initials"},
};

TEST(FrontEndSelfCheck, AFaultyPackageStopsAtTheCheckThatMeetsIt) {
    for (const FaultyPackageCase& faulty : kFaultyPackages) {
        // A new package each time, so that one row's fault does not carry over into the next.
        UiData ui = tools::syntheticUiData();
        faulty.breakIt(ui);
        SelfCheckResult result{};
        // The call to reportOf also fills result, so the check on result has to come after this
        // one.
        EXPECT_EQ(reportOf(ui, result),
                  testing::failureLine(kFrontEndSuiteTexts, faulty.checks, faulty.failure) + testing::kStoredNewline)
            << faulty.name;
        EXPECT_EQ(result, SelfCheckResult::Failed) << faulty.name;
    }
}

// A front end on the stunt-exit screen of a one-player campaign's first
// result.
FrontEnd& onStuntExit(FrontEnd& frontEnd, std::int32_t flags) {
    // Campaign and screen are set by hand, without playing through the menus, and before the
    // result is submitted. The table below passes 0x03 for a success and 0x01 for a failure.
    // Returning the same front end lets a row go on to change it, as the one with updatesInState
    // does.
    frontEnd.campaign.players[0].lives = 5;
    frontEnd.campaign.active = 1;
    frontEnd.screenState = ScreenState::kGameplay;
    frontEnd.submitStuntResult(flags, 0, 0, 0, 0);
    return frontEnd;
}

struct DriverCase {
    const char* name;
    void (*prepare)(FrontEnd&);
    void (*drive)(FrontEnd&);
    std::int32_t updates;  // as the frame counter counts them
    ScreenState endsOn;
};

// The sums for waitOutStuntExit show its two parts: the updates spent on the stunt-exit screen,
// then 32 more. A success leaves that screen after 33 updates and a failure after 34, which is
// also the bound, so setting updatesInState to -1000 gives the same count but ends on kStuntExit.
// With no such screen only the 32 remain.
const DriverCase kDrivers[] = {
    {"idle updates", [](FrontEnd&) {}, runFrontEndIdleUpdates, 33, ScreenState::kTitle},
    {"hidden sequence", [](FrontEnd&) {}, enterHiddenTitleSequence, 8 + 81, ScreenState::kPasswordEntry},
    {"stunt exit after a success", [](FrontEnd& f) { onStuntExit(f, 0x03); }, waitOutStuntExit, 33 + 32,
     ScreenState::kResults},
    {"stunt exit after a failure", [](FrontEnd& f) { onStuntExit(f, 0x01); }, waitOutStuntExit, 34 + 32,
     ScreenState::kResults},
    // A screen that would stay far longer ends the wait at its bound.
    {"stunt exit that does not end", [](FrontEnd& f) { onStuntExit(f, 0x01).updatesInState = -1000; }, waitOutStuntExit,
     34 + 32, ScreenState::kStuntExit},
    {"no stunt exit to wait for", [](FrontEnd&) {}, waitOutStuntExit, 32, ScreenState::kTitle},
};

TEST(FrontEndSelfCheck, DriversRunTheirExactNumberOfUpdates) {
    const UiData ui = tools::syntheticUiData();
    for (const DriverCase& driver : kDrivers) {
        // Each driver gets its own front end, because the one before has moved on its screen and
        // its counter.
        const auto frontEnd = std::make_unique<FrontEnd>(ui);
        driver.prepare(*frontEnd);
        // Read after prepare, so that only the driver's own updates are counted.
        const std::int32_t before = frontEnd->frameCounter;
        driver.drive(*frontEnd);
        EXPECT_EQ(frontEnd->frameCounter - before, driver.updates) << driver.name;
        EXPECT_EQ(frontEnd->screenState, driver.endsOn) << driver.name;
    }
}

}  // namespace
}  // namespace quorvel
