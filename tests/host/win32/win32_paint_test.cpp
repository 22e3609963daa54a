/*
 * Paints the whole window into an off-screen bitmap with drawWindow and reads the pixels back. The
 * first test compares the picture with its source pixel by pixel and looks for drawing around it
 * at several client sizes. The second takes the text boxes from the layout code and looks for each
 * text's own colour inside its box. Both rely on Canvas for pixel access and on PaintFonts to keep
 * the font handles alive while drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/win32_window.h"
#include "win32_test_support.h"

namespace quorvel {
namespace {

using testing::patternPicture;

constexpr std::uint32_t kBackground = 0x11181A;  // the window's dark background

// A memory drawing context over a top-down 32-bit bitmap whose pixels the
// test reads back.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes row 0 the top row, so at() can index with y directly.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The bitmap owns this memory, so the pointer is valid only until DeleteObject in the
        // destructor.
        pixels_ = static_cast<const std::uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // The old bitmap goes back in first, since GDI does not delete a bitmap that is still selected
    // into a context.
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    [[nodiscard]] HDC dc() const { return dc_; }
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        // GDI may batch drawing calls; without the flush, a direct read of the bitmap memory could
        // miss the latest ones.
        GdiFlush();
        // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked off before
        // comparing.
        return pixels_[y * width_ + x] & 0xFFFFFF;
    }
    // Whether anything but the background was drawn inside the box.
    [[nodiscard]] bool drawnIn(int left, int top, int right, int bottom) const {
        // The box is half-open and clipped to the canvas. A box wholly outside it, such as the
        // column left of a picture starting at -30, has no pixels and counts as not drawn.
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
                if (at(x, y) != kBackground) return true;
            }
        }
        return false;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const std::uint32_t* pixels_ = nullptr;
};

// Owns the fonts for one test. Copying is ruled out because two owners would delete the same
// handles twice.
struct PaintFonts {
    WindowFonts fonts = createWindowFonts();
    PaintFonts() = default;
    PaintFonts(const PaintFonts&) = delete;
    PaintFonts& operator=(const PaintFonts&) = delete;
    ~PaintFonts() { deleteWindowFonts(fonts); }
};

struct PaintCase {
    int width;  // client area
    int height;
    int scale;
    int left;
    bool panel;
};

TEST(WindowPaint, ThePictureLandsAtAWholeScaleOnTheBackgroundWithThePanelOnlyWhenWide) {
    // The picture is centred in the width left beside a 260-pixel panel: 1200 - 260 = 940, and
    // (940 - 160 * 5) / 2 = 70. Without the panel the whole width counts: (799 - 160 * 2) / 2 =
    // 239, rounded down, so the odd pixel falls to the right.
    const PaintCase cases[] = {
        {1200, 900, 5, 70, true},                              // picture area 940 beside the panel
        {964, 761, 4, 32, true},                               // the client of the 980 x 800 window
        {800, 450, 2, 110, true},                              // the narrowest client with a panel
        {799, 450, 2, 239, false}, {404, 411, 1, 122, false},  // about the client of the smallest window
        {100, 300, 1, -30, false},                             // narrower than the picture: cut on both sides
    };
    const FrameImage picture = patternPicture();
    WindowPixels pixels;
    toWindowPixels(picture, pixels);
    const PaintFonts fonts;
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        Canvas canvas(c.width, c.height);
        drawWindow(canvas.dc(), c.width, c.height, fonts.fonts, WindowView{pixels, "QUORVEL", StuntKind::kSkiSlope});

        const int right = c.left + kFrameWidth * c.scale;
        const int bottom = 100 + kFrameHeight * c.scale;
        int wrong = 0;
        for (int y = 100; y < std::min(bottom, c.height); ++y) {
            for (int x = std::max(c.left, 0); x < std::min(right, c.width); ++x) {
                // Integer division maps each scale x scale block back to one source pixel. With
                // left at -30 and scale 1, canvas column 0 must show source column 30.
                const std::uint8_t shade = picture.at((x - c.left) / c.scale, (y - 100) / c.scale);
                if (canvas.at(x, y) != kShadeColours[shade & 3]) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of the picture that are not its source pixel's colour";

        // Around the picture: background only, so nothing is drawn a pixel off.
        EXPECT_FALSE(canvas.drawnIn(c.left, 99, right, 100)) << "row above";
        EXPECT_FALSE(canvas.drawnIn(c.left - 1, 100, c.left, bottom)) << "column left";
        EXPECT_FALSE(canvas.drawnIn(right, 100, right + 1, bottom)) << "column right";
        EXPECT_FALSE(canvas.drawnIn(c.left, bottom, right, bottom + 1)) << "row below";
        EXPECT_EQ(canvas.at(0, 0), kBackground);
        EXPECT_EQ(canvas.at(c.width - 1, c.height - 1), kBackground);

        EXPECT_TRUE(canvas.drawnIn(24, 18, c.width - 24, 54)) << "heading";
        EXPECT_TRUE(canvas.drawnIn(std::max(c.left, 0), bottom + 16, right, bottom + 44)) << "caption";
        // The panel's column beside the picture, above the caption's rows.
        EXPECT_EQ(canvas.drawnIn(std::max(right, c.width - 260), 102, c.width, bottom), c.panel) << "panel";
    }
}

TEST(WindowPaint, TextsKeepToTheirBoxesAndColours) {
    WindowPixels pixels;
    toWindowPixels(patternPicture(), pixels);
    const PaintFonts fonts;
    Canvas canvas(964, 761);
    drawWindow(canvas.dc(), 964, 761, fonts.fonts,
               WindowView{pixels, "CRUISE MISSILE   /   VERY HARD", StuntKind::kCruiseMissile});
    const WindowLayout layout = layoutWindow(964, 761);
    // The layout and the texts must be asked for with the same size, heading and stunt as the
    // drawing above, or the boxes would not match the canvas.
    for (const WindowText& text : windowTexts(layout, "CRUISE MISSILE   /   VERY HARD", StuntKind::kCruiseMissile)) {
        SCOPED_TRACE(text.text);
        EXPECT_TRUE(canvas.drawnIn(text.box.left, text.box.top, text.box.right, text.box.bottom));
        // Glyph edges may be blended with the background; the strokes' cores
        // are the text's own colour.
        const std::uint32_t colour =
            (std::uint32_t{text.colour.red} << 16) | (std::uint32_t{text.colour.green} << 8) | text.colour.blue;
        // The colour is packed with red in the high byte, as the bitmap stores it, not in COLORREF
        // order. One exact match is enough, and the search stops there.
        bool found = false;
        for (int y = text.box.top; y < text.box.bottom && !found; ++y) {
            for (int x = text.box.left; x < text.box.right && !found; ++x) found = canvas.at(x, y) == colour;
        }
        EXPECT_TRUE(found) << "no pixel of the text's colour";
    }
}

}  // namespace
}  // namespace quorvel
