/*
 * Checks the calculations behind a paint without opening a window: the layout for a client size,
 * the texts and their boxes, the caption, the conversion of shades to colours and the choice of
 * the frame to show. A layout from layoutWindow is handed on to windowTexts, so the text tests
 * start from a client size too. Expected positions are written as plain numbers, which makes a
 * change to a margin or a limit show up here. The picture tests compare addresses as well as
 * pixels, to tell a frame passed through from one composed anew.
 */
#include "host/window_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

namespace quorvel {
namespace {

using testing::thrownText;

// One client size and the layout expected for it. pictureLeft is negative when the picture is
// wider than its area, so that it stays centred and is cut off on both sides.
struct LayoutCase {
    const char* name;
    int width;
    int height;
    int pictureAreaWidth;
    int scale;
    int pictureLeft;
    bool panelShown;
};

// The scale is the smaller of the two whole quotients noted below, and at least 1. For 3840 x 2160
// the width allows (3580 - 48) / 160 = 22 and the height (2160 - 160) / 144 = 13, so 13 wins and
// the left edge is (3580 - 13 * 160) / 2 = 750. Halving rounds toward zero: a width of 101 gives
// (101 - 160) / 2 = -29, not -30.
const LayoutCase kLayoutCases[] = {
    // The client area of the smallest window: unscaled, no panel.
    {"MinimumWindow", 404, 411, 404, 1, 122, false},
    {"FarBelowTheMinimum", 100, 100, 100, 1, -30, false},
    {"NarrowerThanThePictureByAnOddAmount", 101, 500, 101, 1, -29, false},
    // Height: (H - 160) / 144 reaches 2 at 448.
    {"HeightJustBelowScaleTwo", 600, 447, 600, 1, 220, false},
    {"HeightAtScaleTwo", 600, 448, 600, 2, 140, false},
    // Width: (A - 48) / 160 reaches 2 at 368.
    {"WidthJustBelowScaleTwo", 367, 1000, 367, 1, 103, false},
    {"WidthAtScaleTwo", 368, 1000, 368, 2, 24, false},
    // The panel from a client width of 800 on takes 260 from the picture area.
    {"WidestWithoutPanel", 799, 800, 799, 4, 79, false},
    {"NarrowestWithPanel", 800, 800, 540, 3, 30, true},
    // Beside the panel: (A - 48) / 160 reaches 4 at A = 688, W = 948.
    {"PanelJustBelowScaleFour", 947, 1000, 687, 3, 103, true},
    {"PanelAtScaleFour", 948, 1000, 688, 4, 24, true},
    {"DefaultWindow", 964, 761, 704, 4, 32, true},
    {"LargeScreen", 3840, 2160, 3580, 13, 750, true},
};

// Test names come from the table; print the case by its name too.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Right and bottom edges lie outside their boxes, so a text that merely touches the picture does
// not overlap it.
bool overlaps(const TextBox& box, const WindowLayout& layout) {
    return box.left < layout.pictureLeft + layout.pictureWidth && layout.pictureLeft < box.right &&
           box.top < layout.pictureTop + layout.pictureHeight && layout.pictureTop < box.bottom;
}

TEST_P(LayoutTest, ScalesByAWholeFactorAndCentresThePictureInItsArea) {
    const LayoutCase& c = GetParam();
    const WindowLayout layout = layoutWindow(c.width, c.height);
    EXPECT_EQ(layout.pictureAreaWidth, c.pictureAreaWidth);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.pictureLeft, c.pictureLeft);
    // The top stays at 100 for every height, even where the picture then runs off the bottom.
    EXPECT_EQ(layout.pictureTop, 100);
    EXPECT_EQ(layout.pictureWidth, 160 * c.scale);
    EXPECT_EQ(layout.pictureHeight, 144 * c.scale);
    EXPECT_EQ(layout.panelShown, c.panelShown);
    if (c.panelShown) {
        EXPECT_EQ(layout.panelLeft, c.width - 260);
    }

    const std::vector<WindowText> texts = windowTexts(layout, "ROOF JUMP   /   EASY", StuntKind::kRoofJump);
    // Heading, port line and caption are there at any size; the panel adds five more texts.
    EXPECT_EQ(texts.size(), c.panelShown ? 8u : 3u);
    for (const WindowText& text : texts) EXPECT_FALSE(overlaps(text.box, layout)) << text.text;
}

// GoogleTest takes these names as parts of test names, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(WindowLayout, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& c) { return c.param.name; });

TEST(WindowTexts, HeadingCaptionAndPanelSitWhereTheLayoutPutsThem) {
    // This client size gives scale 4, so the picture spans 32 to 672 across and 100 to 676 down,
    // and the panel begins at 964 - 260 = 704. The boxes below follow from that: the caption
    // starts 16 under the picture at 692, and the two top lines end 24 short of the right edge at
    // 940.
    const WindowLayout layout = layoutWindow(964, 761);
    const std::vector<WindowText> texts = windowTexts(layout, "SKI SLOPE   /   HARD", StuntKind::kSkiSlope);
    // The colours as the window shows them (red, green, blue).
    const Rgb light{224, 238, 205};
    const Rgb muted{149, 175, 162};
    const Rgb help{193, 207, 197};
    const Rgb warning{218, 186, 128};
    const std::vector<WindowText> expected{
        {{24, 18, 940, 54}, WindowFont::kHeading, light, "QUORVEL NATIVE"},
        {{24, 57, 940, 83}, WindowFont::kCaption, muted, "Native Windows port  /  0.1.0-alpha.1"},
        {{32, 692, 632, 720}, WindowFont::kCaption, light, "SKI SLOPE   /   HARD"},
        {{704, 102, 944, 132}, WindowFont::kHeading, light, "SKI SLOPE"},
        {{704, 148, 936, 310},
         WindowFont::kText,
         help,
         "Arrows / D-pad / left stick: move\nZ or A / pad A: action A\nX or S / pad B: action B\n"
         "Enter / pad Start: start, pause\nTab / pad Back: Select, options\nEscape: pause\nF6: return to title"},
        {{704, 322, 936, 354}, WindowFont::kCaption, light, "EXPERIMENTAL ALPHA"},
        {{704, 353, 936, 449},
         WindowFont::kText,
         muted,
         "Game logic is native C++ code. Original graphics and game data are prepared locally from your own ROM."},
        {{704, 465, 936, 561},
         WindowFont::kText,
         warning,
         "Original timing, image and audio comparisons remain incomplete. F1-F5: development stunt selection."},
    };
    // Must stop the test on a mismatch, since the loop indexes texts by the expected count.
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << "text " << i;
}

TEST(WindowTexts, ANarrowWindowShowsTheCaptionUnderTheUnscaledPicture) {
    const std::vector<WindowText> texts = windowTexts(layoutWindow(100, 300), "QUORVEL", StuntKind::kCruiseMissile);
    ASSERT_EQ(texts.size(), 3u);
    // The caption keeps its width of 600 from the picture's left edge, -30 + 600 = 570, and starts
    // at 100 + 144 + 16 = 260. The heading instead shrinks with the client and ends at 100 - 24 =
    // 76.
    EXPECT_EQ(texts[2].box, (TextBox{-30, 260, 570, 288}));
    EXPECT_EQ(texts[0].box, (TextBox{24, 18, 76, 54}));
}

TEST(WindowCaption, NamesTheStuntAndDifficultyExceptOnTheCampaignTitle) {
    struct Case {
        bool developmentMode;
        ScreenState screen;
        StuntKind stunt;
        std::int32_t difficulty;
        std::string expected;
    };
    // The plain game name needs both the title screen and development mode off; the first two rows
    // change the mode, and the fourth shows that leaving the title already names the stunt.
    const Case cases[] = {
        {false, ScreenState::kTitle, StuntKind::kRoofJump, 0, "QUORVEL"},
        {true, ScreenState::kTitle, StuntKind::kAirBumper, 1, "AIR BUMPER   /   NORMAL"},
        {false, ScreenState::kGameplay, StuntKind::kRoofJump, 0, "ROOF JUMP   /   EASY"},
        {false, ScreenState::kTitleExit, StuntKind::kSkiSlope, 2, "SKI SLOPE   /   HARD"},
        {false, ScreenState::kResults, StuntKind::kBombFactory, 3, "BOMB FACTORY   /   VERY HARD"},
        {true, ScreenState::kGameplay, StuntKind::kCruiseMissile, 3, "CRUISE MISSILE   /   VERY HARD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowCaption(c.developmentMode, c.screen, c.stunt, c.difficulty), c.expected);
    }
    // The values just outside the four difficulties, 0 to 3, must throw and not read past the
    // names.
    for (const std::int32_t difficulty : {-1, 4}) {
        EXPECT_EQ(thrownText<std::out_of_range>(
                      [&] { (void)windowCaption(true, ScreenState::kTitle, StuntKind::kRoofJump, difficulty); }),
                  "array::at");
    }
}

TEST(WindowPixels, ShowEachShadeByItsLowTwoBitsTopRowFirst) {
    FrameImage picture;
    // 4 to 7 repeat the shades of 0 to 3; 0xFC ends in bits 00 and counts as 0, 0xFF ends in 11
    // and counts as 3.
    const std::uint8_t shades[] = {0, 1, 2, 3, 4, 5, 6, 7, 0xFC, 0xFF};
    for (int i = 0; i < 10; ++i) picture.at(i, 0) = shades[i];
    // The last pixel of the picture, which has to land at index 143 * 160 + 159, the end of the
    // buffer.
    picture.at(159, 143) = 2;
    WindowPixels pixels{};
    // None of the four colours has this value, so a pixel the conversion left out cannot pass for
    // a converted one.
    pixels.fill(0xDEADBEEF);
    toWindowPixels(picture, pixels);
    const std::uint32_t expected[] = {0xE0EECD, 0x8DAC74, 0x395841, 0x111F1D, 0xE0EECD,
                                      0x8DAC74, 0x395841, 0x111F1D, 0xE0EECD, 0x111F1D};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pixels[static_cast<std::size_t>(i)], expected[i]) << "shade " << i;
    EXPECT_EQ(pixels[160], 0xE0EECDu) << "row 1 begins after 160 pixels";
    EXPECT_EQ(pixels.back(), 0x395841u);
}

// The picture choice over a package whose fades and pause strip are easy to tell apart.
struct PictureFixture {
    // Has to stay ahead of frontEnd, which is built from it: members are constructed in the order
    // of their declaration.
    UiData ui;
    FrontEnd frontEnd{ui};
    FrameImage stuntFrame;
    FrameImage frontEndFrame;
    FrameImage composed;

    PictureFixture() {
        // A palette byte holds two bits per shade, lowest shade in the lowest bits: 0xE4 is 11 10
        // 01 00, which maps 3, 2, 1 and 0 to themselves.
        ui.fadePalettes.fill(0xE4);  // every step shows every shade as it is
        ui.fadePalettes[7] = 0x00;   // all white
        ui.pauseStrip.assign(ui.pauseStrip.size(), 3);
        // Stunt 1, front end 2 and strip 3 are all different, so a pixel's value tells where it
        // came from.
        stuntFrame.fill(1);
        frontEndFrame.fill(2);
    }
    // The result refers to one of the fixture's own frames. When it is composed, the next call may
    // overwrite it, so check it before asking for another picture.
    const FrameImage& picture(bool developmentMode, bool paused) {
        return windowPicture(composed, frontEnd, developmentMode, stuntFrame, paused, frontEndFrame);
    }
};

TEST(WindowPicture, DevelopmentShowsTheStuntFrameAsItIs) {
    PictureFixture f;
    f.frontEnd.screenState = ScreenState::kGameplay;
    // Step 7 would turn the frame white and the pause would add the strip; getting the stunt
    // frame's own address back shows that neither was applied.
    f.frontEnd.gameplayFade = 7;
    EXPECT_EQ(&f.picture(true, true), &f.stuntFrame);
    f.frontEnd.screenState = ScreenState::kResults;
    EXPECT_EQ(&f.picture(true, false), &f.stuntFrame);
}

TEST(WindowPicture, CampaignGameplayShowsTheStuntThroughTheEntryFadeAndPauseStrip) {
    PictureFixture f;
    f.frontEnd.screenState = ScreenState::kGameplay;
    f.frontEnd.gameplayFade = 0;
    const FrameImage& running = f.picture(false, false);
    EXPECT_EQ(&running, &f.composed);
    EXPECT_EQ(running.pixels, f.stuntFrame.pixels);

    // Row 135 still shows the stunt's 1. The strip starts at row 136 and covers the last 8 of the
    // 144 rows.
    EXPECT_EQ(f.picture(false, true).at(0, 135), 1);
    EXPECT_EQ(f.picture(false, true).at(0, 136), 3) << "the pause strip covers the HUD rows";

    f.frontEnd.gameplayFade = 7;
    EXPECT_EQ(f.picture(false, false).at(80, 70), 0) << "the entry fade starts white";
}

TEST(WindowPicture, OtherCampaignScreensShowTheFrontEndsFrame) {
    PictureFixture f;
    for (const ScreenState screen : {ScreenState::kTitle, ScreenState::kStuntExit, ScreenState::kInstructions}) {
        f.frontEnd.screenState = screen;
        // Paused is passed as true, yet the frame comes back untouched: outside gameplay no strip
        // is laid over it.
        EXPECT_EQ(&f.picture(false, true), &f.frontEndFrame);
    }
}

}  // namespace
}  // namespace quorvel
