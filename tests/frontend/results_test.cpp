/*
 * Checks what follows a stunt: the money format, the result picture, the count-up of the pay, the
 * celebration, the high score ranking and the entry of initials. Amounts are whole cents, held in
 * high score entries as three BCD bytes. The tests either call the writing functions on a bare map
 * or put a FrontEnd straight into the wanted state and step it. The celebration tests depend on
 * the order in which random state, frame counter and emitters are set, because each step reads all
 * three.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "foundation/result_flags.h"
#include "front_end_fixture.h"
#include "frontend/front_end.h"

namespace quorvel {
namespace {

using testing::syntheticUi;

// Eight cells as text: '$' the sign, '.' the point, ' ' blank, '#' the
// untouched marker, digits as themselves.
std::string moneyCells(std::int32_t cents) {
    // Differs from the blank 0, the point 44, the sign 51 and the digit tiles 1 to 10, so a cell
    // that writeMoney skipped can be recognised.
    constexpr std::uint8_t kMarker = 200;
    UiTileMap map;
    for (int column = 0; column < 8; ++column) map.at(4 + column, 7) = kMarker;
    writeMoney(map, 4, 7, cents);
    std::string text;
    for (int column = 0; column < 8; ++column) {
        const std::uint8_t tile = map.at(4 + column, 7);
        if (tile == 51) {
            text += '$';
        } else if (tile == 44) {
            text += '.';
        } else if (tile == 0) {
            text += ' ';
        } else if (tile == kMarker) {
            text += '#';
        } else {
            // Tile 1 is the digit 0 and tile 10 the digit 9, hence the minus one.
            text += static_cast<char>('0' + tile - 1);
        }
    }
    return text;
}

TEST(MoneyFormat, BlanksLeadingZerosAndPutsTheSignBeforeTheFirstDigit) {
    // At least one dollar digit and both cent digits are shown, with the sign directly before
    // them. The first of the eight cells is written only when there are four dollar digits, as
    // from 100000 cents on; below that it keeps its old content, so a caller that redraws an
    // amount has to clear it.
    const std::array<std::pair<std::int32_t, const char*>, 9> cases{{
        {0, "#  $0.00"},
        {7, "#  $0.07"},
        {99, "#  $0.99"},
        {123, "#  $1.23"},
        {5000, "# $50.00"},
        {20000, "#$200.00"},
        {100000, "$1000.00"},
        {123456, "$1234.56"},
        {999999, "$9999.99"},
    }};
    for (const auto& [cents, expected] : cases) EXPECT_EQ(moneyCells(cents), expected) << cents;
}

TEST(MoneyFormat, HighScoreRowsClearTheirAmountCellsFirst) {
    std::array<HighScoreEntry, kHighScoreCount> entries{};
    // The BCD bytes 00 12 34 read as 001234 cents, which is $12.34.
    entries[2] = HighScoreEntry{{11, 12, 13}, {0x00, 0x12, 0x34}};
    UiTileMap map;
    // A filled map shows both which cells are cleared and which are left alone.
    map.cells.fill(99);
    writeHighScoreTable(map, entries, 3);
    EXPECT_EQ(map.at(3, 5), 4) << "the third rank shows the tile of the digit 3";
    EXPECT_EQ(map.at(5, 5), 11);
    EXPECT_EQ(map.at(7, 5), 13);
    // 1234 cents: the sign stands at c1, so c0 (column 9) keeps the cleared blank.
    const std::array<std::uint8_t, 8> amount{0, 0, 51, 2, 3, 44, 4, 5};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(map.at(9 + i, 5), amount[static_cast<std::size_t>(i)]) << "cell " << i;
    EXPECT_EQ(map.at(4, 5), 99) << "cells between the fields are left alone";
    // The third entry stands in row 5, so the eight entries take rows 3 to 10 and row 11 is the
    // first one below the table.
    EXPECT_EQ(map.at(3, 11), 99) << "only eight rows are written";
}

// Result maps 0 to 15 each carry their number in two self-identifying cells
// (tile v is drawn all in shade v), so the render shows which one was chosen.
struct PictureCase {
    // A success shows the map with this number; a failure picks among maps 5 to 15.
    std::int32_t stunt;
    std::int32_t flags;
    int map;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << "stunt " << c.stunt << ", flags 0x" << std::hex << c.flags << std::dec << " -> map " << c.map;
}

class FailurePicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FailurePicture, FollowsTheStuntAndTheFailureKind) {
    const PictureCase& c = GetParam();
    UiData ui = syntheticUi();
    for (UiTileSet& tiles : ui.resultTiles) {
        for (int tile = 0; tile < 4; ++tile) {
            // A tile has 64 shades, 8 by 8 pixels. Each is set to the tile's number, so a rendered
            // pixel gives back the tile it came from.
            std::fill_n(tiles.shades.begin() + tile * 64, 64, static_cast<std::uint8_t>(tile));
        }
    }
    for (int m = 0; m < kResultMapCount; ++m) {
        UiTileMap& map = ui.resultMaps[static_cast<std::size_t>(m)];
        map.cells.fill(0);
        // Two cells holding 0 to 3 each can number 16 maps. Any later map stays all zero and would
        // read as map 0.
        if (m < 16) {
            map.at(0, 0) = static_cast<std::uint8_t>(m % 4);
            map.at(1, 0) = static_cast<std::uint8_t>(m / 4);
        }
    }
    FrontEnd frontEnd(ui);
    frontEnd.stuntToStart = c.stunt;
    frontEnd.campaign.lastResult.flags = static_cast<std::uint32_t>(c.flags);
    // The success field is kept in step with the flag, so the rendering sees a consistent result
    // whichever of the two it reads.
    frontEnd.campaign.lastResult.success = (c.flags & kResultSuccess) != 0 ? 1 : 0;
    FrameImage picture;
    renderResultScreen(picture, frontEnd, false);
    // Pixel 0 lies in the first cell and pixel 8 in the second. Map 13 has the tiles 1 and 3
    // there, and 1 + 4 * 3 gives 13 again.
    EXPECT_EQ(picture.at(0, 0) + 4 * picture.at(8, 0), c.map);
}

// A failure has no flag of its own: it is a valid result without kResultSuccess.
constexpr std::int32_t kFailed = kResultValid;
constexpr std::int32_t kSucceeded = kResultValid | kResultSuccess;

// Apart from stunt 0, a stunt does not tell all failures apart. Stunt 1 has a picture of its own
// for time up, so an impact shows the plain 9; stunt 2 has one for the impact, so time up shows
// the plain 11. Stunt 7 shares picture 14 with stunt 4.
INSTANTIATE_TEST_SUITE_P(
    StuntsAndFlags, FailurePicture,
    ::testing::Values(PictureCase{0, kFailed, 5}, PictureCase{0, kFailed | kResultTimeUp, 6},
                      PictureCase{0, kFailed | kResultImpact, 7}, PictureCase{0, kFailed | kResultFewBreaks, 8},
                      // The first flag in the order time, impact, breaks wins.
                      PictureCase{0, kFailed | kResultTimeUp | kResultImpact | kResultFewBreaks, 6},
                      PictureCase{0, kFailed | kResultImpact | kResultFewBreaks, 7}, PictureCase{1, kFailed, 9},
                      PictureCase{1, kFailed | kResultTimeUp, 10}, PictureCase{1, kFailed | kResultImpact, 9},
                      PictureCase{2, kFailed, 11}, PictureCase{2, kFailed | kResultImpact, 12},
                      PictureCase{2, kFailed | kResultTimeUp, 11},
                      PictureCase{3, kFailed | kResultTimeUp | kResultImpact, 13}, PictureCase{4, kFailed, 14},
                      PictureCase{4, kFailed | kResultTimeUp, 15}, PictureCase{7, kFailed, 14},
                      // A success shows the stunt's own picture, whatever else the flags say.
                      PictureCase{0, kSucceeded | kResultTimeUp, 0}, PictureCase{3, kSucceeded, 3},
                      PictureCase{4, kSucceeded | kResultPerfect, 4}));

// The celebration draws from the front end's 16-bit random state held in a
// 32-bit field: respawning steps it and keeps its low byte.
TEST(Celebration, RespawnsEmittersFromTheRandomStep) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.rngState = 0;
    frontEnd.respawnEmitter(0);
    frontEnd.respawnEmitter(1);
    frontEnd.respawnEmitter(3);
    // From state 0 the step yields 253, 8 and 229.
    EXPECT_EQ(frontEnd.emitters[0], (CelebrationEmitter{253 % 128 + 16, 143, 251, 0, 0}));
    // The four values that vary are the column, 16 plus the draw modulo 128, and the wait, 16
    // times the emitter's number. The velocity 251 is -5 as a signed byte, so the emitter rises
    // from row 143.
    EXPECT_EQ(frontEnd.emitters[1], (CelebrationEmitter{8 + 16, 143, 251, 0, 16}));
    EXPECT_EQ(frontEnd.emitters[3], (CelebrationEmitter{229 % 128 + 16, 143, 251, 0, 48}));
    // The high byte 0xE5 is 229, the last value drawn, and the low byte is still the 0 it started
    // with.
    EXPECT_EQ(frontEnd.rngState, 0xE500);

    frontEnd.rngState = 0x1234;
    frontEnd.respawnEmitter(2);
    EXPECT_EQ(frontEnd.rngState & 0xFF, 0x34) << "the low byte never changes";
    // The field is wider than the 16-bit state, so a step that did not mask its result would show
    // here.
    EXPECT_LT(frontEnd.rngState, 0x10000);
}

// A perfect result arms the four emitters from the random state seeded at
// gameplay entry, so two runs entering gameplay on different counters differ.
TEST(Celebration, IsSeededByTheUpdateThatEnteredGameplay) {
    auto emittersAfterEntryOn = [](int idleBeforeStart) {
        FrontEnd frontEnd(syntheticUi());
        testing::startOnePlayerCampaign(frontEnd);
        frontEnd.beginInstructions(false, false);
        testing::idle(frontEnd, idleBeforeStart);
        testing::press(frontEnd, kButtonStart);
        // The exit fade lasts 33 updates, so the last of these is the one that enters gameplay.
        testing::idle(frontEnd, 33);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kGameplay);
        // The seed is the low byte of the counter moved into the high byte. It can be compared
        // after the loop only because no update has run since the entry.
        EXPECT_EQ(frontEnd.rngState, (frontEnd.frameCounter & 0xFF) << 8);
        frontEnd.submitStuntResult(kResultValid | kResultSuccess | kResultPerfect, 0, 0, 0, 0);
        testing::idle(frontEnd, 33);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kResults);
        return frontEnd.emitters;
    };
    // One more idle update shifts the counter at entry by one, which gives another seed and so
    // other emitter columns.
    EXPECT_NE(emittersAfterEntryOn(0), emittersAfterEntryOn(1));
}

// Eight ranked entries worth 80000, 70000, ... 10000 cents.
std::array<HighScoreEntry, kHighScoreCount> descendingTable() {
    std::array<HighScoreEntry, kHighScoreCount> table{};
    for (int rank = 0; rank < kHighScoreCount; ++rank) {
        const auto tag = static_cast<std::uint8_t>(11 + rank);
        // The top BCD byte counts units of 10000 cents, so 8 - rank gives 80000 down to 10000.
        // Being a single digit, it needs no BCD conversion.
        table[static_cast<std::size_t>(rank)] =
            HighScoreEntry{{tag, tag, tag}, {static_cast<std::uint8_t>(8 - rank), 0x00, 0x00}};
    }
    return table;
}

// A one-player campaign whose failure is settled and awaits the turn's end.
FrontEnd frontEndWithPendingFailure(std::int32_t savings) {
    FrontEnd frontEnd(syntheticUi());
    testing::startOnePlayerCampaign(frontEnd);
    frontEnd.campaign.settleResult(kResultValid, 0, 0, 0);
    // Set after settleResult, so the check sees exactly this amount, whatever settling did to the
    // savings.
    frontEnd.campaign.players[0].savings = savings;
    frontEnd.screenState = ScreenState::kResults;
    frontEnd.highScores = descendingTable();
    return frontEnd;
}

TEST(HighScoreCheck, RanksAboveEveryEntryThatIsNotHigher) {
    struct Case {
        std::int32_t savings;
        std::int32_t rank;  // -1: not ranked
    };
    // An equal amount ranks above the older entry: 80000 takes rank 0 and 10000 still takes the
    // last rank, 7. 49999 falls below the 50000 at rank 3 and gets rank 4, and 9999 beats no
    // entry.
    for (const Case& c : {Case{999999, 0}, Case{80000, 0}, Case{79999, 1}, Case{50000, 3}, Case{50001, 3},
                          Case{49999, 4}, Case{10000, 7}, Case{9999, -1}, Case{0, -1}}) {
        FrontEnd frontEnd = frontEndWithPendingFailure(c.savings);
        const auto before = frontEnd.highScores;
        frontEnd.checkHighScore();
        EXPECT_EQ(frontEnd.nameEntryRank, c.rank) << c.savings;
        if (c.rank < 0) {
            EXPECT_EQ(frontEnd.highScores, before) << c.savings;
            EXPECT_NE(frontEnd.screenState, ScreenState::kNameEntry) << c.savings;
            continue;
        }
        EXPECT_EQ(frontEnd.screenState, ScreenState::kNameEntry) << c.savings;
        const auto r = static_cast<std::size_t>(c.rank);
        for (std::size_t i = 0; i < r; ++i) EXPECT_EQ(frontEnd.highScores[i], before[i]) << c.savings;
        // The new entry starts with blank initials, which the name entry screen fills in.
        EXPECT_EQ(frontEnd.highScores[r].initials, (std::array<std::uint8_t, 3>{0, 0, 0})) << c.savings;
        EXPECT_EQ(highScoreSavings(frontEnd.highScores[r]), c.savings);
        // The entries below move down by one, and the former last one drops out of the table.
        for (std::size_t i = r + 1; i < kHighScoreCount; ++i) {
            EXPECT_EQ(frontEnd.highScores[i], before[i - 1]) << c.savings << ", rank " << i << " moved down";
        }
    }
}

TEST(HighScoreCheck, StoresTheSavingsAsThreeBcdBytes) {
    FrontEnd frontEnd = frontEndWithPendingFailure(123456);
    frontEnd.checkHighScore();
    ASSERT_EQ(frontEnd.nameEntryRank, 0);
    EXPECT_EQ(frontEnd.highScores[0].savingsBcd, (std::array<std::uint8_t, 3>{0x12, 0x34, 0x56}));
    // An offset of 180 is the one confirmCell computes for cell 0, so the screen opens with the
    // arrows over the first letter.
    EXPECT_EQ(frontEnd.alphabetOffset, 180);
    EXPECT_EQ(frontEnd.nameEntryFades, 64);
}

// Player two names a score: the alphabet is a map of two, the letters come from player one's.
class NameEntryInput : public ::testing::Test {
protected:
    // Declared before frontEnd, which is built from it.
    UiData ui = syntheticUi();
    FrontEnd frontEnd{ui};

    void SetUp() override {
        // Done after frontEnd was built from ui, so the letters expected below can appear only if
        // frontEnd reads this very object. Row 15 counts up from 100 in the first map and down
        // from 200 in the second, so a letter tells which map it was taken from.
        for (int cell = 0; cell < kUiMapSide; ++cell) {
            ui.nameEntryMaps[0].at(cell, 15) = static_cast<std::uint8_t>(100 + cell);
            ui.nameEntryMaps[1].at(cell, 15) = static_cast<std::uint8_t>(200 - cell);
        }
        frontEnd.campaign.start(1, 0, 0);
        frontEnd.campaign.currentPlayer = 1;
        // A settled result has to be waiting, since finishing the entry ends the turn.
        frontEnd.campaign.settleResult(kResultValid, 0, 0, 0);
        frontEnd.highScores = descendingTable();
        frontEnd.screenState = ScreenState::kNameEntry;
        frontEnd.nameEntryRank = 2;
        frontEnd.highScores[2].initials = {0, 0, 0};
        // checkHighScore leaves 64 here; the tests start with the fades already run down.
        frontEnd.nameEntryFades = 0;
    }

    // Puts the arrows over an alphabet cell and confirms it with a fresh A.
    void confirmCell(int cell) {
        // Cells are 8 pixels wide and the arrows stand 76 pixels in. Cell 5 gives 40 - 76 = -36,
        // which as a byte is 220; cell 0 gives 180.
        frontEnd.alphabetOffset = (cell * 8 - 76) & 0xFF;
        testing::press(frontEnd, kButtonA);
    }

    const std::array<std::uint8_t, 3>& initials() const { return frontEnd.highScores[2].initials; }
};

TEST_F(NameEntryInput, TakesLettersFromPlayerOnesRowUpToThree) {
    confirmCell(0);
    EXPECT_EQ(frontEnd.effectRequest, 17);
    // Cell 29 is the last one that gives a letter: 30 erases and 31 ends the entry.
    confirmCell(29);
    confirmCell(5);
    EXPECT_EQ(initials(), (std::array<std::uint8_t, 3>{100, 129, 105}));
    EXPECT_EQ(frontEnd.initialsEntered, 3);
    confirmCell(7);
    EXPECT_EQ(initials(), (std::array<std::uint8_t, 3>{100, 129, 105})) << "a fourth letter is ignored";
    EXPECT_EQ(frontEnd.effectRequest, -1);
    EXPECT_EQ(frontEnd.initialsEntered, 3);
}

TEST_F(NameEntryInput, BackspaceErasesTheLastInitialOnly) {
    confirmCell(30);
    EXPECT_EQ(frontEnd.effectRequest, -1) << "nothing to erase, no effect";
    EXPECT_EQ(frontEnd.initialsEntered, 0);
    confirmCell(1);
    confirmCell(2);
    confirmCell(30);
    EXPECT_EQ(frontEnd.effectRequest, 4);
    EXPECT_EQ(frontEnd.initialsEntered, 1);
    // The erased second initial goes back to 0 instead of keeping its 102.
    EXPECT_EQ(initials(), (std::array<std::uint8_t, 3>{101, 0, 0}));
}

TEST_F(NameEntryInput, TheEndSymbolFinishesAndPassesTheTurn) {
    confirmCell(3);
    confirmCell(31);
    EXPECT_EQ(frontEnd.effectRequest, 9);
    EXPECT_EQ(frontEnd.nameEntryFinished, 1);
    EXPECT_EQ(frontEnd.screenState, ScreenState::kInstructions) << "player one still has lives";
    // Finishing the entry also passes the turn, from player two back to player one.
    EXPECT_EQ(frontEnd.campaign.currentPlayer, 0);
    EXPECT_EQ(frontEnd.highScores[2].initials[0], 103);
}

TEST_F(NameEntryInput, HeldDirectionsMoveTheRowAPixelAnUpdateLeftWinning) {
    frontEnd.alphabetOffset = 180;
    frontEnd.update(kButtonLeft | kButtonRight);
    EXPECT_EQ(frontEnd.alphabetMotion, -8) << "the motion is loaded, the row not yet moved";
    EXPECT_EQ(frontEnd.alphabetOffset, 180);
    // A load of 8 moves the row by one cell. Sixteen moves without a pause mean that the next load
    // is taken in the same update as the last pixel of the one before.
    for (int i = 1; i <= 16; ++i) {
        frontEnd.update(kButtonLeft);
        EXPECT_EQ(frontEnd.alphabetOffset, 180 - i) << "update " << i;
    }
    frontEnd.alphabetOffset = 255;
    frontEnd.alphabetMotion = 1;
    frontEnd.update(0);
    EXPECT_EQ(frontEnd.alphabetOffset, 0) << "the offset wraps as a byte";
    EXPECT_EQ(frontEnd.alphabetMotion, 0);
    frontEnd.update(kButtonA);
    EXPECT_EQ(frontEnd.alphabetMotion, 0) << "A moves nothing";
}

// One step of the count-up at a time, with the wait already run down.
TEST(ResultCount, ShowsTheSkiLineFirstAndSkipsToTheBankedTotal) {
    FrontEnd frontEnd(syntheticUi());
    testing::startOnePlayerCampaign(frontEnd);
    // The pay is 30. With kResultNoTimeBonus the 50 adds nothing, which is why the total reached
    // below is 30.
    frontEnd.campaign.settleResult(kResultValid | kResultSuccess | kResultNoTimeBonus, 30, 50, 0);
    frontEnd.stuntToStart = 2;
    frontEnd.displayedSavings = 0;
    frontEnd.payToCount = 30;
    // Runs out in the first step, which shows the first line at once.
    frontEnd.resultWait = 1;
    frontEnd.stepResultCount(false);
    EXPECT_EQ(frontEnd.resultLineSki, 1);
    EXPECT_EQ(frontEnd.resultLineSavings, 0) << "the savings line waits 20 more updates";
    EXPECT_EQ(frontEnd.resultPhase, 1);
    EXPECT_EQ(frontEnd.resultWait, 20);
    for (int i = 0; i < 19; ++i) frontEnd.stepResultCount(false);
    EXPECT_EQ(frontEnd.resultLineSavings, 0);
    frontEnd.stepResultCount(false);
    EXPECT_EQ(frontEnd.resultLineSavings, 1);
    EXPECT_EQ(frontEnd.resultLinePay, 0);
    // These twenty steps run down the next wait. The last shows the pay line and moves one cent
    // from payToCount to displayedSavings, leaving 29 and 1, still 30 together.
    for (int i = 0; i < 20; ++i) frontEnd.stepResultCount(false);
    EXPECT_EQ(frontEnd.resultLinePay, 1) << "the pay line and its first count step share an update";
    EXPECT_EQ(frontEnd.payToCount, 29);
    EXPECT_EQ(frontEnd.displayedSavings, 1);

    // Set by hand, so the skip has to clear the line and not merely leave it off.
    frontEnd.resultLineBonus = 1;
    frontEnd.stepResultCount(true);
    EXPECT_EQ(frontEnd.resultLineSki, 1);
    EXPECT_EQ(frontEnd.resultLineBonus, 0) << "no bonus line without a time bonus";
    EXPECT_EQ(frontEnd.displayedSavings, 30);
    EXPECT_EQ(frontEnd.payToCount, 0);
    EXPECT_EQ(frontEnd.resultPhase, 6);
    EXPECT_EQ(frontEnd.resultWait, 0);

    // The skip sets the lines anew from the current stunt, so running it again with another stunt
    // takes the Ski line away.
    frontEnd.stuntToStart = 1;
    frontEnd.stepResultCount(true);
    EXPECT_EQ(frontEnd.resultLineSki, 0) << "a skip clears the Ski line off Ski Slope";
}

// One emitter lit, one waiting, one waiting to start and one off the screen.
// The tables make exactly two pieces leave the centre: sine entry 33 gives
// piece 1 (angle 33) its vertical offset and entry 19 piece 3 (angle 83,
// cosine index 147 mod 128) its horizontal one; their product is 7.
class CelebrationStep : public ::testing::Test {
protected:
    UiData ui = syntheticUi();
    FrontEnd frontEnd{ui};

    void SetUp() override {
        // Changes ui after frontEnd was built from it, so the steps must read their tables from
        // this object. The zeroed entries keep all other pieces at the centre.
        ui.sineTable.fill(0);
        ui.sineTable[33] = 3;
        ui.sineTable[19] = 3;
        ui.quarterSquares.fill(0);
        ui.quarterSquares[3] = 7;
        ui.celebrationTiles = {40, 41, 42, 43, 44, 45, 46, 47};
        // A multiple of eight, so the velocity of a lit emitter slows in the first step.
        frontEnd.frameCounter = 8;
        frontEnd.rngState = 0;
        // The fields are column, row, velocity, radius and wait. The velocity 254 is -2 as a
        // signed byte, and row 192 puts the fourth emitter off the screen.
        frontEnd.emitters = {CelebrationEmitter{100, 120, 254, 3, 0}, CelebrationEmitter{50, 60, 251, 0, 5},
                             CelebrationEmitter{50, 60, 251, 0, 1}, CelebrationEmitter{70, 192, 9, 9, 0}};
    }
};

TEST_F(CelebrationStep, PlacesTenPiecesAroundTheCentreBeforeItMoves) {
    frontEnd.stepCelebration();
    // Only the first emitter adds pieces. The third has its wait run down to 0 in this step but
    // draws nothing yet.
    ASSERT_EQ(frontEnd.celebrationPieceCount, 10);
    for (int j = 0; j < 10; ++j) {
        CelebrationPiece expected{100, 120, 40};
        if (j == 1) expected.y = 127;
        if (j == 3) expected.x = 93;  // bit 7 of 147 XOR 3 is set: leftwards
        EXPECT_EQ(frontEnd.celebrationPieces[static_cast<std::size_t>(j)], expected) << "piece " << j;
    }
    // The row moved by the old velocity, 120 - 2 = 118, while the pieces above still surround row
    // 120.
    EXPECT_EQ(frontEnd.emitters[0], (CelebrationEmitter{100, 118, 255, 4, 0})) << "moved, slowed and grown";
    EXPECT_EQ(frontEnd.emitters[1].wait, 4);
    EXPECT_EQ(frontEnd.emitters[2].wait, 0) << "it starts on the next update";
    EXPECT_EQ(frontEnd.emitters[3], (CelebrationEmitter{253 % 128 + 16, 143, 251, 0, 48})) << "respawned";
}

TEST_F(CelebrationStep, ANegativeRadiusMirrorsBothOffsetsAndPicksTheLastTile) {
    frontEnd.emitters[0].radius = 253;  // -3: the same size
    frontEnd.stepCelebration();
    // The offset of 7 changes sign with the radius: the row is 120 - 7 = 113 here and the column
    // below is 100 + 7 = 107.
    EXPECT_EQ(frontEnd.celebrationPieces[1], (CelebrationPiece{100, 113, 47}));
    EXPECT_EQ(frontEnd.celebrationPieces[3], (CelebrationPiece{107, 120, 47}));
    EXPECT_EQ(frontEnd.emitters[0].radius, 254);
}

TEST_F(CelebrationStep, SlowsEveryEighthUpdateAndGrowsFromVelocityMinusTwo) {
    struct Case {
        std::int32_t counter;
        std::int32_t velocity;
        std::int32_t velocityAfter;
        std::int32_t radiusAfter;
    };
    // The velocity slows when the counter is a multiple of eight, and 255 wraps to 0. The radius
    // grows for velocities from -2 upwards, taken as 254, 255 and 0 to 125; 126 no longer counts,
    // because adding 2 gives 128, past the positive range of a signed byte.
    for (const Case& c : {Case{8, 253, 254, 4}, Case{9, 253, 253, 3}, Case{9, 254, 254, 4}, Case{16, 255, 0, 4},
                          Case{17, 125, 125, 4}, Case{17, 126, 126, 3}}) {
        frontEnd.frameCounter = c.counter;
        frontEnd.emitters[0] = CelebrationEmitter{100, 120, c.velocity, 3, 0};
        frontEnd.stepCelebration();
        EXPECT_EQ(frontEnd.emitters[0].velocity, c.velocityAfter) << c.counter << ", " << c.velocity;
        // Growth looks at the velocity after slowing: with counter 8, 253 becomes 254 and the
        // radius grows, while with counter 9 it stays 253 and the radius stays 3.
        EXPECT_EQ(frontEnd.emitters[0].radius, c.radiusAfter) << c.counter << ", " << c.velocity;
        // The move uses the velocity from before slowing, so 253 takes row 120 to 117 under either
        // counter.
        EXPECT_EQ(frontEnd.emitters[0].y, (120 + c.velocity) & 0xFF) << c.counter << ", " << c.velocity;
    }
}

}  // namespace
}  // namespace quorvel
