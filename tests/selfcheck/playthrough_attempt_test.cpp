#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/fake_stunt.h"
#include "foundation/result_flags.h"
#include "frontend/front_end.h"
#include "selfcheck/playthrough_campaign.h"
#include "selfcheck/playthrough_fixture.h"

// The checks the campaigns make after every attempt, each shown failing on a
// front end or a stunt that breaks its rule. The campaigns start on the last
// day of the last difficulty, so that one win completes a player's campaign,
// and their stunt is a stand-in that ends when told to.
namespace quorvel {
namespace {

constexpr std::int32_t kFailure = kResultValid;
constexpr std::int32_t kSuccess = kResultValid | kResultSuccess;

// How the stand-in plays one attempt.
struct StandInPlay {
    int updates = 1;  // the update in which it ends
    std::int32_t flags = kFailure;
    std::int32_t livesChange = 0;
};

// A stunt that plays nothing and ends as its next play says; its plays are
// taken in turn, the last one repeated.
struct StandInStunt : testing::FakeStunt {
    std::vector<StandInPlay> plays;
    std::size_t starts = 0;
    StandInPlay play;
    int updatesPlayed = 0;
    std::int32_t pay = 0;
    std::int32_t livesChange = 0;

    explicit StandInStunt(std::vector<StandInPlay> playList) : plays(std::move(playList)) {}

    void start(int, int) {
        play = checkedAt(plays, std::min(starts, plays.size() - 1));
        ++starts;
        updatesPlayed = 0;
        result = 0;
        livesChange = 0;
        // Its one entity counts the updates.
        entities[kPlayerSlot].active = 1;
    }
    void updateEntity(int) {
        if (++updatesPlayed != play.updates) return;
        result = play.flags;
        livesChange = play.livesChange;
    }
};

}  // namespace

template <>
struct playthrough::Stage<StandInStunt> {
    static constexpr bool kCarriesSecondPhase = false;
    static constexpr bool kCarriesRandomState = false;
    static std::int32_t result(const StandInStunt& game) { return game.result; }
    static std::int32_t seconds(const StandInStunt&) { return 0; }
    static std::int32_t livesChange(const StandInStunt& game) { return game.livesChange; }
    static std::int32_t flagsCollected(const StandInStunt&) { return 0; }
    static int decisionPeriod(int) { return 1; }
    static void prepare(const StandInStunt&) {}
    static std::int32_t nextButtons(const StandInStunt&) { return 0; }
};

namespace {

using playthrough::kAnyCount;
using playthrough::Scenario;

enum class Whose : std::uint8_t { kNobody, kPlayer, kOtherPlayer };

// What the front end under test does wrong.
struct FrontEndFault {
    bool keepsTurn = false;  // player one plays every stunt
    Whose tampered = Whose::kNobody;
    void (*tamper)(CampaignPlayer&) = nullptr;  // after every settlement, on the `tampered` player
};

// A front end that breaks the campaign's rules as its fault says.
struct FaultyFrontEnd : FrontEnd {
    FrontEndFault fault;

    FaultyFrontEnd(const UiData& package, const FrontEndFault& frontEndFault)
        : FrontEnd(package), fault(frontEndFault) {}

    void update(std::int32_t heldButtons) {
        FrontEnd::update(heldButtons);
        if (fault.keepsTurn) campaign.currentPlayer = 0;
    }
    void submitStuntResult(std::int32_t flags, std::int32_t pay, std::int32_t timeBonus, std::int32_t livesDelta,
                           std::int32_t skiFlags) {
        const std::int32_t player = campaign.currentPlayer;
        FrontEnd::submitStuntResult(flags, pay, timeBonus, livesDelta, skiFlags);
        if (fault.tampered == Whose::kNobody) return;
        fault.tamper(checkedAt(campaign.players, fault.tampered == Whose::kPlayer ? player : player ^ 1));
    }
};

// Starts a front end on the last day of the last difficulty, as a password would.
void startOnTheLastDay(FrontEnd& frontEnd) {
    frontEnd.startDay = kCampaignDays - 1;
    frontEnd.startDifficulty = kCampaignDifficulties - 1;
}

struct PlayedScenario {
    std::vector<std::string> lines;
    bool passed = false;
};

// Plays `scenario` with the stand-in on every stage.
template <class Front>
PlayedScenario playedScenario(Front& frontEnd, StandInStunt& stunt, const Scenario& scenario) {
    startOnTheLastDay(frontEnd);
    const auto games = std::tie(stunt, stunt, stunt, stunt, stunt);
    PlayedScenario played;
    played.lines = testing::writtenLines(
        [&](std::FILE* report) { played.passed = playthrough::playScenario(report, games, frontEnd, scenario); });
    return played;
}

std::vector<std::string> attemptLines(const std::vector<std::string>& lines) {
    std::vector<std::string> attempts;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(attempts),
                 [](const std::string& line) { return line.starts_with("attempt="); });
    return attempts;
}

// Scenarios named as the suite's first two, with their own expectations.
constexpr Scenario onePlayer(std::array<int, 2> wins, int playerOneFailures, std::array<int, 2> endings) {
    return {0, "single player", false, {false, false}, wins, playerOneFailures, endings};
}
constexpr Scenario twoPlayers(std::array<int, 2> wins, int playerOneFailures, std::array<int, 2> endings) {
    return {1, "both players complete", true, {false, false}, wins, playerOneFailures, endings};
}

// `attempts` failures that each win back the life they cost, then failures
// that do not.
std::vector<StandInPlay> livesKeptFor(int attempts) {
    std::vector<StandInPlay> plays(static_cast<std::size_t>(attempts), StandInPlay{1, kFailure, 1});
    plays.push_back(StandInPlay{});
    return plays;
}

constexpr Scenario kOneWin = onePlayer({1, 0}, 0, {1, 0});
constexpr const char* kOneWinPassLine = "PASS scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=0";
constexpr Scenario kTwoPlayers = playthrough::kScenarios[1];
constexpr StandInPlay kFailAtOnce{};
constexpr StandInPlay kWinAtOnce{1, kSuccess, 0};

// Campaigns on the honest front end: those the checks must let through, and
// those that break a limit.
struct AttemptCase {
    const char* name;
    Scenario scenario;
    std::vector<StandInPlay> plays;
    std::size_t attempts;     // attempt lines written
    const char* lastAttempt;  // what the last attempt line holds
    const char* lastLine;
};

class PlaythroughAttempt : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(PlaythroughAttempt, WritesItsAttemptLinesAndEndsWithTheExpectedLine) {
    const AttemptCase& attemptCase = GetParam();
    const auto ui = std::make_unique<UiData>(testing::syntheticUi());
    auto stunt = std::make_unique<StandInStunt>(attemptCase.plays);
    auto frontEnd = std::make_unique<FrontEnd>(*ui);
    const auto [lines, passed] = playedScenario(*frontEnd, *stunt, attemptCase.scenario);

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), std::string("SCENARIO ") + std::to_string(attemptCase.scenario.number) + ": " +
                                 attemptCase.scenario.name);
    const std::vector<std::string> attempts = attemptLines(lines);
    ASSERT_EQ(attempts.size(), attemptCase.attempts);
    EXPECT_NE(attempts.back().find(attemptCase.lastAttempt), std::string::npos) << attempts.back();
    EXPECT_EQ(lines.back(), attemptCase.lastLine);
    EXPECT_EQ(passed, lines.back().starts_with("PASS"));
}

INSTANTIATE_TEST_SUITE_P(
    Campaigns, PlaythroughAttempt,
    ::testing::Values(
        AttemptCase{"OneWinCompletesTheCampaign", kOneWin, {kWinAtOnce}, 1, "elapsed=1 flags=03", kOneWinPassLine},
        AttemptCase{"FailuresThatWinLivesBack",
                    onePlayer({0, 0}, 7, {0, 0}),
                    {{1, kFailure, 2}, kFailAtOnce},
                    7,
                    "elapsed=1 flags=01",
                    "PASS scenario=0 wins=0/0 failures=7/0 endings=0/0 savings=0/0 phase=0"},
        AttemptCase{"TurnStaysWithTheOnlyPlayerLeft",
                    twoPlayers({1, 0}, 0, {1, 0}),
                    {kWinAtOnce, kFailAtOnce},
                    6,
                    "player=1",
                    "PASS scenario=1 wins=1/0 failures=0/5 endings=1/0 savings=0/0 phase=0"},
        // An attempt has 10000 updates, a campaign 100 attempts.
        AttemptCase{"AttemptEndsInItsLastUpdate",
                    kOneWin,
                    {{10000, kSuccess, 0}},
                    1,
                    "elapsed=10000 flags=03",
                    kOneWinPassLine},
        AttemptCase{"AttemptOutlastsItsUpdates",
                    kOneWin,
                    {{10001, kSuccess, 0}},
                    1,
                    "elapsed=10000 flags=00",
                    "FAIL: no terminal result"},
        AttemptCase{"CampaignEndsInItsLastAttempt", onePlayer({0, 0}, 100, {0, 0}), livesKeptFor(95), 100,
                    "attempt=99 ", "PASS scenario=0 wins=0/0 failures=100/0 endings=0/0 savings=0/0 phase=0"},
        AttemptCase{"CampaignOutlastsItsAttempts", onePlayer({0, 0}, kAnyCount, {0, 0}), livesKeptFor(96), 100,
                    "attempt=99 ", "FAIL scenario=0 wins=0/0 failures=100/0 endings=0/0 savings=0/0 phase=1"},
        // A campaign that ends on the title fails when its counts are not the expected ones.
        AttemptCase{"WinsOtherThanExpected",
                    onePlayer({2, 0}, 0, {1, 0}),
                    {kWinAtOnce},
                    1,
                    "elapsed=1 flags=03",
                    "FAIL scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=0"},
        AttemptCase{"SecondPlayersWinsOtherThanExpected",
                    twoPlayers({1, 1}, 0, {1, 0}),
                    {kWinAtOnce, kFailAtOnce},
                    6,
                    "player=1",
                    "FAIL scenario=1 wins=1/0 failures=0/5 endings=1/0 savings=0/0 phase=0"},
        AttemptCase{"FailuresOtherThanExpected",
                    onePlayer({0, 0}, 6, {0, 0}),
                    {{1, kFailure, 2}, kFailAtOnce},
                    7,
                    "elapsed=1 flags=01",
                    "FAIL scenario=0 wins=0/0 failures=7/0 endings=0/0 savings=0/0 phase=0"},
        AttemptCase{"EndingsOtherThanExpected",
                    onePlayer({1, 0}, 0, {0, 0}),
                    {kWinAtOnce},
                    1,
                    "elapsed=1 flags=03",
                    "FAIL scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=0"}),
    testing::caseName);

// Two-player campaigns on a front end that breaks a rule in player one's
// first attempt: its line is written, then the check's FAIL line ends the report.
struct FaultCase {
    const char* name;
    FrontEndFault fault;
    StandInPlay play;
    const char* failLine;
};

class PlaythroughFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PlaythroughFault, EndsTheReportWithTheCheckFailLine) {
    const FaultCase& faultCase = GetParam();
    const auto ui = std::make_unique<UiData>(testing::syntheticUi());
    auto stunt = std::make_unique<StandInStunt>(std::vector<StandInPlay>{faultCase.play});
    auto frontEnd = std::make_unique<FaultyFrontEnd>(*ui, faultCase.fault);
    const auto [lines, passed] = playedScenario(*frontEnd, *stunt, kTwoPlayers);

    EXPECT_FALSE(passed);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "SCENARIO 1: both players complete");
    EXPECT_TRUE(lines[1].starts_with("attempt=0 player=0 d=3 stage=4 elapsed=1 flags=0")) << lines[1];
    EXPECT_EQ(lines[2], faultCase.failLine);
}

void moreSavings(CampaignPlayer& player) { player.savings += 1; }
void nextDay(CampaignPlayer& player) { player.day += 1; }
void harderDifficulty(CampaignPlayer& player) { player.difficulty += 1; }
void markedCompleted(CampaignPlayer& player) { player.completed = 1; }
void oneLifeMore(CampaignPlayer& player) { player.lives += 1; }
void oneLifeLess(CampaignPlayer& player) { player.lives -= 1; }
void twoLivesLess(CampaignPlayer& player) { player.lives -= 2; }

constexpr FrontEndFault kKeepsTurn{.keepsTurn = true};
constexpr FrontEndFault onPlayer(void (*tamper)(CampaignPlayer&)) { return {false, Whose::kPlayer, tamper}; }
constexpr FrontEndFault onOtherPlayer(void (*tamper)(CampaignPlayer&)) { return {false, Whose::kOtherPlayer, tamper}; }

constexpr const char* kFailedAttempt =
    "FAIL: failed attempt changed progress/savings or lost the wrong number of lives";
constexpr const char* kOtherPlayer = "FAIL: settlement changed the other player";

INSTANTIATE_TEST_SUITE_P(
    FrontEnds, PlaythroughFault,
    ::testing::Values(
        FaultCase{"TurnNeverPassesToPlayerTwo", kKeepsTurn, kFailAtOnce, "FAIL: wrong player handoff"},
        FaultCase{"FailureCreditsSavings", onPlayer(moreSavings), kFailAtOnce, kFailedAttempt},
        FaultCase{"FailureMovesTheDayOn", onPlayer(nextDay), kFailAtOnce, kFailedAttempt},
        FaultCase{"FailureRaisesTheDifficulty", onPlayer(harderDifficulty), kFailAtOnce, kFailedAttempt},
        FaultCase{"FailureCompletesTheCampaign", onPlayer(markedCompleted), kFailAtOnce, kFailedAttempt},
        FaultCase{"FailureCostsNoLife", onPlayer(oneLifeMore), kFailAtOnce, kFailedAttempt},
        FaultCase{"FailureCostsTwoLives", onPlayer(oneLifeLess), kFailAtOnce, kFailedAttempt},
        FaultCase{"FailureForgetsTheLivesWon", onPlayer(twoLivesLess), {1, kFailure, 2}, kFailedAttempt},
        FaultCase{"SettlementCreditsTheOtherPlayer", onOtherPlayer(moreSavings), kFailAtOnce, kOtherPlayer},
        FaultCase{"SettlementMovesTheOtherPlayersDay", onOtherPlayer(nextDay), kFailAtOnce, kOtherPlayer},
        FaultCase{"SettlementRaisesTheOtherPlayersDifficulty", onOtherPlayer(harderDifficulty), kFailAtOnce,
                  kOtherPlayer},
        FaultCase{"SettlementCostsTheOtherPlayerALife", onOtherPlayer(oneLifeLess), kFailAtOnce, kOtherPlayer},
        FaultCase{"SettlementCompletesTheOtherPlayer", onOtherPlayer(markedCompleted), kFailAtOnce, kOtherPlayer},
        FaultCase{"WinCreditsTheOtherPlayer", onOtherPlayer(moreSavings), kWinAtOnce, kOtherPlayer}),
    testing::caseName);

// A front end that, once a stunt has ended, stays one update short of the
// title for `linger` updates more. It counts the updates from the first result
// to the title.
struct LingeringFrontEnd : FrontEnd {
    int linger = 0;
    int updatesToTitle = 0;
    bool counting = false;

    LingeringFrontEnd(const UiData& package, int lingerUpdates) : FrontEnd(package), linger(lingerUpdates) {}

    void update(std::int32_t heldButtons) {
        if (!counting) {
            FrontEnd::update(heldButtons);
            return;
        }
        ++updatesToTitle;
        FrontEnd next = *this;
        next.update(heldButtons);
        if (next.screenState == ScreenState::kTitle && linger > 0) {
            --linger;
            return;
        }
        static_cast<FrontEnd&>(*this) = next;
        counting = screenState != ScreenState::kTitle;
    }
    void submitStuntResult(std::int32_t flags, std::int32_t pay, std::int32_t timeBonus, std::int32_t livesDelta,
                           std::int32_t skiFlags) {
        FrontEnd::submitStuntResult(flags, pay, timeBonus, livesDelta, skiFlags);
        counting = true;
    }
};

// One win that completes the campaign, on a front end that lingers for
// `linger` updates before the title.
struct LingeredCampaign {
    std::vector<std::string> lines;
    int updatesToTitle;
    ScreenState finalScreen;
};

LingeredCampaign lingeredCampaign(int linger) {
    const auto ui = std::make_unique<UiData>(testing::syntheticUi());
    auto stunt = std::make_unique<StandInStunt>(std::vector<StandInPlay>{kWinAtOnce});
    auto frontEnd = std::make_unique<LingeringFrontEnd>(*ui, linger);
    PlayedScenario played = playedScenario(*frontEnd, *stunt, kOneWin);
    return {std::move(played.lines), frontEnd->updatesToTitle, frontEnd->screenState};
}

// From a result to the title or the next instructions the front end has 2999
// updates; a front end that needs 3000 is left short of the title, and the
// campaign fails its evaluation.
TEST(PlaythroughLimits, AResultLeavesTheFrontEnd2999UpdatesToReachTheTitle) {
    const int honest = lingeredCampaign(0).updatesToTitle;
    ASSERT_GT(honest, 0);
    ASSERT_LT(honest, 2999);

    const LingeredCampaign inTime = lingeredCampaign(2999 - honest);
    EXPECT_EQ(inTime.updatesToTitle, 2999);
    EXPECT_EQ(inTime.lines.back(), kOneWinPassLine);

    const LingeredCampaign late = lingeredCampaign(3000 - honest);
    EXPECT_EQ(late.updatesToTitle, 2999);
    EXPECT_NE(late.finalScreen, ScreenState::kTitle);
    EXPECT_EQ(late.lines.back(), "FAIL scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=" +
                                     std::to_string(static_cast<int>(late.finalScreen)));
}

}  // namespace
}  // namespace quorvel
