#pragma once

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

#include "audio/audio_engine.h"
#include "foundation/joypad.h"
#include "frontend/front_end.h"
#include "frontend/stunt_drive.h"
#include "host/host_objects.h"
#include "host/host_state.h"
#include "host/hosted_stunt.h"
#include "host/keyboard.h"
#include "host/pad.h"
#include "host/song_choice.h"
#include "host/wave_output.h"

namespace quorvel {

// The host around the fourteen objects: its process-wide record, the music
// it started and the sound ring of the run. Only the host reads and writes
// across the front end, the stunts and the audio engine. The device may keep
// pointers into `output`, so a Host stays where it was made.
struct Host {
    HostObjects& objects;
    HostState state;
    SongState songs;                        // the run's song choice; previousScreen set when the run begins
    std::vector<std::int16_t> tickSamples;  // this tick's interleaved stereo samples
    WaveOutput output;

    explicit Host(HostObjects& hostObjects) : objects(hostObjects) {}
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    [[nodiscard]] FrontEnd& frontEnd() { return *objects.frontEnd; }
    [[nodiscard]] AudioEngine& audio() { return *objects.audioEngine; }

    // The current stunt's game object handed to `visit`.
    template <class Visit>
    decltype(auto) withCurrentStunt(Visit&& visit) {
        return visitStunt(objects, state.currentStunt, std::forward<Visit>(visit));
    }

    // Enter and a fresh pad Start. In development mode: starts the stunt when
    // it is not started or has a result, else toggles its pause. In the
    // campaign: toggles the pause on the gameplay screen, nothing elsewhere.
    void pressStart();
    // Counts the start, then starts the current stunt on its own difficulty
    // for player 0 in development mode, else for the campaign's player.
    void startCurrentStunt();
};
static_assert(KeyboardHost<Host>);

// The start hand-off, when the front end's update just moved from the
// instructions to gameplay: the campaign's stunt and difficulty, the carried
// phase of the seconds timer and the seed from the front end's counter.
void startCampaignStunt(Host& host, ScreenState screenBeforeUpdate);
// The result hand-off, once the current stunt's result is final.
void deliverStuntResult(Host& host);
// One of the 32 display updates of the finished stunt while the stunt-exit
// screen fades, so the final pay reaches the HUD.
void updateStuntExitDisplay(Host& host);
// The stunt's and the front end's effect requests to the engine.
void forwardSoundEffects(Host& host);
// Whether the audio is to be paused: the stunt's pause where it is shown.
[[nodiscard]] bool wantedAudioPause(Host& host);

// Steps 2 to 11 of a tick: pad, disconnect pause, pad Start, buttons, the
// front end with its hand-offs, the stunt, the stunt-exit display, the song
// and the effects.
void advanceHostTick(Host& host, const RawPadState& reading, bool focused);

// The pause follows the stunt; when it changes, the queued sound is dropped
// and the ring restarts before the engine's pause changes.
template <WaveDevice Device>
void syncAudioPause(Host& host, Device& device) {
    const bool wanted = wantedAudioPause(host);
    if (wanted != (host.audio().paused != 0)) resetWaveOutput(host.output, device);
    host.audio().setAudioPaused(wanted);
}

// What the tick reads from the pad layer and the window.
struct TickInput {
    RawPadState pad;
    bool focused = true;
};

// One tick of the main loop. `scriptStep` runs first (the scripted runs'
// step; a no-op otherwise) and may send key and focus messages or change the
// synthetic pad; `readInput` is asked only after it, so such a change counts
// in the same tick.
template <WaveDevice Device, std::invocable ScriptStep, std::invocable ReadInput>
void runHostTick(Host& host, Device& device, ScriptStep&& scriptStep, ReadInput&& readInput) {
    std::forward<ScriptStep>(scriptStep)();
    const TickInput input = std::forward<ReadInput>(readInput)();
    advanceHostTick(host, input.pad, input.focused);
    syncAudioPause(host, device);
    AudioEngine& audio = host.audio();
    audio.updateAudio();
    audio.renderAudioPcm(host.tickSamples, kOutputSampleRate);
    submitTickSamples(host.output, device, host.tickSamples);
}

// The start of a windowed run: the front end on the boot screen with no
// update counted and no buttons, the sound output opened on `deviceId` (a
// failed open gives a silent run), and the song choice's previous screen.
template <WaveDevice Device>
void beginWindowedRun(Host& host, Device& device, std::uint32_t deviceId) {
    FrontEnd& frontEnd = host.frontEnd();
    frontEnd.screenState = ScreenState::kBoot;
    frontEnd.updatesInState = 0;
    frontEnd.buttons = 0;
    openWaveOutput(host.output, device, deviceId);
    host.songs.previousScreen = frontEnd.screenState;
}

}  // namespace quorvel
