#include "selfcheck/beam_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace quorvel {
namespace {

// A game that only remembers what it was fed. Feeding `kFinishingInput`
// finishes it; a finished toy still counts further ticks, so the search must
// stop feeding it.
constexpr std::int32_t kFinishingInput = 9;

struct ToyGame {
    std::vector<std::int32_t> fed;
    bool finished = false;
    int ticksAfterFinish = 0;
};

// The search finds the toy's tick beside it, as it finds the stunts' shared one.
void tick(ToyGame& game, std::int32_t buttons) {
    if (game.finished) ++game.ticksAfterFinish;
    game.fed.push_back(buttons);
    if (buttons == kFinishingInput) game.finished = true;
}

constexpr auto kFinished = [](const ToyGame& game) { return game.finished; };

std::vector<std::int32_t> firstButtonsOf(const std::vector<PlannerCandidate<ToyGame>>& beam) {
    std::vector<std::int32_t> result;
    for (const PlannerCandidate<ToyGame>& candidate : beam) result.push_back(candidate.firstButtons);
    return result;
}

TEST(BeamSearch, EqualScoresKeepTheOrderTheLinesWereMadeIn) {
    // Ten inputs and a width of twelve: the second generation sorts 100
    // children of one score, enough for an unstable sort to reorder them.
    constexpr std::array<std::int32_t, 10> kInputs{0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
    const auto beam = runBeam(ToyGame{}, kInputs, BeamShape{1, 2, 12}, kFinished, [](const ToyGame&) { return 0.0; });
    ASSERT_EQ(beam.size(), 12u);
    for (std::size_t rank = 0; rank < beam.size(); ++rank) {
        // Lines of the first parent with every input, then the second parent's.
        const std::vector<std::int32_t> expected{kInputs[rank / 10], kInputs[rank % 10]};
        EXPECT_EQ(beam[rank].game.fed, expected) << "rank " << rank;
    }
    EXPECT_EQ(searchBeam(ToyGame{}, kInputs, BeamShape{1, 2, 12}, kFinished, [](const ToyGame&) { return 0.0; }), 0);
}

TEST(BeamSearch, ReturnsTheFirstInputOfTheBestLine) {
    // Only the line "2 then 1" scores; its first input is what the search answers.
    constexpr std::array<std::int32_t, 2> kInputs{1, 2};
    const auto score = [](const ToyGame& game) {
        return game.fed == std::vector<std::int32_t>{2, 2, 1, 1} ? 10.0 : 0.0;
    };
    const auto beam = runBeam(ToyGame{}, kInputs, BeamShape{2, 2, 4}, kFinished, score);
    EXPECT_EQ(beam.front().game.fed, (std::vector<std::int32_t>{2, 2, 1, 1}));
    EXPECT_EQ(beam.front().score, 10.0);
    EXPECT_EQ(firstButtonsOf(beam), (std::vector<std::int32_t>{2, 1, 1, 2}));
    EXPECT_EQ(searchBeam(ToyGame{}, kInputs, BeamShape{2, 2, 4}, kFinished, score), 2);
}

TEST(BeamSearch, KeepsAtMostTheWidthAndHoldsEachInputForTheHorizon) {
    constexpr std::array<std::int32_t, 10> kInputs{0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
    int scored = 0;
    // Prefers high inputs, so the beam is not simply the first lines made.
    const auto score = [&](const ToyGame& game) {
        ++scored;
        double sum = 0;
        for (const std::int32_t input : game.fed) sum += input;
        return sum;
    };
    const auto beam = runBeam(ToyGame{}, kInputs, BeamShape{3, 3, 12}, kFinished, score);
    EXPECT_EQ(scored, 10 + 10 * 10 + 12 * 10);
    ASSERT_EQ(beam.size(), 12u);
    EXPECT_EQ(beam.front().game.fed, std::vector<std::int32_t>(9, 10));
    EXPECT_EQ(beam.front().firstButtons, 10);
    for (std::size_t rank = 1; rank < beam.size(); ++rank) EXPECT_GE(beam[rank - 1].score, beam[rank].score);

    int narrowScored = 0;
    const auto narrow = runBeam(ToyGame{}, std::span(kInputs).first(3), BeamShape{1, 1, 12}, kFinished,
                                [&](const ToyGame&) { return static_cast<double>(++narrowScored); });
    EXPECT_EQ(narrow.size(), 3u) << "fewer children than the width are all kept";
}

TEST(BeamSearch, AFinishedLineIsCarriedAndScoredButNeverTickedAgain) {
    constexpr std::array<std::int32_t, 3> kInputs{1, kFinishingInput, 2};
    int scoredFinished = 0;
    const auto score = [&](const ToyGame& game) {
        if (game.finished) ++scoredFinished;
        return game.finished ? 100.0 - 1000.0 * game.ticksAfterFinish : static_cast<double>(game.fed.size());
    };
    const auto beam = runBeam(ToyGame{}, kInputs, BeamShape{4, 3, 5}, kFinished, score);
    EXPECT_EQ(beam.front().firstButtons, kFinishingInput);
    EXPECT_EQ(beam.front().score, 100.0);
    EXPECT_EQ(beam.front().game.fed, std::vector<std::int32_t>{kFinishingInput}) << "ticked only until it finished";
    EXPECT_EQ(beam.front().game.ticksAfterFinish, 0);
    // Generation 0 finishes one line; each later generation copies every
    // finished parent once per input and scores the copies again.
    EXPECT_GT(scoredFinished, 1 + 3);
}

// A key of the toy's last input: odd or even.
constexpr auto kParity = [](const ToyGame& game) { return static_cast<std::uint64_t>(game.fed.back() % 2); };

TEST(BeamSearch, ADuplicateKeyKeepsOnlyTheBestLineAndTheBeamMayStayNarrower) {
    constexpr std::array<std::int32_t, 4> kInputs{1, 2, 3, 4};
    const auto lastInput = [](const ToyGame& game) { return static_cast<double>(game.fed.back()); };
    const auto beam = runBeam(ToyGame{}, kInputs, BeamShape{1, 1, 3}, kFinished, lastInput, kParity);
    // 4 and 3 take both keys; 2 and 1 repeat them.
    EXPECT_EQ(firstButtonsOf(beam), (std::vector<std::int32_t>{4, 3}));
    EXPECT_EQ(searchBeam(ToyGame{}, kInputs, BeamShape{1, 1, 3}, kFinished, lastInput, kParity), 4);

    const auto unpruned = runBeam(ToyGame{}, kInputs, BeamShape{1, 1, 3}, kFinished, lastInput);
    EXPECT_EQ(firstButtonsOf(unpruned), (std::vector<std::int32_t>{4, 3, 2})) << "without a key, the width decides";
}

TEST(BeamSearch, OnEqualScoresTheEarliestLineOfAKeyIsKeptAndEachGenerationStartsWithNoKeys) {
    constexpr std::array<std::int32_t, 4> kInputs{1, 2, 3, 4};
    const auto beam = runBeam(
        ToyGame{}, kInputs, BeamShape{1, 2, 4}, kFinished, [](const ToyGame&) { return 0.0; }, kParity);
    ASSERT_EQ(beam.size(), 2u);
    EXPECT_EQ(beam[0].game.fed, (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(beam[1].game.fed, (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace quorvel
