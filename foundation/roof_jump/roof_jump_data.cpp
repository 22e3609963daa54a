#include "foundation/roof_jump/roof_jump_data.h"

#include <algorithm>

#include "foundation/package_cursor.h"

namespace quorvel::roof_jump {

namespace {

constexpr int kKindRecordBytes = 11;
constexpr int kBackgroundWidth = kLevelWidth;

RoofLevel readLevel(PackageCursor& cursor) {
    RoofLevel level;
    level.height = cursor.readU16();
    level.objects = cursor.readU16();
    level.seconds = cursor.readU16();
    level.obstacleHits = cursor.readU16();
    const int placementCount = cursor.readU16();
    if (level.height < kMinLevelHeight || level.height > kMaxLevelHeight || level.height % 16 != 0 ||
        placementCount > kMaxLevelPlacements || level.seconds > kMaxLevelSeconds ||
        level.obstacleHits > kMaxObstacleHits) {
        throwPackageFault("Ungueltige Leveldaten.");
    }
    level.background.resize(static_cast<std::size_t>(level.height) * kBackgroundWidth);
    cursor.readBytes(level.background);
    level.placements.resize(static_cast<std::size_t>(placementCount));
    for (Placement& placement : level.placements) {
        placement.kind = cursor.readU8();
        placement.x = cursor.readU16();
        placement.y = cursor.readU16();
        if (placement.kind >= kRoofKindCount) throwPackageFault("Ungueltiger Objekttyp.");
    }
    return level;
}

EntityKind readKind(PackageCursor& cursor) {
    std::array<std::uint8_t, kKindRecordBytes> bytes{};
    cursor.readBytes(bytes);
    EntityKind kind;
    kind.frame = bytes[0];
    kind.attributes = bytes[1];
    kind.initialState = bytes[2];
    kind.collisionClass = bytes[3];
    std::copy(bytes.begin() + 4, bytes.end(), kind.parameters.begin());
    return kind;
}

void readScript(PackageCursor& cursor, RoofJumpData& data) {
    const int rootCount = cursor.readU16();
    const int commandCount = cursor.readU16();
    if (rootCount != kRoofScriptRoots || commandCount < 1 || commandCount > kMaxScriptCommands) {
        throwPackageFault("Ungueltige Animationstabelle.");
    }
    data.scriptRoots.resize(kRoofScriptRoots);
    for (std::int32_t& root : data.scriptRoots) root = cursor.readU16();
    data.script.assign(static_cast<std::size_t>(commandCount) + 1, AnimationCommand{});
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        AnimationCommand& command = data.script[index];
        command.type = cursor.readU8();
        command.a = cursor.readS16();
        command.b = cursor.readS16();
        command.c = cursor.readS16();
        command.next = cursor.readU16();
    }
}

bool validCommand(const AnimationCommand& command, int commandCount) {
    if (command.type > kRoofLastCommandType || command.next > commandCount) return false;
    // Frames and states are compared unsigned, so a negative argument fails too.
    const auto unsignedA = static_cast<std::uint32_t>(command.a);
    if (command.type == kCommandFrame && unsignedA > kRoofLastFrame) return false;
    if (command.type == kCommandState && unsignedA > kRoofLastState) return false;
    if (command.type == kCommandJump && (command.a < 1 || command.a > commandCount)) return false;
    return true;
}

void checkDeferred(const RoofJumpData& data) {
    if (std::any_of(data.hudColumns.begin(), data.hudColumns.end(),
                    [](std::uint8_t column) { return column >= kHudColumns; })) {
        throwPackageFault("Ungueltige Statuszeile.");
    }
    const int commandCount = static_cast<int>(data.script.size()) - 1;
    for (const AnimationCommand& command : data.script) {
        if (!validCommand(command, commandCount)) throwPackageFault("Ungueltiger Animationsbefehl.");
    }
    for (const std::int32_t root : data.scriptRoots) {
        if (root < 1 || root > commandCount) throwPackageFault("Ungueltiger Animationseinstieg.");
    }
    for (const EntityKind& kind : data.kinds) {
        if (kind.frame > kRoofLastFrame || kind.initialState > kRoofLastState) {
            throwPackageFault("Ungueltige Objektdefinition.");
        }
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
    for (int index = 0; index < kRoofKindCount; ++index) data.kinds.push_back(readKind(cursor));
    readScript(cursor, data);
    data.hudTiles.resize(kHudTileCount);
    for (HudTile& tile : data.hudTiles) cursor.readBytes(tile);
    cursor.readBytes(data.hudLine);
    cursor.readBytes(data.hudColumns);
    for (std::int8_t& step : data.cloudSteps) step = cursor.readS8();
    cursor.readBytes(data.chunkCounts);
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kRoofJumpSprites.dynamicDefinitions, kRoofJumpSprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

int roofJumpGlyph(char character) {
    if (character == ':') return 40;
    if (character == '!') return 46;
    return stuntGlyph(character);
}

}  // namespace quorvel::roof_jump
