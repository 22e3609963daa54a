#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/package_cursor.h"
#include "foundation/stunt_entities.h"
#include "foundation/stunt_hud.h"

namespace quorvel {

// Records that every stunt package lays out alike. The readers take the
// stunt's limits; when a loader checks them (as read, per record, or after
// later blocks) stays the loader's choice, since a file both cut short and
// out of range reports whichever fault comes first.

// A closed range of entity kind numbers.
struct KindRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
    [[nodiscard]] constexpr bool contains(std::int32_t kind) const { return kind >= first && kind <= last; }
};

// The bounds a stunt puts on its script block.
struct ScriptLimits {
    int rootCount = 0;                    // exactly this many roots
    int maxCommands = 0;                  // 1 to this many commands
    std::int32_t lastCommandType = 0;     // inclusive
    std::int32_t lastFrame = 0;           // a of a frame command, from 0
    std::int32_t lastState = 0;           // a of a state command, from 0
    std::optional<KindRange> spawnKinds;  // c of a spawn command, where the stunt checks it
    // A rule of the stunt's own command types, checked once the command is whole.
    bool (*ownCommandRule)(const AnimationCommand& command) = nullptr;
};

// When the script block's values are checked while it is read.
struct ScriptCheckOrder {
    bool rootCountAlone = false;  // the root count before the command count is read
    bool eachField = false;       // each command field as read, not once the command is whole
};

// A placement record: kind byte, 16-bit x, 16-bit y, unchecked.
[[nodiscard]] Placement readPlacement(PackageCursor& cursor);
// The same with the kind checked as read: the format text outside `placed`.
[[nodiscard]] Placement readPlacement(PackageCursor& cursor, KindRange placed);

// The eleven kind values read whole: frame, attributes, initial state,
// collision class and the seven parameter bytes, unchecked.
[[nodiscard]] EntityKind readKindValues(PackageCursor& cursor);
// The same with the frame and initial state checked as each is read.
[[nodiscard]] EntityKind readKindValuesCheckedAsRead(PackageCursor& cursor, std::int32_t lastFrame,
                                                     std::int32_t lastState);
[[nodiscard]] bool kindWithinLimits(const EntityKind& kind, std::int32_t lastFrame, std::int32_t lastState);

// One command: type byte, signed 16-bit a, b, c, 16-bit next; unchecked.
[[nodiscard]] AnimationCommand readScriptCommand(PackageCursor& cursor);
// The type, the next index and the arguments that the limits bound: a frame
// or state command's a, a jump's a (1 to the count), a spawn's c, and the
// stunt's own rule.
[[nodiscard]] bool commandWithinLimits(const AnimationCommand& command, int commandCount, const ScriptLimits& limits);

// The script header, roots and commands, every value checked against the
// limits in the given order; a fault throws the format text. The script gets
// the empty command at index 0 before the file's commands.
void readCheckedScript(PackageCursor& cursor, const ScriptLimits& limits, ScriptCheckOrder order,
                       std::vector<std::int32_t>& roots, std::vector<AnimationCommand>& script);

// A package that closes its fixed blocks with the HUD set: the HUD tiles, the
// line a game starts with, and the columns of the staged HUD tiles.
template <class Package>
concept HudSetPackage = requires(Package& package) {
    package.hudTiles.resize(kHudTileCount);
    package.hudLine;
    package.hudColumns;
};

// The HUD set read in that order, unchecked.
template <HudSetPackage Package>
void readHudSet(PackageCursor& cursor, Package& package) {
    package.hudTiles.resize(kHudTileCount);
    for (HudTile& tile : package.hudTiles) cursor.readBytes(tile);
    cursor.readBytes(package.hudLine);
    cursor.readBytes(package.hudColumns);
}

}  // namespace quorvel
