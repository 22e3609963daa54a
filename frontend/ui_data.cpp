/*
 * Loads the front end's package into a UiData and turns packed high scores back into cents. The
 * file is read whole, up to a bound, and a cursor then fills the blocks in file order, with counts
 * and sizes fixed by UiData except for the script lengths. Size, script and password faults throw
 * during reading, shade faults only at the end, so a caller gets either a complete UiData or an
 * exception.
 */
#include "frontend/ui_data.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "foundation/file_io.h"
#include "foundation/package_cursor.h"

namespace quorvel {

namespace {

constexpr std::string_view kInvalidScriptLength = "Invalid instruction text length";
constexpr std::string_view kInvalidPasswordDigit = "Invalid password digit";
constexpr std::string_view kInvalidShade = "Invalid UI palette";
// Passwords store each digit plus one, so 1 to 10 stand for 0 to 9.
constexpr std::uint8_t kLowestPasswordDigit = 1;
constexpr std::uint8_t kHighestPasswordDigit = 10;

// Reads up to the bound and then probes for one byte more, so a file over the
// bound is told apart without asking for its size. The file is closed on return.
std::vector<std::uint8_t> readBoundedFile(const std::filesystem::path& path, bool& longerThanBound) {
    const FileHandle file(openFile(path, "rb"));
    if (!file) throwPackageFault(kUiPackage.missing);
    std::vector<std::uint8_t> bytes(kUiPackageReadLimit);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    // A file of exactly the bound hits the end here and is accepted; one byte more sets the flag.
    longerThanBound = std::fgetc(file.get()) != EOF;
    return bytes;
}

void readTileSet(PackageCursor& cursor, UiTileSet& tiles) { cursor.readBytes(tiles.shades); }

void readMap(PackageCursor& cursor, UiTileMap& map) { cursor.readBytes(map.cells); }

// The count comes from the vector's size, fixed by UiData's initializers, not from the file.
void readMaps(PackageCursor& cursor, std::vector<UiTileMap>& maps) {
    for (UiTileMap& map : maps) readMap(cursor, map);
}

template <std::size_t N>
void readArray(PackageCursor& cursor, std::array<std::uint8_t, N>& values) {
    cursor.readBytes(values);
}

void readScript(PackageCursor& cursor, std::vector<std::uint8_t>& script) {
    // The script is the one block whose length the file states, so the length is checked before it
    // sizes the buffer.
    const std::uint16_t length = cursor.readU16();
    if (length == 0 || length > kMaximumScriptLength) throwPackageFault(kInvalidScriptLength);
    script.resize(length);
    cursor.readBytes(script);
}

// One password at a time: a bad digit is reported even when the file is cut
// short right after its password.
void readPasswords(PackageCursor& cursor, UiData& ui) {
    for (auto& password : ui.passwords) {
        cursor.readBytes(password);
        const bool valid = std::all_of(password.begin(), password.end(), [](std::uint8_t digit) {
            return digit >= kLowestPasswordDigit && digit <= kHighestPasswordDigit;
        });
        if (!valid) throwPackageFault(kInvalidPasswordDigit);
    }
}

void requireShades(std::span<const std::uint8_t> shades) {
    if (!allShades(shades)) throwPackageFault(kInvalidShade);
}

// Shade blocks are checked only after the whole file has been read, so a
// structural fault always wins over a bad shade.
void requireAllShades(const UiData& ui) {
    requireShades(ui.commonTiles.shades);
    requireShades(ui.titlePicture);
    for (const InstructionScreen& screen : ui.instructionScreens) requireShades(screen.tiles.shades);
    for (const UiTileSet& tiles : ui.resultTiles) requireShades(tiles.shades);
    requireShades(ui.endingTiles.shades);
    requireShades(ui.nameEntryTiles.shades);
    requireShades(ui.pauseStrip);
}

}  // namespace

std::int32_t highScoreSavings(const HighScoreEntry& entry) {
    std::int32_t savings = 0;
    // Undoes the packing done for a new high score: 0x12, 0x34, 0x56 gives 12, then 1234, then
    // 123456.
    for (const std::uint8_t packed : entry.savingsBcd) savings = savings * 100 + (packed >> 4) * 10 + (packed & 15);
    return savings;
}

UiData loadUiData(const std::filesystem::path& path) {
    bool longerThanBound = false;
    PackageCursor cursor{readBoundedFile(path, longerThanBound), 0, &kUiPackage};
    // Comes before the magic is read, so a file too short to hold it is reported as a size fault.
    if (cursor.bytes.size() < kUiPackage.magic.size() || longerThanBound) throwPackageFault(kUiPackage.size);
    cursor.readMagic();

    // The order of the reads is the file format. Most blocks carry no tag or length, so swapping
    // two of different sizes would misread everything between them, and swapping equal ones would
    // exchange their contents unnoticed.
    UiData ui;
    readTileSet(cursor, ui.commonTiles);
    cursor.readBytes(ui.titlePicture);
    readMaps(cursor, ui.titlePageMaps);
    for (HighScoreEntry& entry : ui.defaultHighScores) {
        readArray(cursor, entry.initials);
        readArray(cursor, entry.savingsBcd);
    }
    for (InstructionScreen& screen : ui.instructionScreens) {
        readTileSet(cursor, screen.tiles);
        readMap(cursor, screen.map);
        readScript(cursor, screen.script);
    }
    readMaps(cursor, ui.instructionOverlays);
    for (UiTileSet& tiles : ui.resultTiles) readTileSet(cursor, tiles);
    readMaps(cursor, ui.resultMaps);
    readTileSet(cursor, ui.endingTiles);
    readMaps(cursor, ui.endingMaps);
    for (auto& name : ui.playerNames) readArray(cursor, name);
    for (auto& glyphs : ui.difficultyGlyphsA) readArray(cursor, glyphs);
    for (auto& glyphs : ui.difficultyGlyphsB) readArray(cursor, glyphs);
    readArray(cursor, ui.startPrompt);
    readTileSet(cursor, ui.nameEntryTiles);
    readMaps(cursor, ui.nameEntryMaps);
    readMap(cursor, ui.bootMap);
    readMap(cursor, ui.introMap);
    readArray(cursor, ui.fadePalettes);
    readMaps(cursor, ui.passwordMaps);
    readPasswords(cursor, ui);
    cursor.readBytes(ui.pauseStrip);
    readArray(cursor, ui.quarterSquares);
    readArray(cursor, ui.sineTable);
    readArray(cursor, ui.celebrationTiles);
    readArray(cursor, ui.mapAlternationBits);
    cursor.requireEnd();

    // Only the shade blocks are checked here; tile maps and lookup tables are taken as read.
    requireAllShades(ui);
    return ui;
}

}  // namespace quorvel
