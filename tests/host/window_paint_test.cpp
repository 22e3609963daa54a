#include "host/window_paint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/host_test_support.h"
#include "host/stunt_kind.h"

namespace quorvel {
namespace {

using testing::HostFixture;
using testing::kShadeMarker;

WindowPixels windowPixelsOf(const FrameImage& picture) {
    WindowPixels pixels{};
    toWindowPixels(picture, pixels);
    return pixels;
}

// Roof Jump as a copy of the host's, rendered on its own.
FrameImage roofJumpPicture(const roof_jump::RoofJumpGame& game, bool overlay) {
    roof_jump::RoofJumpGame copy = game;
    copy.render(overlay);
    return copy.frame;
}

// Every paint renders the current stunt afresh, with its development
// overlay (which shows a pause) only in development mode. It shows that
// picture alone in development mode, through the front end's fade and pause
// strip on the campaign's gameplay screen, and not at all on the campaign's
// other screens, where the front end's picture shows with its sprites.
TEST(WindowPaint, RendersTheStuntAfreshAndShowsThePictureOfTheMode) {
    enum class Shown { kStunt, kGameplay, kFrontEnd };
    struct Case {
        std::string name;
        bool development;
        ScreenState screen;
        bool paused;
        Shown shown;
    };
    const Case cases[] = {
        {"development, paused on the title", true, ScreenState::kTitle, true, Shown::kStunt},
        {"development, paused on gameplay", true, ScreenState::kGameplay, true, Shown::kStunt},
        {"campaign gameplay, paused", false, ScreenState::kGameplay, true, Shown::kGameplay},
        {"campaign gameplay, running", false, ScreenState::kGameplay, false, Shown::kGameplay},
        {"campaign title, paused", false, ScreenState::kTitle, true, Shown::kFrontEnd},
        {"campaign name entry, with its arrow sprites", false, ScreenState::kNameEntry, false, Shown::kFrontEnd},
    };
    for (const Case& c : cases) {
        HostFixture f;
        roof_jump::RoofJumpGame& stunt = *f.objects.roofJumpGame;
        stunt.start(0, 0);
        for (int t = 0; t < 30; ++t) tick(stunt, 0);
        stunt.paused = c.paused ? 1 : 0;
        f.host.state.developmentMode = c.development ? 1 : 0;
        FrontEnd& frontEnd = f.frontEnd();
        frontEnd.screenState = c.screen;
        frontEnd.updatesInState = 3;
        const FrameImage withOverlay = roofJumpPicture(stunt, true);
        const FrameImage withoutOverlay = roofJumpPicture(stunt, false);
        if (c.paused) {
            ASSERT_NE(withOverlay.pixels, withoutOverlay.pixels) << c.name << ": the overlay shows the pause";
        }
        FrameImage expected;
        switch (c.shown) {
            case Shown::kStunt:
                expected = withOverlay;
                break;
            case Shown::kGameplay:
                frontEnd.composeGameplayFrame(expected, withoutOverlay, c.paused);
                break;
            case Shown::kFrontEnd: {
                frontEnd.render(expected, true);
                FrameImage withoutSprites;
                if (c.screen == ScreenState::kNameEntry) {
                    ASSERT_NE(expected.pixels, frontEnd.render(withoutSprites, false).pixels) << c.name;
                }
                break;
            }
        }

        stunt.frame.fill(kShadeMarker);
        const auto paint = std::make_unique<WindowPaint>();
        paintWindowPicture(f.host, *paint);
        EXPECT_EQ(stunt.frame.pixels, (c.development ? withOverlay : withoutOverlay).pixels)
            << c.name << ": the stunt is rendered on every paint";
        EXPECT_EQ(paint->pixels, windowPixelsOf(expected)) << c.name;
    }
}

struct CaptionCase {
    const char* name;
    bool development;
    ScreenState screen;
    StuntKind stunt;
    const char* caption;
};

// Each stunt keeps a difficulty of its own, and the caption reads the
// current stunt's, so every stunt is set to a different one here.
const CaptionCase kCaptionCases[] = {
    {"CampaignTitleNamesTheGame", false, ScreenState::kTitle, StuntKind::kSkiSlope, "QUORVEL"},
    {"CampaignGameplayNamesTheStunt", false, ScreenState::kGameplay, StuntKind::kBombFactory,
     "BOMB FACTORY   /   VERY HARD"},
    {"DevelopmentTitleNamesTheSelectedStunt", true, ScreenState::kTitle, StuntKind::kSkiSlope, "SKI SLOPE   /   HARD"},
    {"DevelopmentRoofJump", true, ScreenState::kBoot, StuntKind::kRoofJump, "ROOF JUMP   /   EASY"},
    {"DevelopmentCruiseMissile", true, ScreenState::kGameplay, StuntKind::kCruiseMissile,
     "CRUISE MISSILE   /   NORMAL"},
};

class HostCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(HostCaption, NamesTheCurrentStuntOnItsOwnDifficulty) {
    testing::HostFixture fixture;
    HostObjects& objects = fixture.objects;
    objects.roofJumpGame->difficulty = 0;
    objects.airBumperGame->difficulty = 1;
    objects.skiSlopeGame->difficulty = 2;
    objects.bombFactoryGame->difficulty = 3;
    objects.cruiseMissileGame->difficulty = 1;
    fixture.host.state.developmentMode = GetParam().development ? 1 : 0;
    fixture.host.state.currentStunt = GetParam().stunt;
    fixture.frontEnd().screenState = GetParam().screen;

    EXPECT_EQ(hostCaption(fixture.host), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostCaption, ::testing::ValuesIn(kCaptionCases), testing::caseName);

}  // namespace
}  // namespace quorvel
