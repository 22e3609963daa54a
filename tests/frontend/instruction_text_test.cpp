/*
 * Runs small byte scripts through the front end's instruction screen and checks the map cells, the
 * fault text or the cursor state they leave behind. The scripts go into a copy of the synthetic
 * UiData before a FrontEnd is built from it, and a one-player campaign is started before
 * beginInstructions. That call already runs the first script step; later steps come from update in
 * the table-driven cases and from stepInstructionText where a test counts steps. The last test
 * uses the stock script and looks at the lives digit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "front_end_fixture.h"
#include "frontend/front_end.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::syntheticUi;
using testing::thrownText;

struct ScriptCase {
    const char* name;
    std::vector<std::uint8_t> script;
    std::int32_t heldButtons;                         // held when the script starts
    std::string fault;                                // "no exception" when the script runs to its end
    std::vector<std::pair<int, std::uint8_t>> cells;  // map cell and the tile it must hold afterwards
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

// Tiles of the synthetic name GLOMB.
constexpr std::uint8_t kG = 17, kL = 22, kO = 25, kM = 23, kB = 12;

// Runs day 0's script replaced by `script`, one step per update, until it ends.
class HandMadeScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(HandMadeScript, EndsWithItsFaultOrItsCells) {
    const ScriptCase& c = GetParam();
    UiData ui = syntheticUi();
    ui.instructionScreens[0].script = c.script;
    // The first level's glyphs; the third byte of each entry is never inserted.
    ui.difficultyGlyphsA[0] = {40, 41, 99};
    ui.difficultyGlyphsB[0] = {42, 43, 98};
    FrontEnd frontEnd(ui);
    testing::startOnePlayerCampaign(frontEnd);
    // Set before beginInstructions, because the first step runs inside that call and a short
    // script can reach its end there.
    frontEnd.buttons = c.heldButtons;
    // Both calls sit in the lambda because either may throw: a fault in the first step comes out
    // of beginInstructions, a later one out of update.
    const std::string fault = thrownText<std::runtime_error>([&] {
        frontEnd.beginInstructions(false, false);
        // The bound of 200 updates keeps a script that does not finish from hanging the test.
        for (int step = 0; step < 200 && frontEnd.instructionTextDone == 0; ++step) frontEnd.update(c.heldButtons);
    });
    EXPECT_EQ(fault, c.fault);
    // The cells are compared after a fault as well, so glyphs typed before the throw must stay on
    // the map: MissingEnd still expects 11 and 12 in cells 0 and 1.
    for (const auto& [cell, tile] : c.cells) {
        EXPECT_EQ(frontEnd.screenMap.cells[static_cast<std::size_t>(cell)], tile) << "cell " << cell;
    }
}

// Cell index in a map with rows of 32: column 30 of row 31 is 31 * 32 + 30 = 1022.
constexpr int kCell(int column, int row) { return row * 32 + column; }

// PastTheLastCell fills cells 1022 and 1023, so its 13 is the first glyph without a cell.
// MacroAsAnOperand reads 17 as the column and 22 as the row, which puts the three letters left
// over at cells 721 to 723. NewRowReturnsToTheAnchor goes from cell 68 to cell 100, one row down
// in the same column.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HandMadeScript,
    ::testing::Values(
        ScriptCase{"InvalidOperation", {11, 131, 128}, 0, "Unsupported instruction text operation", {{0, 11}}},
        ScriptCase{"OperationAboveTheMacros", {200, 128}, 0, "Unsupported instruction text operation", {}},
        ScriptCase{"GapBeforeTheMacros", {136, 128}, 0, "Unsupported instruction text operation", {}},
        ScriptCase{"MissingEnd", {11, 12}, 0, "Truncated instruction text", {{0, 11}, {1, 12}}},
        ScriptCase{"AnchorWithoutItsRow", {129, 3}, 0, "Truncated instruction text", {}},
        ScriptCase{"PastTheLastCell",
                   {129, 30, 31, 11, 12, 13, 128},
                   0,
                   "Instruction text outside map",
                   {{kCell(30, 31), 11}, {kCell(31, 31), 12}}},
        ScriptCase{"SecondLayer", {130, 1, 128}, 0, "Unexpected instruction text layer", {}},
        ScriptCase{"SkipValueSeven", {135, 7, 128}, 0, "Unexpected instruction skip input", {}},
        ScriptCase{"AcceptedSettingsChangeNothing", {130, 0, 135, 8, 11, 128}, 0, "no exception", {{0, 11}}},
        ScriptCase{"MacrosExpandInPlace",
                   {137, 138, 140, 128},
                   0,
                   "no exception",
                   {{0, kG}, {1, kL}, {2, kO}, {3, kM}, {4, kB}, {5, 40}, {6, 41}, {7, 42}, {8, 43}, {9, 26}}},
        // The name's first two letters become the anchor's column and row.
        ScriptCase{"MacroAsAnOperand",
                   {129, 137, 128},
                   0,
                   "no exception",
                   {{kCell(kG, kL), kO}, {kCell(kG, kL) + 1, kM}, {kCell(kG, kL) + 2, kB}}},
        ScriptCase{"NewRowReturnsToTheAnchor",
                   {129, 4, 2, 11, 132, 12, 128},
                   0,
                   "no exception",
                   {{kCell(4, 2), 11}, {kCell(4, 3), 12}}},
        ScriptCase{"StartHeldAtTheEndWritesNoPrompt",
                   {129, 0, 20, 11, 128},
                   kButtonStart,
                   "no exception",
                   {{kCell(0, 20), 11}, {kCell(1, 20), 0}}}),
    [](const ::testing::TestParamInfo<ScriptCase>& param) { return std::string(param.param.name); });

TEST(InstructionText, StartHeldAtTheEndBeginsTheExitFade) {
    UiData ui = syntheticUi();
    ui.instructionScreens[0].script = {11, 128};
    FrontEnd frontEnd(ui);
    testing::startOnePlayerCampaign(frontEnd);
    frontEnd.buttons = kButtonStart;
    // The whole script fits in the first step, so no update is needed before the checks.
    frontEnd.beginInstructions(false, false);
    EXPECT_EQ(frontEnd.instructionTextDone, 1);
    EXPECT_EQ(frontEnd.instructionExitFade, 33);
}

// The fault of an anchor that lacks its row comes before the anchor is taken.
TEST(InstructionText, AnAnchorWithoutItsRowKeepsTheOldAnchor) {
    UiData ui = syntheticUi();
    // The first anchor is complete and 11 is typed at it; the second has a column, 9, but the
    // script stops before its row.
    ui.instructionScreens[0].script = {129, 4, 2, 11, 129, 9};
    FrontEnd frontEnd(ui);
    testing::startOnePlayerCampaign(frontEnd);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { frontEnd.beginInstructions(false, false); }),
              "Truncated instruction text");
    // A column stored as soon as it was read would show 9 here.
    EXPECT_EQ(frontEnd.textAnchorColumn, 4);
    EXPECT_EQ(frontEnd.textRow, 2);
    // One cell right of the anchor, because the 11 typed at column 4 moved the cursor on.
    EXPECT_EQ(frontEnd.textCursor, kCell(5, 2));
}

class SteppedScript : public ::testing::Test {
protected:
    UiData ui = syntheticUi();
    // Optional so that each test can put its own script into ui before the FrontEnd is built.
    std::optional<FrontEnd> frontEnd;

    // Begins the screen with no entry wait, which runs the first step.
    void begin(std::vector<std::uint8_t> script) {
        ui.instructionScreens[0].script = std::move(script);
        frontEnd.emplace(ui);
        testing::startOnePlayerCampaign(*frontEnd);
        frontEnd->beginInstructions(false, false);
    }
};

TEST_F(SteppedScript, ADelayedGlyphAppearsWithTheBlankAfterIt) {
    begin({134, 5, 20, 0, 128});
    // Marks both cells after the first step has run, so that writing the blank tile 0 shows up as
    // a change.
    frontEnd->screenMap.cells[0] = 99;
    frontEnd->screenMap.cells[1] = 99;
    // Counting starts at 2 because begin ran step 1. The delay of 5 covers steps 1 to 5, and the
    // sixth types the glyph.
    for (int step = 2; step <= 5; ++step) {
        frontEnd->stepInstructionText();
        EXPECT_EQ(frontEnd->screenMap.cells[0], 99) << "step " << step;
    }
    frontEnd->stepInstructionText();
    EXPECT_EQ(frontEnd->screenMap.cells[0], 20);
    EXPECT_EQ(frontEnd->screenMap.cells[1], 0) << "the blank is written in the same step";
    EXPECT_EQ(frontEnd->instructionTextDone, 1);
    // The glyph and the blank took cells 0 and 1, so the prompt starts at cell 2.
    EXPECT_EQ(frontEnd->screenMap.cells[2], ui.startPrompt[0]);
}

TEST_F(SteppedScript, AScrollTakesTenMoreStepsAndResumesOnTheNextRow) {
    begin({129, 3, 10, 133, 20, 128});
    // textScroll after each of the ten steps that follow the one in begin.
    const std::vector<std::int32_t> expected{0, 1, 1, 3, 3, 6, 6, 7, 7, 8};
    std::vector<std::int32_t> scrolls;
    const std::uint8_t untyped = frontEnd->screenMap.at(3, 11);
    for (int step = 0; step < 10; ++step) {
        // Looked at before each step, so the cell must still be unchanged after nine of them; the
        // tenth may type into it.
        EXPECT_EQ(frontEnd->screenMap.at(3, 11), untyped) << "step " << step;
        frontEnd->stepInstructionText();
        scrolls.push_back(frontEnd->textScroll);
    }
    EXPECT_EQ(scrolls, expected);
    EXPECT_EQ(frontEnd->scrollStep, -1);
    EXPECT_EQ(frontEnd->textRow, 11);
    EXPECT_EQ(frontEnd->screenMap.at(3, 11), 20) << "typing resumes at the anchor column in the tenth step";
    EXPECT_EQ(frontEnd->instructionTextDone, 1);
}

TEST(InstructionText, TheScreenShowsPlayerLivesCappedAtNine) {
    FrontEnd frontEnd(syntheticUi());
    testing::startOnePlayerCampaign(frontEnd);
    // The digit d is drawn with tile d + 1, so 5 lives give tile 6, while 9, 12 and 255 all give
    // tile 10, the digit 9.
    for (const auto& [lives, tile] : {std::pair{0, 1}, {5, 6}, {9, 10}, {12, 10}, {255, 10}}) {
        frontEnd.campaign.players[0].lives = lives;
        frontEnd.beginInstructions(false, true);
        EXPECT_EQ(frontEnd.screenMap.at(19, 0), tile) << lives << " lives";
    }
}

}  // namespace
}  // namespace quorvel
