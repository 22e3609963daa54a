#include "host/window_paint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/host_test_support.h"
#include "host/stunt_kind.h"

namespace quorvel {
namespace {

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
