/*
 * Reads a Roof Jump package from front to back into one RoofJumpData. Each read starts where the
 * last one stopped, so the order of the calls is the package's layout and can't be changed on its
 * own. Counts that size a vector are tested as soon as they are read; the contents of the script,
 * kinds, pictures and HUD columns wait for checkDeferred. A failed check ends in
 * throwPackageFault, so the caller never gets a half-filled result.
 */
#include "foundation/roof_jump/roof_jump_data.h"

#include <algorithm>

#include "foundation/package_cursor.h"
#include "foundation/package_records.h"

namespace quorvel::roof_jump {

namespace {

// One byte per pixel. The renderer copies background rows of kLevelWidth bytes, so the two widths
// must stay equal.
constexpr int kBackgroundWidth = kLevelWidth;

// Roof Jump checks its script only once the HUD columns are read.
constexpr ScriptLimits kRoofScriptLimits{.rootCount = kRoofScriptRoots,
                                         .maxCommands = kMaxScriptCommands,
                                         .lastCommandType = kRoofLastCommandType,
                                         .lastFrame = kRoofLastFrame,
                                         .lastState = kRoofLastState,
                                         .spawnKinds = std::nullopt,
                                         .ownCommandRule = nullptr};

RoofLevel readLevel(PackageCursor& cursor) {
    RoofLevel level;
    level.height = cursor.readU16();
    level.objects = cursor.readU16();
    level.seconds = cursor.readU16();
    level.obstacleHits = cursor.readU16();
    const int placementCount = cursor.readU16();
    // Tested before the resizes, so a bad header can't ask for a huge buffer: 4096 rows of 160
    // bytes, 655360 in all, is the most a background takes. The minimum height matters too. The
    // HUD height bar divides by height / 16 - 10, which is 1 for 176 and would be 0 for 160.
    if (level.height < kMinLevelHeight || level.height > kMaxLevelHeight || level.height % 16 != 0 ||
        placementCount > kMaxLevelPlacements || level.seconds > kMaxLevelSeconds ||
        level.obstacleHits > kMaxObstacleHits) {
        throwPackageFault("Ungueltige Leveldaten.");
    }
    level.background.resize(static_cast<std::size_t>(level.height) * kBackgroundWidth);
    cursor.readBytes(level.background);
    level.placements.resize(static_cast<std::size_t>(placementCount));
    for (Placement& placement : level.placements) {
        placement = readPlacement(cursor);
        if (placement.kind >= kRoofKindCount) throwPackageFault("Ungueltiger Objekttyp.");
    }
    return level;
}

// Only the counts are tested here, because they size the vectors. Roots and commands are stored as
// read and judged later in checkDeferred.
void readScript(PackageCursor& cursor, RoofJumpData& data) {
    const int rootCount = cursor.readU16();
    const int commandCount = cursor.readU16();
    if (rootCount != kRoofScriptRoots || commandCount < 1 || commandCount > kMaxScriptCommands) {
        throwPackageFault("Ungueltige Animationstabelle.");
    }
    data.scriptRoots.resize(kRoofScriptRoots);
    for (std::int32_t& root : data.scriptRoots) root = cursor.readU16();
    // Commands are numbered from 1, so the vector has one entry more than the package stores: a
    // count of 3 gives four entries and fills indexes 1 to 3.
    data.script.assign(static_cast<std::size_t>(commandCount) + 1, AnimationCommand{});
    for (std::size_t index = 1; index < data.script.size(); ++index) data.script[index] = readScriptCommand(cursor);
}

// Stops at the first fault, so the order of the checks decides which message a package with
// several faults gets.
void checkDeferred(const RoofJumpData& data) {
    if (std::any_of(data.hudColumns.begin(), data.hudColumns.end(),
                    [](std::uint8_t column) { return column >= kHudColumns; })) {
        throwPackageFault("Ungueltige Statuszeile.");
    }
    const int commandCount = static_cast<int>(data.script.size()) - 1;
    // This also visits the default entry 0, so kRoofScriptLimits has to accept an empty command.
    for (const AnimationCommand& command : data.script) {
        if (!commandWithinLimits(command, commandCount, kRoofScriptLimits)) {
            throwPackageFault("Ungueltiger Animationsbefehl.");
        }
    }
    for (const std::int32_t root : data.scriptRoots) {
        // Root 0 would be a valid index but names the empty entry, so it is refused; the last
        // command, number commandCount, is allowed.
        if (root < 1 || root > commandCount) throwPackageFault("Ungueltiger Animationseinstieg.");
    }
    for (const EntityKind& kind : data.kinds) {
        if (!kindWithinLimits(kind, kRoofLastFrame, kRoofLastState)) throwPackageFault("Ungueltige Objektdefinition.");
    }
    const bool pictures =
        allShades(data.image) &&
        std::all_of(data.font.begin(), data.font.end(), [](const Glyph& g) { return allShades(g); }) &&
        std::all_of(data.hudTiles.begin(), data.hudTiles.end(), [](const HudTile& tile) { return allShades(tile); });
    if (!pictures) throwPackageFault("Ungueltige Bilddaten.");
    checkSpriteCanvases(data.sprites, kRoofJumpSprites.canvasFaultText);
    for (const RoofLevel& level : data.levels) {
        if (!allShades(level.background)) throwPackageFault("Ungueltige Hintergrunddaten.");
    }
}

}  // namespace

RoofJumpData loadRoofJumpData(const std::filesystem::path& path) {
    PackageCursor cursor = openPackage(path, kRoofJumpPackage);
    RoofJumpData data;
    data.image.resize(kTitleImageBytes);
    cursor.readBytes(data.image);
    data.font.resize(kGlyphCount);
    for (Glyph& glyph : data.font) cursor.readBytes(glyph);
    data.sprites = readSpriteBlock(cursor, kRoofJumpSprites.definitions);
    data.levels.reserve(kRoofLevelCount);
    for (int index = 0; index < kRoofLevelCount; ++index) data.levels.push_back(readLevel(cursor));
    data.kinds.reserve(kRoofKindCount);
    for (int index = 0; index < kRoofKindCount; ++index) data.kinds.push_back(readKindValues(cursor));
    readScript(cursor, data);
    readHudSet(cursor, data);
    for (std::int8_t& step : data.cloudSteps) step = cursor.readS8();
    cursor.readBytes(data.chunkCounts);
    // Runs before the sprite resources are read, so a fault in the tables is reported ahead of one
    // in the resources.
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kRoofJumpSprites.dynamicDefinitions, kRoofJumpSprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

int roofJumpGlyph(char character) {
    // These two are answered before stuntGlyph is asked, so its own answer for them doesn't matter
    // here.
    if (character == ':') return 40;
    if (character == '!') return 46;
    return stuntGlyph(character);
}

}  // namespace quorvel::roof_jump
