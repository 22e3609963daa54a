/*
 * Turns a package cursor's bytes into placements, entity kinds and animation scripts, and reports
 * out-of-range values with the cursor's format text. The plain readers fill a record without
 * judging it, while the checked ones test between reads, so the order of the statements decides
 * which fault is reported. readCheckedScript drives the script part: counts, then roots, then
 * commands, which it reads by one of two routes. Both routes share the argument helpers below and
 * so accept the same commands.
 */
#include "foundation/package_records.h"

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

// The 4 covers the values before the parameters and matches the copy offset in readKindValues, so
// the two change together.
constexpr std::size_t kKindValueBytes = 4 + kKindParameterCount;

void require(const PackageCursor& cursor, bool valid) {
    if (!valid) throwPackageFault(cursor.texts->format);
}

// Frame and state numbers start at 0, jump targets at the first command.
bool argumentAWithinLimits(const AnimationCommand& command, int commandCount, const ScriptLimits& limits) {
    // Index 0 holds the empty command, so a jump there is refused: with 5 commands, targets 1 to 5
    // pass. Types without a case accept whatever a holds.
    switch (command.type) {
        case kCommandFrame:
            return command.a >= 0 && command.a <= limits.lastFrame;
        case kCommandJump:
            return command.a >= 1 && command.a <= commandCount;
        case kCommandState:
            return command.a >= 0 && command.a <= limits.lastState;
        default:
            return true;
    }
}

// Fails only for a spawn whose stunt set a range; an empty spawnKinds lets each spawn kind
// through.
bool argumentCWithinLimits(const AnimationCommand& command, const ScriptLimits& limits) {
    return command.type != kCommandSpawn || !limits.spawnKinds || limits.spawnKinds->contains(command.c);
}

AnimationCommand readCommandCheckedAsRead(PackageCursor& cursor, int commandCount, const ScriptLimits& limits) {
    AnimationCommand command;
    command.type = cursor.readU8();
    require(cursor, command.type <= limits.lastCommandType);
    command.a = cursor.readS16();
    require(cursor, argumentAWithinLimits(command, commandCount, limits));
    command.b = cursor.readS16();
    command.c = cursor.readS16();
    require(cursor, argumentCWithinLimits(command, limits));
    command.next = cursor.readU16();
    // Unlike a jump's target, next may be 0, the index of the empty command.
    require(cursor, command.next <= commandCount);
    require(cursor, limits.ownCommandRule == nullptr || limits.ownCommandRule(command));
    return command;
}

}  // namespace

Placement readPlacement(PackageCursor& cursor) {
    Placement placement;
    placement.kind = cursor.readU8();
    placement.x = cursor.readU16();
    placement.y = cursor.readU16();
    return placement;
}

Placement readPlacement(PackageCursor& cursor, KindRange placed) {
    Placement placement;
    placement.kind = cursor.readU8();
    // Tested before x and y are consumed, so a bad kind outranks a record cut off after it.
    require(cursor, placed.contains(placement.kind));
    placement.x = cursor.readU16();
    placement.y = cursor.readU16();
    return placement;
}

EntityKind readKindValues(PackageCursor& cursor) {
    std::array<std::uint8_t, kKindValueBytes> bytes{};
    cursor.readBytes(bytes);
    EntityKind kind;
    kind.frame = bytes[0];
    kind.attributes = bytes[1];
    kind.initialState = bytes[2];
    kind.collisionClass = bytes[3];
    std::copy(bytes.begin() + 4, bytes.end(), kind.parameters.begin());
    return kind;
}

EntityKind readKindValuesCheckedAsRead(PackageCursor& cursor, std::int32_t lastFrame, std::int32_t lastState) {
    EntityKind kind;
    kind.frame = cursor.readU8();
    require(cursor, kind.frame <= lastFrame);
    kind.attributes = cursor.readU8();
    kind.initialState = cursor.readU8();
    require(cursor, kind.initialState <= lastState);
    kind.collisionClass = cursor.readU8();
    for (std::int32_t& parameter : kind.parameters) parameter = cursor.readU8();
    return kind;
}

// Lower bounds need no test, because the readers fill both fields from unsigned bytes.
bool kindWithinLimits(const EntityKind& kind, std::int32_t lastFrame, std::int32_t lastState) {
    return kind.frame <= lastFrame && kind.initialState <= lastState;
}

AnimationCommand readScriptCommand(PackageCursor& cursor) {
    AnimationCommand command;
    command.type = cursor.readU8();
    command.a = cursor.readS16();
    command.b = cursor.readS16();
    command.c = cursor.readS16();
    command.next = cursor.readU16();
    return command;
}

// The stunt's own rule comes last, so it sees only commands whose bounded fields have already
// passed.
bool commandWithinLimits(const AnimationCommand& command, int commandCount, const ScriptLimits& limits) {
    return command.type <= limits.lastCommandType && command.next <= commandCount &&
           argumentAWithinLimits(command, commandCount, limits) && argumentCWithinLimits(command, limits) &&
           (limits.ownCommandRule == nullptr || limits.ownCommandRule(command));
}

void readCheckedScript(PackageCursor& cursor, const ScriptLimits& limits, ScriptCheckOrder order,
                       std::vector<std::int32_t>& roots, std::vector<AnimationCommand>& script) {
    const int rootCount = cursor.readU16();
    if (order.rootCountAlone) require(cursor, rootCount == limits.rootCount);
    const int commandCount = cursor.readU16();
    // Without rootCountAlone this is the first test of the root count. At least one command is
    // required, since a root must point into 1 to commandCount.
    require(cursor, rootCount == limits.rootCount && commandCount >= 1 && commandCount <= limits.maxCommands);
    roots.resize(static_cast<std::size_t>(limits.rootCount));
    for (std::int32_t& root : roots) {
        root = cursor.readU16();
        require(cursor, root >= 1 && root <= commandCount);
    }
    // Three commands in the file give four entries, and the loop fills 1 to 3. A throw part way
    // leaves roots and script partly filled.
    script.assign(static_cast<std::size_t>(commandCount) + 1, AnimationCommand{});
    for (std::size_t index = 1; index < script.size(); ++index) {
        if (order.eachField) {
            script[index] = readCommandCheckedAsRead(cursor, commandCount, limits);
        } else {
            script[index] = readScriptCommand(cursor);
            require(cursor, commandWithinLimits(script[index], commandCount, limits));
        }
    }
}

}  // namespace quorvel
