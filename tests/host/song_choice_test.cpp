/*
 * Checks which song a screen asks for and when it is started anew. campaignSong works out a song
 * number from the front end's fields and the stunt, with -1 for silence. chooseSong weighs that,
 * or the front end's own request, against SongState and returns a change, or nothing when the
 * music should go on. The fixture keeps this state across ticks, because the answer also depends
 * on the previous screen, the playing song and the stunt starts already seen. playSongChange
 * finally turns the result into engine calls.
 */
#include "host/song_choice.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// The song choice reads front-end fields only; an empty package is enough.
const UiData& emptyUi() {
    // One static object serves all front ends built here and outlives them, whether or not they
    // keep a reference to it.
    static const UiData ui;
    return ui;
}

// One row: set adjusts a fresh front end after its screen is chosen, and expected is the song
// number or -1 for silence. In these rows the stunt decides the song only during gameplay and in
// the first tick of the stunt exit.
struct WantedCase {
    const char* name;
    ScreenState screen;
    std::function<void(FrontEnd&)> set;
    StuntKind stunt;
    std::int32_t expected;
};

// Many rows stand in pairs on either side of a limit. The ending is silent at a countdown of 33
// and plays 13 at 32; name entry keeps 13 at 33 fades and changes to 6 at 32; the title intro
// keeps the return song at 32 updates and changes to 1 at 33.
const WantedCase kWantedCases[] = {
    {"Title", ScreenState::kTitle, [](FrontEnd&) {}, StuntKind::kRoofJump, 1},
    {"InstructionsEnteredFromTitle", ScreenState::kInstructions, [](FrontEnd& f) { f.instructionEntryWait = 33; },
     StuntKind::kRoofJump, -1},
    {"InstructionsAfterTheFirstWaitStep", ScreenState::kInstructions, [](FrontEnd& f) { f.instructionEntryWait = 32; },
     StuntKind::kRoofJump, 2},
    {"InstructionsEnteredAfterAResult", ScreenState::kInstructions,
     [](FrontEnd& f) {
         // This flag changes which entry wait is silent: 65 after a result, 33 when coming from
         // the title.
         f.instructionAfterResult = 1;
         f.instructionEntryWait = 65;
     },
     StuntKind::kRoofJump, -1},
    {"InstructionsAfterAResultHoldingTheTitleValue", ScreenState::kInstructions,
     [](FrontEnd& f) {
         // With the flag set, 33 is an ordinary wait value and gives song 2, although the same
         // number means silence when coming from the title.
         f.instructionAfterResult = 1;
         f.instructionEntryWait = 33;
     },
     StuntKind::kRoofJump, 2},
    {"GameplayOfSkiSlope", ScreenState::kGameplay, [](FrontEnd&) {}, StuntKind::kSkiSlope, 10},
    {"GameplayOfCruiseMissile", ScreenState::kGameplay, [](FrontEnd&) {}, StuntKind::kCruiseMissile, 12},
    {"FailedResult", ScreenState::kResults, [](FrontEnd&) {}, StuntKind::kRoofJump, 3},
    {"FailedResultWithAPerfectByte", ScreenState::kResults, [](FrontEnd& f) { f.campaign.lastResult.perfect = 1; },
     StuntKind::kRoofJump, 3},
    {"SuccessfulResult", ScreenState::kResults, [](FrontEnd& f) { f.campaign.lastResult.success = 1; },
     StuntKind::kRoofJump, 4},
    {"PerfectResult", ScreenState::kResults,
     [](FrontEnd& f) {
         // Both fields are needed for song 5. The perfect byte without success, two rows up, still
         // gives the failure song 3.
         f.campaign.lastResult.success = 1;
         f.campaign.lastResult.perfect = 1;
     },
     StuntKind::kRoofJump, 5},
    {"ResultThatCostTheLastLife", ScreenState::kResults,
     [](FrontEnd& f) {
         // Losing the last life outranks success: the answer is 13, not 4.
         f.campaign.lastResult.success = 1;
         f.campaign.lastResult.lastLifeLost = 1;
     },
     StuntKind::kRoofJump, 13},
    {"EndingBeforeItsMusic", ScreenState::kEnding, [](FrontEnd& f) { f.endingCountdown = 33; }, StuntKind::kRoofJump,
     -1},
    {"EndingMusic", ScreenState::kEnding, [](FrontEnd& f) { f.endingCountdown = 32; }, StuntKind::kRoofJump, 13},
    {"NameEntryStillFading", ScreenState::kNameEntry, [](FrontEnd& f) { f.nameEntryFades = 33; }, StuntKind::kRoofJump,
     13},
    {"NameEntry", ScreenState::kNameEntry, [](FrontEnd& f) { f.nameEntryFades = 32; }, StuntKind::kRoofJump, 6},
    {"Boot", ScreenState::kBoot, [](FrontEnd&) {}, StuntKind::kBombFactory, 0},
    {"TitleIntroCarryingTheBootSong", ScreenState::kTitleIntro, [](FrontEnd& f) { f.updatesInState = 32; },
     StuntKind::kRoofJump, 0},
    {"TitleIntroAfterACampaign", ScreenState::kTitleIntro,
     [](FrontEnd& f) {
         // The return song carries on through update 32. The row before leaves returnSong at its
         // default and gets song 0.
         f.updatesInState = 32;
         f.returnSong = 13;
     },
     StuntKind::kRoofJump, 13},
    {"TitleIntroLate", ScreenState::kTitleIntro,
     [](FrontEnd& f) {
         // One update later the return song no longer counts, and the title song 1 takes over.
         f.updatesInState = 33;
         f.returnSong = 13;
     },
     StuntKind::kRoofJump, 1},
    {"StuntExitInTheHandOffTick", ScreenState::kStuntExit, [](FrontEnd&) {}, StuntKind::kAirBumper, 9},
    {"StuntExitAfterwards", ScreenState::kStuntExit, [](FrontEnd& f) { f.updatesInState = 1; }, StuntKind::kAirBumper,
     -1},
    {"TitleExit", ScreenState::kTitleExit, [](FrontEnd&) {}, StuntKind::kRoofJump, 1},
    {"ReturnToTitle", ScreenState::kReturnToTitle, [](FrontEnd& f) { f.returnSong = 13; }, StuntKind::kRoofJump, 13},
};

// Test names come from the table; print the case by its name too.
void PrintTo(const WantedCase& c, std::ostream* out) { *out << c.name; }

class WantedSongTest : public ::testing::TestWithParam<WantedCase> {};

TEST_P(WantedSongTest, FollowsTheScreenAndItsFields) {
    // Fields that a row does not set keep their defaults. The failed result, for example, relies
    // on success starting out as zero.
    FrontEnd frontEnd(emptyUi());
    frontEnd.screenState = GetParam().screen;
    GetParam().set(frontEnd);
    EXPECT_EQ(campaignSong(frontEnd, GetParam().stunt), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(SongChoice, WantedSongTest, ::testing::ValuesIn(kWantedCases),
                         [](const ::testing::TestParamInfo<WantedCase>& c) { return c.param.name; });

// One tick loop's song state with the host and front end it reads.
struct SongFixture {
    FrontEnd frontEnd{emptyUi()};
    HostState host;
    SongState songs;
    bool stuntStarted = false;

    // chooseSong updates songs as it answers, so calling this again without changing the screen
    // plays the next tick on the same screen.
    std::optional<std::int32_t> tick() { return chooseSong(songs, host, stuntStarted, frontEnd); }
    std::optional<std::int32_t> tickOn(ScreenState screen) {
        frontEnd.screenState = screen;
        return tick();
    }
    // A tick after which `song` plays and `screen` is the previous screen.
    void settle(ScreenState screen, std::int32_t song) {
        songs.previousScreen = screen;
        songs.playingSong = song;
        // Marks all starts so far as seen, so only a stuntStartCount raised after this call counts
        // as a new start.
        songs.seenStuntStartCount = host.stuntStartCount;
        frontEnd.screenState = screen;
    }
};

TEST(SongChoice, TheFirstTickStartsTheBootSongWhichCarriesThroughTheIntro) {
    SongFixture f;
    f.frontEnd.screenState = ScreenState::kBoot;
    EXPECT_EQ(f.tick(), 0);
    EXPECT_EQ(f.songs.playingSong, 0);
    EXPECT_EQ(f.songs.seenStuntStartCount, 0);
    EXPECT_EQ(f.tick(), std::nullopt);
    // Updates 0 and 32 still ask for song 0, which is playing, so nothing changes. Update 33 asks
    // for 1, and the title then asks for the same 1 across a screen change that continues the
    // music.
    f.frontEnd.updatesInState = 0;
    EXPECT_EQ(f.tickOn(ScreenState::kTitleIntro), std::nullopt) << "6 -> 7 continues";
    f.frontEnd.updatesInState = 32;
    EXPECT_EQ(f.tick(), std::nullopt);
    f.frontEnd.updatesInState = 33;
    EXPECT_EQ(f.tick(), 1);
    EXPECT_EQ(f.tickOn(ScreenState::kTitle), std::nullopt) << "7 -> 0 continues";
}

TEST(SongChoice, ScreenChangesRestartUnlessTheyContinueTheMusic) {
    struct Case {
        ScreenState from;
        ScreenState to;
        bool restarts;
    };
    using enum ScreenState;
    // The direction of a change matters: boot to title intro continues the music, title intro to
    // boot restarts it. The same holds for results and name entry.
    const Case cases[] = {
        {kTitle, kTitleExit, false},          {kGameplay, kStuntExit, false},      {kBoot, kTitleIntro, false},
        {kTitleIntro, kTitle, false},         {kResults, kNameEntry, false},       {kEnding, kNameEntry, false},
        {kReturnToTitle, kTitleIntro, false}, {kNameEntry, kReturnToTitle, false}, {kTitle, kReturnToTitle, false},
        {kTitleExit, kTitle, true},           {kStuntExit, kGameplay, true},       {kTitle, kTitleIntro, true},
        {kReturnToTitle, kTitle, true},       {kNameEntry, kResults, true},        {kTitleIntro, kBoot, true},
        {kInstructions, kGameplay, true},
    };
    for (const Case& c : cases) {
        SongFixture f;
        f.frontEnd.screenState = c.to;
        // Worked out for the new screen and then settled as the playing song. With no difference
        // between the two songs, a change can come only from the pair of screens.
        const std::int32_t wanted = campaignSong(f.frontEnd, f.host.currentStunt);
        f.settle(c.from, wanted);  // the same song already plays
        const std::optional<std::int32_t> change = f.tickOn(c.to);
        EXPECT_EQ(change.has_value(), c.restarts) << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
        if (change) {
            EXPECT_EQ(*change, wanted);
        }
        // The previous screen is brought up to date even when the music continues; otherwise the
        // next tick would see the same screen change again.
        EXPECT_EQ(f.songs.previousScreen, c.to);
    }
}

TEST(SongChoice, EnteringGameplayRestartsTheStuntSongEvenWhenItAlreadyPlays) {
    SongFixture f;
    f.settle(ScreenState::kInstructions, 8);
    // The screen change and the new start fall into one tick and give one start of song 8. That
    // tick also takes over the count, so the next one returns nothing.
    ++f.host.stuntStartCount;  // the start hand-off of this tick
    EXPECT_EQ(f.tickOn(ScreenState::kGameplay), 8);
    EXPECT_EQ(f.songs.seenStuntStartCount, 1);
    EXPECT_EQ(f.tick(), std::nullopt);
}

TEST(SongChoice, TheGameplaySongPlaysThroughTheHandOffTickAndStopsAfterIt) {
    SongFixture f;
    f.host.currentStunt = StuntKind::kBombFactory;
    f.settle(ScreenState::kGameplay, 11);
    // Update 0 of the exit still asks for the stunt's song 11, and gameplay to stunt exit
    // continues the music. Update 1 asks for silence, which is reported once: playingSong is then
    // -1 and matches at update 2.
    f.frontEnd.updatesInState = 0;
    EXPECT_EQ(f.tickOn(ScreenState::kStuntExit), std::nullopt);
    f.frontEnd.updatesInState = 1;
    EXPECT_EQ(f.tick(), -1);
    EXPECT_EQ(f.songs.playingSong, -1);
    f.frontEnd.updatesInState = 2;
    EXPECT_EQ(f.tick(), std::nullopt);
}

TEST(SongChoice, NameEntryKeepsTheGameOverSongUntilItsFadesEnd) {
    SongFixture lastLife;
    lastLife.frontEnd.campaign.lastResult.lastLifeLost = 1;
    lastLife.settle(ScreenState::kResults, 13);
    // Above 32 fades name entry asks for 13. That already plays after a lost last life, so nothing
    // changes until the count reaches 32 and song 6 is due.
    lastLife.frontEnd.nameEntryFades = 40;
    EXPECT_EQ(lastLife.tickOn(ScreenState::kNameEntry), std::nullopt);
    lastLife.frontEnd.nameEntryFades = 33;
    EXPECT_EQ(lastLife.tick(), std::nullopt);
    lastLife.frontEnd.nameEntryFades = 32;
    EXPECT_EQ(lastLife.tick(), 6);

    SongFixture success;
    success.frontEnd.campaign.lastResult.success = 1;
    success.settle(ScreenState::kResults, 4);
    success.frontEnd.nameEntryFades = 40;
    // A continuing screen change only spares the same song a restart. Here 4 is playing and 13 is
    // wanted, so 13 starts.
    EXPECT_EQ(success.tickOn(ScreenState::kNameEntry), 13) << "3 -> 5 continues, but another song was playing";
}

TEST(SongChoice, TransitionScreensCarryOutTheFrontEndsRequest) {
    SongFixture f;
    f.settle(ScreenState::kTitle, 1);
    // Keeping the music is a request of its own, distinct from -1, which stops it.
    f.frontEnd.songRequest = kSongKeep;
    EXPECT_EQ(f.tickOn(ScreenState::kTransition), std::nullopt);
    EXPECT_EQ(f.songs.playingSong, 1);

    f.frontEnd.songRequest = 7;
    // A new start is pending while the request is carried out. The seen count stays 0, so a
    // request does not use that start up.
    ++f.host.stuntStartCount;
    EXPECT_EQ(f.tickOn(ScreenState::kPasswordEntry), 7);
    EXPECT_EQ(f.songs.playingSong, 7);
    EXPECT_EQ(f.songs.seenStuntStartCount, 0) << "a request never takes the start count";

    f.frontEnd.songRequest = -1;
    EXPECT_EQ(f.tickOn(ScreenState::kMusicTest), -1);
    EXPECT_EQ(f.songs.playingSong, -1);

    // The screen stays the same here, so a new request takes effect without a screen change.
    f.frontEnd.songRequest = 12;
    EXPECT_EQ(f.tick(), 12);
}

TEST(SongChoice, TheFirstTickBackFollowsTheRequestAndTheOwnChoiceResumesWithoutARestart) {
    SongFixture f;
    f.settle(ScreenState::kTransition, 1);
    // The tick that leaves a transition screen still obeys the request, so the title's own wish
    // for song 1 has to wait. It also records the title as the previous screen, which lets the
    // second tick pass as no change.
    f.frontEnd.songRequest = kSongKeep;
    EXPECT_EQ(f.tickOn(ScreenState::kTitle), std::nullopt);
    EXPECT_EQ(f.songs.previousScreen, ScreenState::kTitle);
    EXPECT_EQ(f.tick(), std::nullopt) << "title song 1 already plays and 0 -> 0 is no change";

    SongFixture other;
    // Song 7 differs from the title's song 1. The keep request holds it for one tick, and the next
    // tick starts 1.
    other.settle(ScreenState::kTransition, 7);
    other.frontEnd.songRequest = kSongKeep;
    EXPECT_EQ(other.tickOn(ScreenState::kTitle), std::nullopt);
    EXPECT_EQ(other.tick(), 1) << "once back, the host's own choice differs";

    SongFixture stop;
    stop.settle(ScreenState::kTransition, 1);
    // A stop request wins on this tick, although the title would ask for the song that is already
    // playing.
    stop.frontEnd.songRequest = -1;
    EXPECT_EQ(stop.tickOn(ScreenState::kTitle), -1);
}

TEST(SongChoice, DevelopmentModePlaysTheStuntWhileStartedAndRestartsOnEveryStart) {
    SongFixture f;
    f.host.developmentMode = 1;
    f.host.currentStunt = StuntKind::kAirBumper;
    f.settle(ScreenState::kPasswordEntry, 1);  // the front end stands still wherever it was
    f.frontEnd.songRequest = 7;
    EXPECT_EQ(f.tick(), std::nullopt) << "selecting an unstarted stunt keeps the title song; no request counts";

    f.stuntStarted = true;
    // Raises the count to 1 against 0 seen, and song 9 starts. With the count taken over, the next
    // tick returns nothing.
    ++f.host.stuntStartCount;
    EXPECT_EQ(f.tick(), 9);
    EXPECT_EQ(f.tick(), std::nullopt);
    // Song 9 is already playing, so the raised count alone causes this restart.
    ++f.host.stuntStartCount;  // R or Enter after a result
    EXPECT_EQ(f.tick(), 9);
    EXPECT_EQ(f.songs.seenStuntStartCount, 2);
    f.host.currentStunt = StuntKind::kSkiSlope;  // F3: selected, not started
    // Without a started stunt the choice falls back to the title song 1, whichever stunt is
    // selected.
    f.stuntStarted = false;
    EXPECT_EQ(f.tick(), 1);
}

TEST(SongChoice, CarryingOutAChoiceStartsOrStopsTheEngine) {
    // Offers just the two calls that playSongChange makes on an engine and records them in order.
    struct RecordingEngine {
        std::vector<std::string> calls;
        void startSong(std::uint32_t song) { calls.push_back("start " + std::to_string(song)); }
        void stopAudio() { calls.push_back("stop"); }
    };
    RecordingEngine engine;
    playSongChange(engine, std::nullopt);
    playSongChange(engine, 0);
    playSongChange(engine, -1);
    // Every negative number tried here means stop, not only -1. It has to be caught before the
    // conversion to the unsigned parameter of startSong, where -5 would become 4294967291.
    playSongChange(engine, -5);
    playSongChange(engine, 13);
    // Five changes give four calls: no value leaves the engine alone, and 0 is a real song, not a
    // stop.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"start 0", "stop", "stop", "start 13"}));
}

}  // namespace
}  // namespace quorvel
