#include "stunts/bomb_factory/bomb_factory_data.h"

#include <algorithm>

#include "foundation/package_cursor.h"

namespace quorvel::bomb_factory {

namespace {

[[noreturn]] void invalidRecord() { throwPackageFault(kBombFactoryPackage.format); }

bool patternKind(std::int32_t kind) {
    return kind == kPatternNothing || kind == kKindPatternFirst || kind == kKindArmedBomb ||
           kind == kKindPatternSecond || kind == kKindPatternThird || kind == kKindPatternFourth;
}

bool recordedKind(std::int32_t kind) {
    return kind >= kFirstBombKind && kind <= kLastBombKind && (kind < kKindNoRecordFirst || kind > kKindNoRecordLast);
}

BombLevel readLevel(PackageCursor& cursor) {
    BombLevel level;
    for (std::int32_t& speed : level.speeds) speed = cursor.readS8();
    level.quota = cursor.readU8();
    for (std::int32_t& kind : level.pattern) kind = cursor.readU8();
    const bool speeds = std::ranges::all_of(level.speeds, [](std::int32_t s) { return s >= 1 && s <= kMaxBeltSpeed; });
    if (!speeds || level.quota < 1 || level.quota > kMaxQuota || !std::ranges::all_of(level.pattern, patternKind)) {
        invalidRecord();
    }
    return level;
}

// Seven records, each naming its kind; a later record for a kind replaces an earlier one.
void readKinds(PackageCursor& cursor, BombFactoryData& data) {
    for (int record = 0; record < kKindRecordsInFile; ++record) {
        std::array<std::uint8_t, kKindRecordBytes> bytes{};
        cursor.readBytes(bytes);
        const std::int32_t kind = bytes[0];
        if (!recordedKind(kind) || bytes[1] > kBombLastFrame || bytes[3] > kBombLastState) invalidRecord();
        EntityKind& entry = data.kinds[static_cast<std::size_t>(kind - kFirstBombKind)];
        entry.frame = bytes[1];
        entry.attributes = bytes[2];
        entry.initialState = bytes[3];
        entry.collisionClass = bytes[4];
        std::copy(bytes.begin() + 5, bytes.end(), entry.parameters.begin());
    }
}

bool validCommand(const AnimationCommand& command, int commandCount) {
    if (command.type > kBombLastCommandType || command.next > commandCount) return false;
    switch (command.type) {
        case kCommandFrame:
            return command.a >= 0 && command.a <= kBombLastFrame;
        case kCommandJump:
            return command.a >= 1 && command.a <= commandCount;
        case kCommandState:
            return command.a >= 0 && command.a <= kBombLastState;
        case kCommandArmAction:
            return command.a == 0;
        default:
            return true;
    }
}

void readScript(PackageCursor& cursor, BombFactoryData& data) {
    const int rootCount = cursor.readU16();
    const int commandCount = cursor.readU16();
    if (rootCount != kBombScriptRoots || commandCount < 1 || commandCount > kMaxScriptCommands) invalidRecord();
    data.scriptRoots.resize(kBombScriptRoots);
    for (std::int32_t& root : data.scriptRoots) {
        root = cursor.readU16();
        if (root < 1 || root > commandCount) invalidRecord();
    }
    data.script.assign(static_cast<std::size_t>(commandCount) + 1, AnimationCommand{});
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        AnimationCommand& command = data.script[index];
        command.type = cursor.readU8();
        command.a = cursor.readS16();
        command.b = cursor.readS16();
        command.c = cursor.readS16();
        command.next = cursor.readU16();
        if (!validCommand(command, commandCount)) invalidRecord();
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
    data.tiles.resize(kTileCount);
    for (Tile& tile : data.tiles) cursor.readBytes(tile);
    cursor.readBytes(data.screenMap);
    data.sprites = readSpriteBlock(cursor, kBombFactorySprites.definitions);
    for (BombLevel& level : data.levels) level = readLevel(cursor);
    readKinds(cursor, data);
    readScript(cursor, data);
    cursor.readBytes(data.chunkCounts);
    readArmPictures(cursor, data.armUpPictures);
    readArmPictures(cursor, data.armDownPictures);
    for (std::int32_t& x : data.stanceX) x = cursor.readU16();
    // The stance table gives each pair as attributes then frame.
    for (FramePicture& picture : data.stancePictures) {
        picture.attributes = cursor.readU8();
        picture.frame = cursor.readU8();
    }
    data.hudTiles.resize(kHudTileCount);
    for (HudTile& tile : data.hudTiles) cursor.readBytes(tile);
    cursor.readBytes(data.hudLine);
    cursor.readBytes(data.hudColumns);
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kBombFactorySprites.dynamicDefinitions, kBombFactorySprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

}  // namespace quorvel::bomb_factory
