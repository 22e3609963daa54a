/*
 * Drives the front end and the five stunts through scripted runs and hands a picture of each
 * chosen moment to a sink under a file name. Each front-end scene builds its own FrontEnd and
 * reaches its screens mostly by counted updates, so a change in screen timing must be matched in
 * the constants here. The stunt games are the caller's own objects and keep their state from one
 * scene to the next, so the order of their steps matters. The directory entry point supplies a
 * sink that saves bitmaps and throws on failure.
 */
#include "host/capture_mode.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "foundation/checked_access.h"
#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "foundation/stunt_frame.h"
#include "frontend/front_end.h"
#include "host/stunt_kind.h"

namespace quorvel {

// The subjects refer to the games themselves and hold no copies, so each pointer must be set and
// the objects must outlive the result.
CaptureSubjects captureSubjectsOf(HostObjects& objects) {
    return {*objects.uiData,       *objects.roofJumpGame,    *objects.airBumperGame,
            *objects.skiSlopeGame, *objects.bombFactoryGame, *objects.cruiseMissileGame};
}

namespace {

// The longest an instruction text may type before its picture is taken anyway.
constexpr int kInstructionUpdateLimit = 2499;
// Updates of the fade from the instructions into gameplay, after the Start.
constexpr int kInstructionExitUpdates = 33;
// Updates of the result screen's fade in from white.
constexpr int kResultFadeUpdates = 32;

constexpr int kBootFadeInUpdates = 32;
constexpr int kBootToTitleClosingUpdates = 265;  // the title intro's window then closing

// The result every hand-made turn submits: a perfect success.
constexpr std::int32_t kPerfectFlags = kResultValid | kResultSuccess | kResultPerfect;
constexpr std::int32_t kCapturePay = 123;
constexpr std::int32_t kCaptureSeconds = 45;
constexpr std::int32_t kCaptureSkiFlags = 20;

constexpr int kCelebrationUpdates = 160;
constexpr int kEndingUpdatesBeforeConfirm = 33;
constexpr int kEndingTransitionUpdates = 65;
constexpr std::int32_t kRankedSavings = 100000;  // cents: enough for the default high-score table
constexpr int kNameEntryWaitUpdates = 512;
constexpr int kNameTransitionUpdates = 64;
constexpr std::int32_t kEndSymbolOffset = 172;  // the arrows then point at alphabet cell 31, the end symbol
constexpr int kTitleReturnUpdates = 145;

constexpr int kTitleExitUpdates = 66;
constexpr int kPasswordTransitionUpdates = 81;
constexpr int kMusicTestSong = 13;
constexpr int kMusicTestEffect = 25;

constexpr std::int32_t kTransitionPageOffset = -40;  // the window half closed
constexpr std::int32_t kTransitionPage = 1;

constexpr int kGameplayFadeSteps = 16;
constexpr int kRoofJumpTicks = 950;
constexpr int kRoofJumpFirstJumpTick = 401;  // A is held from this tick on
constexpr int kAirBumperTicks = 650;
constexpr int kSkiSlopeTicks = 500;
constexpr int kBombFactoryTicks = 350;
constexpr int kCruiseMissileTicks = 240;

std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number) + ".bmp";
}

bool contains(std::initializer_list<int> numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// A record in the initial state with a hand-made campaign: active, nothing
// pending, the first player's turn, every field not given 0.
FrontEnd withCampaign(const UiData& ui, const CampaignPlayer& first, const CampaignPlayer& second = {}) {
    FrontEnd frontEnd(ui);
    frontEnd.campaign.players = {first, second};
    frontEnd.campaign.active = 1;
    return frontEnd;
}

// Runs the updates and takes the pictures of one capture run.
class Capture {
public:
    Capture(const CaptureSubjects& subjects, const CaptureSink& sink) : subjects_(subjects), sink_(sink) {}

    void run() {
        boot();
        passwordEntryAndMusicTest();
        titlePages();
        for (int stunt = 0; stunt < kStuntKindCount; ++stunt) instructionsAndResult(stunt);
        titleExit();
        celebration();
        ending();
        nameEntryAndReturnToTitle();
        stunts();
    }

private:
    // Front-end pictures all reuse picture_, so a sink that wants to keep one must copy it before
    // it returns.
    void take(const std::string& name, const FrameImage& picture) { sink_(name, picture); }
    void take(const std::string& name, const FrontEnd& frontEnd) { take(name, frontEnd.render(picture_, true)); }

    static void updates(FrontEnd& frontEnd, int count) {
        for (int n = 0; n < count; ++n) frontEnd.update(0);
    }
    // `count` updates without buttons, a picture after each update numbered in `at`.
    void updates(FrontEnd& frontEnd, int count, std::string_view prefix, std::initializer_list<int> at) {
        // Counting starts at 1, so a number in `at` means updates already run. 0 or a number past
        // `count` takes no picture, which is why title-return-0 is taken by its caller.
        for (int n = 1; n <= count; ++n) {
            frontEnd.update(0);
            if (contains(at, n)) take(numbered(prefix, n), frontEnd);
        }
    }
    // Follows the exit for as long as it lasts instead of counting updates, and returns at once on
    // any other screen.
    static void leaveStuntExit(FrontEnd& frontEnd) {
        while (frontEnd.screenState == ScreenState::kStuntExit) frontEnd.update(0);
    }
    // From the first instruction update to gameplay: Start, then the exit fade.
    static void startTurn(FrontEnd& frontEnd) {
        // Start comes on the first update, before the text has typed itself out, since no picture
        // of the instructions is taken here.
        frontEnd.beginInstructions(false, false);
        frontEnd.update(kButtonStart);
        updates(frontEnd, kInstructionExitUpdates);
    }

    void boot() {
        FrontEnd frontEnd(subjects_.ui);
        // A fresh FrontEnd begins at the title, so the boot screen is set by hand. The second
        // picture comes after 32 + 265 = 297 updates in all.
        frontEnd.screenState = ScreenState::kBoot;
        updates(frontEnd, kBootFadeInUpdates);
        take("boot-copyright.bmp", frontEnd);
        updates(frontEnd, kBootToTitleClosingUpdates);
        take("boot-title-closing.bmp", frontEnd);
    }

    void passwordEntryAndMusicTest() {
        FrontEnd frontEnd(subjects_.ui);
        for (const std::int32_t direction : kHiddenSequence) {
            // The empty update releases the previous direction, so each one arrives as a fresh
            // press.
            frontEnd.update(0);
            frontEnd.update(direction);
        }
        updates(frontEnd, kPasswordTransitionUpdates);
        take("password-entry.bmp", frontEnd);
        // This assignment changes the state alone, so the map and both numbers are set by hand
        // too, before the one update that precedes the picture.
        frontEnd.screenState = ScreenState::kMusicTest;
        frontEnd.screenMap = checkedAt(subjects_.ui.passwordMaps, kMusicTestMap);
        frontEnd.musicTestSong = kMusicTestSong;
        frontEnd.musicTestEffect = kMusicTestEffect;
        frontEnd.update(0);
        take("music-test.bmp", frontEnd);
    }

    void titlePages() {
        for (int page = 0; page < kTitlePageCount; ++page) {
            take(numbered("title-", page), renderTitlePage(picture_, subjects_.ui, page, 0, 0, 0, true));
        }
        take("title-transition.bmp",
             renderTitlePage(picture_, subjects_.ui, kTransitionPage, 0, 0, kTransitionPageOffset, false));
    }

    // The stunt number doubles as the campaign day, so day 2 has to bring stunt 2. Both players
    // stand on that day, but only the first has lives.
    void instructionsAndResult(int stunt) {
        const bool first = stunt == stuntNumber(StuntKind::kRoofJump);
        FrontEnd frontEnd = withCampaign(subjects_.ui, {.day = stunt, .lives = kStartingLives}, {.day = stunt});
        frontEnd.beginInstructions(false, false);
        for (int n = 0; n < kInstructionUpdateLimit && frontEnd.instructionTextDone == 0; ++n) frontEnd.update(0);
        take(numbered("instructions-", stunt), frontEnd);

        frontEnd.update(kButtonStart);
        // These file names carry no stunt number, so pictures from later stunts would go out under
        // the same names.
        if (first) {
            updates(frontEnd, kInstructionExitUpdates, "instruction-exit-", {16, 32});
        } else {
            updates(frontEnd, kInstructionExitUpdates);
        }

        // Bomb Factory's result comes without a time bonus.
        const std::int32_t flags =
            stunt == stuntNumber(StuntKind::kBombFactory) ? kPerfectFlags | kResultNoTimeBonus : kPerfectFlags;
        frontEnd.submitStuntResult(flags, kCapturePay, kCaptureSeconds, 0, kCaptureSkiFlags);
        leaveStuntExit(frontEnd);
        for (int n = 1; n <= kResultFadeUpdates; ++n) {
            frontEnd.update(0);
            if (first && n == kResultFadeUpdates / 2) take("result-fade-half.bmp", frontEnd);
        }
        frontEnd.update(0);
        frontEnd.update(kButtonA);
        take(numbered("result-", stunt), frontEnd);
    }

    void titleExit() {
        FrontEnd frontEnd(subjects_.ui);
        frontEnd.update(kButtonStart);
        updates(frontEnd, kTitleExitUpdates, "title-exit-", {16, 32, 50, 66});
    }

    void celebration() {
        FrontEnd frontEnd = withCampaign(subjects_.ui, {.lives = kStartingLives});
        // Enters gameplay directly, without the instructions, so the result can be handed in
        // before any update has run.
        frontEnd.screenState = ScreenState::kGameplay;
        frontEnd.submitStuntResult(kPerfectFlags, kCapturePay, kCaptureSeconds, 0, 0);
        leaveStuntExit(frontEnd);
        updates(frontEnd, kCelebrationUpdates, "celebration-", {48, 96, 160});
    }

    void ending() {
        // Days and difficulties count from 0, so the last of each is its count less one. The first
        // player's copy gets lives; the second player keeps 0.
        const CampaignPlayer lastDay{.day = kCampaignDays - 1, .difficulty = kCampaignDifficulties - 1};
        CampaignPlayer first = lastDay;
        first.lives = kStartingLives;
        FrontEnd frontEnd = withCampaign(subjects_.ui, first, lastDay);
        startTurn(frontEnd);
        // The last success completes the campaign.
        frontEnd.submitStuntResult(kPerfectFlags, kCapturePay, kCaptureSeconds, 0, 0);
        leaveStuntExit(frontEnd);
        updates(frontEnd, kEndingUpdatesBeforeConfirm);
        frontEnd.update(kButtonA);
        // Releases A between the two confirmations; without it the button would simply stay held
        // and give no second press.
        frontEnd.update(0);
        frontEnd.update(kButtonA);
        updates(frontEnd, kEndingTransitionUpdates, "ending-transition-", {16, 32, 49});
        take("ending.bmp", frontEnd);
    }

    void nameEntryAndReturnToTitle() {
        FrontEnd frontEnd = withCampaign(subjects_.ui, {.savings = kRankedSavings, .lives = 1});
        startTurn(frontEnd);
        // The last life is lost and the savings reach the high-score table.
        frontEnd.submitStuntResult(kResultValid, 0, 0, 0, 0);
        leaveStuntExit(frontEnd);
        updates(frontEnd, kNameEntryWaitUpdates);
        updates(frontEnd, kNameTransitionUpdates, "name-transition-", {16, 32, 48});
        take("name-entry.bmp", frontEnd);
        // Moves the alphabet straight to the end symbol, so the single press of A that follows
        // ends the entry without choosing a letter.
        frontEnd.alphabetOffset = kEndSymbolOffset;
        frontEnd.update(kButtonA);
        take(numbered("title-return-", 0), frontEnd);
        updates(frontEnd, kTitleReturnUpdates, "title-return-", {16, 32, 80, 145});
    }

    void stunts() {
        roof_jump::RoofJumpGame& roofJump = subjects_.roofJump;
        // Drawn before this run's first start call, so the game must come in unstarted; Air
        // Bumper's launcher picture below needs the same.
        roofJump.render(true);
        take("launcher.bmp", roofJump.frame);

        FrontEnd fade(subjects_.ui);
        fade.screenState = ScreenState::kGameplay;
        roofJump.start(0, 0);
        const auto takeFade = [&](int step) {
            roofJump.render(false);
            take(numbered("gameplay-fade-", step), fade.composeGameplayFrame(picture_, roofJump.frame, false));
        };
        takeFade(0);
        // The front end's update moves the fade and the tick moves the game, once each per step,
        // so the picture at step 8 shows the fade halfway through its 16 steps.
        for (int step = 1; step <= kGameplayFadeSteps; ++step) {
            fade.update(0);
            tick(roofJump, 0);
            if (step == 8 || step == kGameplayFadeSteps) takeFade(step);
        }

        // A new start ends the attempt used for the fade. Of the 950 ticks, the first 401 (0 to
        // 400) run without buttons and the other 549 hold A.
        roofJump.start(0, 0);
        for (int t = 0; t < kRoofJumpTicks; ++t) tick(roofJump, t >= kRoofJumpFirstJumpTick ? kButtonA : 0);
        roofJump.render(true);
        take("roof-jump.bmp", roofJump.frame);

        air_bumper::AirBumperGame& airBumper = subjects_.airBumper;
        airBumper.render(true, kFrameWidth, nullptr);
        take("air-launcher.bmp", airBumper.frame);
        airBumper.start(0, 0);
        for (int t = 0; t < kAirBumperTicks; ++t) tick(airBumper, kButtonA);
        airBumper.render(true, kFrameWidth, nullptr);
        take("air-bumper.bmp", airBumper.frame);

        ski_slope::SkiSlopeGame& skiSlope = subjects_.skiSlope;
        skiSlope.start(0, 0);
        for (int t = 0; t < kSkiSlopeTicks; ++t) tick(skiSlope, 0);
        skiSlope.render(true);
        take("ski-slope.bmp", skiSlope.frame);

        // The Roof Jump run as it was left, under the pause strip.
        roofJump.render(false);
        take("original-pause.bmp", composePauseCapture(picture_, subjects_.ui, roofJump.frame));

        bomb_factory::BombFactoryGame& bombFactory = subjects_.bombFactory;
        bombFactory.start(0, 0);
        for (int t = 0; t < kBombFactoryTicks; ++t) tick(bombFactory, 0);
        bombFactory.render(true);
        take("bomb-factory.bmp", bombFactory.frame);

        cruise_missile::CruiseMissileGame& cruiseMissile = subjects_.cruiseMissile;
        cruiseMissile.start(0, 0);
        for (int t = 0; t < kCruiseMissileTicks; ++t) tick(cruiseMissile, kButtonA);
        cruiseMissile.render(true);
        take("cruise-missile.bmp", cruiseMissile.frame);
    }

    // Both are references, so they must outlive the Capture; takeCapturePictures runs a temporary
    // within its own call.
    const CaptureSubjects& subjects_;
    const CaptureSink& sink_;
    FrameImage picture_;  // the front end's pictures are drawn here
};

}  // namespace

void takeCapturePictures(const CaptureSubjects& subjects, const CaptureSink& sink) { Capture(subjects, sink).run(); }

void runCaptureMode(const CaptureSubjects& subjects, const std::filesystem::path& directory) {
    // An exception from the sink ends the whole run at the first picture that cannot be saved;
    // files written before it stay in the directory.
    takeCapturePictures(subjects, [&](const std::string& fileName, const FrameImage& picture) {
        // A short write or a failed close leaves a damaged image: as good as none.
        if (saveFrameBmp(directory / fileName, picture) != 0) throw std::runtime_error(kFrameBmpNotSaved);
    });
}

}  // namespace quorvel
