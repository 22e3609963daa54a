#include "selfcheck/playthrough_selfcheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "selfcheck/playthrough_campaign.h"
#include "selfcheck/playthrough_fixture.h"
#include "selfcheck/stunt_contract_families.h"
#include "test_support.h"

namespace quorvel {
namespace {

using bomb_factory::BombFactoryGame;
using contract_families::kFamilyLines;
using playthrough::PlaythroughGames;
using playthrough::PlaythroughPackages;
using playthrough::ScriptBlockGames;
using ski_slope::SkiSlopeGame;
using testing::ScratchDirectory;
using testing::writtenLines;

std::string withoutNewline(const char* line) {
    std::string text = line;
    text.pop_back();
    return text;
}

// Runs the six families over the synthetic packages' games, with `Ski` and
// `Bomb` in place of those two stunts' own, and `ScriptSki` in place of Ski
// Slope's in the script-block family.
template <class Ski, class Bomb, class ScriptSki = SkiSlopeGame>
std::vector<std::string> familyLinesWith() {
    const PlaythroughPackages packages = testing::syntheticPlaythroughPackages();
    const auto scriptGames = std::make_unique<ScriptBlockGames>(packages);
    const auto games = std::make_unique<PlaythroughGames>(packages);
    const auto scriptSki = std::make_unique<ScriptSki>(scriptGames->skiSlopeData, packages.roofJump);
    const auto ski = std::make_unique<Ski>(packages.skiSlope, packages.roofJump);
    const auto bomb = std::make_unique<Bomb>(packages.bombFactory, packages.roofJump);
    const auto scripted = std::tie(scriptGames->roofJump, scriptGames->airBumper, *scriptSki, scriptGames->bombFactory,
                                   scriptGames->cruiseMissile);
    const auto played = std::tie(games->roofJump, games->airBumper, *ski, *bomb, games->cruiseMissile);
    return writtenLines(
        [&](std::FILE* report) { contract_families::runContractFamilies(report, packages.ui, scripted, played); });
}

TEST(ContractFamilies, EveryStuntOfTheSyntheticPackagesPassesAllSix) {
    std::vector<std::string> expected;
    for (const auto& lines : kFamilyLines) expected.push_back(withoutNewline(lines.pass));
    EXPECT_EQ((familyLinesWith<SkiSlopeGame, BombFactoryGame>()), expected);
}

// Each stunt below breaks the rule of one family and keeps every other: the
// families before it pass, and it ends the run with its own FAIL line.

// A stunt whose every frame is static: a script showing frame 1 never waits
// for its transfer.
struct StaticFramesSki : SkiSlopeGame {
    using SkiSlopeGame::SkiSlopeGame;
    struct Traits : SkiSlopeGame::Traits {
        static constexpr int kLastDynamicFrame = -1;
    };
};

// A stunt that draws what its logic has only prepared, before the display
// update publishes it.
struct PreparedDrawingSki : SkiSlopeGame {
    using SkiSlopeGame::SkiSlopeGame;
    void render(bool overlay) {
        const SpriteList shown = visibleSprites;
        visibleSprites = preparedSprites;
        SkiSlopeGame::render(overlay);
        visibleSprites = shown;
    }
};

// A stunt whose display update never moves a HUD tile on.
struct FrozenHudBomb : BombFactoryGame {
    using BombFactoryGame::BombFactoryGame;
    void stepHudDigit() {}
};

// A stunt deaf while paused: its paused ticks count, but leave the buttons as
// they found them.
struct DeafWhilePausedSki : SkiSlopeGame {
    using SkiSlopeGame::SkiSlopeGame;
};

// A stunt whose display update also runs its timer down.
struct TimedHudSki : SkiSlopeGame {
    using SkiSlopeGame::SkiSlopeGame;
    void stepHudDigit() {
        SkiSlopeGame::stepHudDigit();
        seconds -= 1;
    }
};

// A stunt that keeps a button history of its own in place of the one the
// host hands it.
struct OwnHistorySki : SkiSlopeGame {
    using SkiSlopeGame::SkiSlopeGame;
    std::int32_t ownPrevious = 0;
    void start(int newDifficulty, int newPlayer) {
        SkiSlopeGame::start(newDifficulty, newPlayer);
        ownPrevious = previousButtons;
    }
};

// The two stunts' own ticks. The families and the campaign's drive tick a
// stunt by an unqualified call, so argument-dependent lookup finds these
// beside the stunt's type, and as exact non-template matches they win over
// the shared tick template. Were that call ever qualified, these would be
// passed over and the two cases below would fail, not pass unseen.
void tick(DeafWhilePausedSki& game, std::int32_t buttons) {
    const bool paused = game.paused != 0;
    const std::int32_t held = game.heldButtons;
    const std::int32_t fresh = game.freshButtons;
    const std::int32_t previous = game.previousButtons;
    quorvel::tick(static_cast<SkiSlopeGame&>(game), buttons);
    if (!paused) return;
    game.heldButtons = held;
    game.freshButtons = fresh;
    game.previousButtons = previous;
}

void tick(OwnHistorySki& game, std::int32_t buttons) {
    game.previousButtons = game.ownPrevious;
    quorvel::tick(static_cast<SkiSlopeGame&>(game), buttons);
    game.ownPrevious = game.previousButtons;
}

struct BrokenRule {
    const char* name;
    std::size_t family;  // from 1, in the order the families run
    std::vector<std::string> (*run)();
    const char* failLine;
};

class ContractFamilyBrokenRule : public ::testing::TestWithParam<BrokenRule> {};

TEST_P(ContractFamilyBrokenRule, EndsTheFamiliesWithThatFamilysFailLine) {
    std::vector<std::string> expected;
    for (std::size_t family = 1; family < GetParam().family; ++family) {
        expected.push_back(withoutNewline(kFamilyLines[family - 1].pass));
    }
    expected.emplace_back(GetParam().failLine);
    EXPECT_EQ(GetParam().run(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stunts, ContractFamilyBrokenRule,
    ::testing::Values(BrokenRule{"ScriptNeverWaitsForItsFrame", 1,
                                 familyLinesWith<SkiSlopeGame, BombFactoryGame, StaticFramesSki>,
                                 "FAIL: animation script block resume"},
                      BrokenRule{"PreparedSpritesDrawnAtOnce", 2, familyLinesWith<PreparedDrawingSki, BombFactoryGame>,
                                 "FAIL: prepared/visible sprite publication"},
                      BrokenRule{"HudNeverSteps", 3, familyLinesWith<SkiSlopeGame, FrozenHudBomb>,
                                 "FAIL: pause entry/resume display boundary"},
                      BrokenRule{"PausedTicksIgnoreTheButtons", 4, familyLinesWith<DeafWhilePausedSki, BombFactoryGame>,
                                 "FAIL: standalone pause counter/input continuity"},
                      BrokenRule{"ExitUpdatesRunTheTimer", 5, familyLinesWith<TimedHudSki, BombFactoryGame>,
                                 "FAIL: outgoing HUD refresh without gameplay/transfer updates"},
                      BrokenRule{"OwnButtonHistory", 6, familyLinesWith<OwnHistorySki, BombFactoryGame>,
                                 "FAIL: campaign input/start/pause boundary"}),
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
    FrontEnd frontEnd(packages.ui);
    const std::vector<std::string> lines = writtenLines(
        [&](std::FILE* report) { passed = playthrough::playScenario(report, games->all(), frontEnd, idleSecond); });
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
