#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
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
        play = plays[std::min(starts, plays.size() - 1)];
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
template <class Front>
void startOnTheLastDay(Front& frontEnd) {
    frontEnd.startDay = kCampaignDays - 1;
    frontEnd.startDifficulty = kCampaignDifficulties - 1;
}

// Plays `scenario` with the stand-in on every stage and returns the report's lines.
template <class Front>
std::vector<std::string> scenarioLines(Front& frontEnd, StandInStunt& stunt, const Scenario& scenario) {
    startOnTheLastDay(frontEnd);
    const auto games = std::tie(stunt, stunt, stunt, stunt, stunt);
    return testing::writtenLines(
        [&](std::FILE* report) { playthrough::playScenario(report, games, frontEnd, scenario); });
}

std::vector<std::string> attemptLines(const std::vector<std::string>& lines) {
    std::vector<std::string> attempts;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(attempts),
                 [](const std::string& line) { return line.starts_with("attempt="); });
    return attempts;
}

// Scenarios with the names of the suite's own, expecting `wins` and `endings`.
constexpr Scenario onePlayer(std::array<int, 2> wins, int playerOneFailures, std::array<int, 2> endings) {
    return {0, "single player", false, {false, false}, wins, playerOneFailures, endings};
}
constexpr Scenario twoPlayers(std::array<int, 2> wins, int playerOneFailures, std::array<int, 2> endings) {
    return {1, "both players complete", true, {false, false}, wins, playerOneFailures, endings};
}

// Failed attempts, one each, that win back as many lives as they cost.
std::vector<StandInPlay> livesKeptFor(int attempts) {
    std::vector<StandInPlay> plays(static_cast<std::size_t>(attempts), StandInPlay{1, kFailure, 1});
    plays.push_back(StandInPlay{});
    return plays;
}

constexpr const char* kWrongPlayer = "FAIL: wrong player handoff";
constexpr const char* kNoResult = "FAIL: no terminal result";
constexpr const char* kFailedAttempt =
    "FAIL: failed attempt changed progress/savings or lost the wrong number of lives";
constexpr const char* kOtherPlayer = "FAIL: settlement changed the other player";

struct AttemptCase {
    const char* name;
    Scenario scenario;
    std::vector<StandInPlay> plays;
    FrontEndFault fault;
    std::size_t attempts;     // attempt lines written
    const char* lastAttempt;  // what the last attempt line holds
    const char* lastLine;
};

class PlaythroughAttempt : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(PlaythroughAttempt, WritesItsAttemptLinesAndEndsWithTheExpectedLine) {
    const AttemptCase& attemptCase = GetParam();
    const auto ui = std::make_unique<UiData>(testing::syntheticUi());
    auto stunt = std::make_unique<StandInStunt>(attemptCase.plays);
    auto frontEnd = std::make_unique<FaultyFrontEnd>(*ui, attemptCase.fault);
    const std::vector<std::string> lines = scenarioLines(*frontEnd, *stunt, attemptCase.scenario);

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), std::string("SCENARIO ") + std::to_string(attemptCase.scenario.number) + ": " +
                                 attemptCase.scenario.name);
    const std::vector<std::string> attempts = attemptLines(lines);
    ASSERT_EQ(attempts.size(), attemptCase.attempts);
    EXPECT_NE(attempts.back().find(attemptCase.lastAttempt), std::string::npos) << attempts.back();
    EXPECT_EQ(lines.back(), attemptCase.lastLine);
}

void moreSavings(CampaignPlayer& player) { player.savings += 1; }
void nextDay(CampaignPlayer& player) { player.day += 1; }
void harderDifficulty(CampaignPlayer& player) { player.difficulty += 1; }
void markedCompleted(CampaignPlayer& player) { player.completed = 1; }
void oneLifeMore(CampaignPlayer& player) { player.lives += 1; }
void oneLifeLess(CampaignPlayer& player) { player.lives -= 1; }
void twoLivesLess(CampaignPlayer& player) { player.lives -= 2; }

constexpr Scenario kOnePlayer = playthrough::kScenarios[0];
constexpr Scenario kTwoPlayers = playthrough::kScenarios[1];
constexpr StandInPlay kFailAtOnce{};
constexpr StandInPlay kWinAtOnce{1, kSuccess, 0};

FrontEndFault tampering(Whose whose, void (*tamper)(CampaignPlayer&)) { return {false, whose, tamper}; }

// The honest front end first: the campaigns the checks must let through.
INSTANTIATE_TEST_SUITE_P(
    Checks, PlaythroughAttempt,
    ::testing::Values(
        AttemptCase{"OneWinCompletesTheCampaign",
                    onePlayer({1, 0}, 0, {1, 0}),
                    {kWinAtOnce},
                    {},
                    1,
                    "elapsed=1 flags=03",
                    "PASS scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=0"},
        AttemptCase{"FailuresThatWinLivesBack",
                    onePlayer({0, 0}, 7, {0, 0}),
                    {{1, kFailure, 2}, kFailAtOnce},
                    {},
                    7,
                    "elapsed=1 flags=01",
                    "PASS scenario=0 wins=0/0 failures=7/0 endings=0/0 savings=0/0 phase=0"},
        AttemptCase{"TurnStaysWithTheOnlyPlayerLeft",
                    twoPlayers({1, 0}, 0, {1, 0}),
                    {kWinAtOnce, kFailAtOnce},
                    {},
                    6,
                    "player=1",
                    "PASS scenario=1 wins=1/0 failures=0/5 endings=1/0 savings=0/0 phase=0"},
        AttemptCase{
            "TurnNeverPassesToPlayerTwo", kTwoPlayers, {kFailAtOnce}, {.keepsTurn = true}, 1, "player=0", kWrongPlayer},
        AttemptCase{"FailureCreditsSavings",
                    kOnePlayer,
                    {kFailAtOnce},
                    tampering(Whose::kPlayer, moreSavings),
                    1,
                    "flags=01",
                    kFailedAttempt},
        AttemptCase{"FailureMovesTheDayOn",
                    kOnePlayer,
                    {kFailAtOnce},
                    tampering(Whose::kPlayer, nextDay),
                    1,
                    "flags=01",
                    kFailedAttempt},
        AttemptCase{"FailureRaisesTheDifficulty",
                    kOnePlayer,
                    {kFailAtOnce},
                    tampering(Whose::kPlayer, harderDifficulty),
                    1,
                    "flags=01",
                    kFailedAttempt},
        AttemptCase{"FailureCompletesTheCampaign",
                    kOnePlayer,
                    {kFailAtOnce},
                    tampering(Whose::kPlayer, markedCompleted),
                    1,
                    "flags=01",
                    kFailedAttempt},
        AttemptCase{"FailureCostsNoLife",
                    kOnePlayer,
                    {kFailAtOnce},
                    tampering(Whose::kPlayer, oneLifeMore),
                    1,
                    "flags=01",
                    kFailedAttempt},
        AttemptCase{"FailureCostsTwoLives",
                    kOnePlayer,
                    {kFailAtOnce},
                    tampering(Whose::kPlayer, oneLifeLess),
                    1,
                    "flags=01",
                    kFailedAttempt},
        AttemptCase{"FailureForgetsTheLivesWon",
                    kOnePlayer,
                    {{1, kFailure, 2}},
                    tampering(Whose::kPlayer, twoLivesLess),
                    1,
                    "flags=01",
                    kFailedAttempt},
        AttemptCase{"SettlementCreditsTheOtherPlayer",
                    kTwoPlayers,
                    {kFailAtOnce},
                    tampering(Whose::kOtherPlayer, moreSavings),
                    1,
                    "player=0",
                    kOtherPlayer},
        AttemptCase{"SettlementMovesTheOtherPlayersDay",
                    kTwoPlayers,
                    {kFailAtOnce},
                    tampering(Whose::kOtherPlayer, nextDay),
                    1,
                    "player=0",
                    kOtherPlayer},
        AttemptCase{"SettlementRaisesTheOtherPlayersDifficulty",
                    kTwoPlayers,
                    {kFailAtOnce},
                    tampering(Whose::kOtherPlayer, harderDifficulty),
                    1,
                    "player=0",
                    kOtherPlayer},
        AttemptCase{"SettlementCostsTheOtherPlayerALife",
                    kTwoPlayers,
                    {kFailAtOnce},
                    tampering(Whose::kOtherPlayer, oneLifeLess),
                    1,
                    "player=0",
                    kOtherPlayer},
        AttemptCase{"SettlementCompletesTheOtherPlayer",
                    kTwoPlayers,
                    {kFailAtOnce},
                    tampering(Whose::kOtherPlayer, markedCompleted),
                    1,
                    "player=0",
                    kOtherPlayer},
        AttemptCase{"WinCreditsTheOtherPlayer",
                    kTwoPlayers,
                    {kWinAtOnce},
                    tampering(Whose::kOtherPlayer, moreSavings),
                    1,
                    "flags=03",
                    kOtherPlayer},
        // The limits: an attempt has 10000 updates, a campaign 100 attempts.
        AttemptCase{"AttemptEndsInItsLastUpdate",
                    onePlayer({1, 0}, 0, {1, 0}),
                    {{10000, kSuccess, 0}},
                    {},
                    1,
                    "elapsed=10000 flags=03",
                    "PASS scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=0"},
        AttemptCase{"AttemptOutlastsItsUpdates",
                    kOnePlayer,
                    {{10001, kSuccess, 0}},
                    {},
                    1,
                    "elapsed=10000 flags=00",
                    kNoResult},
        AttemptCase{"CampaignEndsInItsLastAttempt",
                    onePlayer({0, 0}, 100, {0, 0}),
                    livesKeptFor(95),
                    {},
                    100,
                    "attempt=99 ",
                    "PASS scenario=0 wins=0/0 failures=100/0 endings=0/0 savings=0/0 phase=0"},
        AttemptCase{"CampaignOutlastsItsAttempts",
                    onePlayer({0, 0}, kAnyCount, {0, 0}),
                    livesKeptFor(96),
                    {},
                    100,
                    "attempt=99 ",
                    "FAIL scenario=0 wins=0/0 failures=100/0 endings=0/0 savings=0/0 phase=1"}),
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
        if (!counting) return FrontEnd::update(heldButtons);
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
    std::vector<std::string> lines = scenarioLines(*frontEnd, *stunt, onePlayer({1, 0}, 0, {1, 0}));
    return {std::move(lines), frontEnd->updatesToTitle, frontEnd->screenState};
}

// From a result to the title or the next instructions the front end has 2999
// updates; in the 3000th the campaign is given up.
TEST(PlaythroughLimits, AResultLeavesTheFrontEnd2999UpdatesToReachTheTitle) {
    const int honest = lingeredCampaign(0).updatesToTitle;
    ASSERT_GT(honest, 0);
    ASSERT_LT(honest, 2999);

    const LingeredCampaign inTime = lingeredCampaign(2999 - honest);
    EXPECT_EQ(inTime.updatesToTitle, 2999);
    EXPECT_EQ(inTime.lines.back(), "PASS scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=0");

    const LingeredCampaign late = lingeredCampaign(3000 - honest);
    EXPECT_EQ(late.updatesToTitle, 2999);
    EXPECT_NE(late.finalScreen, ScreenState::kTitle);
    EXPECT_EQ(late.lines.back(), "FAIL scenario=0 wins=1/0 failures=0/0 endings=1/0 savings=0/0 phase=" +
                                     std::to_string(static_cast<int>(late.finalScreen)));
}

}  // namespace
}  // namespace quorvel
