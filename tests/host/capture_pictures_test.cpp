#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
#include "host/host_test_support.h"
#include "selfcheck/suite_table.h"

// Every capture picture is compared with the one its group's steps show when
// they are replayed here from the front end's and the stunts' own operations.
// The replay keeps, for each picture that ends a counted run, the pictures
// one step before and after it: a drift of one step can only show where they
// differ, and a table records where that is. A stunt draws its development
// overlay only while paused or ended, which no stunt is at its picture over
// the synthetic packages; a second run, over copies of them in which every
// stunt ends early, shows each stunt picture's overlay flag.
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

// The packages ending early.
constexpr int kRoofJumpStartEntities = 2;      // the player and the clouds
constexpr std::int32_t kSubpixels = 16;        // a position counts sixteenths of a pixel
constexpr std::int32_t kBodyPieceX = 4752;     // 1/16 pixel: a column on screen
constexpr std::int32_t kBodyPieceHeight = 64;  // pixels above the level's foot
constexpr std::int32_t kFastBeltSpeed = 32;    // 1/16 pixel per tick

std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number) + ".bmp";
}

struct CapturedPicture {
    std::string name;
    FrameImage image;
};

// A picture as its group's steps show it; one that ends a counted run of
// updates, ticks or window offsets also has its neighbours on that count.
struct DerivedPicture {
    std::string name;
    FrameImage image;
    std::optional<FrameImage> stepEarlier;
    std::optional<FrameImage> stepLater;
    std::optional<FrameImage> otherOverlay;  // a stunt's picture drawn with its overlay flag the other way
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

enum class Overlay : std::uint8_t { kOff, kOn };

// The stunt's frame drawn on a copy: drawing never takes part in the run.
template <class Game>
FrameImage stuntPicture(Game game, Overlay overlay) {
    const bool drawn = overlay == Overlay::kOn;
    if constexpr (std::is_same_v<Game, air_bumper::AirBumperGame>) {
        game.render(drawn, kAirBumperFinalRowLimit, nullptr);
    } else {
        game.render(drawn);
    }
    return game.frame;
}

// Capture mode draws every stunt with its overlay flag set, but the Roof Jump
// under the gameplay fade and under the pause strip.
template <class Game>
FrameImage overlaid(const Game& game) {
    return stuntPicture(game, Overlay::kOn);
}
template <class Game>
std::optional<FrameImage> notOverlaid(const Game& game) {
    return stuntPicture(game, Overlay::kOff);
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
// Jump tick, and the picture is the stunt's composed under the fade.
struct GameplayFade {
    FrontEnd frontEnd;
    roof_jump::RoofJumpGame roofJump;

    void step() {
        frontEnd.update(0);
        tick(roofJump, 0);
    }
    FrameImage picture(Overlay overlay) const {
        FrameImage picture;
        frontEnd.composeGameplayFrame(picture, stuntPicture(roofJump, overlay), false);
        return picture;
    }
};

// Shows no other overlay: the picture is not a stunt's own.
constexpr auto kNoOverlay = [](const auto&) { return std::optional<FrameImage>(); };

// Replays the capture groups in their order on games of its own.
class Replay {
public:
    explicit Replay(const CaptureSubjects& subjects) : subjects_(subjects), ui_(subjects.ui) {}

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
    void still(std::string name, const FrameImage& image, std::optional<FrameImage> otherOverlay = {}) {
        pictures_.push_back({std::move(name), image, {}, {}, std::move(otherOverlay)});
    }

    // `count` steps of `state`, each picture of `moments` taken after its step.
    template <class State, class Step, class Show, class OtherOverlay = decltype(kNoOverlay)>
    void steps(State& state, int count, const Step& step, const Show& show, const std::vector<Moment>& moments,
               const OtherOverlay& otherOverlay = kNoOverlay) {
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
            pictures_.push_back({moment->name, show(state), earlier, show(later), otherOverlay(state)});
        }
    }
    void updates(FrontEnd& frontEnd, int count, const std::vector<Moment>& moments = {}, std::int32_t buttons = 0) {
        steps(
            frontEnd, count, [&](FrontEnd& record) { record.update(buttons); }, frontEndPicture, moments);
    }
    template <class Game>
    void ticks(Game& game, int count, std::int32_t buttons, const std::vector<Moment>& moments = {}) {
        steps(
            game, count, [&](Game& played) { tick(played, buttons); }, overlaid<Game>, moments, notOverlaid<Game>);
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
        pictures_.push_back({"title-transition.bmp",
                             transition(kTransitionOffset),
                             transition(kTransitionOffset - 1),
                             transition(kTransitionOffset + 1),
                             {}});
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
        roof_jump::RoofJumpGame& roofJump = subjects_.roofJump;
        still("launcher.bmp", overlaid(roofJump), notOverlaid(roofJump));

        GameplayFade fade{FrontEnd(ui_), roofJump};
        fade.frontEnd.screenState = ScreenState::kGameplay;
        fade.roofJump.start(0, 0);
        still(numbered("gameplay-fade-", 0), fade.picture(Overlay::kOff), fade.picture(Overlay::kOn));
        steps(
            fade, kGameplayFadeSteps, [](GameplayFade& run) { run.step(); },
            [](const GameplayFade& run) { return run.picture(Overlay::kOff); },
            {{8, "gameplay-fade-8.bmp"}, {kGameplayFadeSteps, numbered("gameplay-fade-", kGameplayFadeSteps)}},
            [](const GameplayFade& run) { return std::optional(run.picture(Overlay::kOn)); });
        roofJump = fade.roofJump;  // the same game plays on

        roofJump.start(0, 0);
        ticks(roofJump, kRoofJumpQuietTicks, 0);
        ticks(roofJump, kRoofJumpTicks - kRoofJumpQuietTicks, kButtonA,
              {{kRoofJumpTicks - kRoofJumpQuietTicks, "roof-jump.bmp"}});

        air_bumper::AirBumperGame& airBumper = subjects_.airBumper;
        still("air-launcher.bmp", overlaid(airBumper), notOverlaid(airBumper));
        airBumper.start(0, 0);
        ticks(airBumper, kAirBumperTicks, kButtonA, {{kAirBumperTicks, "air-bumper.bmp"}});

        ski_slope::SkiSlopeGame& skiSlope = subjects_.skiSlope;
        skiSlope.start(0, 0);
        ticks(skiSlope, kSkiSlopeTicks, 0, {{kSkiSlopeTicks, "ski-slope.bmp"}});

        const auto pauseCapture = [&](Overlay overlay) {
            FrameImage picture;
            return composePauseCapture(picture, ui_, stuntPicture(roofJump, overlay));
        };
        still("original-pause.bmp", pauseCapture(Overlay::kOff), pauseCapture(Overlay::kOn));

        bomb_factory::BombFactoryGame& bombFactory = subjects_.bombFactory;
        bombFactory.start(0, 0);
        ticks(bombFactory, kBombFactoryTicks, 0, {{kBombFactoryTicks, "bomb-factory.bmp"}});

        cruise_missile::CruiseMissileGame& cruiseMissile = subjects_.cruiseMissile;
        cruiseMissile.start(0, 0);
        ticks(cruiseMissile, kCruiseMissileTicks, kButtonA, {{kCruiseMissileTicks, "cruise-missile.bmp"}});
    }

    const CaptureSubjects& subjects_;
    const UiData& ui_;
    std::vector<DerivedPicture> pictures_;
};

// What capture mode takes over a set of packages, and what the replay of its
// steps shows over the same packages, each on games of its own.
struct CaptureRun {
    std::vector<CapturedPicture> captured;
    std::vector<DerivedPicture> derived;
};

CaptureRun captureRunOver(const LoadedPackages& packages) {
    CaptureRun run;
    const auto captureGames = std::make_unique<testing::StuntGames>(packages);
    takeCapturePictures(captureGames->subjects(*packages.ui), [&](const std::string& name, const FrameImage& image) {
        run.captured.push_back({name, image});
    });
    const auto replayGames = std::make_unique<testing::StuntGames>(packages);
    run.derived = Replay(replayGames->subjects(*packages.ui)).run();
    return run;
}

const CaptureRun& syntheticRun() {
    static const CaptureRun run = captureRunOver(testing::syntheticLoadedPackages());
    return run;
}

// Copies of the synthetic packages in which every stunt that capture mode
// starts has its result before it is drawn. Capture mode plays each on its
// first level.
LoadedPackages endingEarlyPackages() {
    LoadedPackages packages = testing::syntheticLoadedPackages();

    // Roof Jump's intro alone outlasts the gameplay fade, and one entity
    // counting the result down takes 64 ticks. So every slot the player and
    // the clouds leave free gets a body piece, placed on the level's lowest
    // screen, where the camera starts, and starting in the countdown: together
    // they end the stunt within a few ticks.
    roof_jump::RoofJumpData& roofJump = *packages.roofJump;
    roofJump.kinds.at(roof_jump::kKindFirstBodyPiece).initialState = roof_jump::kStateCountdownStart;
    roof_jump::RoofLevel& roofLevel = roofJump.levels.front();
    const Placement piece{.kind = roof_jump::kKindFirstBodyPiece,
                          .x = kBodyPieceX,
                          .y = (roofLevel.height - kBodyPieceHeight) * kSubpixels};
    roofLevel.placements.assign(kEntitySlotCount - kRoofJumpStartEntities, piece);

    // Out of time on the first update that counts the seconds.
    packages.airBumper->levels.front().seconds = 0;
    packages.skiSlope->levels.front().seconds = 0;

    // Bomb Factory keeps no seconds, and its quota counts disarmed bombs,
    // which capture mode presses no A to disarm: faster belts bring the second
    // missed armed bomb, and with it the failure, sooner.
    packages.bombFactory->levels.front().speeds.fill(kFastBeltSpeed);

    // The missile waits and ignites for 191 ticks before it flies and counts
    // seconds, and its countdown then takes 64, past its picture's tick; so
    // here it starts in flight, out of time.
    cruise_missile::CruiseMissileData& cruiseMissile = *packages.cruiseMissile;
    cruiseMissile.kinds.at(cruise_missile::kKindMissile).initialState = cruise_missile::kStateFlight;
    cruiseMissile.levels.front().seconds = 0;
    return packages;
}

const CaptureRun& endingEarlyRun() {
    static const CaptureRun run = [] {
        const LoadedPackages packages = endingEarlyPackages();
        return captureRunOver(packages);
    }();
    return run;
}

int differingPixels(const FrameImage& first, const FrameImage& second) {
    return static_cast<int>(std::inner_product(first.pixels.begin(), first.pixels.end(), second.pixels.begin(), 0,
                                               std::plus<>(), std::not_equal_to<>()));
}

const DerivedPicture& derivedPicture(const CaptureRun& run, const std::string& name) {
    const auto found = std::find_if(run.derived.begin(), run.derived.end(),
                                    [&](const DerivedPicture& picture) { return picture.name == name; });
    if (found == run.derived.end()) throw std::logic_error("no capture picture " + name);
    return *found;
}

// A set of packages that capture mode and the replay both run over.
struct PackageCase {
    const char* name;
    const CaptureRun& (*run)();
};

const PackageCase kPackageCases[] = {
    {"synthetic", syntheticRun},
    {"ending early", endingEarlyRun},
};

void PrintTo(const PackageCase& packages, std::ostream* out) { *out << packages.name; }

class CapturePicturesOver : public ::testing::TestWithParam<PackageCase> {};

TEST_P(CapturePicturesOver, EachShowsExactlyWhatItsStepsShow) {
    const CaptureRun& run = GetParam().run();
    const std::vector<CapturedPicture>& captured = run.captured;
    const std::vector<DerivedPicture>& derived = run.derived;
    ASSERT_EQ(captured.size(), derived.size());
    for (std::size_t index = 0; index < derived.size(); ++index) {
        ASSERT_EQ(captured[index].name, derived[index].name) << "picture " << index;
        EXPECT_EQ(differingPixels(captured[index].image, derived[index].image), 0)
            << derived[index].name << ": pixels that differ from its moment's";
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, CapturePicturesOver, ::testing::ValuesIn(kPackageCases), testing::caseName);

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

class CaptureDrift : public ::testing::TestWithParam<DriftCase> {};

// A picture with the table's side the same as its neighbour's there cannot
// tell a drift of one step to that side; the table keeps to what is true.
TEST_P(CaptureDrift, ShowsOnTheSidesWhereThePictureChanges) {
    const DriftCase& drift = GetParam();
    const DerivedPicture& picture = derivedPicture(syntheticRun(), drift.name);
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
    return overlaid(game);
}

// The run's other count: the player stands ready on the roof before the first
// A, so the jump, and the whole fall after it, follows that A's tick.
TEST(CapturePictures, TheRoofJumpPictureShowsTheTickOfTheFirstA) {
    const FrameImage& run = derivedPicture(syntheticRun(), "roof-jump.bmp").image;
    ASSERT_EQ(differingPixels(roofJumpRunPicture(kRoofJumpQuietTicks), run), 0);
    EXPECT_NE(differingPixels(roofJumpRunPicture(kRoofJumpQuietTicks - 1), run), 0);
    EXPECT_NE(differingPixels(roofJumpRunPicture(kRoofJumpQuietTicks + 1), run), 0);
}

// The names of a run's pictures that keep a picture beside them in `kept`.
std::vector<std::string> picturesKeeping(const CaptureRun& run, std::optional<FrameImage> DerivedPicture::*kept) {
    std::vector<std::string> names;
    for (const DerivedPicture& picture : run.derived) {
        if (picture.*kept) names.push_back(picture.name);
    }
    return names;
}

template <class Case, std::size_t kCount>
std::vector<std::string> caseNames(const Case (&cases)[kCount]) {
    std::vector<std::string> names;
    for (const Case& named : cases) names.emplace_back(named.name);
    return names;
}

TEST(CapturePictures, EveryCountedMomentHasItsDriftCase) {
    EXPECT_EQ(picturesKeeping(syntheticRun(), &DerivedPicture::stepEarlier), caseNames(kDriftCases));
}

// Whether a stunt picture's overlay flag shows over the packages ending
// early: the overlay needs a pause or a result, and capture mode pauses
// nothing.
struct OverlayCase {
    const char* name;
    bool shows;
    const char* why;  // why the flag cannot show
};

constexpr const char* kNeverStarted = "a stunt never started has no result";

const OverlayCase kOverlayCases[] = {
    {"launcher.bmp", false, kNeverStarted},
    {"gameplay-fade-0.bmp", false, "the fade starts white, over a stunt just started and without a result"},
    {"gameplay-fade-8.bmp", true, ""},
    {"gameplay-fade-16.bmp", true, ""},
    {"roof-jump.bmp", true, ""},
    {"air-launcher.bmp", false, kNeverStarted},
    {"air-bumper.bmp", true, ""},
    {"ski-slope.bmp", true, ""},
    {"original-pause.bmp", true, ""},
    {"bomb-factory.bmp", true, ""},
    {"cruise-missile.bmp", true, ""},
};

void PrintTo(const OverlayCase& overlay, std::ostream* out) { *out << overlay.name; }

class CaptureOverlay : public ::testing::TestWithParam<OverlayCase> {};

// Where the flag shows, capture mode drawing with the other flag would take
// another picture than the replay's, which the run over these packages pins.
TEST_P(CaptureOverlay, ShowsWhereTheStuntHasEnded) {
    const OverlayCase& overlay = GetParam();
    const DerivedPicture& picture = derivedPicture(endingEarlyRun(), overlay.name);
    ASSERT_TRUE(picture.otherOverlay) << "not a stunt's picture";
    EXPECT_EQ(differingPixels(picture.image, *picture.otherOverlay) != 0, overlay.shows) << overlay.why;
}

INSTANTIATE_TEST_SUITE_P(Pictures, CaptureOverlay, ::testing::ValuesIn(kOverlayCases), testing::caseName);

TEST(CapturePictures, EveryStuntPictureHasItsOverlayCase) {
    EXPECT_EQ(picturesKeeping(endingEarlyRun(), &DerivedPicture::otherOverlay), caseNames(kOverlayCases));
}

}  // namespace
}  // namespace quorvel
