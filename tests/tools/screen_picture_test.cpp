/*
 * Draws screens in memory and checks where findScreenPicture places the picture on them, or what
 * reason it leaves in `why`. One helper paints a heading line and a picture made of whole blocks.
 * The acceptance tests read position, scale and shade count back, while two refusal tests spoil
 * one detail of that same drawing and a third uses a plain black screen.
 */
#include "tools/screen_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/frame_image.h"

namespace quorvel::testing {
namespace {

constexpr std::uint32_t kBackground = 0x11181A;

// A window-sized screen with a line of heading text in the light shade's
// colour, and the picture drawn at `scale` whose pixels cycle through the
// shades by column and row.
ScreenImage screenWithPicture(int left, int top, int scale, int shadeCount) {
    ScreenImage screen{700, 720, std::vector<std::uint32_t>(700 * 720, kBackground)};
    auto set = [&](int x, int y, std::uint32_t colour) {
        screen.pixels[static_cast<std::size_t>(y * screen.width + x)] = colour;
    };
    for (int x = 24; x < 400; x += 3) set(x, 30, kShadeColours[0]);
    for (int y = 0; y < kFrameHeight * scale; ++y) {
        for (int x = 0; x < kFrameWidth * scale; ++x) {
            // Dividing by the scale first gives all pixels of a block one shade: at scale 2 with
            // four shades, x 5 and y 2 give (2 + 1) % 4 = 3.
            const int shade = (x / scale + y / scale) % shadeCount;
            set(left + x, top + y, kShadeColours[static_cast<std::size_t>(shade)]);
        }
    }
    return screen;
}

TEST(ScreenPicture, FindsThePictureAndItsWholeScale) {
    // set() checks no bounds, so the largest picture must fit: scale 4 ends before column 40 + 640
    // = 680 and row 100 + 576 = 676.
    for (const int scale : {1, 2, 4}) {
        std::string why;
        const auto picture = findScreenPicture(screenWithPicture(40, 100, scale, 4), why);
        ASSERT_TRUE(picture.has_value()) << why;
        EXPECT_EQ(picture->left, 40);
        EXPECT_EQ(picture->top, 100);
        EXPECT_EQ(picture->scale, scale);
        EXPECT_EQ(picture->shadesShown, 4);
    }
}

TEST(ScreenPicture, CountsTheShadesOfAFlatPicture) {
    std::string why;
    const auto picture = findScreenPicture(screenWithPicture(0, 100, 3, 1), why);
    ASSERT_TRUE(picture.has_value()) << why;
    EXPECT_EQ(picture->shadesShown, 1);
}

TEST(ScreenPicture, RefusesAScreenWithoutOne) {
    std::string why;
    ScreenImage black{320, 288, std::vector<std::uint32_t>(320 * 288, 0)};
    EXPECT_FALSE(findScreenPicture(black, why).has_value());
}

TEST(ScreenPicture, RefusesAStretchThatIsNotAWholeScale) {
    ScreenImage screen = screenWithPicture(40, 100, 2, 4);
    // One row fewer: 320 wide but 287 high.
    for (int x = 40; x < 40 + 320; ++x)
        screen.pixels[static_cast<std::size_t>((100 + 287) * screen.width + x)] = kBackground;
    std::string why;
    EXPECT_FALSE(findScreenPicture(screen, why).has_value());
    EXPECT_NE(why.find("not the picture at a whole scale"), std::string::npos) << why;
}

TEST(ScreenPicture, RefusesBlocksThatAreNotWhole) {
    ScreenImage screen = screenWithPicture(40, 100, 2, 4);
    // Offset (1, 1) belongs to the first 2 x 2 block, which is shade 0, so one pixel now disagrees
    // with its three neighbours while the outer size stays right.
    screen.pixels[static_cast<std::size_t>(101 * screen.width + 41)] = kShadeColours[3];
    std::string why;
    EXPECT_FALSE(findScreenPicture(screen, why).has_value());
    EXPECT_NE(why.find("not whole blocks"), std::string::npos) << why;
}

}  // namespace
}  // namespace quorvel::testing
