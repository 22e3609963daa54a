/*
 * Drives FrontEnd through its screens one update at a time and checks which state each step
 * changes, keeps or resets. The tests write the public fields to place the machine just before the
 * moment of interest, then call update, or the press and idle helpers, and read the fields back.
 * Counters, window offset, campaign and pictures are shared by the screens, so fields are often
 * preset to odd values to make a missed or extra write visible. Expected values depend on exact
 * update counts; adding one idle step can move a check past its boundary.
 */
#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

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
    // The value 2 differs from the 0 expected in the exit picture, so a copy made before the
    // screen check would show up below.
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

// The hand-off copies the snapshot and the old savings first and settles the campaign afterwards.
// When settling throws, those two writes stay, but the screen has not yet moved on from gameplay.
TEST(ResultHandOff, ACampaignFaultPassesThroughAfterThePictureAndSavingsAreKept) {
    FrontEnd frontEnd(syntheticUi());
    // The screen check has to pass here, otherwise the call would stop with the other message
    // before it reached the campaign.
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
    // The snapshot is drawn from the current screen before the campaign is asked for its result.
    // Rendering the same state again gives the same pixels, which proves the picture was already
    // stored when the exception left the call.
    EXPECT_EQ(frontEnd.snapshotImage.pixels, frontEnd.render(boot, false).pixels);
}

// Leaving title page 2 through the hidden sequence keeps the table on screen
// while the window closes.
TEST(HiddenSequence, CarriesTheHighScoresOfPageTwoIntoTheClosingWindow) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.titlePage = 2;
    frontEnd.highScores[0].initials = {30, 31, 32};
    // These four directions are the complete sequence, in order. The last one starts the
    // transition, and the table must be in the screen map by then.
    for (const std::int32_t direction : {kButtonDown, kButtonRight, kButtonDown, kButtonLeft}) {
        press(frontEnd, direction);
    }
    ASSERT_EQ(frontEnd.screenState, ScreenState::kTransition);
    // The first argument of at is the column, the second the row. The three initials of the first
    // entry fill columns 5 to 7 of row 16, so each further rank is one row lower and rank 8 lands
    // on 16 + 7 = 23. Digit tiles are the digit plus one, hence 9 for an 8.
    EXPECT_EQ(frontEnd.screenMap.at(5, 16), 30);
    EXPECT_EQ(frontEnd.screenMap.at(7, 16), 32);
    EXPECT_EQ(frontEnd.screenMap.at(3, 23), 9) << "rank 8 on row 23";
    EXPECT_EQ(frontEnd.transition.targetMap, syntheticUi().passwordMaps[0]);
}

class MusicTest : public ::testing::Test {
protected:
    FrontEnd frontEnd{syntheticUi()};

    // Assigning the screen state directly runs no entry step, so the map belonging to the screen
    // is put in place by hand.
    void SetUp() override {
        frontEnd.screenState = ScreenState::kMusicTest;
        frontEnd.screenMap = syntheticUi().passwordMaps[3];
    }
};

TEST_F(MusicTest, WrapsRightAndUpAndShowsNumbersInHexadecimal) {
    frontEnd.musicTestSong = 13;
    frontEnd.musicTestEffect = 25;
    // Both buttons arrive in the same press and both take effect. The song range ends at 13 and
    // the effect range at 25, so each number goes back to 0. The numbers are drawn before the
    // buttons are read, which leaves the old song in the picture for that update.
    press(frontEnd, kButtonRight | kButtonUp);
    EXPECT_EQ(frontEnd.musicTestSong, 0);
    EXPECT_EQ(frontEnd.musicTestEffect, 0);
    EXPECT_EQ(frontEnd.screenMap.at(17, 19), 14) << "the picture still shows song 13 as 0D";

    frontEnd.musicTestSong = 10;
    frontEnd.musicTestEffect = 0x19;
    idle(frontEnd, 1);
    // Each number takes two tiles, high digit in column 16 and low digit in column 17, with the
    // song on row 19 and the effect on row 21. A tile is the digit plus one: 0A gives 1 and 11,
    // 0x19 gives 2 and 10.
    EXPECT_EQ(frontEnd.screenMap.at(16, 19), 1);
    EXPECT_EQ(frontEnd.screenMap.at(17, 19), 11) << "song 10 is 0A";
    EXPECT_EQ(frontEnd.screenMap.at(16, 21), 2);
    EXPECT_EQ(frontEnd.screenMap.at(17, 21), 10);
}

TEST_F(MusicTest, LeavesForThePasswordEntryUnlessTheCodeCameWithStart) {
    for (const auto& [withStart, next] :
         {std::pair{std::uint8_t{0}, ScreenState::kPasswordEntry}, {std::uint8_t{1}, ScreenState::kTitle}}) {
        // Both passes share one fixture object, and the first press leaves it in the transition,
        // so the screen and its map must be set again before the second pass.
        SetUp();
        frontEnd.submittedWithStart = withStart;
        press(frontEnd, kButtonStart);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kTransition);
        // Start only begins the transition; the destination waits in nextState until the
        // transition is done.
        EXPECT_EQ(frontEnd.transition.nextState, next);
    }
}

TEST(TitleIntro, SwapsToTheFirstTitlePageOnceTheWindowHasClosed) {
    UiData ui = syntheticUi();
    ui.introMap.cells.fill(0);
    // The intro map is all tile 0 and the first page all tile 66, so a single pixel is enough to
    // tell which map is being drawn.
    ui.titlePageMaps[0].cells.fill(66);  // a dark tile everywhere
    FrontEnd frontEnd(ui);
    frontEnd.screenState = ScreenState::kTitleIntro;
    FrameImage picture;
    // The 73rd update is the boundary: after 72 the old map is still shown, and one more brings
    // the offset to -80 and swaps the map in that same update.
    idle(frontEnd, 72);
    EXPECT_EQ(frontEnd.render(picture, true).at(80, 30), 0) << "still the blank intro map";
    idle(frontEnd, 1);
    EXPECT_EQ(frontEnd.windowOffset, -80);
    EXPECT_NE(frontEnd.render(picture, true).at(80, 30), 0) << "the first page is installed at the closed point";
}

// One still title update with a page, a sequence progress and fresh buttons.
struct TitleCase {
    const char* name;
    std::int32_t page;
    std::int32_t progress;
    std::int32_t spent;  // updates already spent on the page
    std::int32_t fresh;
    ScreenState screenAfter;
    std::int32_t progressAfter;
    std::uint8_t twoPlayersAfter;
    std::int32_t directionAfter;
    std::int32_t nextPageAfter;  // 9 when no page is requested
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class TitleStep : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleStep, ReadsTheFreshButtonsInItsOrder) {
    const TitleCase& c = GetParam();
    FrontEnd frontEnd(syntheticUi());
    frontEnd.titlePage = c.page;
    // No row requests page 9, so a value still at 9 afterwards proves that update asked for no
    // page.
    frontEnd.nextTitlePage = 9;
    frontEnd.hiddenSequenceProgress = c.progress;
    frontEnd.updatesInState = c.spent;
    frontEnd.update(c.fresh);
    EXPECT_EQ(frontEnd.screenState, c.screenAfter);
    EXPECT_EQ(frontEnd.hiddenSequenceProgress, c.progressAfter);
    EXPECT_EQ(frontEnd.twoPlayers, c.twoPlayersAfter);
    EXPECT_EQ(frontEnd.windowDirection, c.directionAfter);
    EXPECT_EQ(frontEnd.nextTitlePage, c.nextPageAfter);
    if (c.screenAfter == ScreenState::kTitleExit) {
        EXPECT_EQ(frontEnd.campaign.active, 1);
        // The second player gets 5 lives only in a two-player game: 5 * 1 = 5, or 5 * 0 = 0. In
        // the row with Down and Start together this shows that the player count is toggled before
        // the campaign starts.
        EXPECT_EQ(frontEnd.campaign.players[1].lives, 5 * c.twoPlayersAfter) << "started with the new count";
    }
}

// Rows with several buttons fix the order of reading, for example Start before A, and Select
// before A. The time rows sit on either side of a limit: page 0 asks for page 1 on its 480th
// update, so 478 spent is too early and 479 is enough, while page 2 lasts 960. Page 5 has no limit
// and leaves the sequence progress alone. Row names become part of the test names, so they must be
// unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Presses, TitleStep,
    ::testing::Values(
        TitleCase{"NextEntryAdvances", 1, 1, 0, kButtonRight, ScreenState::kTitle, 2, 0, 0, 9},
        TitleCase{"FirstEntryOutOfTurnResets", 1, 1, 0, kButtonDown, ScreenState::kTitle, 0, 0, 0, 9},
        TitleCase{"TwoDirectionsNeverMatch", 1, 0, 0, kButtonDown | kButtonRight, ScreenState::kTitle, 0, 0, 0, 9},
        TitleCase{"AnyOtherPressResets", 1, 2, 0, kButtonA, ScreenState::kTitle, 0, 0, -1, 2},
        TitleCase{"FourthEntryOpensPasswordEntry", 1, 3, 0, kButtonLeft, ScreenState::kTransition, 0, 0, -1, 9},
        TitleCase{"NoUpdateWithoutAPressResets", 1, 2, 0, 0, ScreenState::kTitle, 2, 0, 0, 9},
        TitleCase{"OptionsPageIgnoresTheSequence", 5, 2, 0, kButtonDown, ScreenState::kTitle, 2, 1, 0, 9},
        TitleCase{"OptionsToggleOnceForSeveralKeys", 5, 0, 0, kButtonUp | kButtonDown | kButtonSelect,
                  ScreenState::kTitle, 0, 1, 0, 9},
        TitleCase{"OptionsToggleThenStart", 5, 0, 0, kButtonDown | kButtonStart, ScreenState::kTitleExit, 0, 1, 0, 9},
        TitleCase{"OptionsBackToPageZero", 5, 0, 0, kButtonB, ScreenState::kTitle, 0, 0, -1, 0},
        TitleCase{"OptionsHaveNoDuration", 5, 0, 5000, 0, ScreenState::kTitle, 0, 0, 0, 9},
        TitleCase{"StartBeatsThePageButtons", 3, 0, 0, kButtonStart | kButtonA, ScreenState::kTitleExit, 0, 0, 0, 9},
        TitleCase{"SelectBeatsA", 3, 0, 0, kButtonSelect | kButtonA, ScreenState::kTitle, 0, 0, -1, 5},
        TitleCase{"LastPageWrapsToTheFirst", 4, 0, 0, kButtonB, ScreenState::kTitle, 0, 0, -1, 0},
        TitleCase{"PageTimeNotYetOver", 0, 0, 478, 0, ScreenState::kTitle, 0, 0, 0, 9},
        TitleCase{"PageTimeOver", 0, 0, 479, 0, ScreenState::kTitle, 0, 0, -1, 1},
        TitleCase{"LongPageTimeOver", 2, 0, 959, 0, ScreenState::kTitle, 0, 0, -1, 3}),
    [](const ::testing::TestParamInfo<TitleCase>& param) { return std::string(param.param.name); });

TEST(TitleWindow, MovesOneStepPerUpdateAndReadsNoInputMeanwhile) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.titlePage = 1;
    frontEnd.hiddenSequenceProgress = 1;
    frontEnd.requestTitlePage(3);
    // Closing takes 40 updates of 2 and opening another 40. The offset is -80 at update 40, where
    // the page changes from 1 to 3, then -78 at update 41 and 0 at update 80.
    for (int update = 1; update <= 80; ++update) {
        // Empty updates between the presses make each press a new one. If input were read, Right
        // would raise the progress from 1 to 2 and Start would activate the campaign; the checks
        // at the end rule out both.
        frontEnd.update(update % 2 == 0 ? kButtonRight | kButtonStart : 0);
        const std::int32_t expected = update <= 40 ? -2 * update : 2 * update - 160;
        ASSERT_EQ(frontEnd.windowOffset, expected) << "update " << update;
        EXPECT_EQ(frontEnd.titlePage, update < 40 ? 1 : 3) << "update " << update;
    }
    EXPECT_EQ(frontEnd.screenState, ScreenState::kTitle);
    EXPECT_EQ(frontEnd.windowDirection, 0);
    EXPECT_EQ(frontEnd.updatesInState, 0) << "the page's time starts at its full opening";
    EXPECT_EQ(frontEnd.hiddenSequenceProgress, 1);
    EXPECT_EQ(frontEnd.campaign.active, 0);
}

struct FadeCase {
    const char* name;
    std::int32_t counterBefore;
    std::int32_t spent;
    std::uint8_t published;
    std::int32_t fade;
    std::int32_t fadeAfter;
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class GameplayFade : public ::testing::TestWithParam<FadeCase> {};

// The frame counter advances before its parity is tested. From 1 it becomes 2 and the fade steps
// from 8 to 7; from 2 it becomes 3 and nothing happens. The counter is 16 bits wide, so 0xFFFF
// becomes 0, which counts as even. A fade of 0 stays at 0.
TEST_P(GameplayFade, StepsOnEvenCountersWhileThePauseFrameIsNotPublished) {
    const FadeCase& c = GetParam();
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kGameplay;
    frontEnd.frameCounter = c.counterBefore;
    frontEnd.updatesInState = c.spent;
    frontEnd.stuntPauseFramePublished = c.published;
    frontEnd.gameplayFade = c.fade;
    frontEnd.update(kButtonStart);
    EXPECT_EQ(frontEnd.gameplayFade, c.fadeAfter);
}

INSTANTIATE_TEST_SUITE_P(Updates, GameplayFade,
                         ::testing::Values(FadeCase{"EvenCounter", 1, 3, 0, 8, 7},
                                           FadeCase{"OddCounter", 2, 3, 0, 8, 8},
                                           FadeCase{"CounterWrapsToZero", 0xFFFF, 3, 0, 5, 4},
                                           FadeCase{"PauseFramePublished", 1, 3, 1, 8, 8},
                                           FadeCase{"AlreadyFullColour", 1, 3, 0, 0, 0},
                                           FadeCase{"SecondUpdateOnTheScreen", 1, 0, 0, 8, 7}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) { return std::string(param.param.name); });

TEST(GameplayEntry, KeepsTheFullFadeAndSeedsTheRandomStateFromTheCounter) {
    // The seed is the low byte of the advanced counter moved into the high byte: 0x1233 becomes
    // 0x1234 and gives 0x3400, while 0x12FF becomes 0x1300 and gives 0. All three counters are
    // even after the step, so an unwanted fade step would show as 7.
    for (const auto& [counterBefore, seed] : {std::pair{0x12FF, 0x0000}, {0x1233, 0x3400}, {0xFFFF, 0x0000}}) {
        FrontEnd frontEnd(syntheticUi());
        testing::startOnePlayerCampaign(frontEnd);
        frontEnd.beginInstructions(false, false);
        // One remaining update of the exit fade makes the next update the one that enters
        // gameplay.
        frontEnd.instructionExitFade = 1;
        frontEnd.gameplayFade = 3;
        frontEnd.frameCounter = counterBefore;
        frontEnd.update(0);
        ASSERT_EQ(frontEnd.screenState, ScreenState::kGameplay);
        EXPECT_EQ(frontEnd.updatesInState, 0);
        EXPECT_EQ(frontEnd.gameplayFade, 8) << "no fade step on the entering update, even on an even counter";
        EXPECT_EQ(frontEnd.rngState, seed);
    }
}

TEST(InstructionScreen, ReadsNoInputDuringTheEntryWaitAndTypesNoMoreAfterStart) {
    UiData ui = syntheticUi();
    ui.instructionScreens[0].script = {134, 2, 120, 121, 128};
    FrontEnd frontEnd(ui);
    testing::startOnePlayerCampaign(frontEnd);
    frontEnd.beginInstructions(true, false);
    EXPECT_EQ(frontEnd.instructionEntryWait, 33);
    const UiTileMap untyped = frontEnd.screenMap;
    frontEnd.update(kButtonStart);  // fresh, but inside the entry wait
    EXPECT_EQ(frontEnd.instructionExitFade, 0);
    // The wait of 33 is used up by the update with Start, these 31, and the one below that also
    // runs the first script step. No button is held here, so the later Start counts as fresh
    // again.
    idle(frontEnd, 31);
    EXPECT_EQ(frontEnd.screenMap, untyped) << "no text during the entry wait";
    frontEnd.update(0);  // the wait ends and the first step runs
    EXPECT_EQ(frontEnd.instructionEntryWait, 0);
    EXPECT_EQ(frontEnd.pendingGlyph, 120);
    frontEnd.update(0);
    frontEnd.update(0);  // the second step after the read writes the glyph
    EXPECT_EQ(frontEnd.screenMap.cells[0], 120);
    EXPECT_EQ(frontEnd.pendingGlyph, 121);
    frontEnd.update(0);

    frontEnd.update(kButtonStart);  // the update that would have written 121
    EXPECT_EQ(frontEnd.instructionExitFade, 33);
    // The exit fade of 33 runs out over these 31 updates and the two single ones below, and the
    // screen changes on the last.
    idle(frontEnd, 31);
    EXPECT_EQ(frontEnd.screenMap.cells[1], untyped.cells[1]) << "typing stopped with the fresh Start";
    EXPECT_EQ(frontEnd.screenState, ScreenState::kInstructions);
    frontEnd.update(0);
    EXPECT_EQ(frontEnd.screenState, ScreenState::kInstructions);
    frontEnd.update(0);
    EXPECT_EQ(frontEnd.screenState, ScreenState::kGameplay) << "33 updates after the update with Start";
}

TEST(ResultHandOff, PreparesTheCountUpAndTheStuntExit) {
    struct Case {
        std::int32_t flags;
        std::int32_t pay;
        std::int32_t bonus;
        std::int32_t payToCount;
        std::int32_t bonusToCount;
        int exitUpdates;
    };
    // The first row shows that the leading million of the pay is not counted up: 1000123 leaves
    // 123. The second drops its bonus of 40 because of the no-bonus flag. The third lacks the
    // success flag, keeps both amounts, and stays on the exit screen one update longer.
    for (const Case& c : {Case{kResultValid | kResultSuccess, 1000123, 40, 123, 40, 33},
                          Case{kResultValid | kResultSuccess | kResultNoTimeBonus, 5, 40, 5, 0, 33},
                          Case{kResultValid, 700, 9, 700, 9, 34}}) {
        FrontEnd frontEnd(syntheticUi());
        testing::startOnePlayerCampaign(frontEnd);
        frontEnd.campaign.players[0].savings = 4321;
        frontEnd.screenState = ScreenState::kGameplay;
        frontEnd.snapshotImage.fill(1);
        // Leftovers from an earlier result are planted in the counters and line flags, so the
        // zeros and fresh waits checked below can only come from the hand-off.
        frontEnd.resultPhase = 3;
        frontEnd.resultWait = 0;
        frontEnd.resultLineSki = frontEnd.resultLineSavings = frontEnd.resultLinePay = frontEnd.resultLineBonus = 1;
        frontEnd.resultHoldBudget = 50;
        frontEnd.submitStuntResult(c.flags, c.pay, c.bonus, 0, 6);

        EXPECT_EQ(frontEnd.screenState, ScreenState::kStuntExit);
        EXPECT_EQ(frontEnd.updatesInState, 0);
        EXPECT_EQ(frontEnd.stuntExitImage.pixels[100], 1);
        // The count-up has to begin from the old amount, so the savings are saved for display
        // before settling can change them.
        EXPECT_EQ(frontEnd.displayedSavings, 4321) << "the savings before settling";
        EXPECT_EQ(frontEnd.skiFlagsCollected, 6);
        EXPECT_EQ(frontEnd.payToCount, c.payToCount);
        EXPECT_EQ(frontEnd.bonusToCount, c.bonusToCount);
        EXPECT_EQ(frontEnd.resultPhase, 0);
        EXPECT_EQ(frontEnd.resultWait, 15);
        EXPECT_EQ(frontEnd.resultFadeWait, 32);
        EXPECT_EQ(frontEnd.resultHoldBudget, 0);
        EXPECT_EQ(
            frontEnd.resultLineSki + frontEnd.resultLineSavings + frontEnd.resultLinePay + frontEnd.resultLineBonus, 0);
        // Stopping one update short and then adding one pins the exact length of the exit screen.
        idle(frontEnd, c.exitUpdates - 1);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kStuntExit);
        idle(frontEnd, 1);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kResults) << "after " << c.exitUpdates << " updates";
    }
}

TEST(TurnHandOff, EndsTheCampaignWithTheSongOfTheScreenItLeaves) {
    for (const auto& [screen, song] :
         {std::pair{ScreenState::kResults, 13}, {ScreenState::kEnding, 13}, {ScreenState::kNameEntry, kSongStop}}) {
        FrontEnd frontEnd(syntheticUi());
        testing::startOnePlayerCampaign(frontEnd);
        frontEnd.campaign.players[0].lives = 1;
        // A valid result without the success flag costs the last life, so the hand-off ends the
        // campaign. It also supplies the pending result, without which handOffTurn throws.
        frontEnd.campaign.settleResult(kResultValid, 0, 0, 0);
        frontEnd.screenState = screen;
        frontEnd.titlePage = 4;
        frontEnd.twoPlayers = 1;
        frontEnd.handOffTurn();
        EXPECT_EQ(frontEnd.screenState, ScreenState::kReturnToTitle);
        EXPECT_EQ(frontEnd.campaign.active, 0);
        EXPECT_EQ(frontEnd.returnSong, song);
        EXPECT_EQ(frontEnd.titlePage, 0);

        // The window is disturbed after the hand-off, so the zeros below show that it is reset on
        // the way to the title intro. That change comes on the 32nd update.
        frontEnd.windowOffset = -20;
        frontEnd.windowDirection = 1;
        idle(frontEnd, 31);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kReturnToTitle);
        idle(frontEnd, 1);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kTitleIntro) << "not the boot screen";
        EXPECT_EQ(frontEnd.windowOffset, 0);
        EXPECT_EQ(frontEnd.windowDirection, 0);
        // The chosen number of players outlives the campaign, unlike the title page, which went
        // back to 0.
        EXPECT_EQ(frontEnd.twoPlayers, 1);
    }
}

TEST(TurnHandOff, GivesTheTurnToTheOtherPlayerAfterAResult) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.campaign.start(1, 2, 1);
    // The stunt to start follows the day of the player who takes over, so a day of 3 for the
    // second player must come back as stunt 3.
    frontEnd.campaign.players[1].day = 3;
    frontEnd.campaign.settleResult(kResultValid, 0, 0, 0);
    frontEnd.screenState = ScreenState::kResults;
    frontEnd.handOffTurn();
    EXPECT_EQ(frontEnd.campaign.currentPlayer, 1);
    EXPECT_EQ(frontEnd.screenState, ScreenState::kInstructions);
    EXPECT_EQ(frontEnd.stuntToStart, 3);
    EXPECT_EQ(frontEnd.difficultyToStart, 1);
    // The entry wait after a result is longer than the 33 updates of the instruction test above.
    EXPECT_EQ(frontEnd.instructionEntryWait, 65);
    EXPECT_EQ(frontEnd.instructionAfterResult, 1);
}

}  // namespace
}  // namespace quorvel
