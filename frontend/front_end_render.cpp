/*
 * Draws the front end's current screen into a caller's FrameImage, a grid of shades 0 to 3.
 * FrontEnd::render picks a drawing function by screenState; most of them take a tile map, write
 * figures into a local copy where needed, draw it row by row and put sprites on top. Fades come
 * last, as a palette run over the finished pixels, so sprites and figures fade with the
 * background. Several states start instead from a stored picture such as snapshotImage. Nothing
 * here changes the FrontEnd: what is drawn follows from counters and offsets that the stepping
 * code keeps.
 */
#include <algorithm>
#include <array>
#include <stdexcept>

#include "foundation/checked_access.h"
#include "foundation/result_flags.h"
#include "frontend/front_end.h"
#include "frontend/screen_steps.h"

namespace quorvel {

using screen_steps::currentPlayer;
using screen_steps::kAlphabetRow;
using screen_steps::kNameArrowColumn;
using screen_steps::layOver;

namespace {

// Two bits per pixel value, read by paletteShade: value 1 gives shade 1, value 2 gives shade 0 and
// value 3 gives shade 3. Value 0 is skipped before the palette is used.
constexpr std::uint8_t kFrontEndSpritePalette = 0xC4;
constexpr int kFadeSteps = 7;  // the last index of the fade palettes: all white

// Minus the window's height: rows 24 to 103 are 80 rows. At this offset the whole window shows the
// closed picture, at 0 the whole window shows the open one.
constexpr std::int32_t kWindowClosed = -80;
constexpr int kWindowTop = 24;
constexpr int kWindowBottom = 104;
constexpr int kWindowMapOrigin = 88;  // map pixel row shown at the window's top, less the screen row

constexpr std::int32_t kOptionsPage = 5;
constexpr std::int32_t kHighScoreTitlePage = 2;
constexpr int kTitleHighScoreRow = 16;
constexpr std::uint8_t kArrowTile = 254;
constexpr std::uint8_t kArrowTileBlink = 255;
constexpr int kArrowColumn = 16;
constexpr int kArrowRowOnePlayer = 56;
constexpr int kArrowRowTwoPlayers = 72;

constexpr std::uint8_t kPasswordCursorTile = 69;
constexpr int kPasswordCursorColumn = 48;
constexpr int kPasswordCursorRow = 80;

constexpr int kTextAreaTop = 96;  // rows below it scroll with the instruction text
// Waits above this show the old screen outright; at 63 the first alternation bit is read, and each
// lower wait reads the next one.
constexpr std::int32_t kMapAlternationStart = 63;

constexpr std::int32_t kFadeInUpdates = 32;
constexpr std::int32_t kBootFadeOutStart = 212;  // after 32 updates of fade-in and 180 of hold
constexpr std::int32_t kIntroPageSwap = 73;      // the intro window has closed over its own map

constexpr int kNameEntryTableRow = 6;
constexpr int kVisibleColumns = 20;
constexpr int kBandTop = 119;
constexpr int kUpperArrowRow = 112;
constexpr int kLowerArrowRow = 136;
// Length of each half of the name entry fade: counts 64 to 33 darken or lighten the old picture
// away, 32 to 1 bring in the new one.
constexpr std::int32_t kNameEntryHalfFades = 32;

constexpr std::int32_t kEndingResultFade = 33;  // above it the outgoing result screen is shown
constexpr std::int32_t kEndingCountdownStart = 65;
constexpr int kEndingMoneyRow = 17;
constexpr int kResultMoneyColumn = 12;
constexpr int kGameOverMap = 23;
constexpr std::uint8_t kTimesTile = 37;  // with the digit 2 after it: the doubling mark
constexpr int kDoublingColumn = 10;

// Result maps laid over a result background, and the rows of their figures.
constexpr int kFirstResultOverlayMap = 16;  // failure, success, perfect
constexpr int kSavingsLineMap = 19;
constexpr int kPayLineMap = 20;
constexpr int kBonusLineMap = 21;
constexpr int kSkiLineMap = 22;
constexpr int kSkiRow = 14;
constexpr int kSavingsRow = 15;
constexpr int kPayRow = 16;
constexpr int kBonusRow = 17;
constexpr int kCountColumn = 18;  // tens and units of a count

constexpr int kSpritesPerRow = 10;
constexpr int kSpriteSide = 8;
constexpr int kSpriteTopOffset = 16;  // the handheld places sprites 16 rows and 8 columns from their corner
constexpr int kSpriteLeftOffset = 8;

// Shade 0 sits in the lowest two bits. For palette 0xC4 and shade 3 the shift is 6, leaving 3.
std::uint8_t paletteShade(std::uint8_t palette, std::uint8_t shade) {
    return static_cast<std::uint8_t>((palette >> (2 * shade)) & 3);
}

// Works in place on shades already drawn, so a second call maps the result of the first. Draw
// everything that should fade before calling it.
void applyPalette(FrameImage& image, std::uint8_t palette) {
    for (std::uint8_t& pixel : image.pixels) pixel = paletteShade(palette, pixel);
}

// The cap matters to callers whose counters run one step over: a count of 33 gives (33 - 1) / 4 =
// 8, which is held at the last palette. Only the upper end is limited.
std::uint8_t fadePalette(const UiData& ui, std::int32_t step) {
    return checkedAt(ui.fadePalettes, std::min(step, kFadeSteps));
}

void drawMapRow(FrameImage& out, int y, const UiTileMap& map, const UiTileSet& tiles, int mapPixelRow,
                int columnShift) {
    // Row and column are masked to 0..255, so a scrolled view wraps round the map instead of
    // running off its edge. A columnShift of 250 at x = 10 reads map column 4.
    const int tileRow = (mapPixelRow & 0xFF) / kUiTileSide;
    const int pixelRow = mapPixelRow % kUiTileSide;
    for (int x = 0; x < kFrameWidth; ++x) {
        const int mapColumn = (x + columnShift) & 0xFF;
        const std::uint8_t tile = map.at(mapColumn / kUiTileSide, tileRow);
        out.at(x, y) = tiles.pixel(tile, mapColumn % kUiTileSide, pixelRow);
    }
}

void drawFullScreen(FrameImage& out, const UiTileMap& map, const UiTileSet& tiles) {
    for (int y = 0; y < kFrameHeight; ++y) drawMapRow(out, y, map, tiles, y, 0);
}

// The title picture with the window's rows drawn from the map; while the
// window moves, the closed picture pushes down over the open one.
void drawWindowView(FrameImage& out, const UiData& ui, const UiTileMap& map, std::int32_t windowOffset) {
    // The picture goes down first and fills the frame; the loop then replaces the window's rows
    // over the full width.
    std::copy(ui.titlePicture.begin(), ui.titlePicture.end(), out.pixels.begin());
    for (int y = kWindowTop; y < kWindowBottom; ++y) {
        // Rows above the moving edge read the closed picture, the rest the open one. At offset -40
        // rows 24 to 63 show map rows 72 to 111, the lower half of the closed picture, and rows 64
        // to 103 show map rows 152 to 191. At -80 the window shows map rows 32 to 111, at 0 rows
        // 112 to 191.
        const int mapPixelRow =
            y < kWindowTop - windowOffset ? y + windowOffset + kWindowMapOrigin : y + kWindowMapOrigin;
        drawMapRow(out, y, map, ui.commonTiles, mapPixelRow, 0);
    }
}

// An 8 x 8 front-end sprite: pixel 0 is transparent.
template <class Covers>
void drawSpriteTile(FrameImage& out, const UiTileSet& tiles, std::uint8_t tile, int left, int top, Covers covers) {
    // Clipping is done pixel by pixel, so a sprite may hang over any edge of the frame. The covers
    // callback gets the shade already at that place and decides whether the sprite may replace it.
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            const std::uint8_t value = tiles.pixel(tile, x, y);
            const int sx = left + x;
            const int sy = top + y;
            // The bounds test must stay ahead of the covers call, which reads the frame at this
            // position.
            if (value == 0 || sx < 0 || sx >= kFrameWidth || sy < 0 || sy >= kFrameHeight) continue;
            if (!covers(out.at(sx, sy))) continue;
            out.at(sx, sy) = paletteShade(kFrontEndSpritePalette, value);
        }
    }
}

void drawSpriteOverAnything(FrameImage& out, const UiTileSet& tiles, std::uint8_t tile, int left, int top) {
    drawSpriteTile(out, tiles, tile, left, top, [](std::uint8_t) { return true; });
}

// The tens and units of a count.
void writeTwoDigits(UiTileMap& map, int column, int row, std::int32_t value) {
    // Hundreds are dropped and a leading zero is kept: 7 is written as 07, and 107 is written as
    // 07 too.
    map.at(column, row) = digitTile(value / 10 % 10);
    map.at(column + 1, row) = digitTile(value % 10);
}

// Fills columns 10 and 11, just left of the money column, so it does not overwrite the amount's
// first column.
void markDoubled(UiTileMap& map, int row) {
    map.at(kDoublingColumn, row) = kTimesTile;
    map.at(kDoublingColumn + 1, row) = digitTile(2);
}

bool alternationShowsOldScreen(const UiData& ui, std::int32_t wait) {
    // Called with a wait above 0. At 65 and 64 the old screen stays; at 53 the bit number is 10,
    // which is bit 2 of byte 1. A set bit shows the old screen for that update.
    if (wait > kMapAlternationStart) return true;
    const std::int32_t bit = kMapAlternationStart - wait;
    return ((checkedAt(ui.mapAlternationBits, bit / 8) >> (bit % 8)) & 1) != 0;
}

void renderInstructions(FrameImage& out, const FrontEnd& frontEnd) {
    const UiData& ui = *frontEnd.ui;
    const std::int32_t wait = frontEnd.instructionEntryWait;
    // The snapshot is returned as it is, before either fade below. After a result the two screens
    // alternate during the wait; without one the new screen fades in instead.
    if (wait > 0 && frontEnd.instructionAfterResult != 0 && alternationShowsOldScreen(ui, wait)) {
        out = frontEnd.snapshotImage;
        return;
    }
    const UiTileSet& tiles = checkedAt(ui.instructionScreens, frontEnd.stuntToStart).tiles;
    for (int y = 0; y < kFrameHeight; ++y) {
        // The heading above row 96 stays still while the rows below move by textScroll. With a
        // scroll of 8, screen row 96 shows map row 104.
        drawMapRow(out, y, frontEnd.screenMap, tiles, y < kTextAreaTop ? y : (y + frontEnd.textScroll) & 0xFF, 0);
    }
    // The wait counts down, so the step falls from white to 0: 33 gives 8, capped to 7, and 1
    // gives 0.
    if (wait > 0 && frontEnd.instructionAfterResult == 0) applyPalette(out, fadePalette(ui, (wait - 1) / 4));
    // This counter also falls, so subtracting it from its start makes the step rise from 0 and the
    // screen fade to white.
    if (frontEnd.instructionExitFade > 0) {
        applyPalette(out,
                     fadePalette(ui, (screen_steps::kInstructionExitFadeStart - frontEnd.instructionExitFade) / 4));
    }
}

void renderTitle(FrameImage& out, const FrontEnd& frontEnd) {
    const UiData& ui = *frontEnd.ui;
    if (frontEnd.titlePage != kHighScoreTitlePage) {
        // The arrow is allowed only while the window has no direction, that is, while it is not
        // moving.
        renderTitlePage(out, ui, frontEnd.titlePage, frontEnd.twoPlayers, frontEnd.frameCounter, frontEnd.windowOffset,
                        frontEnd.windowDirection == 0);
        return;
    }
    // The page is copied because the scores are written into its cells; the map in UiData must
    // keep its blank table for the next draw.
    UiTileMap page = checkedAt(ui.titlePageMaps, kHighScoreTitlePage);
    writeHighScoreTable(page, frontEnd.highScores, kTitleHighScoreRow);
    drawWindowView(out, ui, page, frontEnd.windowOffset);
}

void renderBoot(FrameImage& out, const FrontEnd& frontEnd) {
    const UiData& ui = *frontEnd.ui;
    const std::int32_t k = frontEnd.updatesInState;
    drawFullScreen(out, ui.bootMap, ui.commonTiles);
    if (k < kFadeInUpdates) {
        // Four updates per palette: updates 0 to 3 use step 7 (white) and updates 28 to 31 use
        // step 0.
        applyPalette(out, fadePalette(ui, kFadeSteps - k / 4));
    } else if (k >= kBootFadeOutStart) {
        // Update 212 starts at step 0 and update 240 reaches 7; the cap then keeps the screen
        // white for as long as this state lasts.
        applyPalette(out, fadePalette(ui, (k - kBootFadeOutStart) / 4));
    }
}

void renderTitleIntro(FrameImage& out, const FrontEnd& frontEnd) {
    const UiData& ui = *frontEnd.ui;
    const std::int32_t k = frontEnd.updatesInState;
    // The map is swapped by update count alone, so this number must match the window's movement:
    // swapping while the window is open would make the picture jump.
    drawWindowView(out, ui, k < kIntroPageSwap ? ui.introMap : checkedAt(ui.titlePageMaps, 0), frontEnd.windowOffset);
    if (k < kFadeInUpdates) applyPalette(out, fadePalette(ui, kFadeSteps - k / 4));
}

void renderWindowScreen(FrameImage& out, const FrontEnd& frontEnd, bool withCursor) {
    const UiData& ui = *frontEnd.ui;
    drawWindowView(out, ui, frontEnd.screenMap, frontEnd.windowOffset);
    if (!withCursor) return;
    // The cursor shows only over the lightest shade, so it never hides a digit.
    drawSpriteTile(out, ui.commonTiles, kPasswordCursorTile,
                   kPasswordCursorColumn + kUiTileSide * frontEnd.previousPasswordCursor, kPasswordCursorRow,
                   [](std::uint8_t shade) { return shade == 0; });
}

void renderEnding(FrameImage& out, const FrontEnd& frontEnd, bool drawSprites) {
    const UiData& ui = *frontEnd.ui;
    const std::int32_t countdown = frontEnd.endingCountdown;
    if (countdown > kEndingResultFade) {
        renderResultScreen(out, frontEnd, drawSprites);
        // The count falls from 65: 65 gives step 0 and 34 gives step 7, so the result screen is
        // white when the ending picture takes over.
        applyPalette(out, fadePalette(ui, (kEndingCountdownStart - countdown) / 4));
        return;
    }
    UiTileMap map = checkedAt(ui.endingMaps, frontEnd.campaign.currentPlayer);
    layOver(map, checkedAt(ui.resultMaps, kGameOverMap));
    writeMoney(map, kResultMoneyColumn, kEndingMoneyRow, currentPlayer(frontEnd).savings);
    drawFullScreen(out, map, ui.endingTiles);
    // The second half runs back from white: counts 33 and 32 both give step 7, the first through
    // the cap, and 1 gives step 0. At 0 the picture stands unfaded.
    if (countdown > 0) applyPalette(out, fadePalette(ui, (countdown - 1) / 4));
}

void renderNameEntry(FrameImage& out, const FrontEnd& frontEnd, bool drawSprites) {
    const UiData& ui = *frontEnd.ui;
    const std::int32_t fades = frontEnd.nameEntryFades;
    // While the count is above 32 only the old picture is shown, fading out: 64 gives step 0 and
    // 33 gives step 7.
    if (fades > kNameEntryHalfFades) {
        out = frontEnd.snapshotImage;
        applyPalette(out, fadePalette(ui, (2 * kNameEntryHalfFades - fades) / 4));
        return;
    }
    UiTileMap map = checkedAt(ui.nameEntryMaps, frontEnd.campaign.currentPlayer);
    writeHighScoreTable(map, frontEnd.highScores, kNameEntryTableRow);
    if (frontEnd.nameEntryFinished != 0) {
        // Once the name is finished the alphabet is blanked in the copied map, and the stretched
        // band and its arrows below are left out as well.
        for (int column = 0; column < kVisibleColumns; ++column) map.at(column, kAlphabetRow) = kBlankTile;
    }
    drawFullScreen(out, map, ui.nameEntryTiles);
    if (frontEnd.nameEntryFinished == 0) {
        // The band stretches its upper rows to double height and scrolls sideways, wrapping after 32 cells.
        for (int y = kBandTop; y < kFrameHeight; ++y) {
            // Rows 119 and 120 both show map row 119, 121 and 122 show 120, and so on up to 133
            // and 134, which show 126. From row 135 the shift stays at 8, so the map continues at
            // row 127 without a gap.
            drawMapRow(out, y, map, ui.nameEntryTiles, y - std::min((y - (kBandTop - 1)) / 2, 8),
                       frontEnd.alphabetOffset);
        }
        if (drawSprites) {
            const bool phase = frontEnd.nameEntryArrowPhase == 1;
            // The two arrows use opposite tiles, so when the phase changes they swap pictures.
            drawSpriteOverAnything(out, ui.nameEntryTiles, phase ? kArrowTile : kArrowTileBlink, kNameArrowColumn,
                                   kUpperArrowRow);
            drawSpriteOverAnything(out, ui.nameEntryTiles, phase ? kArrowTileBlink : kArrowTile, kNameArrowColumn,
                                   kLowerArrowRow);
        }
    }
    if (fades > 0) applyPalette(out, fadePalette(ui, (fades - 1) / 4));
}

// The result map's failure pictures by stunt and failure flag.
int failureMap(std::int32_t stunt, std::uint32_t flags) {
    // The tests run in order and the first flag found wins: for stunt 0, a result with both time
    // up and impact set gives map 6, not 7. With no listed flag set, each stunt falls back to its
    // plain failure picture.
    const auto has = [flags](std::int32_t flag) { return (flags & static_cast<std::uint32_t>(flag)) != 0; };
    switch (stunt) {
        case 0:
            if (has(kResultTimeUp)) return 6;
            if (has(kResultImpact)) return 7;
            if (has(kResultFewBreaks)) return 8;
            return 5;
        case 1:
            return has(kResultTimeUp) ? 10 : 9;
        case 2:
            return has(kResultImpact) ? 12 : 11;
        case 3:
            return 13;
        default:
            return has(kResultTimeUp) ? 15 : 14;
    }
}

// The celebration pieces, resolved row by row as the handheld's sprite unit
// did: at most ten per row, the leftmost deciding a pixel.
void drawCelebration(FrameImage& out, const FrontEnd& frontEnd, const UiTileSet& tiles) {
    // A count of zero or less draws nothing, and one above the limit is cut before the array is
    // indexed.
    const std::int32_t count = std::clamp(frontEnd.celebrationPieceCount, 0, kCelebrationPieceLimit);
    std::array<const CelebrationPiece*, kSpritesPerRow> row{};
    for (int y = 0; y < kFrameHeight; ++y) {
        int onRow = 0;
        // Places are given out in array order, not by x, so when more than ten pieces meet a row,
        // those later in the array are missing from that row.
        for (std::int32_t i = 0; i < count && onRow < kSpritesPerRow; ++i) {
            const CelebrationPiece& piece = frontEnd.celebrationPieces[static_cast<std::size_t>(i)];
            // Pieces off to the side still take one of the row's ten places.
            if (piece.y - kSpriteTopOffset <= y && y < piece.y - kSpriteTopOffset + kSpriteSide) row[onRow++] = &piece;
        }
        // By x, ties keeping piece order; an insertion sort needs no buffer.
        for (int i = 1; i < onRow; ++i) {
            const CelebrationPiece* piece = row[static_cast<std::size_t>(i)];
            int j = i;
            // The strict comparison keeps equal x values in array order; with >= a later piece
            // would move ahead of an earlier one at the same x.
            for (; j > 0 && row[static_cast<std::size_t>(j - 1)]->x > piece->x; --j) {
                row[static_cast<std::size_t>(j)] = row[static_cast<std::size_t>(j - 1)];
            }
            row[static_cast<std::size_t>(j)] = piece;
        }
        for (int x = 0; x < kFrameWidth; ++x) {
            for (int i = 0; i < onRow; ++i) {
                const CelebrationPiece& piece = *row[static_cast<std::size_t>(i)];
                // A piece with x = 8 covers columns 0 to 7. A transparent pixel lets the next
                // piece in the row be tried.
                if (x < piece.x - kSpriteLeftOffset || x >= piece.x - kSpriteLeftOffset + kSpriteSide) continue;
                const std::uint8_t value = tiles.pixel(static_cast<std::uint8_t>(piece.tile),
                                                       x - piece.x + kSpriteLeftOffset, y - piece.y + kSpriteTopOffset);
                if (value == 0) continue;
                // The piece stays behind any shade but the lightest.
                if (out.at(x, y) == 0) out.at(x, y) = paletteShade(kFrontEndSpritePalette, value);
                // Stop even when the background hid this pixel: the leftmost opaque piece settles
                // the place, so a piece further right must not show through there.
                break;
            }
        }
    }
}

}  // namespace

// Builds the result picture from a background map, an overlay for the outcome and one line per
// figure switched on. Also called by renderEnding, which adds its own fade to the returned image.
// The resultLine fields decide which lines appear, so the lines can come up one at a time.
FrameImage& renderResultScreen(FrameImage& out, const FrontEnd& frontEnd, bool drawSprites) {
    const UiData& ui = *frontEnd.ui;
    const SettledResult& result = frontEnd.campaign.lastResult;
    // 0 is failure, 1 success and 2 perfect. The same number picks the tiles and, added to 16, the
    // overlay map.
    const int tileSet = result.success == 0 ? 0 : result.perfect == 0 ? 1 : 2;
    const UiTileSet& tiles = checkedAt(ui.resultTiles, tileSet);
    // On success the stunt number itself is the background map; failures use the maps from 5
    // upwards.
    const int background =
        (result.flags & kResultSuccess) != 0 ? frontEnd.stuntToStart : failureMap(frontEnd.stuntToStart, result.flags);
    UiTileMap map = checkedAt(ui.resultMaps, background);
    layOver(map, checkedAt(ui.resultMaps, kFirstResultOverlayMap + tileSet));

    const bool doubled = result.perfect != 0;
    if (result.success != 0) {
        // Each line lays its overlay before writing its figures, so the figures end up on top; the
        // doubling mark comes last for the same reason.
        if (frontEnd.resultLineSavings != 0) {
            layOver(map, checkedAt(ui.resultMaps, kSavingsLineMap));
            writeMoney(map, kResultMoneyColumn, kSavingsRow, frontEnd.displayedSavings);
        }
        if (frontEnd.resultLinePay != 0) {
            layOver(map, checkedAt(ui.resultMaps, kPayLineMap));
            writeMoney(map, kResultMoneyColumn, kPayRow, frontEnd.payToCount);
            if (doubled) markDoubled(map, kPayRow);
        }
        if (frontEnd.resultLineBonus != 0) {
            layOver(map, checkedAt(ui.resultMaps, kBonusLineMap));
            writeTwoDigits(map, kCountColumn, kBonusRow, frontEnd.bonusToCount);
            if (doubled) markDoubled(map, kBonusRow);
        }
        if (frontEnd.resultLineSki != 0) {
            layOver(map, checkedAt(ui.resultMaps, kSkiLineMap));
            writeTwoDigits(map, kCountColumn, kSkiRow, frontEnd.skiFlagsCollected);
        }
    } else if (result.lastLifeLost != 0) {
        // Only reached for a failure, so this overlay and the savings in row 17 never meet the
        // bonus line, which uses that row too.
        layOver(map, checkedAt(ui.resultMaps, kGameOverMap));
        writeMoney(map, kResultMoneyColumn, kEndingMoneyRow, currentPlayer(frontEnd).savings);
    }
    drawFullScreen(out, map, tiles);
    if (drawSprites && result.perfect != 0) drawCelebration(out, frontEnd, tiles);
    // Runs after the celebration pieces so that they fade too. A wait of 32 gives step 7 and 1
    // gives step 0.
    if (frontEnd.resultFadeWait > 0) applyPalette(out, fadePalette(ui, (frontEnd.resultFadeWait - 1) / 4));
    return out;
}

// Takes plain values instead of a FrontEnd, so a title page can be drawn without one. Both checks
// throw before out is touched, and the page check is what allows the direct index below.
FrameImage& renderTitlePage(FrameImage& out, const UiData& ui, std::int32_t page, std::uint8_t twoPlayers,
                            std::int32_t blinkCounter, std::int32_t windowOffset, bool drawArrow) {
    if (windowOffset < kWindowClosed || windowOffset > 0) throw std::invalid_argument("Invalid title scroll");
    if (page < 0 || page >= kTitlePageCount) throw std::invalid_argument("Invalid title page");
    drawWindowView(out, ui, ui.titlePageMaps[static_cast<std::size_t>(page)], windowOffset);
    if (page == kOptionsPage && drawArrow) {
        // The tile changes every 16 counts: 0 to 15 show the first tile, 16 to 31 the other.
        const std::uint8_t tile = (blinkCounter & 0x10) != 0 ? kArrowTileBlink : kArrowTile;
        drawSpriteOverAnything(out, ui.commonTiles, tile, kArrowColumn,
                               twoPlayers == 0 ? kArrowRowOnePlayer : kArrowRowTwoPlayers);
    }
    return out;
}

// Copies the stunt's frame and writes the pause strip from row kPlayfieldRows on. No fade is
// applied here; composeGameplayFrame adds it afterwards, so the strip fades along with the
// playfield.
FrameImage& composePauseCapture(FrameImage& out, const UiData& ui, const FrameImage& stuntFrame) {
    out = stuntFrame;
    std::copy(ui.pauseStrip.begin(), ui.pauseStrip.end(), out.pixels.begin() + kPlayfieldRows * kFrameWidth);
    return out;
}

FrameImage& FrontEnd::composeGameplayFrame(FrameImage& out, const FrameImage& stuntFrame, bool withPauseStrip) const {
    if (withPauseStrip) {
        composePauseCapture(out, *ui, stuntFrame);
    } else {
        out = stuntFrame;
    }
    applyPalette(out, fadePalette(*ui, gameplayFade));
    return out;
}

// Draws the whole of out for whichever state is current and returns it, so earlier contents do not
// matter. With drawSprites false, the celebration pieces and the name entry arrows are left out;
// the title arrow and the password cursor are drawn regardless.
FrameImage& FrontEnd::render(FrameImage& out, bool drawSprites) const {
    const std::int32_t k = updatesInState;
    switch (screenState) {
        case ScreenState::kTitle:
            renderTitle(out, *this);
            break;
        case ScreenState::kInstructions:
            renderInstructions(out, *this);
            break;
        case ScreenState::kResults:
            renderResultScreen(out, *this, drawSprites);
            break;
        case ScreenState::kEnding:
            renderEnding(out, *this, drawSprites);
            break;
        case ScreenState::kNameEntry:
            renderNameEntry(out, *this, drawSprites);
            break;
        case ScreenState::kBoot:
            renderBoot(out, *this);
            break;
        case ScreenState::kTitleIntro:
            renderTitleIntro(out, *this);
            break;
        case ScreenState::kStuntExit:
            // The first update repeats the last gameplay picture at its current fade. The exit
            // picture follows from update 1, and taking 1 off makes its fade begin at step 0.
            if (k == 0) {
                out = snapshotImage;
                applyPalette(out, fadePalette(*ui, gameplayFade));
            } else {
                out = stuntExitImage;
                applyPalette(out, fadePalette(*ui, (k - 1) / 4));
            }
            break;
        case ScreenState::kTitleExit:
        case ScreenState::kReturnToTitle:
            out = snapshotImage;
            // Fades the stored picture to white: step 0 for updates 0 to 3, step 7 from update 28.
            applyPalette(out, fadePalette(*ui, k / 4));
            break;
        case ScreenState::kTransition:
        case ScreenState::kPasswordFeedback:
        case ScreenState::kMusicTest:
            renderWindowScreen(out, *this, false);
            break;
        // The check state keeps the cursor, so it does not vanish between submitting and the
        // transition that follows.
        case ScreenState::kPasswordEntry:
        case ScreenState::kPasswordCheck:
            renderWindowScreen(out, *this, true);
            break;
        default:
            out.fill(0);  // gameplay is composed by the host
            break;
    }
    return out;
}

}  // namespace quorvel
