/*
 * Fills the UI data with generated screens, scripts and lookup tables. Text reaches a map as font
 * tile numbers, while pictures go through a TileAllocator, which adds tiles to a set and writes
 * their numbers into the map. A builder with pictures therefore assigns fontTileSet() first and
 * places pictures afterwards, because the assignment replaces the whole set. Maps that share a
 * tile set also share one allocator, so a later picture does not overwrite the tiles of an earlier
 * one.
 */
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "foundation/random_byte.h"
#include "tools/synthetic/ui_font.h"
#include "tools/synthetic/ui_makers.h"

namespace quorvel::tools::ui_writer {

namespace {

// Writes along one row without wrapping or clipping, so the caller must choose a column from which
// the text fits the map. A character missing from the font throws from fontTile, with the tiles
// before it already written.
void writeText(UiTileMap& map, int column, int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) map.at(column + static_cast<int>(i), row) = fontTile(text[i]);
}

// An odd remainder goes to the right: "PRESS START" has 11 characters, so it starts at (20 - 11) /
// 2 = 4 and ends at column 14, with 4 columns free before it and 5 after. Text must not exceed 20
// characters; at 22 the start column would be -1. An empty text writes nothing.
void writeCentred(UiTileMap& map, int row, std::string_view text) {
    constexpr int kVisibleColumns = 20;
    writeText(map, (kVisibleColumns - static_cast<int>(text.size())) / 2, row, text);
}

// Covers the full width of the map, not just the 20 columns that writeCentred works with.
void fillRows(UiTileMap& map, int firstRow, int rows, std::uint8_t tile) {
    for (int row = firstRow; row < firstRow + rows; ++row) {
        for (int column = 0; column < kUiMapSide; ++column) map.at(column, row) = tile;
    }
}

// Window maps show rows 4 to 13 while closed and 14 to 23 while open.
UiTileMap windowMap(std::string_view closedText) {
    UiTileMap map;
    // The stripes go in first because the text replaces the tiles it covers. Rows 14 to 23 stay as
    // a new map has them, and the callers write the open window's text there.
    fillRows(map, 4, 10, kStripeTile);
    writeCentred(map, 8, closedText);
    return map;
}

constexpr std::array<std::string_view, kDayCount> kStuntNames{"ROOF JUMP", "AIR BUMPER", "SKI SLOPE", "BOMB FACTORY",
                                                              "CRUISE MISSILE"};
constexpr std::array<std::string_view, kDifficultyCount> kDifficultyNames{"EASY", "NORMAL", "HARD", "VERY HARD"};

// An instruction script assembled from text and operation bytes.
struct InstructionScriptBuilder {
    // Tile numbers and operation bytes lie in one stream with no separator, in the order of the
    // calls. The operation codes below start at 128, and operands follow their code directly.
    std::vector<std::uint8_t> bytes;

    // Returns the builder itself, so text and operations can be chained in the order in which they
    // are to stand in the script.
    InstructionScriptBuilder& text(std::string_view characters) {
        const auto tiles = fontTiles(characters);
        bytes.insert(bytes.end(), tiles.begin(), tiles.end());
        return *this;
    }
    InstructionScriptBuilder& op(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
};

constexpr std::uint8_t kScriptEnd = 128;
constexpr std::uint8_t kScriptAnchor = 129;
constexpr std::uint8_t kScriptLayer = 130;
constexpr std::uint8_t kScriptScroll = 133;
constexpr std::uint8_t kScriptDelay = 134;
constexpr std::uint8_t kScriptSkipInput = 135;
constexpr std::uint8_t kScriptPlayerName = 137;
constexpr std::uint8_t kScriptDifficultyA = 138;
constexpr std::uint8_t kScriptDifficultyB = 140;
// A row number used as an operand of kScriptAnchor, not an operation code like the constants
// above.
constexpr std::uint8_t kTextRow = 17;
// A glyph appears one step after the step that reads it: while a line types,
// every update shows one glyph more.
constexpr std::uint8_t kTypingDelay = 1;

// Typing starts at the bottom text row with the player's name, and every
// later line scrolls the text area up by one row, so the prompt lands on a
// row of its own after the last scroll.
std::vector<std::uint8_t> instructionScript(int day) {
    // One pair of lines for each day, indexed by the zero-based day like kStuntNames, so the two
    // tables must keep the same order.
    constexpr std::array<std::array<std::string_view, 2>, kDayCount> kHints{{
        {"RUN, JUMP THE GAP", "AND BREAK THE FALL"},
        {"BOUNCE UP THE SHAFT", "AND REACH THE GATE"},
        {"CARVE DOWN THE HILL", "AND TAKE THE FLAGS"},
        {"SORT THE BOMBS", "BEFORE THEY BLOW"},
        {"STEER THE MISSILE", "ONTO THE TARGET"},
    }};
    InstructionScriptBuilder script;
    // Row and delay are set before the player's name, so that they already apply to the first
    // glyph typed.
    script.op({kScriptLayer, 0, kScriptSkipInput, 8, kScriptAnchor, 0, kTextRow, kScriptDelay, kTypingDelay,
               kScriptPlayerName});
    // The leading space separates these words from the name that the operation before them
    // inserts: "GLOMB" gives "GLOMB IS UP".
    script.text(" IS UP").op({kScriptScroll});
    script.text(kStuntNames[static_cast<std::size_t>(day)]).op({kScriptScroll});
    // The two operations stand for the two halves of the level text that buildInstructions stores,
    // so difficulty 1 reads "LEVEL 2/4".
    script.text("LEVEL ").op({kScriptDifficultyA, kScriptDifficultyB, kScriptScroll});
    // Each hint line ends with its own scroll. With the three scrolls above that makes five, and
    // the last one leaves the bottom text row free for the prompt.
    for (const std::string_view hint : kHints[static_cast<std::size_t>(day)]) script.text(hint).op({kScriptScroll});
    script.op({kScriptEnd});
    return script.bytes;
}

}  // namespace

void buildTitle(UiData& ui) {
    ui.commonTiles = fontTileSet();
    drawArrows(ui.commonTiles, true);
    drawPasswordCursor(ui.commonTiles);
    ui.titlePicture = titlePicture().pixels;

    // The first string of a page is its heading; an empty string leaves its row untouched. The
    // options page has only a heading here because its other rows need fixed columns and are
    // written after the loop.
    const std::array<std::array<std::string_view, 6>, kTitlePageCount> pages{{
        {"QUORVEL NATIVE", "", "FIVE STUNTS", "ONE OR TWO PLAYERS", "", "PRESS START"},
        {"THE STUNTS", "1 ROOF JUMP", "2 AIR BUMPER", "3 SKI SLOPE", "4 BOMB FACTORY", "5 CRUISE MISSILE"},
        {"BEST SAVINGS", "", "", "", "", ""},
        {"CONTROLS", "ARROWS: STEER", "A AND B: ACT", "START: PAUSE", "SELECT: OPTIONS", ""},
        {"BANK YOUR PAY", "WIN ALL TWENTY", "DAYS AND LEVELS", "ON FIVE LIVES", "", "PRESS START"},
        {"OPTIONS", "", "", "", "", ""},
    }};
    for (int page = 0; page < kTitlePageCount; ++page) {
        // The assignment yields the stored element, so map refers to the page inside ui and the
        // writes below land there. Without the reference they would go into a copy and be lost.
        UiTileMap& map = ui.titlePageMaps[static_cast<std::size_t>(page)] = windowMap("QUORVEL");
        const auto& lines = pages[static_cast<std::size_t>(page)];
        // The heading on the window's top row, the lines after a gap.
        writeCentred(map, 14, lines[0]);
        for (std::size_t line = 1; line < lines.size(); ++line)
            writeCentred(map, 15 + static_cast<int>(line), lines[line]);
    }
    // The options arrow stands in column 2 of rows 18 and 20.
    writeText(ui.titlePageMaps[5], 4, 18, "ONE PLAYER");
    writeText(ui.titlePageMaps[5], 4, 20, "TWO PLAYERS");
    writeCentred(ui.titlePageMaps[5], 22, "START TO PLAY");

    ui.introMap = windowMap("QUORVEL");
    writeCentred(ui.introMap, 16, "A SYNTHETIC");
    writeCentred(ui.introMap, 17, "PRODUCTION");
    writeCentred(ui.introMap, 20, "WITH NEW PICTURES");

    // The frame encloses 20 columns by 18 rows, and the corners are simply written twice. The
    // centred texts below must stay within 18 characters to leave it whole: "THIS COPY RUNS ON"
    // has 17 and takes columns 1 to 17, while 19 characters would start on the frame in column 0.
    for (int column = 0; column < 20; ++column) {
        ui.bootMap.at(column, 0) = kFrameTile;
        ui.bootMap.at(column, 17) = kFrameTile;
    }
    for (int row = 0; row < 18; ++row) {
        ui.bootMap.at(0, row) = kFrameTile;
        ui.bootMap.at(19, row) = kFrameTile;
    }
    writeCentred(ui.bootMap, 4, "QUORVEL NATIVE");
    writeCentred(ui.bootMap, 7, "THIS COPY RUNS ON");
    writeCentred(ui.bootMap, 8, "SYNTHETIC DATA");
    writeCentred(ui.bootMap, 11, "PICTURES, TEXTS");
    writeCentred(ui.bootMap, 12, "AND TUNES ARE");
    writeCentred(ui.bootMap, 13, "PLACEHOLDERS");
}

void buildHighScores(UiData& ui) {
    constexpr std::array<std::string_view, kHighScoreCount> kInitials{"ACE", "BEN", "CAT", "DOT",
                                                                      "EVA", "FIN", "GUS", "HAL"};
    std::int32_t savings = 90000;
    for (std::size_t rank = 0; rank < ui.defaultHighScores.size(); ++rank) {
        HighScoreEntry& entry = ui.defaultHighScores[rank];
        const auto initials = fontTiles(kInitials[rank]);
        std::copy(initials.begin(), initials.end(), entry.initials.begin());
        // Splits the amount into three pairs of decimal digits, highest first, and packs each pair
        // into one byte. 54005 gives 5, 40 and 5, stored as 0x05, 0x40 and 0x05. Three pairs hold
        // at most 999999; higher digits would be dropped by the remainder.
        const std::array<std::int32_t, 3> pairs{savings / 10000 % 100, savings / 100 % 100, savings % 100};
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            entry.savingsBcd[i] = static_cast<std::uint8_t>(pairs[i] / 10 * 16 + pairs[i] % 10);
        }
        savings = savings * 3 / 5 + 5;  // 90000 down to 2504: all rank below 100000 and above 560
    }
}

void buildInstructions(UiData& ui) {
    for (int day = 0; day < kDayCount; ++day) {
        InstructionScreen& screen = ui.instructionScreens[static_cast<std::size_t>(day)];
        // Each day gets a tile set of its own, so its allocator starts again at kFirstPictureTile
        // and the scenes do not compete for tiles.
        screen.tiles = fontTileSet();
        TileAllocator allocator{screen.tiles};
        allocator.place(screen.map, dayScene(day, kFrameWidth, 80), 0, 2);
        writeText(screen.map, 13, 0, "LIVES*");
        screen.script = instructionScript(day);
    }
    for (int player = 0; player < kPlayerCount; ++player) {
        for (int day = 0; day < kDayCount; ++day) {
            for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
                // The index counts difficulties fastest, then days, then players: player 1, day 2,
                // difficulty 3 gives 20 + 8 + 3 = 31. The factors 20 and 4 are written out, so
                // they must change along with kDayCount and kDifficultyCount.
                UiTileMap& overlay =
                    ui.instructionOverlays[static_cast<std::size_t>(player * 20 + day * 4 + difficulty)];
                writeText(overlay, 0, 0, player == 0 ? "PLAYER ONE" : "PLAYER TWO");
                writeText(overlay, 0, 1, "DAY " + std::to_string(day + 1));
                writeText(overlay, 7, 1, kDifficultyNames[static_cast<std::size_t>(difficulty)]);
            }
        }
    }
    // The shorter name is padded with a space so that both supply five tiles; otherwise the copy
    // would leave the fifth tile of the second entry unset.
    const std::array<std::string_view, kPlayerCount> names{"GLOMB", "KIBB "};
    for (std::size_t player = 0; player < names.size(); ++player) {
        const auto tiles = fontTiles(names[player]);
        std::copy(tiles.begin(), tiles.end(), ui.playerNames[player].begin());
    }
    // The level as "n/4": the number and the slash, then the count of levels;
    // the third byte of each entry is never read.
    for (std::size_t difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
        // Difficulty 1 gives "2/4 ", split into "2/" for A and "4 " for B. The closing space fills
        // the second place of B, and the split relies on both numbers having a single digit.
        const auto tiles = fontTiles(std::to_string(difficulty + 1) + "/" + std::to_string(kDifficultyCount) + " ");
        std::copy_n(tiles.begin(), 2, ui.difficultyGlyphsA[difficulty].begin());
        std::copy_n(tiles.begin() + 2, 2, ui.difficultyGlyphsB[difficulty].begin());
    }
    const auto prompt = fontTiles("PRESS START TO PLAY.");
    std::copy(prompt.begin(), prompt.end(), ui.startPrompt.begin());
    // Old and new screen alternate ever faster, then the new one stays.
    ui.mapAlternationBits = {0xFF, 0xF7, 0xDB, 0xB6, 0xAA, 0x49, 0x24, 0x08};
}

void buildResults(UiData& ui) {
    UiTileSet& failure = ui.resultTiles[0];
    UiTileSet& success = ui.resultTiles[1];
    failure = fontTileSet();
    success = fontTileSet();
    // One allocator serves all the stunt scenes because they share this tile set. A new one for
    // each day would start again at the first picture tile and overwrite the scene before.
    TileAllocator successTiles{success};
    for (int day = 0; day < kDayCount; ++day) {
        UiTileMap& map = ui.resultMaps[static_cast<std::size_t>(day)];
        writeCentred(map, 1, kStuntNames[static_cast<std::size_t>(day)]);
        successTiles.place(map, dayScene(day, 96, 56), 2, 3);
    }
    // The copy must come after the last scene is placed and before the sparks are drawn: earlier
    // it would lack pictures, later the plain success set would show sparks too. The sparks take
    // tiles 56 to 63, below the first picture tile 72, so the scenes stay intact.
    ui.resultTiles[2] = success;  // a perfect result shows the same pictures with sparks
    drawSparks(ui.resultTiles[2]);
    for (int spark = 0; spark < kSparkTileCount; ++spark) {
        ui.celebrationTiles[static_cast<std::size_t>(spark)] = static_cast<std::uint8_t>(kFirstSparkTile + spark);
    }

    struct FailureScreen {
        int stunt;
        std::string_view reason;
    };
    // The position in this list decides the map: entry i becomes result map 5 + i, after the five
    // success maps. The eleven entries fill maps 5 to 15, and the banners below start at 16, so
    // adding an entry means moving those as well.
    constexpr std::array<FailureScreen, 11> kFailures{{{0, "MISSED THE ROOF"},
                                                       {0, "OUT OF TIME"},
                                                       {0, "CRASHED"},
                                                       {0, "TOO FEW BREAKS"},
                                                       {1, "TOO MUCH DAMAGE"},
                                                       {1, "OUT OF TIME"},
                                                       {2, "TOO FEW FLAGS"},
                                                       {2, "CRASHED"},
                                                       {3, "THE FACTORY BLEW"},
                                                       {4, "MISSED THE TARGET"},
                                                       {4, "OUT OF FUEL"}}};
    TileAllocator failureTiles{failure};
    // Drawn once and placed on every failure map. The allocator reuses identical tiles, so the
    // repeats need no further room in the set.
    const Picture debris = debrisPicture(64, 40);
    for (std::size_t i = 0; i < kFailures.size(); ++i) {
        UiTileMap& map = ui.resultMaps[5 + i];
        writeCentred(map, 1, kStuntNames[static_cast<std::size_t>(kFailures[i].stunt)]);
        failureTiles.place(map, debris, 6, 3);
        writeCentred(map, 9, kFailures[i].reason);
    }
    writeCentred(ui.resultMaps[16], 11, "FAILED");
    writeCentred(ui.resultMaps[17], 11, "SUCCESS!");
    writeCentred(ui.resultMaps[18], 11, "PERFECT!");
    writeText(ui.resultMaps[19], 1, 15, "SAVINGS");
    writeText(ui.resultMaps[20], 1, 16, "PAY");
    writeText(ui.resultMaps[21], 1, 17, "BONUS");
    writeText(ui.resultMaps[22], 1, 14, "FLAGS");
    writeText(ui.resultMaps[23], 1, 17, "GAME OVER");
}

void buildEnding(UiData& ui) {
    ui.endingTiles = fontTileSet();
    TileAllocator allocator{ui.endingTiles};
    const Picture trophy = trophyPicture(96, 72);
    for (int player = 0; player < kPlayerCount; ++player) {
        UiTileMap& map = ui.endingMaps[static_cast<std::size_t>(player)];
        // The names are spelled out here as well as in buildInstructions, so renaming a player
        // means changing both places.
        writeCentred(map, 1, player == 0 ? "WELL DONE, GLOMB" : "WELL DONE, KIBB");
        allocator.place(map, trophy, 2, 3);
        writeCentred(map, 13, "ALL TWENTY DAYS");
        writeCentred(map, 14, "ARE DONE");
    }
}

void buildNameEntry(UiData& ui) {
    ui.nameEntryTiles = fontTileSet();
    drawArrows(ui.nameEntryTiles, false);
    // These 32 characters are written from column 0 and run past the 20 columns that the centred
    // texts use, so the row needs a map at least 32 columns wide.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-!?<>";
    // A trophy either side of the heading brings the middle shades: without
    // them two neighbouring steps of the screen's fades would look the same.
    TileAllocator allocator{ui.nameEntryTiles};
    const Picture trophy = trophyPicture(16, 16);
    for (int player = 0; player < kPlayerCount; ++player) {
        UiTileMap& map = ui.nameEntryMaps[static_cast<std::size_t>(player)];
        // The 14 characters take columns 3 to 16, which leaves room for the trophies that start in
        // columns 1 and 17.
        writeCentred(map, 1, "NEW HIGH SCORE");
        writeCentred(map, 3, player == 0 ? "PLAYER ONE" : "PLAYER TWO");
        writeCentred(map, 4, "ENTER YOUR NAME");
        writeText(map, 0, 15, alphabet);
        allocator.place(map, trophy, 1, 0);
        allocator.place(map, trophy, 17, 0);
    }
}

void buildPasswordScreens(UiData& ui) {
    UiTileMap& entry = ui.passwordMaps[0] = windowMap("PASSWORD");
    writeCentred(entry, 15, "ENTER PASSWORD");
    writeCentred(entry, 17, "UP/DOWN: DIGIT");
    writeCentred(entry, 18, "LEFT/RIGHT: MOVE");
    // Eight placeholders from column 6 end at column 13, which centres them in the 20 columns.
    writeText(entry, 6, 21, "________");
    UiTileMap& rejected = ui.passwordMaps[1] = windowMap("PASSWORD");
    writeCentred(rejected, 17, "WRONG PASSWORD");
    writeCentred(rejected, 19, "TRY AGAIN");
    UiTileMap& accepted = ui.passwordMaps[2] = windowMap("PASSWORD");
    writeCentred(accepted, 17, "PASSWORD");
    writeCentred(accepted, 18, "ACCEPTED!");
    UiTileMap& music = ui.passwordMaps[3] = windowMap("MUSIC TEST");
    writeCentred(music, 15, "MUSIC TEST");
    writeText(music, 3, 19, "SONG");
    writeText(music, 3, 21, "EFFECT");

    // Ten distinct codes from the random step.
    std::uint16_t random = 0x2700;
    std::set<std::array<std::uint8_t, kPasswordLength>> used;
    for (auto& password : ui.passwords) {
        // The set's insert reports false for a code that is already there, and the code is then
        // drawn again. random carries the generator's state from draw to draw, so a repeated
        // attempt continues the sequence instead of starting over.
        do {
            // Digits are stored as 1 to 10, not 0 to 9: a random byte of 37 gives 7 + 1 = 8.
            for (std::uint8_t& digit : password) digit = static_cast<std::uint8_t>(nextRandomByte(random) % 10 + 1);
        } while (!used.insert(password).second);
    }
}

void buildTables(UiData& ui) {
    ui.fadePalettes = {0xE4, 0xE4, 0xE4, 0xA4, 0x90, 0x50, 0x50, 0x00};

    ui.pauseStrip = pauseStripPicture().pixels;

    // High byte of n squared: the table turns mul(h, s) into about h * s / 256.
    for (std::size_t n = 0; n < ui.quarterSquares.size(); ++n) {
        // The product comes from the difference of two squares: the entry at (h + s) / 2 minus the
        // entry at (h - s) / 2. For h = 200 and s = 100 that is entry 150 minus entry 50, 87 - 9 =
        // 78, close to 20000 / 256.
        ui.quarterSquares[n] = static_cast<std::uint8_t>(n * n >> 8);
    }
    // Integer sine over half a circle (a rational approximation), 255 at the top.
    for (std::size_t i = 0; i < ui.sineTable.size(); ++i) {
        // u is zero at i = 0 and largest at i = 64, where it is 4096 and the quotient is exactly
        // 255; i = 32 gives 180. The curve is symmetric about 64. An index above 128 would make
        // the unsigned difference wrap, so the table must not reach past the half circle.
        const std::uint32_t u = static_cast<std::uint32_t>(i * (128 - i));
        ui.sineTable[i] = static_cast<std::uint8_t>(255 * 16 * u / (5 * 128 * 128 - 4 * u));
    }
}

}  // namespace quorvel::tools::ui_writer
