#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/audio_data.h"

namespace quorvel {

inline constexpr int kVoiceCount = 4;
inline constexpr int kWavePatternSamples = 32;
inline constexpr int kMaxMusicCallDepth = 3;
inline constexpr int kMaxCommandsPerUpdate = 2047;  // commands without a note in one command phase
inline constexpr std::uint64_t kCpuClockHz = 4194304;
inline constexpr std::uint64_t kCpuCyclesPerFrame = 70224;
inline constexpr std::uint32_t kMinimumSampleRate = 8000;
inline constexpr std::uint32_t kMaximumSampleRate = 192000;
inline constexpr std::uint16_t kNoiseSeed = 0x7FFF;

// One sequencer channel. Fields documented as 8-bit only ever hold 0 to 255
// and wrap like the driver's bytes.
struct SequencerChannel {
    std::uint8_t active = 0;
    std::int32_t address = 0;        // next command to run, 16-bit
    std::int32_t defaultLength = 0;  // 8-bit; 0: every note carries its own length
    std::int32_t noteTimer = 1;      // 8-bit; updates left in the current note
    std::int32_t loopAddress = 0;
    std::int32_t loopCount = 0;  // 8-bit
    std::vector<std::int32_t> callStack;
    std::int32_t transpose = 0;      // 8-bit
    std::int32_t skipTranspose = 0;  // 8-bit; 255 skips the next note's transpose
    std::int32_t fineTune = 0;       // 8-bit
    std::int32_t noteIndex = 0;
    std::int32_t portamentoTarget = 0;
    std::int32_t frequency = 0;  // pitch register (16-bit), or the noise code on channels 3 and 5
    std::int32_t envelopeStartLevel = 0;
    std::int32_t sustainLevel = 0;
    std::int32_t attackPeriod = 0;
    std::int32_t decayPeriod = 0;
    std::int32_t envelopeStartPhase = 0;
    std::int32_t envelopeMode = 0;   // 0 none, bit 7 instrument, else software
    std::int32_t envelopePhase = 0;  // 0 attack, 1 decay, 2..127 hold, bit 7 instrument
    std::int32_t envelopeTimer = 0;
    std::int32_t level = 0;  // low 4 bits are the voice volume
    std::int32_t instrumentKey = 0;
    std::int32_t instrumentPeriod = 0;
    std::int32_t instrumentPosition = 0;
    std::int32_t releasePoint = 0;
    std::int32_t releaseBeforeEnd = 0;
    std::int32_t releaseCountdown = 0;
    std::int32_t dutyByte = 0;    // the voice's duty is dutyByte >> 6
    std::int32_t noiseWidth = 0;  // 0 (15-step) or 8 (7-step)
    std::int32_t vibratoDepth = 0;
    std::int32_t vibratoRiseWait = 0;
    std::int32_t vibratoFallWait = 0;
    std::int32_t vibratoCounter = 0;
    std::int32_t modulationDirection = 0;  // 0 or 255, shared by vibrato and slide
    std::int32_t portamentoSpeed = 0;      // note indices per update
    std::int32_t slideDelay = 0;
    std::int32_t slideStep = 0;
    std::int32_t slideHalfPeriod = 0;
    std::int32_t slideStartDirection = 0;
    std::int32_t slideCountdown = 0;
    std::int32_t slideSegment = 0;
    std::int32_t delayedFrequencyDuration = 0;
    std::int32_t delayedFrequency = 0;
    std::int32_t delayedFrequencyCountdown = 0;
    std::int32_t notesStarted = 0;  // wraps modulo 2^32
};

// One of the handheld's four sound generators: pulse 1, pulse 2, wave, noise.
struct VoiceRegisters {
    std::int32_t frequency = 0;     // 11-bit pitch register (noise: a copy of its code)
    std::int32_t volume = 0;        // 0 to 15
    std::int32_t duty = 0;          // 0 to 3
    std::int32_t noiseControl = 0;  // bits 4-7 clock shift, bit 3 7-step width, bits 0-2 divisor code
    std::int32_t waveShift = 0;     // 0, 1, 2, or 4 (silent)
    std::uint8_t enabled = 0;
    double countdown = 0.0;  // clock ticks until the waveform advances
    std::int32_t step = 0;   // pulse step 0-7 or wave position 0-31
    std::int32_t waveSample = 0;
    std::uint16_t lfsr = kNoiseSeed;
};

struct AudioEngine {
    const AudioData* audioData;
    std::array<SequencerChannel, kSequencerChannelCount> channels{};
    std::array<VoiceRegisters, kVoiceCount> voices{};
    std::array<std::uint8_t, kWavePatternSamples> wavePattern{};
    std::int32_t currentSong = -1;
    std::int32_t pendingEffect = -1;
    std::int32_t panning = 0xFF;       // bit v: voice v right, bit 4 + v: left
    std::int32_t masterVolume = 0x77;  // bits 4-6 left factor - 1, bits 0-2 right factor - 1
    std::uint8_t driverEnabled = 0;
    std::uint8_t waveRestart = 1;
    std::uint8_t waveOutput = 1;
    std::uint8_t paused = 0;
    std::uint8_t workAccounting = 0;
    std::int32_t effectSetupCost = -1;  // clock ticks of the driver; -1: not accounted
    std::int32_t updateCost = -1;
    std::array<std::int32_t, kSequencerChannelCount> channelCosts{-1, -1, -1, -1, -1, -1};
    std::uint64_t updateCount = 0;
    std::uint64_t pcmFraction = 0;  // frame remainder in units of 1 / 2^22
    double highPassLeft = 0.0;
    double highPassRight = 0.0;

    explicit AudioEngine(const AudioData& data, bool accounting = false);

    void startSong(std::uint32_t song);
    void stopAudio();
    void setAudioPaused(bool flag);
    void requestSoundEffect(std::uint32_t effect);
    void updateAudio();
    // Replaces `output` with one tick of interleaved stereo samples.
    void renderAudioPcm(std::vector<std::int16_t>& output, std::uint32_t sampleRate);
    [[nodiscard]] bool musicChannelsActive() const;

    void stepSequencerChannel(int channel);
    void startChannelNote(int channel, int note, int length);
    void stepChannelEnvelope(int channel);
    void stepChannelModulation(int channel);
    void uploadWavePattern(std::span<const std::uint8_t> bytes);

    // Internal steps, public for the checks that drive single rules.
    void resetChannels();
    void resetVoices();
    void startPendingEffect();
    // Runs commands until a note, an end or a stop-all; false when the
    // channel step ends with the command phase.
    bool runCommandPhase(int channel);
    void writeVoiceRegisters(int channel);
    [[nodiscard]] std::int32_t noteFrequency(const SequencerChannel& channel, std::int32_t noteIndex) const;
    [[nodiscard]] VoiceRegisters& voiceOfChannel(int channel);
};

// Which voice each sequencer channel drives.
inline constexpr std::array<int, kSequencerChannelCount> kChannelVoice{0, 1, 2, 3, 0, 3};

[[nodiscard]] constexpr bool isNoiseChannel(int channel) { return channel == 3 || channel == 5; }
[[nodiscard]] constexpr bool isPulseChannel(int channel) { return channel == 0 || channel == 1 || channel == 4; }
inline constexpr int kWaveChannel = 2;

// Clock ticks per waveform step of the pulse and wave voices.
[[nodiscard]] constexpr std::int32_t pulsePeriod(std::int32_t frequency) { return 8192 - ((frequency * 4) & 0x1FFC); }
[[nodiscard]] constexpr std::int32_t wavePeriod(std::int32_t frequency) { return 4096 - ((frequency * 2) & 0xFFE); }
[[nodiscard]] constexpr std::int32_t noisePeriod(std::int32_t noiseControl) {
    const std::int32_t divisor = noiseControl & 7;
    return (divisor == 0 ? 8 : 16 * divisor) << (noiseControl >> 4);
}
// Clock shifts 14 and 15 freeze the noise register.
[[nodiscard]] constexpr bool noiseAdvances(std::int32_t noiseControl) { return noiseControl < 224; }
// One shift of the noise register; the 7-step width also feeds bit 6.
[[nodiscard]] constexpr std::uint16_t advanceNoise(std::uint16_t lfsr, std::int32_t noiseControl) {
    const int bit = (lfsr ^ (lfsr >> 1)) & 1;
    auto next = static_cast<std::uint16_t>((lfsr >> 1) | (bit << 14));
    if ((noiseControl & 8) != 0) next = static_cast<std::uint16_t>((next & ~0x40) | (bit << 6));
    return next;
}

// Frames of one tick at `sampleRate` from the remainder `fraction`, which it advances.
[[nodiscard]] std::uint32_t framesForTick(std::uint32_t sampleRate, std::uint64_t& fraction);

}  // namespace quorvel
