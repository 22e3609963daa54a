/*
 * Runs the password screens and the music test behind them. The entry step edits the digits in
 * passwordDigits and hands over to the check, which looks them up and opens the feedback screen
 * with the accepted or rejected map. The feedback step waits, then applies the match to the start
 * day or difficulty, or opens the music test. matchedPassword and submittedWithStart carry the
 * outcome between these steps, and leavePasswordScreens uses the latter to choose where to go.
 */
#include "foundation/checked_access.h"
#include "frontend/front_end.h"
#include "frontend/screen_steps.h"

namespace quorvel {

using screen_steps::pressed;
using screen_steps::StepInput;

namespace {

constexpr int kDigitRow = 21;
constexpr int kFirstDigitColumn = 6;
constexpr std::uint8_t kUntouchedDigit = 0;
constexpr std::uint8_t kDigitZero = 1;  // digits are stored as digit + 1
constexpr std::uint8_t kDigitNine = 10;
constexpr std::int32_t kLastCursor = kPasswordLength - 1;

// Matches 0 to 4 set the start day, those from 5 set the difficulty counted from 5, and 9 opens
// the music test. Match 7 gives difficulty 2, so the order of the stored passwords matters.
constexpr std::int32_t kFirstDifficultyPassword = 5;
constexpr std::int32_t kMusicTestPassword = 9;
constexpr std::int32_t kFeedbackUpdates = 59;

constexpr int kSongRow = 19;
constexpr int kEffectRow = 21;
constexpr int kNumberColumn = 16;
constexpr std::int32_t kSongCount = 14;
constexpr std::int32_t kEffectCount = 26;

// Two hexadecimal digits, high nibble first; tiles 11 to 16 stand for A to F.
void writeHexByte(UiTileMap& map, int row, std::int32_t value) {
    // 25 is 0x19 and shows as 19; 13 shows as 0D.
    map.at(kNumberColumn, row) = digitTile((value >> 4) & 0xF);
    map.at(kNumberColumn + 1, row) = digitTile(value & 0xF);
}

}  // namespace

// Goes to the title if the password was submitted with Start, and back to the entry screen if with
// A or B. The music test leaves through here too, so the button used on the entry screen decides,
// not the Start press that ends the test.
void FrontEnd::leavePasswordScreens() {
    if (submittedWithStart != 0) {
        beginTransition(ScreenState::kTitle, checkedAt(ui->titlePageMaps, 0), kTransitionToTitle);
    } else {
        beginTransition(ScreenState::kPasswordEntry, checkedAt(ui->passwordMaps, kPasswordEntryMap),
                        kTransitionToPassword);
    }
}

namespace screen_steps {

void stepPasswordEntry(FrontEnd& frontEnd, const StepInput& input) {
    const std::int32_t fresh = input.fresh;
    // Saved before any move, because the renderer draws the cursor sprite from this older place.
    frontEnd.previousPasswordCursor = frontEnd.passwordCursor;
    std::int32_t cursor = frontEnd.passwordCursor;
    // Movement comes before editing, so a move and an edit together edit the new place.
    if (pressed(fresh, kButtonLeft) && cursor > 0) --cursor;
    if (pressed(fresh, kButtonRight) && cursor < kLastCursor) ++cursor;
    frontEnd.passwordCursor = cursor;

    std::uint8_t& digit = checkedAt(frontEnd.passwordDigits, cursor);
    if (pressed(fresh, kButtonUp)) {
        // An untouched digit goes from 0 to 1, which shows as zero; nine (10) wraps to 1. Neither
        // direction returns a digit to the untouched value.
        digit = digit == kDigitNine ? kDigitZero : static_cast<std::uint8_t>(digit + 1);
        frontEnd.screenMap.at(kFirstDigitColumn + cursor, kDigitRow) = digit;
    }
    if (pressed(fresh, kButtonDown)) {
        // Both untouched and zero go to nine. If Up and Down arrive together both edits run in
        // turn, so a touched digit ends where it began and an untouched one ends at nine.
        digit = digit == kUntouchedDigit || digit == kDigitZero ? kDigitNine : static_cast<std::uint8_t>(digit - 1);
        frontEnd.screenMap.at(kFirstDigitColumn + cursor, kDigitRow) = digit;
    }
    if (pressed(fresh, kButtonA | kButtonB | kButtonStart)) {
        frontEnd.submittedWithStart = pressed(fresh, kButtonStart) ? 1 : 0;
        enterScreen(frontEnd, ScreenState::kPasswordCheck);
    }
}

void stepPasswordCheck(FrontEnd& frontEnd) {
    const UiData& ui = *frontEnd.ui;
    frontEnd.songRequest = kSongStop;
    // Cleared first so that a match from an earlier try cannot count for this one.
    frontEnd.matchedPassword = -1;
    for (std::size_t i = 0; i < ui.passwords.size(); ++i) {
        // An untouched digit is 0, which no stored password holds.
        if (ui.passwords[i] == frontEnd.passwordDigits) {
            frontEnd.matchedPassword = static_cast<std::int32_t>(i);
            break;
        }
    }
    const int map = frontEnd.matchedPassword >= 0 ? kAcceptedPasswordMap : kRejectedPasswordMap;
    frontEnd.beginTransition(ScreenState::kPasswordFeedback, checkedAt(ui.passwordMaps, map), kTransitionNoSong);
}

void stepPasswordFeedback(FrontEnd& frontEnd, const StepInput& input) {
    if (input.spent < kFeedbackUpdates) return;
    const std::int32_t matched = frontEnd.matchedPassword;
    // Tested before the ranges below, because 9 is also at least 5 and would be taken as
    // difficulty 4.
    if (matched == kMusicTestPassword) {
        frontEnd.beginTransition(ScreenState::kMusicTest, checkedAt(frontEnd.ui->passwordMaps, kMusicTestMap),
                                 kTransitionNoSong);
        return;
    }
    // A rejected password is -1 and meets neither condition, so day and difficulty keep their
    // values.
    if (matched >= 0 && matched < kFirstDifficultyPassword) {
        frontEnd.startDay = static_cast<std::uint32_t>(matched);
    } else if (matched >= kFirstDifficultyPassword) {
        frontEnd.startDifficulty = static_cast<std::uint32_t>(matched - kFirstDifficultyPassword);
    }
    frontEnd.leavePasswordScreens();
}

void stepMusicTest(FrontEnd& frontEnd, const StepInput& input) {
    const std::int32_t fresh = input.fresh;
    // The picture follows one update behind the input.
    writeHexByte(frontEnd.screenMap, kSongRow, frontEnd.musicTestSong);
    writeHexByte(frontEnd.screenMap, kEffectRow, frontEnd.musicTestEffect);

    // Adding the count less one steps back without going negative: from song 0, 13 % 14 gives 13.
    if (pressed(fresh, kButtonLeft)) frontEnd.musicTestSong = (frontEnd.musicTestSong + kSongCount - 1) % kSongCount;
    if (pressed(fresh, kButtonRight)) frontEnd.musicTestSong = (frontEnd.musicTestSong + 1) % kSongCount;
    if (pressed(fresh, kButtonDown)) {
        frontEnd.musicTestEffect = (frontEnd.musicTestEffect + kEffectCount - 1) % kEffectCount;
    }
    if (pressed(fresh, kButtonUp)) frontEnd.musicTestEffect = (frontEnd.musicTestEffect + 1) % kEffectCount;
    // Handled before A, so with both pressed the stop request is replaced by a new start of the
    // selected song.
    if (pressed(fresh, kButtonB)) {
        frontEnd.musicTestPlayingSong = -1;
        frontEnd.songRequest = kSongStop;
    }
    if (pressed(fresh, kButtonA)) {
        // A starts the selected song if B came with it, if another song was last started, or if no
        // music is busy. Otherwise the song is already playing, and A plays the selected effect
        // over it.
        if (pressed(fresh, kButtonB) || frontEnd.musicTestSong != frontEnd.musicTestPlayingSong ||
            frontEnd.musicBusy == 0) {
            frontEnd.musicTestPlayingSong = frontEnd.musicTestSong;
            frontEnd.songRequest = frontEnd.musicTestSong;
        } else {
            frontEnd.effectRequest = frontEnd.musicTestEffect;
        }
    }
    if (pressed(fresh, kButtonStart)) frontEnd.leavePasswordScreens();
}

}  // namespace screen_steps

}  // namespace quorvel
