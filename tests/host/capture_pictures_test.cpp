#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "foundation/stunt_frame.h"
#include "frontend/front_end.h"
#include "host/capture_mode.h"
#include "host/host_objects.h"
#include "host/host_test_support.h"

// Every capture picture is compared with the one its group's steps show when
// they are replayed here from the front end's and the stunts' own operations.
// The replay keeps, for each picture that ends a counted run, the pictures
// one step before and after it: a drift of one step can only show where they
// differ, and a table records where that is.
namespace quorvel {
namespace {

// The capture run's counts and hand-made values, each once: a count is the
// updates (or ticks) since the step before.
constexpr int kBootCopyrightUpdates = 32;
constexpr int kBootTitleClosingUpdates = 265;
constexpr int kPasswordEntryUpdates = 81;
constexpr int kMusicTestSong = 13;
constexpr int kMusicTestEffect = 25;
constexpr int kTransitionPage = 1;
constexpr int kTransitionOffset = -40;
constexpr int kInstructionTextLimit = 2499;
constexpr int kTurnExitUpdates = 33;  // after the Start
constexpr int kResultFadeUpdates = 32;
constexpr int kTurnLives = 5;
constexpr std::int32_t kPerfect = kResultValid | kResultSuccess | kResultPerfect;
constexpr std::int32_t kPay = 123;
constexpr std::int32_t kSeconds = 45;
constexpr std::int32_t kSkiFlags = 20;
constexpr int kBombFactoryDay = 3;
constexpr int kTitleExitUpdates = 66;
constexpr int kCelebrationUpdates = 160;
constexpr int kLastDay = 4;
constexpr int kLastDifficulty = 3;
constexpr int kEndingConfirmUpdates = 33;
constexpr int kEndingUpdates = 65;
constexpr std::int32_t kRankedSavings = 100000;
constexpr int kNameEntryWaitUpdates = 512;
constexpr int kNameTransitionUpdates = 64;
constexpr std::int32_t kEndSymbolOffset = 172;
constexpr int kTitleReturnUpdates = 145;
constexpr int kGameplayFadeSteps = 16;
constexpr int kRoofJumpQuietTicks = 401;  // ticks 0 to 400, before A is held
constexpr int kRoofJumpTicks = 950;
constexpr int kAirBumperFinalRowLimit = 160;
constexpr int kAirBumperTicks = 650;
constexpr int kSkiSlopeTicks = 500;
constexpr int kBombFactoryTicks = 350;
constexpr int kCruiseMissileTicks = 240;

std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number) + ".bmp";
}

struct CapturedPicture {
    std::string name;
    FrameImage image;
};

// What capture mode takes over the process's own objects, once per test run.
const std::vector<CapturedPicture>& capturedPictures() {
    static const std::vector<CapturedPicture> pictures = [] {
        HostObjects objects = createHostObjects(testing::syntheticPackages());
        std::vector<CapturedPicture> taken;
        takeCapturePictures(captureSubjectsOf(objects), [&](const std::string& name, const FrameImage& image) {
            taken.push_back({name, image});
        });
        return taken;
    }();
    return pictures;
}

// A picture as its group's steps show it; one that ends a counted run of
// updates, ticks or window offsets also has its neighbours on that count.
struct DerivedPicture {
    std::string name;
    FrameImage image;
    std::optional<FrameImage> stepEarlier;
    std::optional<FrameImage> stepLater;
};

struct Moment {
    int step;  // counted from 1
    std::string name;
};

FrameImage frontEndPicture(const FrontEnd& frontEnd) {
    FrameImage picture;
    frontEnd.render(picture, true);
    return picture;
}

// The stunt's frame drawn with its development overlay, on a copy: drawing
// never takes part in the run.
template <class Game>
FrameImage stuntPicture(Game game) {
    if constexpr (std::is_same_v<Game, air_bumper::AirBumperGame>) {
        game.render(true, kAirBumperFinalRowLimit, nullptr);
    } else {
        game.render(true);
    }
    return game.frame;
}

// A record in the initial state with a campaign written straight into it:
// active, nothing pending, the first player's turn, every field not given 0.
FrontEnd campaignRecord(const UiData& ui, const CampaignPlayer& first, const CampaignPlayer& second = {}) {
    FrontEnd frontEnd(ui);
    frontEnd.campaign.players = {first, second};
    frontEnd.campaign.active = 1;
    return frontEnd;
}

// The fade into gameplay: each step is one front-end update beside one Roof
// Jump tick, and the picture is the stunt's, without its overlay, composed
// under the fade.
struct GameplayFade {
    FrontEnd frontEnd;
    roof_jump::RoofJumpGame roofJump;

    void step() {
        frontEnd.update(0);
        tick(roofJump, 0);
    }
    FrameImage picture() const {
        roof_jump::RoofJumpGame shown = roofJump;
        shown.render(false);
        FrameImage picture;
        frontEnd.composeGameplayFrame(picture, shown.frame, false);
        return picture;
    }
};

// Replays the capture groups in their order on a set of the process's objects
// of its own.
class Replay {
public:
    explicit Replay(HostObjects& objects) : objects_(objects), ui_(*objects.uiData) {}

    std::vector<DerivedPicture> run() {
        boot();
        passwordEntryAndMusicTest();
        titlePages();
        for (int stunt = 0; stunt <= kLastDay; ++stunt) instructionsAndResult(stunt);
        titleExit();
        celebration();
        ending();
        nameEntryAndReturnToTitle();
        stunts();
        return std::move(pictures_);
    }

private:
    void still(std::string name, const FrameImage& image) { pictures_.push_back({std::move(name), image, {}, {}}); }

    // `count` steps of `state`, each picture of `moments` taken after its step.
    template <class State, class Step, class Show>
    void steps(State& state, int count, const Step& step, const Show& show, const std::vector<Moment>& moments) {
        for (int n = 1; n <= count; ++n) {
            const auto moment =
                std::find_if(moments.begin(), moments.end(), [&](const Moment& at) { return at.step == n; });
            if (moment == moments.end()) {
                step(state);
                continue;
            }
            const FrameImage earlier = show(state);
            step(state);
            State later = state;
            step(later);
            pictures_.push_back({moment->name, show(state), earlier, show(later)});
        }
    }
    void updates(FrontEnd& frontEnd, int count, const std::vector<Moment>& moments = {}, std::int32_t buttons = 0) {
        steps(
            frontEnd, count, [&](FrontEnd& record) { record.update(buttons); }, frontEndPicture, moments);
    }
    template <class Game>
    void ticks(Game& game, int count, std::int32_t buttons, const std::vector<Moment>& moments = {}) {
        steps(
            game, count, [&](Game& played) { tick(played, buttons); }, stuntPicture<Game>, moments);
    }
    static void leaveStuntExit(FrontEnd& frontEnd) {
        while (frontEnd.screenState == ScreenState::kStuntExit) frontEnd.update(0);
    }
    static int updatesUntilTextDone(FrontEnd frontEnd) {
        int count = 0;
        for (; count < kInstructionTextLimit && frontEnd.instructionTextDone == 0; ++count) frontEnd.update(0);
        return count;
    }
    // From the instruction screen into gameplay: Start, then the exit fade.
    void playTurn(FrontEnd& frontEnd) {
        frontEnd.beginInstructions(false, false);
        frontEnd.update(kButtonStart);
        updates(frontEnd, kTurnExitUpdates);
    }

    void boot() {
        FrontEnd frontEnd(ui_);
        frontEnd.screenState = ScreenState::kBoot;
        updates(frontEnd, kBootCopyrightUpdates, {{kBootCopyrightUpdates, "boot-copyright.bmp"}});
        updates(frontEnd, kBootTitleClosingUpdates, {{kBootTitleClosingUpdates, "boot-title-closing.bmp"}});
    }

    void passwordEntryAndMusicTest() {
        FrontEnd frontEnd(ui_);
        for (const std::int32_t direction : kHiddenSequence) {
            frontEnd.update(0);
            frontEnd.update(direction);
        }
        updates(frontEnd, kPasswordEntryUpdates, {{kPasswordEntryUpdates, "password-entry.bmp"}});
        frontEnd.screenState = ScreenState::kMusicTest;
        frontEnd.screenMap = ui_.passwordMaps.at(kMusicTestMap);
        frontEnd.musicTestSong = kMusicTestSong;
        frontEnd.musicTestEffect = kMusicTestEffect;
        updates(frontEnd, 1, {{1, "music-test.bmp"}});
    }

    void titlePages() {
        FrameImage picture;
        for (int page = 0; page < kTitlePageCount; ++page) {
            still(numbered("title-", page), renderTitlePage(picture, ui_, page, 0, 0, 0, true));
        }
        const auto transition = [&](int offset) {
            return renderTitlePage(picture, ui_, kTransitionPage, 0, 0, offset, false);
        };
        pictures_.push_back({"title-transition.bmp", transition(kTransitionOffset), transition(kTransitionOffset - 1),
                             transition(kTransitionOffset + 1)});
    }

    void instructionsAndResult(int stunt) {
        const bool roofJump = stunt == 0;
        FrontEnd frontEnd = campaignRecord(ui_, {.day = stunt, .lives = kTurnLives}, {.day = stunt});
        frontEnd.beginInstructions(false, false);
        const int typing = updatesUntilTextDone(frontEnd);
        updates(frontEnd, typing, {{typing, numbered("instructions-", stunt)}});

        frontEnd.update(kButtonStart);
        std::vector<Moment> exitPictures;
        if (roofJump) exitPictures = {{16, "instruction-exit-16.bmp"}, {32, "instruction-exit-32.bmp"}};
        updates(frontEnd, kTurnExitUpdates, exitPictures);

        const std::int32_t flags = stunt == kBombFactoryDay ? kPerfect | kResultNoTimeBonus : kPerfect;
        frontEnd.submitStuntResult(flags, kPay, kSeconds, 0, kSkiFlags);
        leaveStuntExit(frontEnd);
        std::vector<Moment> fadePictures;
        if (roofJump) fadePictures = {{kResultFadeUpdates / 2, "result-fade-half.bmp"}};
        updates(frontEnd, kResultFadeUpdates, fadePictures);
        frontEnd.update(0);
        updates(frontEnd, 1, {{1, numbered("result-", stunt)}}, kButtonA);
    }

    void titleExit() {
        FrontEnd frontEnd(ui_);
        frontEnd.update(kButtonStart);
        updates(frontEnd, kTitleExitUpdates,
                {{16, "title-exit-16.bmp"},
                 {32, "title-exit-32.bmp"},
                 {50, "title-exit-50.bmp"},
                 {kTitleExitUpdates, numbered("title-exit-", kTitleExitUpdates)}});
    }

    void celebration() {
        FrontEnd frontEnd = campaignRecord(ui_, {.lives = kTurnLives});
        frontEnd.screenState = ScreenState::kGameplay;
        frontEnd.submitStuntResult(kPerfect, kPay, kSeconds, 0, 0);
        leaveStuntExit(frontEnd);
        updates(frontEnd, kCelebrationUpdates,
                {{48, "celebration-48.bmp"},
                 {96, "celebration-96.bmp"},
                 {kCelebrationUpdates, numbered("celebration-", kCelebrationUpdates)}});
    }

    void ending() {
        const CampaignPlayer lastDay{.day = kLastDay, .difficulty = kLastDifficulty};
        CampaignPlayer first = lastDay;
        first.lives = kTurnLives;
        FrontEnd frontEnd = campaignRecord(ui_, first, lastDay);
        playTurn(frontEnd);
        frontEnd.submitStuntResult(kPerfect, kPay, kSeconds, 0, 0);
        leaveStuntExit(frontEnd);
        updates(frontEnd, kEndingConfirmUpdates);
        frontEnd.update(kButtonA);
        frontEnd.update(0);
        frontEnd.update(kButtonA);
        updates(frontEnd, kEndingUpdates,
                {{16, "ending-transition-16.bmp"},
                 {32, "ending-transition-32.bmp"},
                 {49, "ending-transition-49.bmp"},
                 {kEndingUpdates, "ending.bmp"}});
    }

    void nameEntryAndReturnToTitle() {
        FrontEnd frontEnd = campaignRecord(ui_, {.savings = kRankedSavings, .lives = 1});
        playTurn(frontEnd);
        frontEnd.submitStuntResult(kResultValid, 0, 0, 0, 0);
        leaveStuntExit(frontEnd);
        updates(frontEnd, kNameEntryWaitUpdates);
        updates(frontEnd, kNameTransitionUpdates,
                {{16, "name-transition-16.bmp"},
                 {32, "name-transition-32.bmp"},
                 {48, "name-transition-48.bmp"},
                 {kNameTransitionUpdates, "name-entry.bmp"}});
        frontEnd.alphabetOffset = kEndSymbolOffset;
        frontEnd.update(kButtonA);
        still(numbered("title-return-", 0), frontEndPicture(frontEnd));
        updates(frontEnd, kTitleReturnUpdates,
                {{16, "title-return-16.bmp"},
                 {32, "title-return-32.bmp"},
                 {80, "title-return-80.bmp"},
                 {kTitleReturnUpdates, numbered("title-return-", kTitleReturnUpdates)}});
    }

    void stunts() {
        roof_jump::RoofJumpGame& roofJump = *objects_.roofJumpGame;
        still("launcher.bmp", stuntPicture(roofJump));

        GameplayFade fade{FrontEnd(ui_), roofJump};
        fade.frontEnd.screenState = ScreenState::kGameplay;
        fade.roofJump.start(0, 0);
        still(numbered("gameplay-fade-", 0), fade.picture());
        steps(
            fade, kGameplayFadeSteps, [](GameplayFade& run) { run.step(); },
            [](const GameplayFade& run) { return run.picture(); },
            {{8, "gameplay-fade-8.bmp"}, {kGameplayFadeSteps, numbered("gameplay-fade-", kGameplayFadeSteps)}});
        roofJump = fade.roofJump;  // the same game plays on

        roofJump.start(0, 0);
        ticks(roofJump, kRoofJumpQuietTicks, 0);
        ticks(roofJump, kRoofJumpTicks - kRoofJumpQuietTicks, kButtonA,
              {{kRoofJumpTicks - kRoofJumpQuietTicks, "roof-jump.bmp"}});

        air_bumper::AirBumperGame& airBumper = *objects_.airBumperGame;
        still("air-launcher.bmp", stuntPicture(airBumper));
        airBumper.start(0, 0);
        ticks(airBumper, kAirBumperTicks, kButtonA, {{kAirBumperTicks, "air-bumper.bmp"}});

        ski_slope::SkiSlopeGame& skiSlope = *objects_.skiSlopeGame;
        skiSlope.start(0, 0);
        ticks(skiSlope, kSkiSlopeTicks, 0, {{kSkiSlopeTicks, "ski-slope.bmp"}});

        roof_jump::RoofJumpGame paused = roofJump;
        paused.render(false);
        FrameImage picture;
        still("original-pause.bmp", composePauseCapture(picture, ui_, paused.frame));

        bomb_factory::BombFactoryGame& bombFactory = *objects_.bombFactoryGame;
        bombFactory.start(0, 0);
        ticks(bombFactory, kBombFactoryTicks, 0, {{kBombFactoryTicks, "bomb-factory.bmp"}});

        cruise_missile::CruiseMissileGame& cruiseMissile = *objects_.cruiseMissileGame;
        cruiseMissile.start(0, 0);
        ticks(cruiseMissile, kCruiseMissileTicks, kButtonA, {{kCruiseMissileTicks, "cruise-missile.bmp"}});
    }

    HostObjects& objects_;
    const UiData& ui_;
    std::vector<DerivedPicture> pictures_;
};

const std::vector<DerivedPicture>& derivedPictures() {
    static const std::vector<DerivedPicture> pictures = [] {
        HostObjects objects = createHostObjects(testing::syntheticPackages());
        return Replay(objects).run();
    }();
    return pictures;
}

int differingPixels(const FrameImage& first, const FrameImage& second) {
    return static_cast<int>(std::inner_product(first.pixels.begin(), first.pixels.end(), second.pixels.begin(), 0,
                                               std::plus<>(), std::not_equal_to<>()));
}

TEST(CapturePictures, EachShowsExactlyWhatItsStepsShow) {
    const std::vector<CapturedPicture>& captured = capturedPictures();
    const std::vector<DerivedPicture>& derived = derivedPictures();
    ASSERT_EQ(captured.size(), derived.size());
    for (std::size_t index = 0; index < derived.size(); ++index) {
        ASSERT_EQ(captured[index].name, derived[index].name) << "picture " << index;
        EXPECT_EQ(differingPixels(captured[index].image, derived[index].image), 0)
            << derived[index].name << ": pixels that differ from its moment's";
    }
}

// Which side of a counted moment a drift of one step shows on. Most sides
// that cannot show are the handheld's own timing: fades that step every four
// updates (the moments sit on a step's first update), fade palettes 0 to 2
// that are all full colour, and screens that hold still without input.
enum class DriftShows : std::uint8_t { kNeither, kEarlier, kLater, kBoth };

struct DriftCase {
    const char* name;
    DriftShows shows;
    const char* why;  // why a side looks the same
};

constexpr const char* kFadeStepStart = "a four-update fade step starts here and the picture under it holds still";
constexpr const char* kWhitePlateau = "the updates around it are all white";
constexpr const char* kTextDone = "the finished text holds still";

const DriftCase kDriftCases[] = {
    {"boot-copyright.bmp", DriftShows::kNeither, "fade steps 0 to 2 are full colour and the notice holds still"},
    {"boot-title-closing.bmp", DriftShows::kBoth, ""},
    {"password-entry.bmp", DriftShows::kEarlier, "password entry holds still without input"},
    {"music-test.bmp", DriftShows::kEarlier, "the next update writes the same numbers again"},
    {"title-transition.bmp", DriftShows::kBoth, ""},
    {"instructions-0.bmp", DriftShows::kEarlier, kTextDone},
    {"instruction-exit-16.bmp", DriftShows::kEarlier, kFadeStepStart},
    {"instruction-exit-32.bmp", DriftShows::kNeither, kWhitePlateau},
    {"result-fade-half.bmp", DriftShows::kBoth, ""},
    {"result-0.bmp", DriftShows::kBoth, ""},
    {"instructions-1.bmp", DriftShows::kEarlier, kTextDone},
    {"result-1.bmp", DriftShows::kBoth, ""},
    {"instructions-2.bmp", DriftShows::kEarlier, kTextDone},
    {"result-2.bmp", DriftShows::kBoth, ""},
    {"instructions-3.bmp", DriftShows::kEarlier, kTextDone},
    {"result-3.bmp", DriftShows::kBoth, ""},
    {"instructions-4.bmp", DriftShows::kEarlier, kTextDone},
    {"result-4.bmp", DriftShows::kBoth, ""},
    {"title-exit-16.bmp", DriftShows::kEarlier, kFadeStepStart},
    {"title-exit-32.bmp", DriftShows::kNeither, kWhitePlateau},
    {"title-exit-50.bmp", DriftShows::kEarlier, kFadeStepStart},
    {"title-exit-66.bmp", DriftShows::kLater,
     "the last fade step is full colour and the first text step only holds its glyph back"},
    {"celebration-48.bmp", DriftShows::kBoth, ""},
    {"celebration-96.bmp", DriftShows::kBoth, ""},
    {"celebration-160.bmp", DriftShows::kBoth, ""},
    {"ending-transition-16.bmp", DriftShows::kBoth, ""},
    {"ending-transition-32.bmp", DriftShows::kNeither, kWhitePlateau},
    {"ending-transition-49.bmp", DriftShows::kEarlier, kFadeStepStart},
    {"ending.bmp", DriftShows::kNeither, "the last fade step is full colour and the ending holds still"},
    {"name-transition-16.bmp", DriftShows::kEarlier, kFadeStepStart},
    {"name-transition-32.bmp", DriftShows::kNeither, kWhitePlateau},
    {"name-transition-48.bmp", DriftShows::kEarlier, kFadeStepStart},
    {"name-entry.bmp", DriftShows::kNeither,
     "the last fade step is full colour and the arrows blink only on a frame counter divisible by 16"},
    {"title-return-16.bmp", DriftShows::kEarlier, kFadeStepStart},
    {"title-return-32.bmp", DriftShows::kNeither, kWhitePlateau},
    {"title-return-80.bmp", DriftShows::kBoth, ""},
    {"title-return-145.bmp", DriftShows::kEarlier, "the opened title page holds still"},
    {"gameplay-fade-8.bmp", DriftShows::kEarlier,
     "the fade steps on even frame counts only and Roof Jump's intro holds still for 128 ticks"},
    {"gameplay-fade-16.bmp", DriftShows::kNeither,
     "fade steps 1 and 0 are both full colour and Roof Jump's intro holds still"},
    {"roof-jump.bmp", DriftShows::kBoth, ""},
    {"air-bumper.bmp", DriftShows::kBoth, ""},
    {"ski-slope.bmp", DriftShows::kBoth, ""},
    {"bomb-factory.bmp", DriftShows::kNeither,
     "the belts move an object one pixel only every five or six ticks, none from tick 349 to 351"},
    {"cruise-missile.bmp", DriftShows::kBoth, ""},
};

void PrintTo(const DriftCase& drift, std::ostream* out) { *out << drift.name; }

const DerivedPicture& derivedPicture(const std::string& name) {
    const std::vector<DerivedPicture>& pictures = derivedPictures();
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const DerivedPicture& picture) { return picture.name == name; });
    if (found == pictures.end()) throw std::logic_error("no capture picture " + name);
    return *found;
}

class CaptureDrift : public ::testing::TestWithParam<DriftCase> {};

// A picture with the table's side the same as its neighbour's there cannot
// tell a drift of one step to that side; the table keeps to what is true.
TEST_P(CaptureDrift, ShowsOnTheSidesWhereThePictureChanges) {
    const DriftCase& drift = GetParam();
    const DerivedPicture& picture = derivedPicture(drift.name);
    ASSERT_TRUE(picture.stepEarlier && picture.stepLater) << "not the end of a counted run";
    const bool earlier = drift.shows == DriftShows::kEarlier || drift.shows == DriftShows::kBoth;
    const bool later = drift.shows == DriftShows::kLater || drift.shows == DriftShows::kBoth;
    EXPECT_EQ(differingPixels(picture.image, *picture.stepEarlier) != 0, earlier) << drift.why;
    EXPECT_EQ(differingPixels(picture.image, *picture.stepLater) != 0, later) << drift.why;
}

INSTANTIATE_TEST_SUITE_P(Moments, CaptureDrift, ::testing::ValuesIn(kDriftCases), testing::caseName);

// Roof Jump's run with A held from tick `quietTicks` on, as capture mode plays it.
FrameImage roofJumpRunPicture(int quietTicks) {
    roof_jump::RoofJumpGame game(*testing::syntheticLoadedPackages().roofJump);
    game.start(0, 0);
    for (int t = 0; t < kRoofJumpTicks; ++t) tick(game, t < quietTicks ? 0 : kButtonA);
    return stuntPicture(game);
}

// The run's other count: the player stands ready on the roof before the first
// A, so the jump, and the whole fall after it, follows that A's tick.
TEST(CapturePictures, TheRoofJumpPictureShowsTheTickOfTheFirstA) {
    const FrameImage& run = derivedPicture("roof-jump.bmp").image;
    ASSERT_EQ(differingPixels(roofJumpRunPicture(kRoofJumpQuietTicks), run), 0);
    EXPECT_NE(differingPixels(roofJumpRunPicture(kRoofJumpQuietTicks - 1), run), 0);
    EXPECT_NE(differingPixels(roofJumpRunPicture(kRoofJumpQuietTicks + 1), run), 0);
}

TEST(CapturePictures, EveryCountedMomentHasItsDriftCase) {
    std::vector<std::string> counted;
    for (const DerivedPicture& picture : derivedPictures()) {
        if (picture.stepEarlier) counted.push_back(picture.name);
    }
    std::vector<std::string> cases;
    for (const DriftCase& drift : kDriftCases) cases.emplace_back(drift.name);
    EXPECT_EQ(counted, cases);
}

}  // namespace
}  // namespace quorvel
