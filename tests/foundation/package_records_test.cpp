/*
 * Checks the readers for placements, entity kinds and animation scripts against the writer and
 * against a small set of limits. Records are written and read back through one cursor, single
 * commands are tested at the edges of their ranges, and whole scripts are changed in one place and
 * must be refused. The last suite feeds cut byte sequences to the readers and tells from the
 * thrown text whether a value was checked before or after the next bytes were needed. The valid
 * script and kLimits belong together: the changed scripts count on its having two roots and three
 * commands.
 */
#include "foundation/package_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel {
namespace {

using testing::command;
using testing::thrownText;
using tools::PackageWriter;

// Both faults arrive as runtime_error, so the tests can tell a bad value from a cut file only by
// these texts.
const std::string kInvalid{kSkiSlopePackage.format};
const std::string kTruncated{kSkiSlopePackage.truncation};

PackageCursor cursorOver(std::vector<std::uint8_t> bytes) {
    return PackageCursor{std::move(bytes), 0, &kSkiSlopePackage};
}

// The bounds are inclusive: frames 0 to 9, states 0 to 4 and spawn kinds 30 to 33 are accepted.
// The root count must be exactly 2, while the command count may be from 1 to 5.
constexpr ScriptLimits kLimits{.rootCount = 2,
                               .maxCommands = 5,
                               .lastCommandType = kCommandEffect,
                               .lastFrame = 9,
                               .lastState = 4,
                               .spawnKinds = KindRange{30, 33},
                               .ownCommandRule = nullptr};

// Two roots and three commands within kLimits.
struct Script {
    // Roots are command indices. They start at 1, because entry 0 of the table is the empty
    // command.
    std::vector<std::int32_t> roots{1, 3};
    // command() takes the type, a, next, b and c in that order. Entry 1 shows frame 9 and goes on
    // to 2, entry 2 jumps back to 1, and entry 3 spawns kind 33, the highest allowed.
    std::vector<AnimationCommand> commands{AnimationCommand{}, command(kCommandFrame, 9, 2),
                                           command(kCommandJump, 1, 0), command(kCommandSpawn, 0, 0, -7, 33)};
};

std::vector<std::uint8_t> scriptBytes(const Script& script) {
    PackageWriter writer;
    writeScript(writer, script.roots, script.commands);
    return writer.bytes;
}

// Reads from a fresh cursor at position 0, so the same bytes can be tried under several check
// orders. The roots and commands are dropped; only the exception text, or "no exception", comes
// back.
std::string readScriptText(const std::vector<std::uint8_t>& bytes, const ScriptLimits& limits, ScriptCheckOrder order) {
    PackageCursor cursor = cursorOver(bytes);
    std::vector<std::int32_t> roots;
    std::vector<AnimationCommand> commands;
    return thrownText<std::runtime_error>([&] { readCheckedScript(cursor, limits, order, roots, commands); });
}

// Compares field by field; a field missing here would let a reader that loses it go unnoticed.
bool sameCommand(const AnimationCommand& left, const AnimationCommand& right) {
    return left.type == right.type && left.a == right.a && left.b == right.b && left.c == right.c &&
           left.next == right.next;
}

TEST(PackageRecords, WhatTheWriterLaysOutTheReadersReadBack) {
    PackageWriter writer;
    // The two bytes of each coordinate differ, so swapped bytes would show, and 0xFEDC would turn
    // negative if read as a signed 16-bit value.
    const Placement placement{.kind = 31, .x = 0xFEDC, .y = 0x0102};
    // Frame 9 and state 4 are the highest values the checking reader below accepts, and a class of
    // 200 would come out wrong from a signed byte.
    EntityKind kind{.frame = 9, .attributes = 0x20, .initialState = 4, .collisionClass = 200};
    kind.parameters = {1, 2, 3, 4, 5, 250, 255};
    const Script script;
    writePlacement(writer, placement);
    writeKindValues(writer, kind);
    // Written twice because the two kind readers below each consume one copy.
    writeKindValues(writer, kind);
    writeScript(writer, script.roots, script.commands);

    PackageCursor cursor = cursorOver(writer.bytes);
    // A range of 31 to 31 accepts just this kind, which shows that both ends are inclusive.
    const Placement placementRead = readPlacement(cursor, {31, 31});
    EXPECT_EQ(placementRead.kind, placement.kind);
    EXPECT_EQ(placementRead.x, placement.x);
    EXPECT_EQ(placementRead.y, placement.y);
    // A braced list is evaluated from left to right, so the plain reader takes the first copy and
    // the checking reader the second.
    for (const EntityKind& read : {readKindValues(cursor), readKindValuesCheckedAsRead(cursor, 9, 4)}) {
        EXPECT_EQ(read.frame, kind.frame);
        EXPECT_EQ(read.attributes, kind.attributes);
        EXPECT_EQ(read.initialState, kind.initialState);
        EXPECT_EQ(read.collisionClass, kind.collisionClass);
        EXPECT_EQ(read.parameters, kind.parameters);
    }
    std::vector<std::int32_t> roots;
    std::vector<AnimationCommand> commands;
    readCheckedScript(cursor, kLimits, {.rootCountAlone = true, .eachField = true}, roots, commands);
    EXPECT_EQ(roots, script.roots);
    // The sizes match because the reader puts the empty command back at entry 0, which the stored
    // command count leaves out.
    ASSERT_EQ(commands.size(), script.commands.size());
    for (std::size_t index = 0; index < commands.size(); ++index) {
        EXPECT_TRUE(sameCommand(commands[index], script.commands[index])) << index;
    }
    // Nothing left over means each reader consumed exactly what its writer had laid out.
    EXPECT_EQ(cursor.remaining(), 0u);
}

struct CommandCase {
    const char* name;
    AnimationCommand command;
    bool valid;
};

// Stands in for a stunt's own rule: an arm-action command must have 0 in a. Other types pass,
// since the rule is asked in addition to the general limits.
bool armActionWithoutArgument(const AnimationCommand& checked) {
    return checked.type != kCommandArmAction || checked.a == 0;
}

class CommandLimits : public ::testing::TestWithParam<CommandCase> {};

// Three commands in the table, so a jump reaches 1 to 3 and next 0 to 3.
TEST_P(CommandLimits, BoundTheTypeTheNextIndexAndTheCheckedArguments) {
    ScriptLimits limits = kLimits;
    // Raises the highest type so that arm-action commands get past the type check and reach the
    // rule.
    limits.lastCommandType = kCommandArmAction;
    limits.ownCommandRule = armActionWithoutArgument;
    EXPECT_EQ(commandWithinLimits(GetParam().command, 3, limits), GetParam().valid);
}

// Ranges are tried at the last accepted value and the first refused one. An index of 0 is fine as
// next but not as a jump target, and the wait command passes with -300 and 99 because a, b and c
// are checked only for the types that use them.
INSTANTIATE_TEST_SUITE_P(
    PackageRecords, CommandLimits,
    ::testing::Values(CommandCase{"frame 0", command(kCommandFrame, 0, 0), true},
                      CommandCase{"last frame", command(kCommandFrame, 9, 0), true},
                      CommandCase{"frame past the last", command(kCommandFrame, 10, 0), false},
                      CommandCase{"negative frame", command(kCommandFrame, -1, 0), false},
                      CommandCase{"last state", command(kCommandState, 4, 0), true},
                      CommandCase{"state past the last", command(kCommandState, 5, 0), false},
                      CommandCase{"negative state", command(kCommandState, -1, 0), false},
                      CommandCase{"jump to the first", command(kCommandJump, 1, 0), true},
                      CommandCase{"jump to the last", command(kCommandJump, 3, 0), true},
                      CommandCase{"jump to the empty command", command(kCommandJump, 0, 0), false},
                      CommandCase{"jump past the last", command(kCommandJump, 4, 0), false},
                      CommandCase{"next is the last", command(kCommandWait, 0, 3), true},
                      CommandCase{"next past the last", command(kCommandWait, 0, 4), false},
                      CommandCase{"last type", command(kCommandArmAction, 0, 0), true},
                      CommandCase{"type past the last", command(kCommandArmAction + 1, 0, 0), false},
                      CommandCase{"own rule broken", command(kCommandArmAction, 1, 0), false},
                      CommandCase{"first spawn kind", command(kCommandSpawn, 0, 0, 0, 30), true},
                      CommandCase{"spawn kind below", command(kCommandSpawn, 0, 0, 0, 29), false},
                      CommandCase{"spawn kind above", command(kCommandSpawn, 0, 0, 0, 34), false},
                      CommandCase{"wait with any arguments", command(kCommandWait, -300, 0, 7, 99), true}),
    testing::caseName);

TEST(PackageRecords, ASpawnCommandIsFreeWhereTheStuntChecksNoKind) {
    ScriptLimits limits = kLimits;
    // An empty optional turns the kind check off, so even kind -5 is accepted.
    limits.spawnKinds.reset();
    EXPECT_TRUE(commandWithinLimits(command(kCommandSpawn, 0, 0, 0, -5), 3, limits));
}

struct ScriptCase {
    const char* name;
    // Changes a fresh copy of the valid script, so cases cannot affect one another.
    std::function<void(Script&)> mutate;
};

class ScriptBlock : public ::testing::TestWithParam<ScriptCase> {};

// Every order checks every value; the order only decides which fault a cut
// file reports.
TEST_P(ScriptBlock, RejectsAValueOutsideTheLimitsInEveryCheckOrder) {
    Script script;
    GetParam().mutate(script);
    // The changed script is still written in full, so no order can run out of bytes first and all
    // four must report the invalid value.
    const std::vector<std::uint8_t> bytes = scriptBytes(script);
    for (const bool rootCountAlone : {false, true}) {
        for (const bool eachField : {false, true}) {
            EXPECT_EQ(readScriptText(bytes, kLimits, {rootCountAlone, eachField}), kInvalid)
                << rootCountAlone << eachField;
        }
    }
}

// With three commands the roots may be 1 to 3, so 0 and 4 are refused. Resizing to one entry
// leaves just the empty command, which makes the stored count 0.
INSTANTIATE_TEST_SUITE_P(PackageRecords, ScriptBlock,
                         ::testing::Values(ScriptCase{"one root too few", [](Script& s) { s.roots.pop_back(); }},
                                           ScriptCase{"one root too many", [](Script& s) { s.roots.push_back(1); }},
                                           ScriptCase{"no commands", [](Script& s) { s.commands.resize(1); }},
                                           ScriptCase{"one command too many",
                                                      [](Script& s) {
                                                          // Seven entries are the empty command and six real
                                                          // ones, one more than the five allowed.
                                                          s.commands.resize(kLimits.maxCommands + 2,
                                                                            command(kCommandWait, 0, 0));
                                                      }},
                                           ScriptCase{"root 0", [](Script& s) { s.roots[1] = 0; }},
                                           ScriptCase{"root past the last command", [](Script& s) { s.roots[0] = 4; }},
                                           ScriptCase{"command out of range", [](Script& s) { s.commands[3].c = 34; }}),
                         testing::caseName);

TEST(PackageRecords, TheScriptBlockTakesTheMostCommandsItsLimitsAllow) {
    Script script;
    // Six entries give a stored count of 5, exactly the limit; the two added waits have no
    // arguments to violate.
    script.commands.resize(kLimits.maxCommands + 1, command(kCommandWait, 0, 0));
    EXPECT_EQ(readScriptText(scriptBytes(script), kLimits, {true, true}), "no exception");
}

// A file both cut short and out of range reports the fault met first, so
// each reader's check order shows in which text it throws.
struct OrderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Wraps one reader with its arguments, so that readers with different parameters share one
    // test body.
    std::function<void(PackageCursor&)> read;
    std::string expected;
};

class CheckOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CheckOrder, ACutRecordReportsTheFaultMetFirst) {
    PackageCursor cursor = cursorOver(GetParam().bytes);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { GetParam().read(cursor); }), GetParam().expected);
}

void readScriptIn(PackageCursor& cursor, ScriptCheckOrder order) {
    std::vector<std::int32_t> roots;
    std::vector<AnimationCommand> commands;
    readCheckedScript(cursor, kLimits, order, roots, commands);
}

// Header: 2 roots, 1 command, roots 1 and 1; then a command of type 200, cut.
const std::vector<std::uint8_t> kBadTypeThenCut{2, 0, 1, 0, 1, 0, 1, 0, 200, 0};

// Each sequence holds a bad value and ends too early. A root count of 3 is refused at once when
// checked alone, but reports truncation when the command count must be read first. With one
// command, a first root of 2 is refused before the missing second root is needed. In the last case
// kind 99 is refused although the bytes stop short of a whole next index.
INSTANTIATE_TEST_SUITE_P(
    PackageRecords, CheckOrder,
    ::testing::Values(
        OrderCase{"placement kind as read",
                  {29},
                  [](PackageCursor& c) {
                      (void)readPlacement(c, {30, 33});
                  },
                  kInvalid},
        OrderCase{"placement kind unchecked", {29}, [](PackageCursor& c) { (void)readPlacement(c); }, kTruncated},
        OrderCase{"kind frame as read",
                  {10, 0},
                  [](PackageCursor& c) { (void)readKindValuesCheckedAsRead(c, 9, 4); },
                  kInvalid},
        OrderCase{"kind state as read",
                  {9, 0, 5},
                  [](PackageCursor& c) { (void)readKindValuesCheckedAsRead(c, 9, 4); },
                  kInvalid},
        OrderCase{"kind read whole", {10, 0, 5}, [](PackageCursor& c) { (void)readKindValues(c); }, kTruncated},
        OrderCase{"root count alone",
                  {3, 0},
                  [](PackageCursor& c) { readScriptIn(c, {.rootCountAlone = true, .eachField = false}); },
                  kInvalid},
        OrderCase{"root count with the command count",
                  {3, 0},
                  [](PackageCursor& c) { readScriptIn(c, {.rootCountAlone = false, .eachField = true}); },
                  kTruncated},
        OrderCase{"root as read",
                  {2, 0, 1, 0, 2, 0},
                  [](PackageCursor& c) { readScriptIn(c, {.rootCountAlone = false, .eachField = false}); },
                  kInvalid},
        OrderCase{"command field as read", kBadTypeThenCut,
                  [](PackageCursor& c) { readScriptIn(c, {.rootCountAlone = true, .eachField = true}); }, kInvalid},
        OrderCase{"command once whole", kBadTypeThenCut,
                  [](PackageCursor& c) { readScriptIn(c, {.rootCountAlone = true, .eachField = false}); }, kTruncated},
        OrderCase{"spawn kind before the next index",
                  {2, 0, 1, 0, 1, 0, 1, 0, kCommandSpawn, 0, 0, 0, 0, 99, 0},
                  [](PackageCursor& c) { readScriptIn(c, {.rootCountAlone = true, .eachField = true}); },
                  kInvalid}),
    testing::caseName);

}  // namespace
}  // namespace quorvel
