/*
 * Runs the game side of one tick: pad input becomes presses and button bytes, then either the
 * front end with the campaign's stunt or, in development mode, the stunt alone is updated, and
 * last the song and effects are chosen from the new state. One hand-off carries values to a stunt
 * at its start, another brings them back with its result. Both reach the stunt through
 * state.currentStunt, which must be set first.
 */
#include "host/host_tick.h"

#include "audio/audio_data.h"
#include "foundation/result_flags.h"

namespace quorvel {
namespace {

bool inCampaign(const Host& host) { return host.state.developmentMode == 0; }

bool onGameplay(Host& host) { return host.frontEnd().screenState == ScreenState::kGameplay; }

// The low byte of the front end's counter moved into the high byte.
std::int32_t stuntSeed(const FrontEnd& frontEnd) { return (frontEnd.frameCounter * 256) & 0xFFFF; }

// Effect numbers from package content may lie past the engine's table, which
// would throw and end the game; only the engine's own effects are passed on.
void requestEffect(AudioEngine& audio, std::int32_t effect) {
    // Negatives are refused before the cast, which would turn -1 into 4294967295.
    if (effect >= 0 && effect < kEffectCount) audio.requestSoundEffect(static_cast<std::uint32_t>(effect));
}

// Disconnect pause, pad Start and the two button bytes (steps 2 to 5).
std::int32_t readButtons(Host& host, const RawPadState& reading, bool focused) {
    HostState& state = host.state;
    mapPadState(state.padInput, reading, focused);
    if (state.padInput.disconnected != 0 && stuntPausable(state, host.frontEnd())) {
        host.withCurrentStunt([](auto& stunt) {
            // Sets the pause instead of toggling it, so a repeated disconnect cannot resume the
            // stunt.
            if (stunt.started == 1) stunt.paused = 1;
        });
    }
    // Enter's own press already acted on a Start that the pad repeats.
    if ((state.padInput.pressed & kButtonStart) != 0 && state.keyDown[kKeyEnter] == 0) host.pressStart();
    return frontEndButtons(state);
}

void updateFrontEnd(Host& host, std::int32_t buttons) {
    FrontEnd& frontEnd = host.frontEnd();
    frontEnd.musicBusy = host.audio().musicChannelsActive() ? 1 : 0;
    // Read before update, which may change the screen; startCampaignStunt needs both sides of the
    // change.
    const ScreenState screenBefore = frontEnd.screenState;
    frontEnd.stuntPauseFramePublished =
        screenBefore == ScreenState::kGameplay
            ? host.withCurrentStunt([](auto& stunt) { return stunt.pauseFramePublished; })
            : std::uint8_t{0};
    frontEnd.update(buttons);
    startCampaignStunt(host, screenBefore);
}

}  // namespace

void Host::pressStart() {
    if (state.developmentMode != 0) {
        // A running stunt without a result falls to the pause toggle; before a start or after a
        // result the same press starts the stunt.
        const bool restart =
            withCurrentStunt([](auto& stunt) { return stunt.started != 1 || stuntResult(stunt) != 0; });
        if (restart) {
            startCurrentStunt();
        } else {
            withCurrentStunt([](auto& stunt) { stunt.paused ^= 1; });
        }
        return;
    }
    if (frontEnd().screenState == ScreenState::kGameplay) withCurrentStunt([](auto& stunt) { stunt.paused ^= 1; });
}

void Host::startCurrentStunt() {
    ++state.stuntStartCount;
    const int player = state.developmentMode != 0 ? 0 : frontEnd().campaign.currentPlayer;
    withCurrentStunt([&](auto& stunt) { stunt.start(stunt.difficulty, player); });
}

void startCampaignStunt(Host& host, ScreenState screenBeforeUpdate) {
    const FrontEnd& frontEnd = host.frontEnd();
    // Gameplay that was already showing does not pass, so a running stunt is not restarted.
    if (screenBeforeUpdate != ScreenState::kInstructions || frontEnd.screenState != ScreenState::kGameplay) return;
    // Selects the stunt for the calls below; a value outside the five makes visitStunt throw.
    host.state.currentStunt = static_cast<StuntKind>(frontEnd.stuntToStart);
    // startCurrentStunt passes the stunt's own difficulty to start, so it must be set first.
    host.withCurrentStunt([&](auto& stunt) { stunt.difficulty = frontEnd.difficultyToStart; });
    host.startCurrentStunt();
    host.withCurrentStunt([&]<class Game>(Game& stunt) {
        // Written after start so that the carried values stand.
        if constexpr (StuntHandOff<Game>::kCarriesSecondPhase) stunt.framesIntoSecond = frontEnd.carriedSecondPhase;
        if constexpr (StuntHandOff<Game>::kCarriesRandomState) {
            // A counter of 0x1234 gives the seed 0x3400.
            stunt.randomState = static_cast<decltype(stunt.randomState)>(stuntSeed(frontEnd));
        }
    });
}

void deliverStuntResult(Host& host) {
    FrontEnd& frontEnd = host.frontEnd();
    host.withCurrentStunt([&]<class Game>(Game& stunt) {
        using HandOff = StuntHandOff<Game>;
        const std::int32_t result = HandOff::result(stunt);
        // Leaves the visitor until the result is valid, so this can be called on each gameplay
        // tick.
        if ((result & kResultValid) == 0) return;
        if constexpr (HandOff::kCarriesSecondPhase) frontEnd.carriedSecondPhase = stunt.framesIntoSecond;
        // This render is taken before the result is submitted; the second, after snapshotDisplay,
        // becomes the exit image.
        stunt.render(false);
        frontEnd.snapshotImage = stunt.frame;
        // The front end's celebration continues the stunt's random sequence.
        if constexpr (HandOff::kCarriesRandomState) frontEnd.rngState = stunt.randomState;
        frontEnd.submitStuntResult(result, stunt.pay, HandOff::secondsLeft(stunt), HandOff::livesChange(stunt),
                                   HandOff::extraValue(stunt));
        snapshotDisplay(stunt);
        stunt.render(false);
        frontEnd.stuntExitImage = stunt.frame;
    });
}

void updateStuntExitDisplay(Host& host) {
    host.withCurrentStunt([&](auto& stunt) { showStuntExitUpdate(host.frontEnd(), stunt); });
}

void forwardSoundEffects(Host& host) {
    AudioEngine& audio = host.audio();
    // The screen is read after this tick's hand-offs, so in the campaign a stunt's request counts
    // only if gameplay is still showing.
    if (!inCampaign(host) || onGameplay(host)) {
        requestEffect(audio, host.withCurrentStunt([](auto& stunt) { return stunt.effectRequest; }));
    }
    // The engine keeps the last request of an update: the front end's wins.
    if (inCampaign(host)) requestEffect(audio, host.frontEnd().effectRequest);
}

bool wantedAudioPause(Host& host) {
    // Off the gameplay screen a stunt's leftover pause flag must not silence the front end.
    if (inCampaign(host) && !onGameplay(host)) return false;
    return host.withCurrentStunt([](auto& stunt) { return stunt.paused != 0; });
}

void advanceHostTick(Host& host, const RawPadState& reading, bool focused) {
    const std::int32_t frontEndInput = readButtons(host, reading, focused);
    if (inCampaign(host)) {
        updateFrontEnd(host, frontEndInput);
        // Tested after the front end's update, so a stunt started in this tick also gets its first
        // tick now.
        if (onGameplay(host)) {
            host.withCurrentStunt([&](auto& stunt) { tickStuntFromFrontEnd(host.frontEnd(), stunt); });
            deliverStuntResult(host);
        }
        updateStuntExitDisplay(host);
    } else {
        const std::int32_t buttons = gameButtons(host.state);
        host.withCurrentStunt([&](auto& stunt) { tick(stunt, buttons); });
    }
    const bool started = host.withCurrentStunt([](auto& stunt) { return stunt.started == 1; });
    playSongChange(host.audio(), chooseSong(host.songs, host.state, started, host.frontEnd()));
    forwardSoundEffects(host);
}

}  // namespace quorvel
