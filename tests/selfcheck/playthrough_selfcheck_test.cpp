#include "selfcheck/playthrough_selfcheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/file_io.h"
#include "selfcheck/playthrough_fixture.h"
#include "selfcheck/stunt_contract_families.h"
#include "test_support.h"

namespace quorvel {
namespace {

using contract_families::kFamilyLines;
using playthrough::PlaythroughGames;
using playthrough::PlaythroughPackages;
using playthrough::ScriptBlockGames;
using testing::ScratchDirectory;

std::string withoutNewline(const char* line) {
    std::string text = line;
    text.pop_back();
    return text;
}

// Runs `write(file)` into a report in a scratch folder and returns its lines.
template <class Write>
std::vector<std::string> writtenLines(Write&& write) {
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.root / "report.txt";
    {
        const FileHandle file(std::fopen(path.string().c_str(), "w"));
        write(file.get());
    }
    return testing::reportLines(path);
}

// The lines of a run of the families that fails `failing`: the PASS lines of
// the families before it, then its FAIL line.
std::vector<std::string> linesFailingAt(std::size_t failing) {
    std::vector<std::string> lines;
    for (std::size_t family = 0; family < failing; ++family) lines.push_back(withoutNewline(kFamilyLines[family].pass));
    lines.push_back(withoutNewline(kFamilyLines[failing].fail));
    return lines;
}

// Runs the six families over the synthetic packages' games, with `ski` and
// `bomb` in place of those two stunts' own.
template <class Ski, class Bomb>
std::vector<std::string> familyLinesWith() {
    const PlaythroughPackages packages = testing::syntheticPlaythroughPackages();
    const auto scriptGames = std::make_unique<ScriptBlockGames>(packages);
    const auto games = std::make_unique<PlaythroughGames>(packages);
    const auto ski = std::make_unique<Ski>(packages.skiSlope, packages.roofJump);
    const auto bomb = std::make_unique<Bomb>(packages.bombFactory, packages.roofJump);
    const auto played = std::tie(games->roofJump, games->airBumper, *ski, *bomb, games->cruiseMissile);
    return writtenLines([&](std::FILE* report) {
        contract_families::runContractFamilies(report, packages.ui, scriptGames->all(), played);
    });
}

TEST(ContractFamilies, EveryStuntOfTheSyntheticPackagesPassesAllSix) {
    std::vector<std::string> expected;
    for (const auto& lines : kFamilyLines) expected.push_back(withoutNewline(lines.pass));
    EXPECT_EQ((familyLinesWith<ski_slope::SkiSlopeGame, bomb_factory::BombFactoryGame>()), expected);
}

// A stunt that draws what its logic has only prepared, before the display
// update publishes it.
struct PreparedDrawingSki : ski_slope::SkiSlopeGame {
    using SkiSlopeGame::SkiSlopeGame;
    void render(bool overlay) {
        const SpriteList shown = visibleSprites;
        visibleSprites = preparedSprites;
        SkiSlopeGame::render(overlay);
        visibleSprites = shown;
    }
};

// A stunt whose display update never moves a HUD tile on.
struct FrozenHudBomb : bomb_factory::BombFactoryGame {
    using BombFactoryGame::BombFactoryGame;
    void stepHudDigit() {}
};

struct BrokenRule {
    const char* name;
    std::vector<std::string> (*run)();
    std::size_t failingFamily;
};

class ContractFamilyBrokenRule : public ::testing::TestWithParam<BrokenRule> {};

TEST_P(ContractFamilyBrokenRule, EndsTheFamiliesWithThatFamilysFailLine) {
    EXPECT_EQ(GetParam().run(), linesFailingAt(GetParam().failingFamily));
}

INSTANTIATE_TEST_SUITE_P(
    Stunts, ContractFamilyBrokenRule,
    ::testing::Values(BrokenRule{"PreparedSpritesDrawnAtOnce",
                                 familyLinesWith<PreparedDrawingSki, bomb_factory::BombFactoryGame>, 1},
                      BrokenRule{"HudNeverSteps", familyLinesWith<ski_slope::SkiSlopeGame, FrozenHudBomb>, 2}),
    testing::caseName);

// The script-block family on a package whose frame 1 does not wait for a
// transfer: the block runs through at once, so the family fails.
TEST(ContractFamilies, ScriptBlockFailsWhenTheTransferIsNeverAwaited) {
    const PlaythroughPackages packages = testing::syntheticPlaythroughPackages();
    auto scriptGames = std::make_unique<ScriptBlockGames>(packages);
    // Command 6 of the Roof Jump copy's table now shows frame 255, past
    // every dynamic frame, so nothing waits.
    scriptGames->roofJumpData.script[6].a = 255;
    EXPECT_FALSE(contract_families::checkEntityScriptBlock(scriptGames->roofJump));
    EXPECT_TRUE(contract_families::checkEntityScriptBlock(scriptGames->airBumper));
}

// Scenario 1 expects both players to finish; a second player who presses
// nothing loses five Roof Jumps, and the scenario's result line says FAIL.
TEST(PlaythroughScenario, IdleSecondPlayerFailsScenarioOne) {
    const PlaythroughPackages packages = testing::syntheticPlaythroughPackages();
    const auto games = std::make_unique<PlaythroughGames>(packages);
    playthrough::Scenario idleSecond = playthrough::kScenarios[1];
    idleSecond.idle = {false, true};
    bool passed = true;
    const std::vector<std::string> lines = writtenLines(
        [&](std::FILE* report) { passed = playthrough::playScenario(report, *games, packages.ui, idleSecond); });
    EXPECT_FALSE(passed);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "SCENARIO 1: both players complete");
    EXPECT_TRUE(lines.back().starts_with("FAIL scenario=1 wins=20/0 failures=0/5 endings=1/0 savings="))
        << lines.back();
    EXPECT_TRUE(lines.back().ends_with(" phase=0")) << lines.back();
    int secondPlayerAttempts = 0;
    for (const std::string& line : lines) {
        if (!line.starts_with("attempt=") || line.find(" player=1 ") == std::string::npos) continue;
        ++secondPlayerAttempts;
        EXPECT_NE(line.find(" stage=0 "), std::string::npos) << line;
    }
    EXPECT_EQ(secondPlayerAttempts, 5);
}

TEST(PlaythroughSuite, WritesNothingElseWhenTheReportCannotBeCreated) {
    const ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.root / kPlaythroughSuiteTexts.reportName);
    const testing::WorkingDirectoryScope inside(scratch.root);
    const PlaythroughPackages packages = testing::syntheticPlaythroughPackages();
    EXPECT_EQ(runPlaythroughSelfCheck(packages.roofJump, packages.airBumper, packages.skiSlope, packages.bombFactory,
                                      packages.cruiseMissile, packages.ui),
              SelfCheckResult::ReportNotOpened);
}

}  // namespace
}  // namespace quorvel
