#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/frame_image.h"
#include "foundation/stunt_text.h"

// The development title card a stunt shows before it starts and the box it
// draws over its picture while paused or finished. The texts and the box are
// the same in every stunt; where the card sits and the stunt's name differ.
namespace quorvel {

struct TitleCard {
    int blankTop;  // the first row cleared to shade 0
    int blankEnd;  // the row past the last one cleared
    int top;       // the top of the first of the four lines, each 16 rows below the one before
    std::string_view name;
    int nameX;
};

// Clears the card's rows and writes its four lines over the picture already in `frame`.
void drawTitleCard(FrameImage& frame, const std::vector<Glyph>& font, GlyphMap glyphOf, const TitleCard& card);

// Clears the box and writes what a paused or finished stunt shows; an empty
// `resultLine` leaves the result row out.
void drawStuntOverlay(FrameImage& frame, const std::vector<Glyph>& font, GlyphMap glyphOf, bool paused,
                      std::string_view resultLine);

// The result row of a stunt that tells only success from failure by its
// result flags; none while there is no result.
[[nodiscard]] std::string_view successResultLine(std::int32_t result);

}  // namespace quorvel
