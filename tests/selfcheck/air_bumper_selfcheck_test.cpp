/*
 * Breaks a synthetic stunt package in one place at a time, runs the whole self-check over it, and
 * expects a failure whose last report line names the check that meets the fault. Each table entry
 * pairs an edit of the data with that check's text, and the parameterised test applies it to a
 * newly built package. The function after the unnamed namespace has external linkage and checks a
 * passing report by line position.
 */
#include "selfcheck/air_bumper_selfcheck.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "passing_reports.h"
#include "stunts/air_bumper/air_bumper_fixture.h"
#include "suite_lines.h"
#include "test_support.h"

namespace quorvel::air_bumper {
namespace {

using testing::runSuiteInScratch;
using testing::SuiteRun;
using testing::syntheticAirBumper;
using testing::syntheticFont;

// One thing of the package broken on purpose, and the check that meets it.
struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(AirBumperData&);
    const char* failedCheck;
};

void PrintTo(const BrokenPackageCase& broken, std::ostream* out) { *out << broken.name; }

// The first command from a root on with the given type (and argument).
AnimationCommand& rootCommand(AirBumperData& data, int root, std::int32_t type, std::int32_t a = -1) {
    // Scans the table in index order without following jumps or links, so a command missing from
    // the root's own script may be matched in one stored after it. The returned reference lets the
    // caller edit the package in place.
    for (auto index = static_cast<std::size_t>(data.scriptRoots[static_cast<std::size_t>(root)]);
         index < data.script.size(); ++index) {
        const AnimationCommand& command = data.script[index];
        if (command.type == type && (a < 0 || command.a == a)) return data.script[index];
    }
    // A fault that finds nothing to change must stop its case here, or the suite would run over an
    // unbroken package.
    throw std::logic_error("no such command");
}

// Every metatile with a cushion tile becomes metatile 0, open sky.
void removeCushions(AirBumperData& data) {
    for (std::uint8_t& metatile : data.levels[1].map) {
        for (int corner = 0; corner < 4; ++corner) {
            // The table holds kAirTileCount entries per corner, so the last corner of metatile 5
            // is at 3 * kAirTileCount + 5. The loop variable refers into the map: once it is
            // cleared, the remaining corners looked up are those of metatile 0.
            const std::uint8_t tile = data.quadrants[static_cast<std::size_t>(corner * kAirTileCount + metatile)];
            if (data.tileClasses[tile] & kTileRecovery) metatile = 0;
        }
    }
}

const BrokenPackageCase kBrokenPackages[] = {
    {"the crash ends without its sound",
     [](AirBumperData& d) { rootCommand(d, kRootCrash, kCommandEffect, kEffectCrashOver).a = kEffectCrash; },
     "Deferred handoff retains the crash script's final sound"},
    {"the recovery is silent", [](AirBumperData& d) { rootCommand(d, kRootRecovery, kCommandEffect).a = 1; },
     "The next update executes the original recovery script"},
    {"no cushions on the crash course", removeCushions, "Phase sweep exercises actual returns to player control"},
    {"a gem that twinkles forever",
     [](AirBumperData& d) {
         // The first wait stored from the root on becomes a jump back to that root, leaving no
         // wait between the two.
         AnimationCommand& wait = rootCommand(d, kRootLoopB, kCommandWait);
         wait.type = kCommandJump;
         wait.a = d.scriptRoots[kRootLoopB];
     },
     "Crash phase replay keeps animation graphs valid"},
    {"the easy course starts elsewhere", [](AirBumperData& d) { d.levels[0].cameraOriginX = 0x4E00; },
     "Original Air camera origin"},
    {"the steep right tilt is mirrored", [](AirBumperData& d) { d.tiltTable[4].attributes = kAttributeFlipX; },
     "Right tilt frame and mirror flag"},
    {"gems of another class",
     [](AirBumperData& d) { d.kinds[kKindPickup - kKindPlayer].collisionClass = kClassPoints; },
     "Collected placement scores once and stays consumed"},
};

class AirBumperBrokenPackage : public ::testing::TestWithParam<BrokenPackageCase> {};

TEST_P(AirBumperBrokenPackage, FailsAtTheCheckThatMeetsTheFault) {
    AirBumperData data = syntheticAirBumper();
    GetParam().breakIt(data);
    const SuiteRun run =
        runSuiteInScratch(kAirBumperSuiteTexts, [&] { return runAirBumperSelfCheck(data, syntheticFont()); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    const std::vector<std::string>& lines = run.lines;
    ASSERT_FALSE(lines.empty());
    // The pattern fixes only the line's shape. The check's text is compared literally, so
    // punctuation in it cannot act as regex syntax.
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("FAIL after [0-9]+ assertions: (.*)")) &&
                lines.back().ends_with(std::string(": ") + GetParam().failedCheck))
        << lines.back();
}

INSTANTIATE_TEST_SUITE_P(Faults, AirBumperBrokenPackage, ::testing::ValuesIn(kBrokenPackages), testing::caseName);

}  // namespace

void expectPassingReport(const std::vector<std::string>& lines) {
    // 64 crash phases and their summary, 12 replays, 4 input-only runs, the pass line.
    ASSERT_EQ(lines.size(), 64u + 1 + 12 + 4 + 1);
    for (int phase = 0; phase < 64; ++phase) {
        EXPECT_TRUE(std::regex_match(
            lines[static_cast<std::size_t>(phase)],
            std::regex("crash recovery phase=" + std::to_string(phase) + " ticks=[0-9]+ result=(01|03|07)")))
            << lines[static_cast<std::size_t>(phase)];
    }
    EXPECT_TRUE(std::regex_match(lines[64], std::regex("crash recovery: 12 deferred phases, [0-9]+ completed "
                                                       "returns to play")))
        << lines[64];
    // The replays start at 65, after 64 phases and the summary, so this is the third; its figures
    // are pinned exactly.
    EXPECT_EQ(lines[65 + 2], "difficulty=0 pattern=2 ticks=1787 flags=03 money=150 collected=10")
        << "the easy steering replay";
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        // 65 + 12 replays = 77, so these runs fill 77 to 80 and the pass line is 81.
        const std::string& planned = lines[static_cast<std::size_t>(77 + difficulty)];
        EXPECT_TRUE(std::regex_match(planned, std::regex("input-only success difficulty=" + std::to_string(difficulty) +
                                                         " ticks=[0-9]+ flags=0[37] money=[0-9]+ collected=[0-9]+")))
            << planned;
    }
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("PASS: [0-9]+ assertions. Static rule checks and native "
                                                          "replays; full original equivalence remains unverified.")));
}

}  // namespace quorvel::air_bumper
