/*
 * Drives the password entry screen, the screen transition and the music test one update at a time,
 * comparing the FrontEnd's public fields after each. Most tests set screenState and the fields
 * under test directly rather than navigating to the screen, then pass the pressed buttons to
 * update. Songs and effects are observed as requests: kSongKeep and -1 mean that the update asked
 * for nothing. The transition tests begin with beginTransition and count updates until the next
 * screen is entered.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "front_end_fixture.h"
#include "frontend/front_end.h"

namespace quorvel {
namespace {

using testing::idle;
using testing::press;
using testing::syntheticUi;

// The eight digits occupy columns 6 to 13 of row 21.
constexpr int kDigitRow = 21;
constexpr int kFirstDigitColumn = 6;

struct EntryCase {
    const char* name;
    std::int32_t cursor;
    std::array<std::uint8_t, 8> digits;
    // Buttons passed to the single update; as it is the first one, they count as newly pressed.
    std::int32_t fresh;
    std::int32_t cursorAfter;
    std::array<std::uint8_t, 8> digitsAfter;
    ScreenState screenAfter;
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class PasswordEntryStep : public ::testing::TestWithParam<EntryCase> {};

// One update of the entry screen: the cursor moves before the digit under it
// is edited, and only the edited digit's map cell changes.
TEST_P(PasswordEntryStep, MovesThenEditsTheDigitUnderTheCursor) {
    const EntryCase& c = GetParam();
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kPasswordEntry;
    frontEnd.screenMap.cells.fill(77);  // no digit tile holds 77
    frontEnd.passwordCursor = c.cursor;
    // No case starts with the cursor at 5, so the check on this field fails unless the update
    // copies the old cursor into it.
    frontEnd.previousPasswordCursor = 5;
    frontEnd.passwordDigits = c.digits;
    frontEnd.update(c.fresh);

    EXPECT_EQ(frontEnd.previousPasswordCursor, c.cursor);
    EXPECT_EQ(frontEnd.passwordCursor, c.cursorAfter);
    EXPECT_EQ(frontEnd.passwordDigits, c.digitsAfter);
    EXPECT_EQ(frontEnd.screenState, c.screenAfter);
    for (int i = 0; i < 8; ++i) {
        const std::uint8_t shown = frontEnd.screenMap.at(kFirstDigitColumn + i, kDigitRow);
        // A digit that did not change must leave the marker 77 in its cell, which shows that the
        // row is not redrawn as a whole.
        EXPECT_EQ(shown, c.digitsAfter[i] != c.digits[i] ? c.digitsAfter[i] : 77) << "cell of digit " << i;
    }
}

// A digit is stored as its tile: 0 is untouched, and 1 to 10 stand for the digits 0 to 9.
constexpr std::array<std::uint8_t, 8> kUntouched{};
// Reads as 0, 9, 4, four untouched places and 6, so that both ends of the digit range are at hand
// for the wrapping cases.
constexpr std::array<std::uint8_t, 8> kSome{1, 10, 5, 0, 0, 0, 0, 7};

// The cases with both directions fix the order of the moves: left, then right, each stopped at its
// end. From 0, left stays and right gives 1; from 7, left gives 6 and right returns to 7. The
// opposite order would end at 0 and 6. Up turns 10 into 1, Down turns 1 into 10, and Down on the
// untouched 0 gives 10 too, so an edited digit does not go back to untouched.
INSTANTIATE_TEST_SUITE_P(
    Updates, PasswordEntryStep,
    ::testing::Values(
        EntryCase{"LeftStopsAtZero", 0, kUntouched, kButtonLeft, 0, kUntouched, ScreenState::kPasswordEntry},
        EntryCase{"BothDirectionsAtZeroMoveToOne", 0, kUntouched, kButtonLeft | kButtonRight, 1, kUntouched,
                  ScreenState::kPasswordEntry},
        EntryCase{"BothDirectionsInTheMiddleStay", 3, kUntouched, kButtonLeft | kButtonRight, 3, kUntouched,
                  ScreenState::kPasswordEntry},
        EntryCase{"BothDirectionsAtSevenStay", 7, kUntouched, kButtonLeft | kButtonRight, 7, kUntouched,
                  ScreenState::kPasswordEntry},
        EntryCase{"RightStopsAtSeven", 7, kUntouched, kButtonRight, 7, kUntouched, ScreenState::kPasswordEntry},
        EntryCase{"RightAndUpEditTheNextDigit",
                  2,
                  kSome,
                  kButtonRight | kButtonUp,
                  3,
                  {1, 10, 5, 1, 0, 0, 0, 7},
                  ScreenState::kPasswordEntry},
        EntryCase{"LeftAndDownEditThePreviousDigit",
                  2,
                  kSome,
                  kButtonLeft | kButtonDown,
                  1,
                  {1, 9, 5, 0, 0, 0, 0, 7},
                  ScreenState::kPasswordEntry},
        EntryCase{"UpOnNineGivesZero", 1, kSome, kButtonUp, 1, {1, 1, 5, 0, 0, 0, 0, 7}, ScreenState::kPasswordEntry},
        EntryCase{
            "DownOnZeroGivesNine", 0, kSome, kButtonDown, 0, {10, 10, 5, 0, 0, 0, 0, 7}, ScreenState::kPasswordEntry},
        EntryCase{"DownOnUntouchedGivesNine",
                  4,
                  kSome,
                  kButtonDown,
                  4,
                  {1, 10, 5, 0, 10, 0, 0, 7},
                  ScreenState::kPasswordEntry},
        EntryCase{"SubmitAfterEditing",
                  7,
                  kSome,
                  kButtonUp | kButtonA,
                  7,
                  {1, 10, 5, 0, 0, 0, 0, 8},
                  ScreenState::kPasswordCheck}),
    [](const ::testing::TestParamInfo<EntryCase>& param) { return std::string(param.param.name); });

TEST(PasswordEntry, UpThenDownRewritesTheCellWithTheFinalDigit) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kPasswordEntry;
    // Up makes this 5 and Down brings it back to 4. The digit ends as it began, so a cell written
    // only on a net change would still hold 77.
    frontEnd.passwordDigits[0] = 4;
    frontEnd.screenMap.at(kFirstDigitColumn, kDigitRow) = 77;
    frontEnd.update(kButtonUp | kButtonDown);
    EXPECT_EQ(frontEnd.passwordDigits[0], 4);
    EXPECT_EQ(frontEnd.screenMap.at(kFirstDigitColumn, kDigitRow), 4) << "both edits write the cell";
}

TEST(PasswordEntry, SubmittingRecordsWhetherStartWasAmongThePresses) {
    for (const auto& [fresh, withStart] : {std::pair{kButtonA, 0}, {kButtonB, 0}, {kButtonStart | kButtonB, 1}}) {
        FrontEnd frontEnd(syntheticUi());
        frontEnd.screenState = ScreenState::kPasswordEntry;
        // Starts as the opposite of the expected value, so the submit has to write the field in
        // both directions, clearing a stale 1 as well as setting it.
        frontEnd.submittedWithStart = static_cast<std::uint8_t>(1 - withStart);
        frontEnd.update(fresh);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kPasswordCheck);
        EXPECT_EQ(frontEnd.songRequest, kSongKeep) << "the submit update only changes the screen";
        EXPECT_EQ(frontEnd.submittedWithStart, withStart);
        // The second update runs the password check, which stops the music and starts a
        // transition.
        frontEnd.update(fresh);
        EXPECT_EQ(frontEnd.songRequest, kSongStop);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kTransition);
    }
}

// What a transition posts and holds in every update, by constant set.
struct TransitionCase {
    const char* name;
    // Chooses the song and its timing; the next screen and the map to install are separate
    // arguments of beginTransition.
    TransitionConstants set;
    ScreenState next;
    int songUpdate;  // the update (from 1) that posts the song, 0 none
    std::int32_t song;
    int updates;  // until the next screen is entered
};

void PrintTo(const TransitionCase& c, std::ostream* out) { *out << c.name; }

class TransitionTiming : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionTiming, PostsItsSongOnceAndEntersTheNextScreenWhenOpen) {
    const TransitionCase& c = GetParam();
    const UiData& ui = syntheticUi();
    FrontEnd frontEnd(ui);
    frontEnd.screenMap = ui.titlePageMaps[1];
    // A leftover from an interrupted movement, which beginTransition must reset to 0 before the
    // window starts to close.
    frontEnd.windowOffset = -40;
    frontEnd.beginTransition(c.next, ui.passwordMaps[2], c.set);
    EXPECT_EQ(frontEnd.windowOffset, 0);
    EXPECT_EQ(frontEnd.windowDirection, -1);

    std::vector<int> songUpdates;
    int update = 0;
    // Leaves the loop in the update that enters the next screen; the bound of 200 ends a
    // transition that gets stuck.
    while (frontEnd.screenState == ScreenState::kTransition && update < 200) {
        frontEnd.update(0);
        ++update;
        // Collects every update with a request. The expected list has at most one entry, so a
        // request must also be gone again in the update after it was posted.
        if (frontEnd.songRequest != kSongKeep) {
            songUpdates.push_back(update);
            EXPECT_EQ(frontEnd.songRequest, c.song);
            EXPECT_EQ(frontEnd.transition.pendingSong, kSongKeep) << "the song is posted once";
        }
        // The maps are swapped at offset -80, when the window is fully closed. Before that, a
        // negative direction means it is still closing and the old map must be intact; after it,
        // the window opens back to 0.
        if (frontEnd.windowOffset == -80) {
            EXPECT_EQ(frontEnd.screenMap, ui.passwordMaps[2]) << "installed at the closed point";
        } else if (frontEnd.screenState == ScreenState::kTransition && frontEnd.windowDirection < 0) {
            EXPECT_EQ(frontEnd.screenMap, ui.titlePageMaps[1]) << "the old map stays while closing";
        }
    }
    EXPECT_EQ(update, c.updates);
    // A songUpdate of 0 stands for an empty list, not for an update numbered 0.
    EXPECT_EQ(songUpdates, c.songUpdate == 0 ? std::vector<int>{} : std::vector<int>{c.songUpdate});
    EXPECT_EQ(frontEnd.screenState, c.next);
    EXPECT_EQ(frontEnd.updatesInState, 0);
    EXPECT_EQ(frontEnd.windowOffset, 0);
    EXPECT_EQ(frontEnd.windowDirection, 0);
    EXPECT_EQ(frontEnd.transition.wait, 0);
}

// ToPassword posts its song at update 41, about halfway, while ToTitle does so in the first
// update. Both take one update more than the set without a song.
INSTANTIATE_TEST_SUITE_P(
    Sets, TransitionTiming,
    ::testing::Values(TransitionCase{"ToPassword", kTransitionToPassword, ScreenState::kPasswordEntry, 41, 7, 81},
                      TransitionCase{"ToTitle", kTransitionToTitle, ScreenState::kTitle, 1, 1, 81},
                      TransitionCase{"NoSong", kTransitionNoSong, ScreenState::kMusicTest, 0, 0, 80}),
    [](const ::testing::TestParamInfo<TransitionCase>& param) { return std::string(param.param.name); });

TEST(Transition, ResetsWhatTheEnteredScreenStartsFrom) {
    const UiData& ui = syntheticUi();
    FrontEnd frontEnd(ui);
    // Every field gets a value other than its reset value, so that a reset and a field left alone
    // can be told apart.
    frontEnd.passwordDigits = {1, 2, 3, 4, 5, 6, 7, 8};
    frontEnd.passwordCursor = 6;
    frontEnd.previousPasswordCursor = 5;
    frontEnd.musicTestSong = 4;
    frontEnd.musicTestEffect = 9;
    frontEnd.musicTestPlayingSong = 4;
    frontEnd.titlePage = 3;

    frontEnd.beginTransition(ScreenState::kPasswordEntry, ui.passwordMaps[0], kTransitionNoSong);
    // 80 is the full length of a transition with kTransitionNoSong, so the last idle update is the
    // one that enters the screen.
    idle(frontEnd, 80);
    ASSERT_EQ(frontEnd.screenState, ScreenState::kPasswordEntry);
    EXPECT_EQ(frontEnd.passwordDigits, (std::array<std::uint8_t, 8>{}));
    EXPECT_EQ(frontEnd.passwordCursor, 0);
    EXPECT_EQ(frontEnd.previousPasswordCursor, 0);
    EXPECT_EQ(frontEnd.musicTestSong, 4) << "only the entered screen's fields reset";

    frontEnd.beginTransition(ScreenState::kMusicTest, ui.passwordMaps[3], kTransitionNoSong);
    idle(frontEnd, 80);
    ASSERT_EQ(frontEnd.screenState, ScreenState::kMusicTest);
    EXPECT_EQ(frontEnd.musicTestSong, 0);
    EXPECT_EQ(frontEnd.musicTestEffect, 0);
    // The reset value is -1 because 0 is a valid song number, the one selected just above.
    EXPECT_EQ(frontEnd.musicTestPlayingSong, -1);
    EXPECT_EQ(frontEnd.titlePage, 3);

    frontEnd.beginTransition(ScreenState::kTitle, ui.titlePageMaps[0], kTransitionNoSong);
    idle(frontEnd, 80);
    ASSERT_EQ(frontEnd.screenState, ScreenState::kTitle);
    EXPECT_EQ(frontEnd.titlePage, 0);
}

struct MusicCase {
    const char* name;
    // The song the screen believes it started, or -1 for none; musicBusy tells separately whether
    // it still sounds.
    std::int32_t playing;
    std::uint8_t busy;
    std::int32_t fresh;
    std::int32_t song;    // requested
    std::int32_t effect;  // requested
    std::int32_t playingAfter;
};

void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class MusicTestButtons : public ::testing::TestWithParam<MusicCase> {};

// Song 6 and effect 12 are selected in every case.
TEST_P(MusicTestButtons, RequestTheSongOrTheEffect) {
    const MusicCase& c = GetParam();
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kMusicTest;
    frontEnd.musicTestSong = 6;
    frontEnd.musicTestEffect = 12;
    frontEnd.musicTestPlayingSong = c.playing;
    frontEnd.musicBusy = c.busy;
    // A requests the effect when the selected song is the one playing and the music is still busy;
    // otherwise it starts the selected song.
    frontEnd.update(c.fresh);
    EXPECT_EQ(frontEnd.songRequest, c.song);
    EXPECT_EQ(frontEnd.effectRequest, c.effect);
    EXPECT_EQ(frontEnd.musicTestPlayingSong, c.playingAfter);
}

// BAndATogetherRestart shows that B is handled before A. B forgets song 6, so A no longer finds it
// playing and starts it again; with A first, the effect 12 would be requested and the song then
// stopped.
INSTANTIATE_TEST_SUITE_P(
    Presses, MusicTestButtons,
    ::testing::Values(MusicCase{"FirstAStartsTheSong", -1, 0, kButtonA, 6, -1, 6},
                      MusicCase{"AWhileItPlaysRequestsTheEffect", 6, 1, kButtonA, kSongKeep, 12, 6},
                      MusicCase{"AAfterTheVoicesStoppedRestartsIt", 6, 0, kButtonA, 6, -1, 6},
                      MusicCase{"AWithAnotherSongPlayingStartsTheSelected", 3, 1, kButtonA, 6, -1, 6},
                      MusicCase{"BStopsAndForgets", 6, 1, kButtonB, kSongStop, -1, -1},
                      MusicCase{"BAndATogetherRestart", 6, 1, kButtonA | kButtonB, 6, -1, 6},
                      MusicCase{"NothingPressedPostsNothing", 6, 1, 0, kSongKeep, -1, 6}),
    [](const ::testing::TestParamInfo<MusicCase>& param) { return std::string(param.param.name); });

TEST(MusicTestButtons, AHeldDoesNotRepeat) {
    FrontEnd frontEnd(syntheticUi());
    frontEnd.screenState = ScreenState::kMusicTest;
    // With the music busy, a repeated A would find song 0 playing and request the effect, so the
    // check on effectRequest below can catch a repeat.
    frontEnd.musicBusy = 1;
    press(frontEnd, kButtonA);
    EXPECT_EQ(frontEnd.songRequest, 0);
    frontEnd.update(kButtonA);
    EXPECT_EQ(frontEnd.songRequest, kSongKeep);
    EXPECT_EQ(frontEnd.effectRequest, -1);
}

}  // namespace
}  // namespace quorvel
