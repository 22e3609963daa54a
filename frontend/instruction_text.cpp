/*
 * Types the instruction text into the screen map, a little with each step.
 * FrontEnd::beginInstructions resets the text state, builds the map for the current player's stunt
 * and expands the script's macros; stepInstructionText then finishes any wait, held-back glyph or
 * scroll before runScript reads on. The reading position, cursor, waits and scroll step all live
 * in FrontEnd, so a script can stop at any such point and resume at the next step. Malformed
 * scripts end in an exception.
 */
#include <algorithm>
#include <array>
#include <stdexcept>

#include "foundation/checked_access.h"
#include "frontend/front_end.h"
#include "frontend/screen_steps.h"

namespace quorvel {

namespace {

// Script bytes below 128 are glyphs; the rest are operations and macros.
constexpr std::uint8_t kFirstOperation = 128;
constexpr std::uint8_t kTextEnd = 128;
constexpr std::uint8_t kTextAnchor = 129;
constexpr std::uint8_t kTextLayer = 130;
constexpr std::uint8_t kTextNewRow = 132;
constexpr std::uint8_t kTextScroll = 133;
constexpr std::uint8_t kTextDelay = 134;
constexpr std::uint8_t kTextSkipInput = 135;
constexpr std::uint8_t kMacroPlayerName = 137;
constexpr std::uint8_t kMacroDifficultyA = 138;
constexpr std::uint8_t kMacroDifficultyB = 140;

// The one operand value accepted after the layer operation; any other throws. The skip input
// operation has the same kind of check.
constexpr std::uint8_t kOnlyLayer = 0;
constexpr std::uint8_t kOnlySkipInput = 8;
constexpr int kMacroDifficultyBytes = 2;  // the third byte of a difficulty entry is never read

constexpr std::int32_t kEntryWaitAfterTitle = 33;
constexpr std::int32_t kEntryWaitAfterResult = 65;
constexpr int kLivesCell = 19;  // row 0, column 19
// The count has a single cell, so more than 9 lives are shown as 9.
constexpr std::int32_t kLargestLivesDigit = 9;
constexpr std::int32_t kMapCells = kUiMapSide * kUiMapSide;

// Pixels each scroll step adds; 8 in all, one text row.
constexpr std::array<std::int32_t, 5> kTextScrollSteps{1, 2, 3, 1, 1};
constexpr std::int32_t kScrollWait = 2;

void writeCell(FrontEnd& frontEnd, std::int32_t glyph) {
    // Checked before the write, so a bad cursor never touches the map. The cursor simply moves to
    // the next cell: text that reaches the map's right edge continues at the start of the next
    // row.
    if (frontEnd.textCursor >= kMapCells) throw std::runtime_error("Instruction text outside map");
    frontEnd.screenMap.cells[static_cast<std::size_t>(frontEnd.textCursor)] = static_cast<std::uint8_t>(glyph);
    ++frontEnd.textCursor;
}

void newRow(FrontEnd& frontEnd) { frontEnd.textCursor = frontEnd.textRow * kUiMapSide + frontEnd.textAnchorColumn; }

std::uint8_t readScriptByte(FrontEnd& frontEnd) {
    // Operands are read through here as well, so a script cut off in the middle of an operation
    // throws rather than reading past the end.
    if (frontEnd.scriptPosition >= frontEnd.expandedScript.size()) {
        throw std::runtime_error("Truncated instruction text");
    }
    return frontEnd.expandedScript[frontEnd.scriptPosition++];
}

std::vector<std::uint8_t> expandMacros(const std::vector<std::uint8_t>& script, const UiData& ui, std::int32_t player,
                                       std::int32_t difficulty) {
    std::vector<std::uint8_t> expanded;
    // Just a starting size, since macros grow the script; a longer result makes the vector grow.
    expanded.reserve(script.size() + script.size() / 2);
    for (const std::uint8_t byte : script) {
        // Bytes are replaced wherever they stand, operands included.
        if (byte == kMacroPlayerName) {
            const auto& name = checkedAt(ui.playerNames, player);
            expanded.insert(expanded.end(), name.begin(), name.end());
        } else if (byte == kMacroDifficultyA) {
            const auto& glyphs = checkedAt(ui.difficultyGlyphsA, difficulty);
            expanded.insert(expanded.end(), glyphs.begin(), glyphs.begin() + kMacroDifficultyBytes);
        } else if (byte == kMacroDifficultyB) {
            const auto& glyphs = checkedAt(ui.difficultyGlyphsB, difficulty);
            expanded.insert(expanded.end(), glyphs.begin(), glyphs.begin() + kMacroDifficultyBytes);
        } else {
            expanded.push_back(byte);
        }
    }
    // Macro bytes are gone after this, which is why runScript has no case for them and treats any
    // left over as unsupported.
    return expanded;
}

// Runs script bytes until one of them ends the step.
void runScript(FrontEnd& frontEnd) {
    const UiData& ui = *frontEnd.ui;
    for (;;) {
        const std::uint8_t byte = readScriptByte(frontEnd);
        if (byte < kFirstOperation) {
            // With a typing delay the glyph is held back and written by stepInstructionText once
            // the wait is over. Blanks are written at once, so they take no time; with a delay of
            // 0 the text runs on within one step.
            if (byte != kBlankTile && frontEnd.typingDelay > 0) {
                frontEnd.pendingGlyph = byte;
                frontEnd.textWait = frontEnd.typingDelay;
                return;
            }
            writeCell(frontEnd, byte);
        } else if (byte == kTextEnd) {
            frontEnd.instructionTextDone = 1;
            // With Start down as the text ends, the exit fade begins straight away and the prompt
            // is never written. Otherwise the prompt goes in at the current cursor, so the script
            // has to leave it in the right place.
            if ((frontEnd.buttons & kButtonStart) != 0) {
                frontEnd.instructionExitFade = screen_steps::kInstructionExitFadeStart;
                return;
            }
            for (const std::uint8_t tile : ui.startPrompt) writeCell(frontEnd, tile);
            return;
        } else if (byte == kTextAnchor) {
            // Both operands are read before either is taken, so a missing row
            // leaves the old anchor in place.
            const std::uint8_t column = readScriptByte(frontEnd);
            const std::uint8_t row = readScriptByte(frontEnd);
            frontEnd.textAnchorColumn = column;
            frontEnd.textRow = row;
            newRow(frontEnd);
        } else if (byte == kTextLayer) {
            if (readScriptByte(frontEnd) != kOnlyLayer) throw std::runtime_error("Unexpected instruction text layer");
        } else if (byte == kTextNewRow) {
            ++frontEnd.textRow;
            newRow(frontEnd);
        } else if (byte == kTextScroll) {
            // Only starts the scroll; stepInstructionText carries it out and moves to the next row
            // when it is done.
            frontEnd.scrollStep = 0;
            frontEnd.textWait = kScrollWait;
            return;
        } else if (byte == kTextDelay) {
            frontEnd.typingDelay = readScriptByte(frontEnd);
        } else if (byte == kTextSkipInput) {
            if (readScriptByte(frontEnd) != kOnlySkipInput) {
                throw std::runtime_error("Unexpected instruction skip input");
            }
        } else {
            throw std::runtime_error("Unsupported instruction text operation");
        }
        if (frontEnd.scriptPosition >= frontEnd.expandedScript.size()) {
            throw std::runtime_error("Truncated instruction text");
        }
    }
}

}  // namespace

void FrontEnd::beginInstructions(bool fromTitle, bool afterResult) {
    const std::int32_t player = campaign.currentPlayer;
    const CampaignPlayer& progress = checkedAt(campaign.players, player);
    stuntToStart = progress.day;
    difficultyToStart = progress.difficulty;
    screen_steps::enterScreen(*this, ScreenState::kInstructions);

    textScroll = 0;
    textCursor = 0;
    textAnchorColumn = 0;
    textRow = 0;
    typingDelay = 0;
    textWait = 0;
    // -1 means no scroll is running, since 0 is the first step. pendingGlyph uses -1 likewise
    // because 0 is a valid glyph.
    scrollStep = -1;
    pendingGlyph = -1;
    scriptPosition = 0;
    instructionTextDone = 0;
    instructionExitFade = 0;
    instructionAfterResult = afterResult ? 1 : 0;
    // fromTitle wins if both flags are set. With neither, the wait is 0 and the text starts in
    // this call.
    instructionEntryWait = fromTitle ? kEntryWaitAfterTitle : afterResult ? kEntryWaitAfterResult : 0;

    const InstructionScreen& screen = checkedAt(ui->instructionScreens, stuntToStart);
    screenMap = screen.map;
    // One overlay per player, stunt and difficulty, with difficulty changing fastest: player 0,
    // stunt 2, difficulty 1 is entry 2 * kDifficultyCount + 1.
    const UiTileMap& overlay =
        checkedAt(ui->instructionOverlays,
                  player * kDayCount * kDifficultyCount + stuntToStart * kDifficultyCount + difficultyToStart);
    screen_steps::layOver(screenMap, overlay);
    // Written after the overlay, which could otherwise cover the digit.
    screenMap.cells[kLivesCell] = digitTile(std::min(progress.lives, kLargestLivesDigit));
    expandedScript = expandMacros(screen.script, *ui, player, difficultyToStart);

    // Has to come last: the first step already reads the map, the expanded script and the state
    // reset above.
    if (instructionEntryWait == 0) stepInstructionText();
}

void FrontEnd::stepInstructionText() {
    // A wait of 2 returns once and goes on in the second call, when it reaches 0; a wait of 1 goes
    // on at the next call.
    if (textWait > 0 && --textWait > 0) return;
    if (pendingGlyph >= 0) {
        writeCell(*this, pendingGlyph);
        pendingGlyph = -1;
    }
    if (scrollStep >= 0) {
        // The scroll moves 1, 3, 6, 7 and then 8 pixels in total, one addition every second call,
        // so a row takes ten calls. The mask matches the 256-pixel map that the renderer wraps on.
        textScroll = (textScroll + checkedAt(kTextScrollSteps, scrollStep)) & 0xFF;
        ++scrollStep;
        if (scrollStep < static_cast<std::int32_t>(kTextScrollSteps.size())) {
            textWait = kScrollWait;
            return;
        }
        // After the fifth addition the cursor moves to the row just brought into view, and the
        // script goes on in the same call.
        scrollStep = -1;
        ++textRow;
        newRow(*this);
    }
    // Stops the script from being read past its end byte once the text is complete.
    if (instructionTextDone != 0) return;
    runScript(*this);
}

}  // namespace quorvel
