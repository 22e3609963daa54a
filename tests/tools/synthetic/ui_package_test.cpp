/*
 * Builds the synthetic front-end data once and checks it from several sides: pinned bytes, value
 * ranges, instruction scripts and drawn pictures. The script tests pass a day's script through
 * expanded, which fills in the player name and difficulty glyphs, and then through walk, which
 * replays the operations and leaves its findings in a ScriptWalk for the assertions. The picture
 * tests pair a tile map with a tile set, because a map only names tiles and the ink is in the set.
 * The tests share one constant object, so a test that needs a changed map works on a copy.
 */
#include "tools/synthetic/ui_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "frontend/ui_data.h"

namespace quorvel::tools {
namespace {

// What the front end and its checks read from the synthetic package.
class SyntheticUiPackage : public ::testing::Test {
protected:
    // The local static is built on the first call and then shared by the tests, so no test pays
    // for building it again and none can change what another one reads.
    static const UiData& ui() {
        static const UiData data = syntheticUiData();
        return data;
    }
};

TEST_F(SyntheticUiPackage, HoldsThePinnedTables) {
    EXPECT_EQ(ui().fadePalettes, (std::array<std::uint8_t, 8>{0xE4, 0xE4, 0xE4, 0xA4, 0x90, 0x50, 0x50, 0x00}));
    EXPECT_EQ(ui().mapAlternationBits, (std::array<std::uint8_t, 8>{0xFF, 0xF7, 0xDB, 0xB6, 0xAA, 0x49, 0x24, 0x08}));
    EXPECT_EQ(ui().passwordMaps[0].at(6, 21), 38) << "the first password digit shows the placeholder";
    EXPECT_EQ(ui().playerNames[0][0], 17);
    EXPECT_EQ(ui().playerNames[0][1], 22);
    EXPECT_EQ(ui().playerNames[1][0], 21);
    EXPECT_EQ(ui().playerNames[1][1], 19);
    EXPECT_EQ(ui().startPrompt[0], 26);
    EXPECT_EQ(ui().startPrompt[19], 44);
    EXPECT_EQ(ui().nameEntryMaps[0].at(0, 15), 11);
}

// An overlay cell of 0 is transparent: the base map's tile stays there, and other values replace
// it. The map is taken by value because ui() is constant.
TEST_F(SyntheticUiPackage, PlayerTwoIsNamedOnTheFirstInstructionScreen) {
    UiTileMap map = ui().instructionScreens[0].map;
    const UiTileMap& overlay = ui().instructionOverlays[20];
    for (std::size_t cell = 0; cell < map.cells.size(); ++cell) {
        if (overlay.cells[cell] != 0) map.cells[cell] = overlay.cells[cell];
    }
    EXPECT_EQ(map.at(7, 0), 30);
    EXPECT_EQ(map.at(8, 0), 33);
    EXPECT_EQ(map.at(9, 0), 25);
}

TEST_F(SyntheticUiPackage, HasTenDistinctPasswordsOfValidDigits) {
    // A set drops duplicates, so ten entries remain only if there are ten different passwords.
    std::set<std::array<std::uint8_t, kPasswordLength>> distinct(ui().passwords.begin(), ui().passwords.end());
    EXPECT_EQ(distinct.size(), 10u);
    for (const auto& password : ui().passwords) {
        // Password digits run from 1 to 10, so a 0 left by an unfilled entry is refused.
        EXPECT_TRUE(std::all_of(password.begin(), password.end(), [](std::uint8_t d) { return d >= 1 && d <= 10; }));
    }
}

TEST_F(SyntheticUiPackage, DefaultHighScoresAreValidAndLetACapturedSavingsOfOneThousandRank) {
    // Starts above the 100000 that the last check allows for the top entry, so the first
    // comparison does not get in the way. Equal neighbours pass.
    std::int32_t previous = 1000000;
    for (const HighScoreEntry& entry : ui().defaultHighScores) {
        for (const std::uint8_t packed : entry.savingsBcd) {
            // Each byte holds two decimal digits, one per nibble: 0x25 is 2 and 5, while 0x2A
            // fails on its low nibble.
            EXPECT_LE(packed >> 4, 9);
            EXPECT_LE(packed & 15, 9);
        }
        const std::int32_t savings = highScoreSavings(entry);
        EXPECT_GT(savings, 560);
        EXPECT_LE(savings, previous) << "best first";
        previous = savings;
        EXPECT_TRUE(std::all_of(entry.initials.begin(), entry.initials.end(), [](std::uint8_t t) { return t != 0; }));
    }
    EXPECT_LE(highScoreSavings(ui().defaultHighScores[0]), 100000);
}

// Walks a script as the interpreter will, without timing: where text goes,
// how many steps it takes at most, and which bytes it meets.
struct ScriptWalk {
    // An upper bound: a visible glyph adds its delay, or 1 if there is none, and a scroll adds 11.
    int steps = 0;
    int scrolls = 0;
    // Cell index into the map, row * 32 + column, which is one past the last cell written once the
    // walk is over.
    int cursor = 0;
    bool ended = false;
    // Set when an operand is missing or is not a value that the walk accepts for its operation.
    bool faultyOperand = false;
    bool unsupported = false;
    bool blankWrittenBeforeFirstGlyph = false;
    bool firstGlyphDelayed = false;
    int firstGlyphCell = -1;
    int secondGlyphCell = -1;
    bool writtenOutsideMap = false;
    std::array<int, kUiTileMapBytes> written = filledWith(-1);  // the last tile the text put in each cell, -1 none

    static std::array<int, kUiTileMapBytes> filledWith(int value) {
        std::array<int, kUiTileMapBytes> cells{};
        cells.fill(value);
        return cells;
    }
    // A tile outside the map is noted and dropped instead of stored, yet the cursor still moves
    // on, so its final value shows how far the text ran.
    void write(int tile) {
        if (cursor < 0 || cursor >= static_cast<int>(kUiTileMapBytes)) {
            writtenOutsideMap = true;
        } else {
            written[static_cast<std::size_t>(cursor)] = tile;
        }
        ++cursor;
    }
    // Gives -1 for a cell the text never reached. There is no range check, so column and row must
    // lie inside the map.
    [[nodiscard]] int tileAt(int column, int row) const {
        return written[static_cast<std::size_t>(row * kUiMapSide + column)];
    }
};

// Replaces 137 with the whole player name, and 138 and 140 with the first two glyphs of their
// difficulty tables. The result can be longer than the stored script, so limits on length and
// position have to be checked after this step.
std::vector<std::uint8_t> expanded(const UiData& ui, int day, int player, int difficulty) {
    std::vector<std::uint8_t> out;
    for (const std::uint8_t byte : ui.instructionScreens[static_cast<std::size_t>(day)].script) {
        if (byte == 137) {
            const auto& name = ui.playerNames[static_cast<std::size_t>(player)];
            out.insert(out.end(), name.begin(), name.end());
        } else if (byte == 138 || byte == 140) {
            const auto& glyphs =
                (byte == 138 ? ui.difficultyGlyphsA : ui.difficultyGlyphsB)[static_cast<std::size_t>(difficulty)];
            out.insert(out.end(), glyphs.begin(), glyphs.begin() + 2);
        } else {
            out.push_back(byte);
        }
    }
    return out;
}

// The prompt is written as the interpreter does when Start is not held.
ScriptWalk walk(const std::vector<std::uint8_t>& script, const std::array<std::uint8_t, 20>& prompt) {
    // Row and anchor outlive the operation that sets them: a new line goes to the next row at the
    // same anchor column. After a move to column 0, row 17, the cursor is 544, and a new line puts
    // it at 576.
    ScriptWalk w;
    int row = 0;
    int anchor = 0;
    int delay = 0;
    std::size_t at = 0;
    // Takes the byte after the operation and moves past it. At the end of the script it returns 0
    // and records a fault, so a cut-off script cannot make the walk read beyond its bytes.
    auto operand = [&]() -> int {
        if (at >= script.size()) {
            w.faultyOperand = true;
            return 0;
        }
        const int value = script[at++];
        if (value == 137 || value == 138 || value == 140) w.faultyOperand = true;
        return value;
    };
    while (at < script.size() && !w.ended) {
        const int byte = script[at++];
        // Bytes below 128 are tiles. Tile 0 is written like the others but costs no step and does
        // not count as a glyph.
        if (byte < 128) {
            if (byte != 0) {
                if (w.firstGlyphCell < 0) {
                    w.firstGlyphCell = w.cursor;
                    w.firstGlyphDelayed = delay > 0;
                } else if (w.secondGlyphCell < 0) {
                    w.secondGlyphCell = w.cursor;
                }
                // A delay of 0 still costs one step for the glyph; a delay of 3 costs three.
                w.steps += std::max(delay, 1);
            } else if (w.firstGlyphCell < 0) {
                w.blankWrittenBeforeFirstGlyph = true;
            }
            w.write(byte);
        } else if (byte == 128) {
            // The prompt's 20 tiles go in from the current cursor, and the flag stops the loop.
            w.ended = true;
            for (const std::uint8_t tile : prompt) w.write(tile);
        } else if (byte == 129) {
            // Two statements fix the reading order: the column comes first in the script, then the
            // row.
            anchor = operand();
            row = operand();
            w.cursor = row * 32 + anchor;
        } else if (byte == 130) {
            if (operand() != 0) w.faultyOperand = true;
        } else if (byte == 132 || byte == 133) {
            // 132 and 133 both begin a new line, but only 133 scrolls as well.
            if (byte == 133) {
                ++w.scrolls;
                w.steps += 11;
            }
            ++row;
            w.cursor = row * 32 + anchor;
        } else if (byte == 134) {
            delay = operand();
        } else if (byte == 135) {
            if (operand() != 8) w.faultyOperand = true;
        } else {
            // Reached by 131, 136, 139 and values above 140, and also by a 137, 138 or 140 that
            // was not expanded.
            w.unsupported = true;
        }
    }
    // The end operation has to be the last byte: anything after it turns the flag back to false.
    w.ended = w.ended && at == script.size();
    return w;
}

// Names and glyphs change the expanded text, so each day is walked with every player and
// difficulty.
TEST_F(SyntheticUiPackage, EveryExpandedScriptTypesInsideTheMapAndEnds) {
    for (int day = 0; day < kDayCount; ++day) {
        for (int player = 0; player < kPlayerCount; ++player) {
            for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
                const ScriptWalk w = walk(expanded(ui(), day, player, difficulty), ui().startPrompt);
                SCOPED_TRACE(::testing::Message() << "day " << day << " player " << player << " level " << difficulty);
                EXPECT_TRUE(w.ended) << "ends with its last byte, the end operation";
                EXPECT_FALSE(w.faultyOperand);
                EXPECT_FALSE(w.unsupported);
                EXPECT_GE(w.scrolls, 1);
                EXPECT_LE(w.steps, 2501);
                // The cursor rests one past the last tile, so a prompt ending in the final cell of
                // 32 rows by 32 columns leaves exactly 1024.
                EXPECT_LE(w.cursor, 1024) << "the prompt stays inside the map";
                EXPECT_EQ(w.firstGlyphCell, 17 * 32 + 0) << "the name starts the text";
                EXPECT_EQ(w.secondGlyphCell, 17 * 32 + 1);
                EXPECT_FALSE(w.writtenOutsideMap);
                // What the finished screen must still show: the name's first
                // two letters at the start of row 17, the prompt's first and
                // last tiles just before the cursor, and a text area scrolled
                // by whole rows that has not wrapped back to 0.
                const auto& name = ui().playerNames[static_cast<std::size_t>(player)];
                EXPECT_EQ(w.tileAt(0, 17), name[0]);
                EXPECT_EQ(w.tileAt(1, 17), name[1]);
                // Stops here on failure, because the next lines index 20 cells back from the
                // cursor.
                ASSERT_GE(w.cursor, 20);
                // 26 and 44 are the first and last prompt tiles that HoldsThePinnedTables also
                // pins.
                EXPECT_EQ(w.written[static_cast<std::size_t>(w.cursor - 20)], 26);
                EXPECT_EQ(w.written[static_cast<std::size_t>(w.cursor - 1)], 44);
                // One scroll gives an offset of 8; 32 scrolls give 256, which wraps to 0 and would
                // look like no scroll at all.
                EXPECT_NE(w.scrolls * 8 % 256, 0) << "the 8-bit scroll offset wraps after 32 rows";
            }
        }
    }
    const ScriptWalk dayTwo = walk(expanded(ui(), 1, 0, 0), ui().startPrompt);
    EXPECT_TRUE(dayTwo.firstGlyphDelayed && !dayTwo.blankWrittenBeforeFirstGlyph)
        << "the second day's first text step changes no pixel";
}

TEST_F(SyntheticUiPackage, KeepsTextCellsAndGlyphBytesInRange) {
    // Column 0, row 17 is where the scripts place their first glyph, so the pictures have to leave
    // that cell empty.
    for (const InstructionScreen& screen : ui().instructionScreens) EXPECT_EQ(screen.map.at(0, 17), 0);
    EXPECT_EQ(ui().instructionOverlays[0].at(0, 17), 0);
    for (const auto& name : ui().playerNames) {
        // From 128 upward a byte counts as an operation, so such a value in a name would run as a
        // command once expanded puts it into the script.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](std::uint8_t t) { return t < 128; }));
    }
    for (const auto* table : {&ui().difficultyGlyphsA, &ui().difficultyGlyphsB}) {
        // Only the first two glyphs are looked at, since expanded copies no more than those.
        for (const auto& glyphs : *table) EXPECT_TRUE(glyphs[0] < 128 && glyphs[1] < 128);
    }
}

bool tileBlank(const UiTileSet& tiles, std::uint8_t tile) {
    for (int y = 0; y < kUiTileSide; ++y) {
        for (int x = 0; x < kUiTileSide; ++x) {
            if (tiles.pixel(tile, x, y) != 0) return false;
        }
    }
    return true;
}

// Tells only that a tile other than 0 is named. That tile may itself be empty, which
// visiblePictureHasInk looks into.
bool mapShowsSomething(const UiTileMap& map) {
    return std::any_of(map.cells.begin(), map.cells.end(), [](std::uint8_t t) { return t != 0; });
}

TEST_F(SyntheticUiPackage, DrawsTheTilesAndScreensTheFrontEndShows) {
    EXPECT_TRUE(tileBlank(ui().nameEntryTiles, 0));
    EXPECT_TRUE(tileBlank(ui().commonTiles, 0));
    for (const std::uint8_t tile : {69, 254, 255}) EXPECT_FALSE(tileBlank(ui().commonTiles, tile)) << int{tile};
    // Joins two pixels into one base-4 number, so a change in either shows: shades 3 and 0 give 3,
    // shades 0 and 3 give 12.
    EXPECT_NE(ui().commonTiles.pixel(254, 1, 4) + 4 * ui().commonTiles.pixel(254, 4, 4),
              ui().commonTiles.pixel(255, 1, 4) + 4 * ui().commonTiles.pixel(255, 4, 4))
        << "the two arrow phases differ";
    for (const std::uint8_t tile : {254, 255}) EXPECT_FALSE(tileBlank(ui().nameEntryTiles, tile));
    for (const std::uint8_t tile : ui().celebrationTiles) EXPECT_FALSE(tileBlank(ui().resultTiles[2], tile));
    for (int digit = 0; digit <= 9; ++digit) EXPECT_FALSE(tileBlank(ui().commonTiles, digitTile(digit)));
    EXPECT_TRUE(mapShowsSomething(ui().bootMap));
    for (const UiTileMap& map : ui().endingMaps) EXPECT_TRUE(mapShowsSomething(map));
    for (const UiTileMap& map : ui().nameEntryMaps) EXPECT_TRUE(mapShowsSomething(map));
    for (const UiTileMap& map : ui().resultMaps) EXPECT_TRUE(mapShowsSomething(map));
    const auto [lightest, darkest] = std::minmax_element(ui().pauseStrip.begin(), ui().pauseStrip.end());
    EXPECT_LT(*lightest, *darkest) << "the pause strip is a picture, not one shade";
    const auto alphabetEnd = ui().nameEntryMaps[0].at(31, 15);
    EXPECT_NE(alphabetEnd, ui().nameEntryMaps[0].at(30, 15)) << "backspace and end symbols differ";
}

// The map as the screen shows it at full size: columns 0 to 19, rows 0 to 17.
bool visiblePictureHasInk(const UiTileMap& map, const UiTileSet& tiles) {
    // The quotient picks the map cell and the remainder the pixel inside its tile: with tiles 8
    // wide, x = 19 is pixel 3 of column 2.
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            if (tiles.pixel(map.at(x / kUiTileSide, y / kUiTileSide), x % kUiTileSide, y % kUiTileSide) != 0) {
                return true;
            }
        }
    }
    return false;
}

// The map parameter is a copy, so the package's own map stays as it was. The overlay needs at
// least as many cells as the map.
UiTileMap laidOver(UiTileMap map, const UiTileMap& overlay) {
    for (std::size_t cell = 0; cell < map.cells.size(); ++cell) {
        if (overlay.cells[cell] != 0) map.cells[cell] = overlay.cells[cell];
    }
    return map;
}

// The boot notice, the ending and the name-entry screen must come back from
// white with something on them once their fades end.
TEST_F(SyntheticUiPackage, ScreensThatFadeInFromWhiteShowInkWhereTheScreenLooks) {
    EXPECT_TRUE(visiblePictureHasInk(ui().bootMap, ui().commonTiles));
    for (int player = 0; player < kPlayerCount; ++player) {
        const auto index = static_cast<std::size_t>(player);
        EXPECT_TRUE(visiblePictureHasInk(laidOver(ui().endingMaps[index], ui().resultMaps[23]), ui().endingTiles))
            << "ending of player " << player;
        EXPECT_TRUE(visiblePictureHasInk(ui().nameEntryMaps[index], ui().nameEntryTiles))
            << "name entry of player " << player;
    }
    // The guard itself: an empty map over the same tiles shows nothing.
    EXPECT_FALSE(visiblePictureHasInk(UiTileMap{}, ui().commonTiles));
}

// A paused picture must be told apart from the running one even when the
// running picture is a plain repeating pattern of all four shades.
TEST_F(SyntheticUiPackage, ThePauseStripDiffersFromAStripedPlayfieldsBottomRows) {
    // Paints what a running picture would show under the playfield. The index starts at the first
    // pixel below it, and the shade changes every seven pixels: 0 to 6 give 0, 7 to 13 give 1, and
    // 28 starts at 0 again.
    std::vector<std::uint8_t> striped(kPauseStripBytes);
    for (std::size_t i = 0; i < striped.size(); ++i) {
        const std::size_t pixel = kPlayfieldRows * kFrameWidth + i;
        striped[i] = static_cast<std::uint8_t>(pixel / 7 % 4);
    }
    EXPECT_NE(ui().pauseStrip, striped);
}

}  // namespace
}  // namespace quorvel::tools
