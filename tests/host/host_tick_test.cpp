/*
 * Runs the host tick by tick with a logging device for the sound output, and checks how the front
 * end, the stunt, the audio engine, the pad and the sound ring work together. Most tests build a
 * HostFixture, force its fields into the state they need, run a tick and read the fields back.
 * Markers put into pictures, sprite slots and requests beforehand show whether a tick has
 * overwritten them. Campaign cases go through the front end's screens, while development mode
 * drives the current stunt without them.
 */
#include "host/host_tick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "host/host_test_support.h"
#include "host/keyboard.h"

namespace quorvel {
namespace {

using testing::HostFixture;
using testing::kShadeMarker;

constexpr std::int32_t kSpriteMarker = 99;  // no sprite list build leaves this slot number

// Puts the campaign one front-end update before gameplay of `day`, so the
// next tick carries out the start hand-off.
void readyCampaignStunt(FrontEnd& frontEnd, std::int32_t day, std::int32_t difficulty) {
    frontEnd.campaign.start(0, static_cast<std::uint32_t>(day), static_cast<std::uint32_t>(difficulty));
    frontEnd.beginInstructions(false, false);
    // Written after beginInstructions so that whatever it sets here is replaced. No wait is left
    // and the fade is on its last step, so a single update reaches gameplay.
    frontEnd.instructionEntryWait = 0;
    frontEnd.instructionExitFade = 1;
}

// Gives the stunt a final result and recognisable values in every hand-off
// field it has. A failed result keeps the stunt-exit screen one update longer
// than a success, past the 32 display updates.
template <class Game>
void finishStunt(Game& stunt) {
    // A stunt with a result code needs the code and the flags together; the others keep the same
    // flags in one field.
    if constexpr (requires { stunt.resultCode; }) {
        stunt.resultCode = roof_jump::kCodeTimeUp;
        stunt.resultFlags = kResultValid | kResultTimeUp;
    } else {
        stunt.result = kResultValid | kResultTimeUp;
    }
    stunt.pay = 1234;
    // Fields a stunt lacks are skipped at compile time, so one template serves the five types. The
    // 44 and 0xBEEF differ from the 37 and 0x3400 the stunt starts with, so a value handed back
    // can be told from one that never changed.
    if constexpr (requires { stunt.seconds; }) stunt.seconds = 21;
    if constexpr (requires { stunt.framesIntoSecond; }) stunt.framesIntoSecond = 44;
    if constexpr (requires { stunt.randomState; }) stunt.randomState = 0xBEEF;
    if constexpr (requires { stunt.livesChange; }) stunt.livesChange = 2;
    if constexpr (requires { stunt.extraLives; }) stunt.extraLives = 2;
    if constexpr (requires { stunt.flagsCollected; }) stunt.flagsCollected = 9;
}

struct HandOffCase {
    std::string name;
    StuntKind stunt;
    // True for a stunt that takes the front end's phase at its start and gives its own back at its
    // result; otherwise the front end's 37 must survive.
    bool carriesSecondPhase;
    // Likewise both ways: seeded from the front end's counter at the start, copied to its random
    // state at the result.
    bool carriesRandomState;
    std::int32_t secondsHanded;
    std::int32_t livesHanded;
    // Expected as the front end's collected ski flags, so it is nonzero only for Ski Slope.
    std::int32_t extraHanded;

    friend void PrintTo(const HandOffCase& c, std::ostream* out) { *out << c.name; }
};

class HandOff : public ::testing::TestWithParam<HandOffCase> {};

// The carried phase is 37 and the front end's counter 0x1234 when the stunt
// starts; at its result the stunt holds phase 44, state 0xBEEF, 21 seconds,
// 2 extra lives and 9 flags, where it keeps such fields.
INSTANTIATE_TEST_SUITE_P(EveryStunt, HandOff,
                         ::testing::Values(HandOffCase{"RoofJump", StuntKind::kRoofJump, true, false, 21, 0, 0},
                                           HandOffCase{"AirBumper", StuntKind::kAirBumper, true, true, 21, 2, 0},
                                           HandOffCase{"SkiSlope", StuntKind::kSkiSlope, true, false, 21, 0, 9},
                                           HandOffCase{"BombFactory", StuntKind::kBombFactory, false, true, 0, 0, 0},
                                           HandOffCase{"CruiseMissile", StuntKind::kCruiseMissile, true, true, 21, 2,
                                                       0}),
                         testing::caseName);

// Goes through a whole stunt tick by tick: the first tick starts it, the second runs it, the third
// hands over the result written in between, and forty more show how long the exit screen keeps
// drawing it.
TEST_P(HandOff, StartsWithoutATickHandsTheResultOverAndShows32ExitUpdates) {
    const HandOffCase& c = GetParam();
    HostFixture f;
    FrontEnd& frontEnd = f.frontEnd();
    readyCampaignStunt(frontEnd, stuntNumber(c.stunt), 2);
    frontEnd.carriedSecondPhase = 37;
    frontEnd.frameCounter = 0x1233;  // the update makes it 0x1234

    f.tick();
    ASSERT_EQ(frontEnd.screenState, ScreenState::kGameplay);
    EXPECT_EQ(f.host.state.currentStunt, c.stunt);
    EXPECT_EQ(f.host.state.stuntStartCount, 1);
    visitStunt(f.objects, c.stunt, [&]<class Game>(Game& stunt) {
        // A stunt just started, as if by itself: nothing of a tick on it.
        Game fresh = stunt;
        // The copy is restarted with the same difficulty and player but without the host, so a
        // counter that differs on the real stunt comes from a tick run on it.
        fresh.start(2, 0);
        EXPECT_EQ(stunt.started, 1);
        EXPECT_EQ(stunt.difficulty, 2);
        EXPECT_EQ(stunt.frameCounter, fresh.frameCounter) << "the start tick runs no stunt tick";
        EXPECT_EQ(stunt.pauseFramePublished, fresh.pauseFramePublished) << "the start tick runs no stunt tick";
        if constexpr (requires { stunt.framesIntoSecond; }) {
            EXPECT_EQ(stunt.framesIntoSecond, c.carriesSecondPhase ? 37 : fresh.framesIntoSecond);
        }
        if constexpr (requires { stunt.randomState; }) {
            EXPECT_EQ(stunt.randomState, c.carriesRandomState ? 0x3400 : fresh.randomState);
        }
    });

    f.tick();
    // The picture the finished stunt shows before its display is published.
    FrameImage beforePublishing;
    visitStunt(f.objects, c.stunt, [&]<class Game>(Game& stunt) {
        EXPECT_EQ(stunt.frameCounter, frontEnd.frameCounter) << "the next tick runs on the front end's clock";
        // The result is written between two ticks, so the next tick is the first to see it. A copy
        // is rendered to get the expected picture, leaving the real stunt's frame untouched.
        finishStunt(stunt);
        Game unpublished = stunt;
        unpublished.render(false);
        beforePublishing = unpublished.frame;
        // Set after the copy is taken, so the expected picture is free of the marker; the
        // publishing has to replace it.
        stunt.visibleSprites.next = kSpriteMarker;
    });
    const std::int32_t rngBefore = frontEnd.rngState;

    f.tick();
    ASSERT_EQ(frontEnd.screenState, ScreenState::kStuntExit) << "handed over in the tick it became final";
    EXPECT_EQ(frontEnd.carriedSecondPhase, c.carriesSecondPhase ? 44 : 37);
    EXPECT_EQ(frontEnd.rngState, c.carriesRandomState ? 0xBEEF : rngBefore);
    EXPECT_EQ(frontEnd.campaign.lastResult.flags, 0x11u);
    EXPECT_EQ(frontEnd.payToCount, 1234);
    EXPECT_EQ(frontEnd.bonusToCount, c.secondsHanded);
    // Air Bumper and Cruise Missile bring 2 lives and lose 1, a gain of one; the other three just
    // lose one.
    EXPECT_EQ(frontEnd.campaign.players[0].lives, kStartingLives + c.livesHanded - 1) << "one lost for the failure";
    EXPECT_EQ(frontEnd.skiFlagsCollected, c.extraHanded);
    // Two pictures come from the one tick: the snapshot shows the stunt before its display is
    // published, the exit image after.
    EXPECT_TRUE(frontEnd.snapshotImage.pixels == beforePublishing.pixels) << "rendered before the publishing";
    visitStunt(f.objects, c.stunt, [&](auto& stunt) {
        EXPECT_EQ(stunt.visibleSprites.next, stunt.preparedSprites.next) << "published before the exit picture";
        EXPECT_TRUE(frontEnd.stuntExitImage.pixels == stunt.frame.pixels);
    });

    // Every later tick: was there a display update, and was the stunt ticked?
    std::vector<int> displayUpdates;
    // Eight ticks more than the expected 32, so that an update too many would be recorded as well.
    for (int later = 1; later <= 40; ++later) {
        const bool updated = visitStunt(f.objects, c.stunt, [&](auto& stunt) {
            // The three markers are renewed before each tick. A changed pixel means a render, a
            // replaced slot number a publishing, and an effect request still at 5 that the stunt
            // did not tick.
            stunt.frame.pixels[0] = kShadeMarker;
            stunt.visibleSprites.next = kSpriteMarker;
            stunt.effectRequest = 5;
            f.tick();
            EXPECT_EQ(stunt.effectRequest, 5) << "tick " << later << " ticked the finished stunt";
            const bool rendered = stunt.frame.pixels[0] != kShadeMarker;
            const bool published = stunt.visibleSprites.next == stunt.preparedSprites.next;
            EXPECT_EQ(rendered, published) << "tick " << later;
            if (rendered) {
                EXPECT_TRUE(frontEnd.stuntExitImage.pixels == stunt.frame.pixels) << "tick " << later;
            }
            return rendered;
        });
        if (updated) displayUpdates.push_back(later);
    }
    // The expected list runs from 1 to 32. Comparing the ticks themselves instead of their number
    // also catches a gap or a late beginning.
    std::vector<int> first32(32);
    for (int i = 0; i < 32; ++i) first32[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(displayUpdates, first32);
}

// Whatever the front end showed, a windowed run begins on the boot screen
// with no update counted and no buttons, and its song choice starts from
// that screen; a device that refuses to open leaves the run silent.
TEST(WindowedRun, BeginsOnTheBootScreenWithTheSoundOutputOpened) {
    // The logging device refuses just the second identifier, so the two rounds differ only in
    // whether the output opens.
    for (const auto& [deviceId, opens] : {std::pair{0xFFFFFFFFU, true}, {0xFFFFFFFEU, false}}) {
        HostObjects objects = createHostObjects(testing::syntheticPackages());
        FrontEnd& frontEnd = *objects.frontEnd;
        frontEnd.updatesInState = 9;
        frontEnd.buttons = kButtonStart | kButtonA;
        frontEnd.frameCounter = 77;
        Host host(objects);
        // Set after the host is made, to a screen other than boot, so the later check proves that
        // beginWindowedRun writes it.
        host.songs.previousScreen = ScreenState::kTitle;
        testing::LoggingWaveDevice device;
        beginWindowedRun(host, device, deviceId);
        EXPECT_EQ(frontEnd.screenState, ScreenState::kBoot) << deviceId;
        EXPECT_EQ(frontEnd.updatesInState, 0) << deviceId;
        EXPECT_EQ(frontEnd.buttons, 0) << deviceId;
        EXPECT_EQ(frontEnd.frameCounter, 77) << "the rest stays as it was";
        EXPECT_EQ(host.songs.previousScreen, ScreenState::kBoot) << deviceId;
        EXPECT_EQ(host.output.deviceOpen != 0, opens) << deviceId;
    }
}

TEST(HandOff, TheSeedIsTheLowByteOfTheCounterMovedUp) {
    for (const auto& [counterAfterUpdate, seed] : {std::pair{0x1234, 0x3400}, {0x0000, 0x0000}, {0xFFFF, 0xFF00}}) {
        HostFixture f;
        readyCampaignStunt(f.frontEnd(), stuntNumber(StuntKind::kAirBumper), 0);
        // One below the wanted value, since the tick's update adds one; for 0 this gives 0xFFFF,
        // which wraps. The case 0xFFFF gives 0xFF00, so the high byte is dropped instead of mixed
        // in.
        f.frontEnd().frameCounter = (counterAfterUpdate - 1) & 0xFFFF;
        f.tick();
        EXPECT_EQ(f.objects.airBumperGame->randomState, seed) << counterAfterUpdate;
    }
}

TEST(HandOff, TheCampaignsPlayerStartsTheStuntAndDevelopmentModeAlwaysPlayerZero) {
    HostFixture f;
    f.frontEnd().campaign.start(1, 0, 0);
    f.frontEnd().campaign.currentPlayer = 1;
    // Starting directly needs no tick, so both starts happen on the same host and the count ends
    // at 2. The current stunt of a new host is Roof Jump.
    f.host.startCurrentStunt();
    EXPECT_EQ(f.objects.roofJumpGame->player, 1);
    f.host.state.developmentMode = 1;
    f.host.startCurrentStunt();
    EXPECT_EQ(f.objects.roofJumpGame->player, 0);
    EXPECT_EQ(f.host.state.stuntStartCount, 2);
}

TEST(StuntDrive, RunsOnTheFrontEndsClockAndNeverSeesStartOrSelect) {
    struct Case {
        std::string name;
        ScreenState screen;
        std::int32_t updatesInState;
        bool started;
        std::int32_t frontEndCounter;
        std::int32_t expectedCounter;  // -1: left as it was
        std::int32_t expectedHeld;
        std::int32_t expectedFresh;
    };
    // The drive hands over the counter less one and the stunt's own tick adds it back: 0x1234
    // passes as 0x1233 and ends at 0x1234. The unstarted stunt does not advance, so for counter 0
    // the wrapped 0xFFFF stays visible. In the last row 0xFF is cut to 0x3F, the previous 0xC3 to
    // 0x03, and the fresh buttons are 0x3F without 0x03, which is 0x3C.
    const Case cases[] = {
        {"first gameplay update", ScreenState::kGameplay, 0, true, 0x1234, -1, 0, 0},
        {"other screen", ScreenState::kStuntExit, 5, true, 0x1234, -1, 0, 0},
        {"counter 0 wraps", ScreenState::kGameplay, 1, false, 0, 0xFFFF, 0, 0},
        {"ticked", ScreenState::kGameplay, 7, true, 0x1234, 0x1234, 0x3F, 0x3C},
    };
    for (const Case& c : cases) {
        HostFixture f;
        FrontEnd& frontEnd = f.frontEnd();
        roof_jump::RoofJumpGame& stunt = *f.objects.roofJumpGame;
        if (c.started) stunt.start(0, 0);
        stunt.frameCounter = 77;
        frontEnd.screenState = c.screen;
        frontEnd.updatesInState = c.updatesInState;
        frontEnd.frameCounter = c.frontEndCounter;
        frontEnd.buttons = 0xFF;
        frontEnd.previousButtons = 0xC3;  // Start, Select, Right and Left
        tickStuntFromFrontEnd(frontEnd, stunt);
        EXPECT_EQ(stunt.frameCounter, c.expectedCounter < 0 ? 77 : c.expectedCounter) << c.name;
        EXPECT_EQ(stunt.heldButtons, c.expectedHeld) << c.name;
        EXPECT_EQ(stunt.freshButtons, c.expectedFresh) << c.name << ": previous buttons limited to the six";
        if (c.expectedCounter == 0xFFFF) {
            EXPECT_EQ(stunt.previousButtons, 0x03) << c.name;
        }
    }
}

TEST(StuntDrive, DevelopmentModeGivesTheRawSixButtonsOnly) {
    HostFixture f;
    f.host.state.developmentMode = 1;
    f.host.startCurrentStunt();
    // Enter and Tab are held along with Right to show that they do not reach the stunt: its
    // buttons are Right from the keyboard and A from the pad, while the pad's own reading still
    // keeps Select.
    for (const std::uint32_t key : {kKeyEnter, kKeyTab, kKeyRight}) f.host.state.keyDown[key] = 1;
    f.tick({0, 0});  // the pad appears with nothing held and arms
    f.tick({0, kPadBack | kPadA});
    EXPECT_EQ(f.host.state.padInput.held, kButtonSelect | kButtonA);
    EXPECT_EQ(f.objects.roofJumpGame->heldButtons, kButtonRight | kButtonA);
}

TEST(DevelopmentMode, LeavesTheFrontEndAsItIs) {
    HostFixture f;
    FrontEnd& frontEnd = f.frontEnd();
    f.host.state.developmentMode = 1;
    f.host.state.currentStunt = StuntKind::kSkiSlope;
    f.host.startCurrentStunt();
    frontEnd.effectRequest = 4;
    frontEnd.songRequest = 9;
    // A stunt-exit screen left behind would take display updates in the campaign.
    frontEnd.screenState = ScreenState::kStuntExit;
    frontEnd.updatesInState = 1;
    frontEnd.stuntExitImage.fill(kShadeMarker);
    // The copy is taken after the requests and the exit screen are set, so it holds what must
    // still be there 30 ticks later.
    const FrontEnd before = frontEnd;
    f.host.state.keyDown[kKeyEnter] = 1;
    f.host.state.keyDown[kKeyLeft] = 1;
    for (int tick = 0; tick < 30; ++tick) f.tick();
    EXPECT_EQ(frontEnd.screenState, before.screenState);
    EXPECT_EQ(frontEnd.updatesInState, before.updatesInState);
    EXPECT_EQ(frontEnd.frameCounter, before.frameCounter);
    EXPECT_EQ(frontEnd.buttons, before.buttons);
    EXPECT_EQ(frontEnd.effectRequest, 4);
    EXPECT_EQ(frontEnd.songRequest, 9);
    EXPECT_EQ(frontEnd.musicBusy, before.musicBusy);
    EXPECT_TRUE(frontEnd.stuntExitImage.pixels == before.stuntExitImage.pixels) << "no stunt-exit display update";
    EXPECT_EQ(f.objects.skiSlopeGame->frameCounter, 30) << "the stunt ran meanwhile";
}

// The front end's update is told whether music plays and whether the stunt
// has published its first picture, both as they were before that update:
// the stunt's only while the screen before it was gameplay.
TEST(FrontEndStep, SeesTheMusicAndTheStuntsFirstPictureAsTheyWereBeforeItsUpdate) {
    struct Case {
        std::string name;
        ScreenState screen;
        bool music;
        std::uint8_t stuntPublished;
        std::uint8_t expectedMusicBusy;
        std::uint8_t expectedPublished;
    };
    const Case cases[] = {
        {"gameplay, published, silent", ScreenState::kGameplay, false, 1, 0, 1},
        {"gameplay, not yet published, music", ScreenState::kGameplay, true, 0, 1, 0},
        {"title: not the stunt's", ScreenState::kTitle, true, 1, 1, 0},
        {"gameplay only after this update", ScreenState::kInstructions, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        HostFixture f;
        FrontEnd& frontEnd = f.frontEnd();
        if (c.screen == ScreenState::kInstructions) {
            // This update moves from instructions to gameplay, so a flag read after it would be 1;
            // the expected 0 shows that the screen before the update decides.
            readyCampaignStunt(frontEnd, stuntNumber(StuntKind::kRoofJump), 0);
        } else {
            frontEnd.screenState = c.screen;
            frontEnd.updatesInState = 3;
        }
        if (c.music) f.objects.audioEngine->startSong(1);
        ASSERT_EQ(f.objects.audioEngine->musicChannelsActive(), c.music) << c.name;
        f.objects.roofJumpGame->pauseFramePublished = c.stuntPublished;
        // Both flags start at the opposite of what is expected, so a tick that leaves them alone
        // cannot pass.
        frontEnd.musicBusy = c.expectedMusicBusy ^ 1;
        frontEnd.stuntPauseFramePublished = c.expectedPublished ^ 1;
        f.tick();
        if (c.screen == ScreenState::kInstructions) {
            ASSERT_EQ(frontEnd.screenState, ScreenState::kGameplay) << c.name;
        }
        EXPECT_EQ(frontEnd.musicBusy, c.expectedMusicBusy) << c.name;
        EXPECT_EQ(frontEnd.stuntPauseFramePublished, c.expectedPublished) << c.name;
    }
}

TEST(EffectForwarding, TheStuntsWhereItIsShownThenTheFrontEndsInTheCampaign) {
    struct Case {
        std::string name;
        bool development;
        ScreenState screen;
        std::int32_t stuntEffect;
        std::int32_t frontEndEffect;
        std::int32_t received;
    };
    // A request of -1 stands for none, and 25 is the last effect taken. In gameplay the stunt's
    // request goes in first and the front end's replaces it, 3 then 7 leaving 7; a front end's 26
    // is refused and leaves the 3 in place.
    const Case cases[] = {
        {"development: the stunt's only", true, ScreenState::kTitle, 3, 7, 3},
        {"development: never the front end's", true, ScreenState::kTitle, -1, 7, -1},
        {"gameplay: the front end's wins", false, ScreenState::kGameplay, 3, 7, 7},
        {"gameplay: the stunt's alone", false, ScreenState::kGameplay, 3, -1, 3},
        {"another screen: not the stunt's", false, ScreenState::kResults, 3, -1, -1},
        {"another screen: the front end's", false, ScreenState::kResults, 3, 7, 7},
        {"the last effect", false, ScreenState::kGameplay, 25, -1, 25},
        {"a stunt's effect past the table", false, ScreenState::kGameplay, 26, -1, -1},
        {"a front end's effect past the table", false, ScreenState::kGameplay, 3, 26, 3},
        {"development: past the table", true, ScreenState::kGameplay, 200, -1, -1},
    };
    for (const Case& c : cases) {
        HostFixture f;
        f.host.state.developmentMode = c.development ? 1 : 0;
        f.frontEnd().screenState = c.screen;
        f.frontEnd().effectRequest = c.frontEndEffect;
        f.objects.roofJumpGame->effectRequest = c.stuntEffect;
        // Emptied first, so -1 afterwards means nothing was forwarded.
        f.objects.audioEngine->pendingEffect = -1;
        forwardSoundEffects(f.host);
        EXPECT_EQ(f.objects.audioEngine->pendingEffect, c.received) << c.name;
    }
}

// The tick hands the stunt's effect and the pause to the engine before the
// engine's update of the same tick: an effect starts in the tick that asked
// for it, and the sequencer stands still from the tick that pauses.
TEST(HostTick, TheEffectsAndThePauseReachTheEngineBeforeItsUpdate) {
    HostFixture f;
    f.host.state.developmentMode = 1;
    f.host.pressStart();
    f.host.state.keyDown[kKeyA] = 1;
    int effectTicks = 0;
    for (int tick = 0; tick < 600; ++tick) {
        f.tick();
        // Ticks without a request prove nothing and are passed over; the count checked after the
        // loop keeps the test from passing when none was made.
        if (f.objects.roofJumpGame->effectRequest < 0) continue;
        ++effectTicks;
        EXPECT_EQ(f.objects.audioEngine->pendingEffect, -1) << "tick " << tick << ": the request waits a tick";
    }
    ASSERT_GT(effectTicks, 0) << "the stunt asked for no effect";

    // The running stunt is paused and resumed with one tick for each: the count has to stand still
    // for the first and go up by one for the second.
    const std::uint64_t updates = f.objects.audioEngine->updateCount;
    f.host.pressStart();
    f.tick();
    EXPECT_EQ(f.objects.audioEngine->updateCount, updates) << "the pausing tick stepped the sequencer";
    f.host.pressStart();
    f.tick();
    EXPECT_EQ(f.objects.audioEngine->updateCount, updates + 1) << "the resuming tick steps it";
}

// The device notes the engine's pause at each reset.
struct PauseWatchingDevice : testing::LoggingWaveDevice {
    const AudioEngine* engine = nullptr;
    // Hides the base's reset rather than overriding it, which works because the host's functions
    // are templates over the device type. The engine pointer has to be set before the first reset.
    void reset() { log.push_back("reset, engine paused " + std::to_string(engine->paused)); }
};

TEST(PauseSync, AChangeResetsTheRingInTheSameTickBeforeTheEngineFollows) {
    HostFixture f;
    PauseWatchingDevice device;
    device.engine = f.objects.audioEngine.get();
    openWaveOutput(f.host.output, device, 0xFFFFFFFF);
    const auto tick = [&] {
        device.log.clear();
        runHostTick(
            f.host, device, [] {}, [] { return TickInput{}; });
        return device.log;
    };
    f.host.state.developmentMode = 1;
    f.host.pressStart();
    // One buffer is written a tick, so these four use 0 to 3 and the next is 4.
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(tick(), std::vector<std::string>{"write 4"}) << "the ring goes round while nothing changes";

    f.host.pressStart();  // pause
    // The reset comes while the engine still holds the old pause state, then the ring starts again
    // at buffer 0.
    EXPECT_EQ(tick(), (std::vector<std::string>{"reset, engine paused 0", "write 0"}));
    EXPECT_EQ(f.objects.audioEngine->paused, 1);
    EXPECT_EQ(tick(), std::vector<std::string>{"write 1"});

    f.host.pressStart();  // resume
    EXPECT_EQ(tick(), (std::vector<std::string>{"reset, engine paused 1", "write 0"}));
    EXPECT_EQ(f.objects.audioEngine->paused, 0);

    // In the campaign only the gameplay screen lets the stunt's pause through.
    f.host.state.developmentMode = 0;
    // Set on the stunt directly. With the title showing there is neither a reset nor a pause: the
    // ring goes on from buffer 0 to buffer 1.
    f.objects.roofJumpGame->paused = 1;
    f.frontEnd().screenState = ScreenState::kTitle;
    EXPECT_EQ(tick(), std::vector<std::string>{"write 1"});
    EXPECT_EQ(f.objects.audioEngine->paused, 0);
}

TEST(DisconnectPause, PausesAStartedStuntOnlyWhereItIsShown) {
    struct Case {
        std::string name;
        bool development;
        ScreenState screen;
        bool started;
        bool paused;
    };
    const Case cases[] = {
        {"development, started", true, ScreenState::kTitle, true, true},
        {"development, not started", true, ScreenState::kTitle, false, false},
        {"campaign gameplay", false, ScreenState::kGameplay, true, true},
        {"campaign title", false, ScreenState::kTitle, true, false},
    };
    for (const Case& c : cases) {
        HostFixture f;
        // In the pad reading 0 stands for connected and -1 for not. The pad is first seen
        // connected, so the -1 below is a real disconnection and not a pad that was never there.
        f.tick({0, 0});
        f.host.state.developmentMode = c.development ? 1 : 0;
        if (c.started) f.objects.roofJumpGame->start(0, 0);
        f.frontEnd().screenState = c.screen;
        f.frontEnd().updatesInState = 3;
        f.tick({0, 0});
        EXPECT_EQ(f.objects.roofJumpGame->paused, 0) << c.name << ": connected";
        f.tick({-1, 0});
        EXPECT_EQ(f.objects.roofJumpGame->paused, c.paused ? 1 : 0) << c.name;
    }
}

TEST(PadStart, AFreshPressActsLikeEnterUnlessEnterIsHeld) {
    for (const bool enterHeld : {false, true}) {
        HostFixture f;
        f.host.state.developmentMode = 1;
        // Enter is marked as held without its own press being handled, so it starts nothing by
        // itself and the count is 0 when the pad's press is ignored too.
        f.host.state.keyDown[kKeyEnter] = enterHeld ? 1 : 0;
        f.tick({0, 0});
        f.tick({0, kPadStart});
        f.tick({0, kPadStart});  // held: no second press
        EXPECT_EQ(f.host.state.stuntStartCount, enterHeld ? 0 : 1) << enterHeld;
        // A second press would have paused the stunt the first one started.
        EXPECT_EQ(f.objects.roofJumpGame->paused, 0) << enterHeld;
    }
}

TEST(PressStart, StartsPausesOrRestartsByModeAndStuntState) {
    // In development mode the result flags, not the result code, say that a stunt is finished; the
    // last state sets a code alone to tell the two apart.
    enum class Stunt { kUnstarted, kRunning, kPaused, kFinished, kRoofCodeWithoutFlags };
    struct Case {
        std::string name;
        bool development;
        ScreenState screen;
        Stunt stunt;
        std::int32_t starts;
        std::uint8_t paused;
    };
    const Case cases[] = {
        {"development, unstarted: starts", true, ScreenState::kTitle, Stunt::kUnstarted, 1, 0},
        {"development, running: pauses", true, ScreenState::kTitle, Stunt::kRunning, 0, 1},
        {"development, paused: resumes", true, ScreenState::kTitle, Stunt::kPaused, 0, 0},
        {"development, finished: restarts", true, ScreenState::kTitle, Stunt::kFinished, 1, 0},
        {"development, result code without flags: pauses", true, ScreenState::kTitle, Stunt::kRoofCodeWithoutFlags, 0,
         1},
        {"campaign gameplay: pauses", false, ScreenState::kGameplay, Stunt::kRunning, 0, 1},
        {"campaign gameplay: resumes", false, ScreenState::kGameplay, Stunt::kPaused, 0, 0},
        {"campaign gameplay, finished: only pauses", false, ScreenState::kGameplay, Stunt::kFinished, 0, 1},
        {"campaign title: nothing", false, ScreenState::kTitle, Stunt::kRunning, 0, 0},
        {"campaign instructions: nothing", false, ScreenState::kInstructions, Stunt::kPaused, 0, 1},
    };
    for (const Case& c : cases) {
        HostFixture f;
        roof_jump::RoofJumpGame& stunt = *f.objects.roofJumpGame;
        f.host.state.developmentMode = c.development ? 1 : 0;
        f.frontEnd().screenState = c.screen;
        // Started directly rather than through the host, so the host's count stays 0 until the
        // press.
        if (c.stunt != Stunt::kUnstarted) stunt.start(0, 0);
        stunt.paused = c.stunt == Stunt::kPaused ? 1 : 0;
        if (c.stunt == Stunt::kFinished || c.stunt == Stunt::kRoofCodeWithoutFlags) {
            stunt.resultCode = roof_jump::kCodeMissedTarget;
        }
        if (c.stunt == Stunt::kFinished) stunt.resultFlags = kResultValid;
        f.host.pressStart();
        EXPECT_EQ(f.host.state.stuntStartCount, c.starts) << c.name;
        EXPECT_EQ(stunt.paused, c.paused) << c.name;
        if (c.starts == 1) {
            EXPECT_EQ(stunt.started, 1) << c.name;
            EXPECT_EQ(stunt.resultCode, roof_jump::kCodeRunning) << c.name;
        }
    }
}

}  // namespace
}  // namespace quorvel
