/*
 * Reads the Bomb Factory package into one BombFactoryData, block by block in file order. Levels
 * and kind records are checked as they are read, while tiles, the screen map, HUD columns and
 * sprite canvases wait for checkDeferred, after the HUD block. The order of the reads is the file
 * format, so moving one misreads everything behind it. A broken range rule throws, and no partly
 * filled data is returned.
 */
#include "stunts/bomb_factory/bomb_factory_data.h"

#include <algorithm>

#include "foundation/package_cursor.h"
#include "foundation/package_records.h"

namespace quorvel::bomb_factory {

namespace {

[[noreturn]] void invalidRecord() { throwPackageFault(kBombFactoryPackage.format); }

// The arm action takes no argument.
bool armActionRule(const AnimationCommand& command) { return command.type != kCommandArmAction || command.a == 0; }

// The rules start roots 0 to 5 by fixed number, so the script block is held to six roots.
constexpr ScriptLimits kBombScriptLimits{.rootCount = kBombScriptRoots,
                                         .maxCommands = kMaxScriptCommands,
                                         .lastCommandType = kBombLastCommandType,
                                         .lastFrame = kBombLastFrame,
                                         .lastState = kBombLastState,
                                         .spawnKinds = std::nullopt,
                                         .ownCommandRule = armActionRule};

// The spawner passes a pattern entry on as the kind to create, so the player and marker kinds are
// refused here although they have records.
bool patternKind(std::int32_t kind) {
    return kind == kPatternNothing || kind == kKindPatternFirst || kind == kKindArmedBomb ||
           kind == kKindPatternSecond || kind == kKindPatternThird || kind == kKindPatternFourth;
}

// Accepts 45 to 53 except 49 and 50, which also keeps the index into the kinds table within its
// nine entries.
bool recordedKind(std::int32_t kind) {
    return kind >= kFirstBombKind && kind <= kLastBombKind && (kind < kKindNoRecordFirst || kind > kKindNoRecordLast);
}

BombLevel readLevel(PackageCursor& cursor) {
    BombLevel level;
    // Read as signed, so a byte of 0x80 or more turns negative and fails the range check below.
    for (std::int32_t& speed : level.speeds) speed = cursor.readS8();
    level.quota = cursor.readU8();
    for (std::int32_t& kind : level.pattern) kind = cursor.readU8();
    // Zero is refused because a speed of 0 marks a stopped belt: it lights the fuses of armed
    // bombs, and accelerateBelt never restarts it.
    const bool speeds = std::ranges::all_of(level.speeds, [](std::int32_t s) { return s >= 1 && s <= kMaxBeltSpeed; });
    // Deliveries are counted modulo 100, so a quota above 99 could not be reached.
    if (!speeds || level.quota < 1 || level.quota > kMaxQuota || !std::ranges::all_of(level.pattern, patternKind)) {
        invalidRecord();
    }
    return level;
}

// Seven records, each naming its kind; a later record for a kind replaces an earlier one.
void readKinds(PackageCursor& cursor, BombFactoryData& data) {
    for (int record = 0; record < kKindRecordsInFile; ++record) {
        const std::int32_t kind = cursor.readU8();
        const EntityKind values = readKindValues(cursor);
        // Must come before the store, since the kind becomes an array index: kind 48 goes to entry
        // 3.
        if (!recordedKind(kind) || !kindWithinLimits(values, kBombLastFrame, kBombLastState)) invalidRecord();
        data.kinds[static_cast<std::size_t>(kind - kFirstBombKind)] = values;
    }
}

// The arm tables give each pair as frame then attributes.
void readArmPictures(PackageCursor& cursor, std::array<FramePicture, kArmPictureCount>& pictures) {
    for (FramePicture& picture : pictures) {
        picture.frame = cursor.readU8();
        picture.attributes = cursor.readU8();
    }
}

// Checked once every block up to the HUD columns has been read, in this order.
void checkDeferred(const BombFactoryData& data) {
    const auto shades = [](const Tile& tile) { return allShades(tile); };
    if (!std::ranges::all_of(data.tiles, shades) || !std::ranges::all_of(data.hudTiles, shades)) invalidRecord();
    // Each map byte selects one of the 87 tiles, so 86 is the highest accepted.
    if (std::ranges::any_of(data.screenMap, [](std::uint8_t tile) { return tile >= kTileCount; })) invalidRecord();
    if (std::ranges::any_of(data.hudColumns, [](std::uint8_t column) { return column >= kHudColumns; })) {
        invalidRecord();
    }
    checkSpriteCanvases(data.sprites, kBombFactorySprites.canvasFaultText);
}

}  // namespace

BombFactoryData loadBombFactoryData(const std::filesystem::path& path) {
    PackageCursor cursor = openPackage(path, kBombFactoryPackage);
    BombFactoryData data;
    // Sized first because the loop fills existing tiles, 64 bytes each.
    data.tiles.resize(kTileCount);
    for (Tile& tile : data.tiles) cursor.readBytes(tile);
    cursor.readBytes(data.screenMap);
    data.sprites = readSpriteBlock(cursor, kBombFactorySprites.definitions);
    for (BombLevel& level : data.levels) level = readLevel(cursor);
    readKinds(cursor, data);
    // The header's two counts are checked together, each command once it is whole.
    readCheckedScript(cursor, kBombScriptLimits, {.rootCountAlone = false, .eachField = false}, data.scriptRoots,
                      data.script);
    cursor.readBytes(data.chunkCounts);
    readArmPictures(cursor, data.armUpPictures);
    readArmPictures(cursor, data.armDownPictures);
    for (std::int32_t& x : data.stanceX) x = cursor.readU16();
    // The stance table gives each pair as attributes then frame.
    for (FramePicture& picture : data.stancePictures) {
        picture.attributes = cursor.readU8();
        picture.frame = cursor.readU8();
    }
    readHudSet(cursor, data);
    // Runs before the sprite resources are read, so a bad canvas is reported before any of them is
    // loaded.
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kBombFactorySprites.dynamicDefinitions, kBombFactorySprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

}  // namespace quorvel::bomb_factory
