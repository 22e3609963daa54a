/*
 * Generates the synthetic UI content, flattens it to bytes and writes it to disk. writeUiPackage
 * runs the whole path: syntheticUiData collects what the builders produce, uiPackageBytes
 * serialises it block by block. The order of the append calls is the file layout, so moving one
 * shifts the blocks after it.
 */
#include "tools/synthetic/ui_package.h"

#include "foundation/package_cursor.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/ui_makers.h"

namespace quorvel::tools {

namespace {

void writeMaps(PackageWriter& writer, const std::vector<UiTileMap>& maps) {
    for (const UiTileMap& map : maps) writer.append(map.cells);
}

}  // namespace

// The builders fill separate members and read nothing from one another, so their order here is
// free, unlike the order in uiPackageBytes.
UiData syntheticUiData() {
    UiData ui;
    ui_writer::buildTitle(ui);
    ui_writer::buildHighScores(ui);
    ui_writer::buildInstructions(ui);
    ui_writer::buildResults(ui);
    ui_writer::buildEnding(ui);
    ui_writer::buildNameEntry(ui);
    ui_writer::buildPasswordScreens(ui);
    ui_writer::buildTables(ui);
    return ui;
}

std::vector<std::uint8_t> uiPackageBytes(const UiData& ui) {
    PackageWriter writer;
    writer.magic(kUiPackage.magic);
    writer.append(ui.commonTiles.shades);
    writer.append(ui.titlePicture);
    writeMaps(writer, ui.titlePageMaps);
    for (const HighScoreEntry& entry : ui.defaultHighScores) {
        writer.append(entry.initials);
        writer.append(entry.savingsBcd);
    }
    for (const InstructionScreen& screen : ui.instructionScreens) {
        writer.append(screen.tiles.shades);
        writer.append(screen.map.cells);
        // The scripts differ in length from day to day, so each is preceded by its size. The size
        // is narrowed to 16 bits, which limits a script to 65535 bytes.
        writer.u16(static_cast<std::uint16_t>(screen.script.size()));
        writer.append(screen.script);
    }
    writeMaps(writer, ui.instructionOverlays);
    for (const UiTileSet& tiles : ui.resultTiles) writer.append(tiles.shades);
    writeMaps(writer, ui.resultMaps);
    writer.append(ui.endingTiles.shades);
    writeMaps(writer, ui.endingMaps);
    for (const auto& name : ui.playerNames) writer.append(name);
    // All A entries come before the first B entry; the two halves of one difficulty are not stored
    // side by side.
    for (const auto& glyphs : ui.difficultyGlyphsA) writer.append(glyphs);
    for (const auto& glyphs : ui.difficultyGlyphsB) writer.append(glyphs);
    writer.append(ui.startPrompt);
    writer.append(ui.nameEntryTiles.shades);
    writeMaps(writer, ui.nameEntryMaps);
    writer.append(ui.bootMap.cells);
    writer.append(ui.introMap.cells);
    writer.append(ui.fadePalettes);
    writeMaps(writer, ui.passwordMaps);
    for (const auto& password : ui.passwords) writer.append(password);
    writer.append(ui.pauseStrip);
    writer.append(ui.quarterSquares);
    writer.append(ui.sineTable);
    writer.append(ui.celebrationTiles);
    writer.append(ui.mapAlternationBits);
    return writer.bytes;
}

std::string_view writeUiPackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kUiPackage.fileName, uiPackageBytes(syntheticUiData()));
    return kUiPackage.fileName;
}

}  // namespace quorvel::tools
