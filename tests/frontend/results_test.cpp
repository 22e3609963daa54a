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
            text += static_cast<char>('0' + tile - 1);
        }
    }
    return text;
}

TEST(MoneyFormat, BlanksLeadingZerosAndPutsTheSignBeforeTheFirstDigit) {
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
    entries[2] = HighScoreEntry{{11, 12, 13}, {0x00, 0x12, 0x34}};
    UiTileMap map;
    map.cells.fill(99);
    writeHighScoreTable(map, entries, 3);
    EXPECT_EQ(map.at(3, 5), 4) << "the third rank shows the tile of the digit 3";
    EXPECT_EQ(map.at(5, 5), 11);
    EXPECT_EQ(map.at(7, 5), 13);
    // 1234 cents: the sign stands at c1, so c0 (column 9) keeps the cleared blank.
    const std::array<std::uint8_t, 8> amount{0, 0, 51, 2, 3, 44, 4, 5};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(map.at(9 + i, 5), amount[static_cast<std::size_t>(i)]) << "cell " << i;
    EXPECT_EQ(map.at(4, 5), 99) << "cells between the fields are left alone";
    EXPECT_EQ(map.at(3, 11), 99) << "only eight rows are written";
}

// Result maps 0 to 15 each carry their number in two self-identifying cells
// (tile v is drawn all in shade v), so the render shows which one was chosen.
struct PictureCase {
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
            std::fill_n(tiles.shades.begin() + tile * 64, 64, static_cast<std::uint8_t>(tile));
        }
    }
    for (int m = 0; m < kResultMapCount; ++m) {
        UiTileMap& map = ui.resultMaps[static_cast<std::size_t>(m)];
        map.cells.fill(0);
        if (m < 16) {
            map.at(0, 0) = static_cast<std::uint8_t>(m % 4);
            map.at(1, 0) = static_cast<std::uint8_t>(m / 4);
        }
    }
    FrontEnd frontEnd(ui);
    frontEnd.stuntToStart = c.stunt;
    frontEnd.campaign.lastResult.flags = static_cast<std::uint32_t>(c.flags);
    frontEnd.campaign.lastResult.success = (c.flags & kResultSuccess) != 0 ? 1 : 0;
    FrameImage picture;
    renderResultScreen(picture, frontEnd, false);
    EXPECT_EQ(picture.at(0, 0) + 4 * picture.at(8, 0), c.map);
}

constexpr std::int32_t kFailed = kResultValid;
constexpr std::int32_t kSucceeded = kResultValid | kResultSuccess;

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
    EXPECT_EQ(frontEnd.emitters[1], (CelebrationEmitter{8 + 16, 143, 251, 0, 16}));
    EXPECT_EQ(frontEnd.emitters[3], (CelebrationEmitter{229 % 128 + 16, 143, 251, 0, 48}));
    EXPECT_EQ(frontEnd.rngState, 0xE500);

    frontEnd.rngState = 0x1234;
    frontEnd.respawnEmitter(2);
    EXPECT_EQ(frontEnd.rngState & 0xFF, 0x34) << "the low byte never changes";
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
        testing::idle(frontEnd, 33);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kGameplay);
        EXPECT_EQ(frontEnd.rngState, (frontEnd.frameCounter & 0xFF) << 8);
        frontEnd.submitStuntResult(kResultValid | kResultSuccess | kResultPerfect, 0, 0, 0, 0);
        testing::idle(frontEnd, 33);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kResults);
        return frontEnd.emitters;
    };
    EXPECT_NE(emittersAfterEntryOn(0), emittersAfterEntryOn(1));
}

}  // namespace
}  // namespace quorvel
