/*
 * Draws fixed stunt texts into a frame's pixels, clearing the area to shade 0 before writing.
 * Nothing is kept between calls, and the empty line successResultLine gives for no result is the
 * one drawStuntOverlay leaves out.
 */
#include "foundation/stunt_cards.h"

#include <algorithm>

#include "foundation/result_flags.h"

namespace quorvel {

namespace {

constexpr int kTitleLeft = 16;
constexpr int kTitleNoticeLeft = 8;
constexpr int kTitleLineStep = 16;
constexpr int kOverlayLeft = 8;
constexpr int kOverlayTop = 48;
constexpr int kOverlayWidth = 144;
constexpr int kOverlayHeight = 56;
constexpr int kOverlayHeadingLeft = 40;
constexpr int kOverlayHeadingTop = 56;
constexpr int kOverlayLineLeft = 16;
constexpr int kOverlayResultTop = 72;
constexpr int kOverlayPromptTop = 88;

}  // namespace

void drawTitleCard(FrameImage& frame, const std::vector<Glyph>& font, GlyphMap glyphOf, const TitleCard& card) {
    // Pixels lie row by row, so one fill clears full rows: bounds 40 and 104 clear rows 40 to 103.
    // Both must lie within the frame.
    std::fill(frame.pixels.begin() + card.blankTop * kFrameWidth, frame.pixels.begin() + card.blankEnd * kFrameWidth,
              std::uint8_t{0});
    drawStuntText(frame, font, glyphOf, kTitleNoticeLeft, card.top, "NATIVE PORT - WIP");
    drawStuntText(frame, font, glyphOf, card.nameX, card.top + kTitleLineStep, card.name);
    drawStuntText(frame, font, glyphOf, kTitleLeft, card.top + 2 * kTitleLineStep, "ENTER TO START");
    drawStuntText(frame, font, glyphOf, kTitleLeft, card.top + 3 * kTitleLineStep, "1-4 DIFFICULTY");
}

void drawStuntOverlay(FrameImage& frame, const std::vector<Glyph>& font, GlyphMap glyphOf, bool paused,
                      std::string_view resultLine) {
    for (int row = kOverlayTop; row < kOverlayTop + kOverlayHeight; ++row) {
        // Filled row by row because only columns 8 to 151 belong to the box; the picture beside it
        // stays.
        std::fill_n(&frame.at(kOverlayLeft, row), kOverlayWidth, std::uint8_t{0});
    }
    drawStuntText(frame, font, glyphOf, kOverlayHeadingLeft, kOverlayHeadingTop, paused ? "PAUSED" : "STUNT END");
    if (!resultLine.empty()) drawStuntText(frame, font, glyphOf, kOverlayLineLeft, kOverlayResultTop, resultLine);
    drawStuntText(frame, font, glyphOf, kOverlayLineLeft, kOverlayPromptTop, paused ? "ESC TO RESUME" : "R TO RESTART");
}

std::string_view successResultLine(std::int32_t result) {
    // Tested first, since 0 also lacks the success bit and would otherwise read as a failure.
    if (result == 0) return {};
    return (result & kResultSuccess) ? "TARGET REACHED" : "TRY AGAIN";
}

}  // namespace quorvel
