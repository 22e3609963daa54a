/*
 * Runs the screens that close a stunt: the counted result with its celebration, the ending and the
 * entry of initials, and writes money and high-score rows as tiles. stepResults counts the savings
 * up through stepResultCount, holds the picture, then goes to the ending, to checkHighScore or to
 * handOffTurn. The ending leads to checkHighScore too, which either opens name entry or hands off
 * the turn. Progress is kept in FrontEnd fields between updates, so the counters set on entering a
 * screen must be in place before its first step.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "foundation/checked_access.h"
#include "foundation/random_byte.h"
#include "foundation/result_flags.h"
#include "frontend/front_end.h"
#include "frontend/screen_steps.h"

namespace quorvel {

using screen_steps::currentPlayer;
using screen_steps::enterScreen;
using screen_steps::kAlphabetRow;
using screen_steps::kNameArrowColumn;
using screen_steps::pressed;
using screen_steps::StepInput;

namespace {

constexpr std::int32_t kByteMask = 0xFF;
constexpr std::int32_t kSkiSlope = 2;
constexpr std::int32_t kFinalPhase = 6;
constexpr std::int32_t kLineWait = 20;
constexpr std::int32_t kBonusWait = 15;
constexpr std::int32_t kHoldBudget = 600;
constexpr std::int32_t kPerfectHoldBudget = 720;
constexpr std::int32_t kHoldAfterCount = 60;
constexpr std::int32_t kFailureUpdates = 512;
constexpr std::int32_t kEndingCountdownStart = 65;
constexpr std::int32_t kEndingCelebrationEnd = 34;  // the celebration runs while the result screen fades out
constexpr std::int32_t kEndingHold = 544;
constexpr std::int32_t kSkipButtons = kButtonA | kButtonB | kButtonStart;

constexpr std::int32_t kEmitterStartY = 143;
constexpr std::int32_t kEmitterStartVelocity = 251;  // -5 as a byte
constexpr std::int32_t kEmitterLeftmost = 16;
constexpr std::int32_t kEmitterWaitStep = 16;
constexpr std::int32_t kEmitterOffScreenY = 192;
constexpr int kPiecesPerEmitter = 10;
// Ten pieces 25 steps apart span 225 of the 256 steps in a turn, so the gap between the last piece
// and the first is 31.
constexpr std::int32_t kPieceAngleStep = 25;
constexpr std::int32_t kQuarterTurn = 64;

constexpr std::int32_t kNameEntryFadeUpdates = 64;
// Starts cell 0 under the arrows: (180 + 76) / 8 = 32, which is 0 modulo the 32 cells.
constexpr std::int32_t kAlphabetStartOffset = 180;
constexpr std::int32_t kAlphabetCellMove = 8;
constexpr std::int32_t kAlphabetCells = 32;
constexpr std::int32_t kBackspaceCell = 30;
constexpr std::int32_t kEndCell = 31;
constexpr int kInitialsCount = 3;
constexpr std::int32_t kBackspaceEffect = 4;
constexpr std::int32_t kEndEffect = 9;
constexpr std::int32_t kLetterEffect = 17;

constexpr int kTableRankColumn = 3;
constexpr int kTableInitialsColumn = 5;
constexpr int kTableMoneyColumn = 9;
constexpr int kMoneyCells = 8;
constexpr std::uint8_t kPointTile = 44;
constexpr std::uint8_t kCurrencyTile = 51;

// The celebration's table product: a quarter-square difference with integer
// halving, kept to a byte as the handheld computed it.
std::int32_t tableProduct(const UiData& ui, std::int32_t h, std::int32_t s) {
    // Uses hs = ((h + s) / 2)² - ((h - s) / 2)². For 10 and 4 the indices are 7 and 3, and 49 - 9
    // = 40; for 10 and 5 the halving drops a half, giving indices 7 and 2.
    const std::int32_t halfDifference = std::abs(h - s) / 2;
    return (checkedAt(ui.quarterSquares, std::min(h, s) + halfDifference) -
            checkedAt(ui.quarterSquares, halfDifference)) &
           kByteMask;
}

void addToDisplayedSavings(FrontEnd& frontEnd, std::int32_t step) {
    frontEnd.displayedSavings = (frontEnd.displayedSavings + step) % kSavingsModulus;
}

// Packs 0 to 99 as two decimal nibbles: 47 becomes 4 * 16 + 7 = 0x47.
std::uint8_t bcdByte(std::int32_t value) { return static_cast<std::uint8_t>(value / 10 * 16 + value % 10); }

}  // namespace

// Fills up to eight cells from `column`, with the currency sign directly left of the first digit
// shown. 4250 leaves two leading zeros out, so the sign lands on column + 2, followed by 42, the
// point and 50. Digits above the sixth are dropped.
void writeMoney(UiTileMap& map, int column, int row, std::int32_t cents) {
    std::array<int, 6> digits{};  // d5 (hundred thousands) first
    std::int32_t rest = cents;
    for (int i = 5; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = rest % 10;
        rest /= 10;
    }
    int firstShown = 0;
    while (firstShown < 3 && digits[static_cast<std::size_t>(firstShown)] == 0) ++firstShown;  // d2 always shows
    for (int i = 0; i < 4; ++i) {
        const int digit = digits[static_cast<std::size_t>(i)];
        map.at(column + 1 + i, row) = i < firstShown ? kBlankTile : digitTile(digit);
    }
    // Must follow the loop, which has just blanked this cell whenever a leading zero was left out.
    map.at(column + firstShown, row) = kCurrencyTile;
    map.at(column + 5, row) = kPointTile;
    map.at(column + 6, row) = digitTile(digits[4]);
    map.at(column + 7, row) = digitTile(digits[5]);
}

void writeHighScoreTable(UiTileMap& map, const std::array<HighScoreEntry, kHighScoreCount>& entries, int firstRow) {
    for (int rank = 0; rank < kHighScoreCount; ++rank) {
        const HighScoreEntry& entry = entries[static_cast<std::size_t>(rank)];
        const int row = firstRow + rank;
        map.at(kTableRankColumn, row) = digitTile(rank + 1);
        for (int i = 0; i < kInitialsCount; ++i) {
            map.at(kTableInitialsColumn + i, row) = entry.initials[static_cast<std::size_t>(i)];
        }
        // writeMoney leaves the first cell untouched for amounts below 100000 cents, so an earlier
        // sign there would otherwise remain.
        for (int i = 0; i < kMoneyCells; ++i) map.at(kTableMoneyColumn + i, row) = kBlankTile;
        writeMoney(map, kTableMoneyColumn, row, highScoreSavings(entry));
    }
}

// One update of the count. Phases 0 to 2 bring up the lines, 3 counts the pay, 4 and 5 show and
// count the bonus, and 6 is the end. A `break` leaves only the switch, so the next phase runs
// within the same update; a `return` ends the update.
void FrontEnd::stepResultCount(bool skip) {
    const SettledResult& result = campaign.lastResult;
    if (skip) {
        // Skipping must leave the same picture as a finished count, so each line is set outright
        // and the savings are taken from the player instead of being added up.
        resultLineSki = stuntToStart == kSkiSlope ? 1 : 0;
        resultLineSavings = 1;
        resultLinePay = 1;
        resultLineBonus = (result.flags & kResultNoTimeBonus) != 0 ? 0 : 1;
        displayedSavings = currentPlayer(*this).savings;
        payToCount = 0;
        bonusToCount = 0;
        resultPhase = kFinalPhase;
        resultWait = 0;
        return;
    }
    if (resultWait > 0 && --resultWait > 0) return;
    // A perfect result adds 2 for each unit counted down, so the counters hold half the amount
    // that is added.
    const std::int32_t step = result.perfect != 0 ? 2 : 1;
    for (;;) {
        switch (resultPhase) {
            case 0:
                resultPhase = 1;
                if (stuntToStart == kSkiSlope) {
                    resultLineSki = 1;
                    resultWait = kLineWait;
                    return;
                }
                break;
            case 1:
                resultLineSavings = 1;
                resultPhase = 2;
                resultWait = kLineWait;
                return;
            case 2:
                resultLinePay = 1;
                resultPhase = 3;
                break;
            case 3:
                if (payToCount > 0) {
                    --payToCount;
                    addToDisplayedSavings(*this, step);
                } else if ((result.flags & kResultNoTimeBonus) != 0) {
                    resultPhase = kFinalPhase;
                } else {
                    resultPhase = 4;
                    resultWait = kBonusWait;
                }
                return;
            case 4:
                resultLineBonus = 1;
                resultPhase = 5;
                break;
            case 5:
                if (bonusToCount > 0) {
                    --bonusToCount;
                    addToDisplayedSavings(*this, step);
                } else {
                    resultPhase = kFinalPhase;
                }
                return;
            default:
                return;
        }
    }
}

// Puts an emitter back at its starting height, at x = 16 to 143 for a random byte. The wait grows
// by 16 updates per index, so emitter 3 starts 48 updates after emitter 0.
void FrontEnd::respawnEmitter(int emitter) {
    auto state = static_cast<std::uint16_t>(rngState);
    const std::int32_t r = nextRandomByte(state);
    // Storing the advanced state keeps the next respawn from drawing the same number again.
    rngState = state;
    checkedAt(emitters, emitter) = CelebrationEmitter{r % 128 + kEmitterLeftmost, kEmitterStartY, kEmitterStartVelocity,
                                                      0, kEmitterWaitStep * emitter};
}

// Rebuilds the piece list from nothing. An emitter that is waiting or has just been respawned adds
// no pieces in that update.
void FrontEnd::stepCelebration() {
    const std::int32_t a = frameCounter;
    celebrationPieceCount = 0;
    for (int i = 0; i < kCelebrationEmitterCount; ++i) {
        CelebrationEmitter& emitter = emitters[static_cast<std::size_t>(i)];
        if (emitter.wait > 0) {
            --emitter.wait;
            continue;
        }
        if (emitter.y >= kEmitterOffScreenY) {
            respawnEmitter(i);
            continue;
        }
        const std::int32_t y0 = emitter.y;
        // Adding modulo 256 lets a byte velocity move upwards: 143 + 251 = 394, which wraps to
        // 138, five lines higher. The pieces below still use y0, the height before this move.
        emitter.y = (emitter.y + emitter.velocity) & kByteMask;
        const std::int32_t tile = checkedAt(ui->celebrationTiles, (emitter.radius / 16) % 8);
        // The radius is read as a signed byte: h is its magnitude, and its top bit flips the signs
        // of dx and dy below.
        const std::int32_t h = emitter.radius < 128 ? emitter.radius : 256 - emitter.radius;
        for (int j = 0; j < kPiecesPerEmitter; ++j) {
            // The angle turns with the frame counter. The table holds half a circle of magnitudes,
            // so bit 7 of the angle gives the sign: t = 200 reads entry 72 and makes dy negative,
            // while t + 64 = 264 reads entry 8 and leaves dx positive.
            const std::int32_t t = (a + kPieceAngleStep * j) & kByteMask;
            std::int32_t dx = tableProduct(*ui, h, checkedAt(ui->sineTable, (t + kQuarterTurn) % 128));
            if (((t + kQuarterTurn) ^ emitter.radius) & 0x80) dx = -dx;
            std::int32_t dy = tableProduct(*ui, h, checkedAt(ui->sineTable, t % 128));
            if ((t ^ emitter.radius) & 0x80) dy = -dy;
            checkedAt(celebrationPieces, celebrationPieceCount++) =
                CelebrationPiece{(emitter.x + dx) & kByteMask, (y0 + dy) & kByteMask, tile};
        }
        if (a % 8 == 0) emitter.velocity = (emitter.velocity + 1) & kByteMask;  // the rise slows, then turns
        // The ring grows once the velocity has reached -2, and keeps growing while it falls.
        if (((emitter.velocity + 2) & kByteMask) < 128) emitter.radius = (emitter.radius + 1) & kByteMask;
    }
}

// Expects the table sorted from highest to lowest. The first entry not above the savings is the
// place taken, so a tie ranks above the older score.
void FrontEnd::checkHighScore() {
    const std::int32_t savings = currentPlayer(*this).savings;
    nameEntryRank = -1;
    const auto ranked = std::find_if(highScores.begin(), highScores.end(), [savings](const HighScoreEntry& entry) {
        return highScoreSavings(entry) <= savings;
    });
    if (ranked == highScores.end()) {
        handOffTurn();
        return;
    }
    nameEntryRank = static_cast<std::int32_t>(ranked - highScores.begin());
    // Moves the lower entries down one place from the back, dropping the last, before the new
    // entry overwrites its slot. Savings of 123456 are then stored as the bytes 0x12, 0x34, 0x56.
    std::copy_backward(ranked, highScores.end() - 1, highScores.end());
    *ranked = HighScoreEntry{{0, 0, 0},
                             {bcdByte(savings / 10000 % 100), bcdByte(savings / 100 % 100), bcdByte(savings % 100)}};
    // Taken before enterScreen, while screenState still names the screen being left.
    render(snapshotImage, true);
    enterScreen(*this, ScreenState::kNameEntry);
    initialsEntered = 0;
    alphabetOffset = kAlphabetStartOffset;
    alphabetMotion = 0;
    nameEntryFades = kNameEntryFadeUpdates;
    nameEntryArrowPhase = 0;
    nameEntryFinished = 0;
}

namespace screen_steps {

void enterResults(FrontEnd& frontEnd) {
    enterScreen(frontEnd, ScreenState::kResults);
    // Clears pieces left from an earlier celebration, since a result that is not perfect never
    // runs stepCelebration to reset the count.
    frontEnd.celebrationPieceCount = 0;
    if (frontEnd.campaign.lastResult.perfect == 0) return;
    for (int emitter = 0; emitter < kCelebrationEmitterCount; ++emitter) frontEnd.respawnEmitter(emitter);
}

void stepResults(FrontEnd& frontEnd, const StepInput& input) {
    const SettledResult& result = frontEnd.campaign.lastResult;
    const std::int32_t n = frontEnd.updatesInState;
    if (result.perfect != 0) frontEnd.stepCelebration();
    if (frontEnd.resultFadeWait > 0) {
        --frontEnd.resultFadeWait;
        return;
    }
    if (result.success != 0 && frontEnd.resultPhase < kFinalPhase) {
        frontEnd.stepResultCount(pressed(input.fresh, kSkipButtons));
        if (frontEnd.resultPhase == kFinalPhase) {
            const std::int32_t budget = result.perfect != 0 ? kPerfectHoldBudget : kHoldBudget;
            // A long count shortens the hold: ending at n = 200 gives 400 + 60 = 460 more updates,
            // while at n = 700 the floor of 1 leaves 61.
            frontEnd.resultHoldBudget = std::max(1, budget - n) + kHoldAfterCount;
        }
        // Returning here keeps the press that skipped the count from also leaving the screen.
        return;
    }
    if (frontEnd.resultHoldBudget > 0) --frontEnd.resultHoldBudget;
    // After the last life is lost a press can cut the count short but not the hold, so the screen
    // runs its full time.
    const bool skipped = result.lastLifeLost == 0 && pressed(input.fresh, kSkipButtons);
    const bool expired = result.success != 0 ? frontEnd.resultHoldBudget == 0 : n >= kFailureUpdates;
    if (!skipped && !expired) return;
    // Tested first, so a completed campaign sees the ending even with the last life lost;
    // stepEnding makes the high-score check afterwards.
    if (result.campaignComplete != 0) {
        enterScreen(frontEnd, ScreenState::kEnding);
        frontEnd.endingCountdown = kEndingCountdownStart;
    } else if (result.lastLifeLost != 0) {
        frontEnd.checkHighScore();
    } else {
        frontEnd.handOffTurn();
    }
}

void stepEnding(FrontEnd& frontEnd, const StepInput& input) {
    if (frontEnd.endingCountdown > 0) {
        // From 65 down to 34 the celebration runs for 32 more updates.
        if (frontEnd.endingCountdown >= kEndingCelebrationEnd && frontEnd.campaign.lastResult.perfect != 0) {
            frontEnd.stepCelebration();
        }
        --frontEnd.endingCountdown;
        return;
    }
    if (input.spent >= kEndingHold) frontEnd.checkHighScore();
}

void stepNameEntry(FrontEnd& frontEnd, const StepInput& input) {
    if (frontEnd.nameEntryFades > 0) {
        --frontEnd.nameEntryFades;
        return;
    }
    if (frontEnd.frameCounter % 16 == 0) frontEnd.nameEntryArrowPhase ^= 1;

    // Each move covers 8 pixels, one per update, and a new direction is read only when it has run
    // out. The offset wraps at 256, exactly 32 cells of 8, so the row is endless.
    if (frontEnd.alphabetMotion < 0) {
        frontEnd.alphabetOffset = (frontEnd.alphabetOffset - 1) & kByteMask;
        ++frontEnd.alphabetMotion;
    } else if (frontEnd.alphabetMotion > 0) {
        frontEnd.alphabetOffset = (frontEnd.alphabetOffset + 1) & kByteMask;
        --frontEnd.alphabetMotion;
    }
    if (frontEnd.alphabetMotion == 0) {
        // Held, not fresh: a held direction keeps the row moving without pause.
        if (pressed(frontEnd.buttons, kButtonLeft)) {
            frontEnd.alphabetMotion = -kAlphabetCellMove;
        } else if (pressed(frontEnd.buttons, kButtonRight)) {
            frontEnd.alphabetMotion = kAlphabetCellMove;
        }
    }

    if (!pressed(input.fresh, kButtonA | kButtonB)) return;
    // A press counts even while the row moves. One pixel left of the start, (179 + 76) / 8 = 31
    // already selects the end cell.
    const std::int32_t cell = ((frontEnd.alphabetOffset + kNameArrowColumn) / 8) % kAlphabetCells;
    HighScoreEntry& entry = checkedAt(frontEnd.highScores, frontEnd.nameEntryRank);
    if (cell == kBackspaceCell) {
        if (frontEnd.initialsEntered > 0) {
            --frontEnd.initialsEntered;
            checkedAt(entry.initials, frontEnd.initialsEntered) = 0;
            frontEnd.effectRequest = kBackspaceEffect;
        }
    } else if (cell == kEndCell) {
        frontEnd.effectRequest = kEndEffect;
        frontEnd.nameEntryFinished = 1;
        // Ending is allowed with fewer than three initials; the remaining ones stay 0, the blank
        // tile.
        frontEnd.handOffTurn();
    } else if (frontEnd.initialsEntered < kInitialsCount) {
        // Player one's alphabet row, whoever is entering.
        checkedAt(entry.initials, frontEnd.initialsEntered) =
            checkedAt(frontEnd.ui->nameEntryMaps, 0).at(cell, kAlphabetRow);
        ++frontEnd.initialsEntered;
        frontEnd.effectRequest = kLetterEffect;
    }
}

}  // namespace screen_steps

}  // namespace quorvel
