#include <gtest/gtest.h>

#include <vector>

#include "foundation/result_flags.h"
#include "front_end_fixture.h"
#include "frontend/front_end.h"

namespace quorvel {
namespace {

using testing::syntheticUi;

// Plays the front end the way a player would, on synthetic buttons: two
// players, one perfect success for player one, then failures until nobody
// has lives. The stunt itself is replaced by submitStuntResult.
struct FlowPlayer {
    FrontEnd& frontEnd;
    std::int32_t lastButtons = 0;
    int resultsSubmitted = 0;

    // A press needs an empty update before it to be fresh.
    std::int32_t tap(std::int32_t button) const { return lastButtons != 0 ? 0 : button; }

    std::int32_t choose() {
        const FrontEnd& f = frontEnd;
        switch (f.screenState) {
            case ScreenState::kTitle:
                if (f.windowDirection != 0) return 0;
                if (f.titlePage != 5) return tap(kButtonSelect);
                return tap(f.twoPlayers == 0 ? kButtonDown : kButtonStart);
            case ScreenState::kInstructions:
                return f.instructionEntryWait == 0 && f.instructionTextDone != 0 ? tap(kButtonStart) : 0;
            case ScreenState::kResults:
                return f.resultFadeWait == 0 ? tap(kButtonA) : 0;
            case ScreenState::kNameEntry: {
                if (f.nameEntryFades > 0) return 0;
                if (f.initialsEntered < 3) return tap(kButtonA);
                // One held update starts a move of one cell to the left.
                if (f.alphabetMotion != 0) return 0;
                const int cellUnderArrows = ((f.alphabetOffset + 76) / 8) % 32;
                return tap(cellUnderArrows == 31 ? kButtonA : kButtonLeft);
            }
            default:
                return 0;
        }
    }

    void submitResult() {
        frontEnd.snapshotImage.fill(static_cast<std::uint8_t>(resultsSubmitted % 4));
        if (resultsSubmitted == 0) {
            frontEnd.submitStuntResult(kResultValid | kResultSuccess | kResultPerfect, 60000, 30, 0, 0);
        } else {
            // Vary the failure kind so several failure pictures are drawn.
            constexpr std::int32_t kKinds[] = {0, kResultTimeUp, kResultImpact, kResultFewBreaks};
            frontEnd.submitStuntResult(kResultValid | kKinds[resultsSubmitted % 4], 500, 10, 0, 0);
        }
        ++resultsSubmitted;
    }
};

TEST(FrontEndFlow, PlaysATwoPlayerCampaignFromBootBackToTheTitle) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kBoot;
    FlowPlayer player{frontEnd};
    std::vector<ScreenState> screens{frontEnd.screenState};
    std::vector<std::int32_t> instructionPlayers;
    FrameImage picture;

    constexpr int kUpdateLimit = 60000;
    bool campaignSeen = false;
    for (int update = 0; update < kUpdateLimit; ++update) {
        if (frontEnd.screenState == ScreenState::kGameplay && frontEnd.updatesInState > 0) player.submitResult();
        const std::int32_t buttons = player.choose();
        frontEnd.update(buttons);
        player.lastButtons = buttons;
        if (frontEnd.screenState != screens.back()) {
            screens.push_back(frontEnd.screenState);
            if (frontEnd.screenState == ScreenState::kInstructions) {
                instructionPlayers.push_back(frontEnd.campaign.currentPlayer);
            }
        }
        if (update % 5 == 0 || frontEnd.updatesInState == 0) frontEnd.render(picture, true);
        campaignSeen = campaignSeen || frontEnd.campaign.active != 0;
        if (campaignSeen && frontEnd.screenState == ScreenState::kTitle) break;
    }

    ASSERT_EQ(frontEnd.screenState, ScreenState::kTitle);
    EXPECT_EQ(frontEnd.campaign.active, 0);
    EXPECT_EQ(player.resultsSubmitted, 11) << "one success and five failures for each player";
    // The turn alternates while both have lives; player one keeps the last turn.
    EXPECT_EQ(instructionPlayers, (std::vector<std::int32_t>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));

    const std::vector<ScreenState> opening{
        ScreenState::kBoot,      ScreenState::kTitleIntro,   ScreenState::kTitle,
        ScreenState::kTitleExit, ScreenState::kInstructions, ScreenState::kGameplay,
        ScreenState::kStuntExit, ScreenState::kResults,      ScreenState::kInstructions};
    ASSERT_GE(screens.size(), opening.size());
    EXPECT_EQ(std::vector<ScreenState>(screens.begin(), screens.begin() + 9), opening);
    const std::vector<ScreenState> closing{ScreenState::kResults, ScreenState::kNameEntry, ScreenState::kReturnToTitle,
                                           ScreenState::kTitleIntro, ScreenState::kTitle};
    EXPECT_EQ(std::vector<ScreenState>(screens.end() - 5, screens.end()), closing);

    // Player one's perfect pay and bonus were doubled and banked, and the
    // name entered on the way out stays in the table.
    EXPECT_EQ(frontEnd.campaign.players[0].savings, 120060);
    EXPECT_EQ(frontEnd.highScores[0].initials, (std::array<std::uint8_t, 3>{11, 11, 11}));
    EXPECT_EQ(frontEnd.highScores[0].savingsBcd, (std::array<std::uint8_t, 3>{0x12, 0x00, 0x60}));
    EXPECT_EQ(frontEnd.highScores[1], syntheticUi().defaultHighScores[0]);
    EXPECT_EQ(frontEnd.returnSong, kSongStop) << "the campaign ended from name entry";
}

}  // namespace
}  // namespace quorvel
