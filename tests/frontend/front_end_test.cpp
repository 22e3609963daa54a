#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/result_flags.h"
#include "front_end_fixture.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::idle;
using testing::press;
using testing::syntheticUi;
using testing::thrownText;

TEST(ResultHandOff, IsRefusedOffTheGameplayScreenWithoutChangingAnything) {
    FrontEnd frontEnd(syntheticUi());
    testing::startOnePlayerCampaign(frontEnd);
    frontEnd.snapshotImage.fill(2);
    for (const ScreenState screen :
         {ScreenState::kTitle, ScreenState::kInstructions, ScreenState::kStuntExit, ScreenState::kResults}) {
        frontEnd.screenState = screen;
        EXPECT_EQ(thrownText<std::logic_error>([&] { frontEnd.submitStuntResult(kResultValid, 10, 0, 0, 0); }),
                  "Stunt result outside gameplay");
        EXPECT_EQ(frontEnd.campaign.resultPending, 0);
        EXPECT_EQ(frontEnd.stuntExitImage.pixels[0], 0) << "the exit picture is untouched";
    }
}

TEST(ResultHandOff, ACampaignFaultPassesThroughAfterThePictureAndSavingsAreKept) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kGameplay;
    frontEnd.campaign.players[0].savings = 77;
    frontEnd.snapshotImage.fill(3);
    // The campaign is inactive, so settling fails.
    EXPECT_EQ(thrownText<std::logic_error>([&] { frontEnd.submitStuntResult(kResultValid, 10, 0, 0, 0); }),
              "Invalid campaign settlement");
    EXPECT_EQ(frontEnd.stuntExitImage.pixels[0], 3);
    EXPECT_EQ(frontEnd.displayedSavings, 77);
    EXPECT_EQ(frontEnd.screenState, ScreenState::kGameplay);
}

TEST(ResultHandOff, PassingTheTurnWithoutAResultFailsAfterTheSnapshot) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kBoot;
    frontEnd.updatesInState = 100;  // the notice in full colour
    EXPECT_EQ(thrownText<std::logic_error>([&] { frontEnd.handOffTurn(); }), "Campaign has no pending result");
    FrameImage boot;
    EXPECT_EQ(frontEnd.snapshotImage.pixels, frontEnd.render(boot, false).pixels);
}

// Leaving title page 2 through the hidden sequence keeps the table on screen
// while the window closes.
TEST(HiddenSequence, CarriesTheHighScoresOfPageTwoIntoTheClosingWindow) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.titlePage = 2;
    frontEnd.highScores[0].initials = {30, 31, 32};
    for (const std::int32_t direction : {kButtonDown, kButtonRight, kButtonDown, kButtonLeft}) {
        press(frontEnd, direction);
    }
    ASSERT_EQ(frontEnd.screenState, ScreenState::kTransition);
    EXPECT_EQ(frontEnd.screenMap.at(5, 16), 30);
    EXPECT_EQ(frontEnd.screenMap.at(7, 16), 32);
    EXPECT_EQ(frontEnd.screenMap.at(3, 23), 9) << "rank 8 on row 23";
    EXPECT_EQ(frontEnd.transition.targetMap, syntheticUi().passwordMaps[0]);
}

class MusicTest : public ::testing::Test {
protected:
    FrontEnd frontEnd{syntheticUi()};

    void SetUp() override {
        frontEnd.screenState = ScreenState::kMusicTest;
        frontEnd.screenMap = syntheticUi().passwordMaps[3];
    }
};

TEST_F(MusicTest, WrapsRightAndUpAndShowsNumbersInHexadecimal) {
    frontEnd.musicTestSong = 13;
    frontEnd.musicTestEffect = 25;
    press(frontEnd, kButtonRight | kButtonUp);
    EXPECT_EQ(frontEnd.musicTestSong, 0);
    EXPECT_EQ(frontEnd.musicTestEffect, 0);
    EXPECT_EQ(frontEnd.screenMap.at(17, 19), 14) << "the picture still shows song 13 as 0D";

    frontEnd.musicTestSong = 10;
    frontEnd.musicTestEffect = 0x19;
    idle(frontEnd, 1);
    EXPECT_EQ(frontEnd.screenMap.at(16, 19), 1);
    EXPECT_EQ(frontEnd.screenMap.at(17, 19), 11) << "song 10 is 0A";
    EXPECT_EQ(frontEnd.screenMap.at(16, 21), 2);
    EXPECT_EQ(frontEnd.screenMap.at(17, 21), 10);
}

TEST_F(MusicTest, LeavesForThePasswordEntryUnlessTheCodeCameWithStart) {
    for (const auto& [withStart, next] :
         {std::pair{std::uint8_t{0}, ScreenState::kPasswordEntry}, {std::uint8_t{1}, ScreenState::kTitle}}) {
        SetUp();
        frontEnd.submittedWithStart = withStart;
        press(frontEnd, kButtonStart);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kTransition);
        EXPECT_EQ(frontEnd.transition.nextState, next);
    }
}

TEST(TitleIntro, SwapsToTheFirstTitlePageOnceTheWindowHasClosed) {
    UiData ui = syntheticUi();
    ui.introMap.cells.fill(0);
    ui.titlePageMaps[0].cells.fill(66);  // a dark tile everywhere
    FrontEnd frontEnd(ui);
    frontEnd.screenState = ScreenState::kTitleIntro;
    FrameImage picture;
    idle(frontEnd, 72);
    EXPECT_EQ(frontEnd.render(picture, true).at(80, 30), 0) << "still the blank intro map";
    idle(frontEnd, 1);
    EXPECT_EQ(frontEnd.windowOffset, -80);
    EXPECT_NE(frontEnd.render(picture, true).at(80, 30), 0) << "the first page is installed at the closed point";
}

}  // namespace
}  // namespace quorvel
