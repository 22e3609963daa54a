/*
 * Holds the playback state and moves it on by one driver update per updateAudio call. startSong
 * points the music channels at their roots; requestSoundEffect merely parks an index, which the
 * next update hands to channels 4 and 5 before stepping the channels. Channels step in index
 * order, so an effect channel comes after the music channel that shares its voice. The pause and
 * driver flags decide whether that stepping happens.
 */
#include "audio/audio_engine.h"

#include <algorithm>
#include <stdexcept>

#include "audio/work_accounting.h"
#include "foundation/checked_access.h"

namespace quorvel {

// Keeps a pointer to the data, so the AudioData must outlive the engine.
AudioEngine::AudioEngine(const AudioData& data, bool accounting)
    : audioData(&data), workAccounting(accounting ? 1 : 0) {}

VoiceRegisters& AudioEngine::voiceOfChannel(int channel) {
    return voices[static_cast<std::size_t>(checkedAt(kChannelVoice, channel))];
}

void AudioEngine::resetChannels() { channels.fill(SequencerChannel{}); }

void AudioEngine::resetVoices() { voices.fill(VoiceRegisters{}); }

// The index is tested first, so a bad one leaves the current song untouched. A running or pending
// effect is dropped with the old song, but the paused flag stays as it was.
void AudioEngine::startSong(std::uint32_t song) {
    if (song >= static_cast<std::uint32_t>(kSongCount)) throw std::invalid_argument("Invalid original song index.");
    resetChannels();
    resetVoices();
    currentSong = static_cast<std::int32_t>(song);
    pendingEffect = -1;
    panning = 0xFF;
    masterVolume = 0x77;
    driverEnabled = 1;
    waveRestart = 1;
    waveOutput = 1;
    highPassLeft = 0.0;
    highPassRight = 0.0;
    for (int k = 0; k < kDefaultWaveBytes; ++k) {
        const std::uint8_t packed = audioData->defaultWave[static_cast<std::size_t>(k)];
        wavePattern[static_cast<std::size_t>(2 * k)] = static_cast<std::uint8_t>(packed >> 4);
        wavePattern[static_cast<std::size_t>(2 * k + 1)] = static_cast<std::uint8_t>(packed & 15);
    }
    const auto& roots = audioData->songRoots[song];
    for (int channel = 0; channel < kMusicChannelCount; ++channel) {
        SequencerChannel& state = channels[static_cast<std::size_t>(channel)];
        state.active = 1;
        state.address = roots[static_cast<std::size_t>(channel)];
    }
}

void AudioEngine::stopAudio() {
    resetChannels();
    resetVoices();
    currentSong = -1;
    pendingEffect = -1;
    driverEnabled = 0;
    highPassLeft = 0.0;
    highPassRight = 0.0;
}

// Acts on the change to paused alone: a repeated pause resets nothing, and resuming just clears
// the flag. The sequencer channels keep their place, so the song goes on from there.
void AudioEngine::setAudioPaused(bool flag) {
    if (flag && paused == 0) {
        // The handheld powers its sound down: voices off, the wave output
        // stays off until the next wave upload.
        resetVoices();
        voices[kWaveChannel].waveShift = 4;
        waveOutput = 0;
        highPassLeft = 0.0;
        highPassRight = 0.0;
    }
    paused = flag ? 1 : 0;
}

// There is one slot: a second request before the next update replaces the first.
void AudioEngine::requestSoundEffect(std::uint32_t effect) {
    if (effect >= static_cast<std::uint32_t>(kEffectCount)) {
        throw std::invalid_argument("Invalid original effect index.");
    }
    pendingEffect = static_cast<std::int32_t>(effect);
}

bool AudioEngine::musicChannelsActive() const {
    return std::any_of(channels.begin(), channels.begin() + kMusicChannelCount,
                       [](const SequencerChannel& channel) { return channel.active != 0; });
}

// A root of 0 leaves its channel alone, so an earlier effect may go on there. noteTimer 1 makes
// the new effect run its first command in the coming channel step; fields not listed here, such as
// the envelope, keep their last values.
void AudioEngine::startPendingEffect() {
    const auto& roots = checkedAt(audioData->effectRoots, pendingEffect);
    if (roots[0] != 0) {
        SequencerChannel& pulse = channels[4];
        pulse.active = 1;
        pulse.address = roots[0];
        pulse.defaultLength = 0;
        pulse.noteTimer = 1;
        pulse.transpose = 0;
        pulse.vibratoDepth = 0;
        pulse.vibratoRiseWait = 0;
        pulse.vibratoFallWait = 0;
        pulse.portamentoSpeed = 0;
        pulse.slideDelay = 0;
        pulse.slideStep = 0;
        pulse.slideHalfPeriod = 0;
        pulse.slideStartDirection = 0;
        // An interrupted effect must not leave return addresses behind: three
        // of them would make the next effect's first call fail.
        pulse.callStack.clear();
    }
    if (roots[1] != 0) {
        SequencerChannel& noise = channels[5];
        noise.active = 1;
        noise.address = roots[1];
        noise.defaultLength = 0;
        noise.noteTimer = 1;
        noise.vibratoDepth = 0;
        noise.vibratoRiseWait = 0;
        noise.vibratoFallWait = 0;
        noise.callStack.clear();
    }
    pendingEffect = -1;
}

void AudioEngine::updateAudio() {
    effectSetupCost = kUnpricedWork;
    updateCost = kUnpricedWork;
    channelCosts.fill(kUnpricedWork);
    // Priced before startPendingEffect, which sets pendingEffect back to -1.
    if (workAccounting != 0) effectSetupCost = effectSetupCycleCost(*audioData, pendingEffect);
    if (pendingEffect >= 0) startPendingEffect();
    if (paused != 0 || driverEnabled == 0) {
        if (workAccounting != 0) {
            updateCost = kIdleUpdateCost;
            channelCosts.fill(0);
        }
        // A paused update is not counted in updateCount; one with the driver disabled is.
        if (paused != 0) return;
    } else {
        for (int channel = 0; channel < kSequencerChannelCount; ++channel) stepSequencerChannel(channel);
        // One negative channel cost leaves updateCost unpriced instead of giving a sum that is too
        // low.
        if (workAccounting != 0 &&
            std::all_of(channelCosts.begin(), channelCosts.end(), [](std::int32_t cost) { return cost >= 0; })) {
            updateCost = kUpdateBaseCost;
            for (const std::int32_t cost : channelCosts) updateCost += cost;
        }
    }
    ++updateCount;
}

}  // namespace quorvel
