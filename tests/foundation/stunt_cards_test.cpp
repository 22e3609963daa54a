/*
 * Tests the title card and the pause or result overlay that stunts draw, and the choice of the
 * result line. Each drawing test lets the real function paint one frame, builds the expected frame
 * with clearRect and paintText, and compares all pixels, so a stray write outside the card fails
 * too. The font and the character mapping are stand-alone ones made here, which keeps the tests
 * free of any stunt's data.
 */
#include "foundation/stunt_cards.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/result_flags.h"

namespace quorvel {
namespace {

// The three values in play differ: 2 for untouched pixels, 0 for cleared ones and 3 for text.
constexpr std::uint8_t kBackground = 2;
constexpr std::uint8_t kInk = 3;

// Every character but the space draws a solid glyph, so a text shows as a
// run of filled cells and a misplaced or missing line changes the picture.
int solidGlyph(char character) { return character == ' ' ? 0 : 1; }

// Glyph 0 stays all zero for the space and glyph 1 is solid ink, matching the two indices of
// solidGlyph. The static is built once, so the returned reference stays valid.
const std::vector<Glyph>& solidFont() {
    static const std::vector<Glyph> font = [] {
        std::vector<Glyph> glyphs(2);
        glyphs[1].fill(kInk);
        return glyphs;
    }();
    return font;
}

FrameImage backgroundFrame() {
    FrameImage frame;
    frame.fill(kBackground);
    return frame;
}

// Right and bottom edges are exclusive and nothing is clipped, so the rectangle must lie within
// the frame.
void clearRect(FrameImage& frame, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) frame.at(x, y) = 0;
    }
}

// Paints `text` as the solid font draws it, cell by cell.
void paintText(FrameImage& frame, int x, int y, std::string_view text) {
    for (const char character : text) {
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) frame.at(x + column, y + row) = character == ' ' ? 0 : kInk;
        }
        x += 8;
    }
}

TEST(TitleCard, ClearsItsBandAndWritesItsFourLinesSixteenRowsApart) {
    struct Case {
        TitleCard card;
    };
    for (const Case& c : {Case{TitleCard{72, kPlayfieldRows, 78, "1  ROOF JUMP", 16}},
                          Case{TitleCard{64, kFrameHeight, 72, "CRUISE MISSILE", 24}}}) {
        FrameImage frame = backgroundFrame();
        drawTitleCard(frame, solidFont(), solidGlyph, c.card);
        FrameImage expected = backgroundFrame();
        // blankEnd is the first row after the cleared band. Clearing has to come before the texts,
        // which lie inside the band: for the first card at rows 78, 94, 110 and 126.
        clearRect(expected, 0, c.card.blankTop, kFrameWidth, c.card.blankEnd - c.card.blankTop);
        paintText(expected, 8, c.card.top, "NATIVE PORT - WIP");
        paintText(expected, c.card.nameX, c.card.top + 16, c.card.name);
        paintText(expected, 16, c.card.top + 32, "ENTER TO START");
        paintText(expected, 16, c.card.top + 48, "1-4 DIFFICULTY");
        EXPECT_EQ(frame.pixels, expected.pixels) << c.card.name;
    }
}

TEST(StuntOverlay, ClearsTheBoxAndShowsTheHeadingTheResultRowAndThePrompt) {
    struct Case {
        bool paused;
        std::string_view resultLine;
        std::string_view heading;
        std::string_view prompt;
    };
    // The pause decides heading and prompt even when a result is set, but the result line still
    // shows. An empty line leaves its row cleared.
    for (const Case& c :
         {Case{true, "", "PAUSED", "ESC TO RESUME"}, Case{true, "TRY AGAIN", "PAUSED", "ESC TO RESUME"},
          Case{false, "TARGET REACHED", "STUNT END", "R TO RESTART"}, Case{false, "", "STUNT END", "R TO RESTART"}}) {
        FrameImage frame = backgroundFrame();
        drawStuntOverlay(frame, solidFont(), solidGlyph, c.paused, c.resultLine);
        FrameImage expected = backgroundFrame();
        // The box covers columns 8 to 151 and rows 48 to 103, so the frame around it must keep its
        // background.
        clearRect(expected, 8, 48, 144, 56);
        paintText(expected, 40, 56, c.heading);
        paintText(expected, 16, 72, c.resultLine);
        paintText(expected, 16, 88, c.prompt);
        EXPECT_EQ(frame.pixels, expected.pixels) << c.heading << " / " << std::string(c.resultLine);
    }
}

TEST(StuntOverlay, TheResultRowTellsOnlySuccessFromFailure) {
    struct Case {
        std::int32_t result;
        std::string_view line;
    };
    // No valid result gives an empty line. The time-up and perfect flags change nothing; only the
    // success flag picks between the two texts.
    for (const Case& c : {Case{0, ""}, Case{kResultValid, "TRY AGAIN"}, Case{kResultValid | kResultTimeUp, "TRY AGAIN"},
                          Case{kResultValid | kResultSuccess, "TARGET REACHED"},
                          Case{kResultValid | kResultSuccess | kResultPerfect, "TARGET REACHED"}}) {
        EXPECT_EQ(successResultLine(c.result), c.line) << c.result;
    }
}

}  // namespace
}  // namespace quorvel
