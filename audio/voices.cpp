/*
 * Turns the voice registers into interleaved 16-bit stereo PCM, one driver tick per call.
 * renderAudioPcm gets the frame count from framesForTick, integrates each enabled voice over every
 * frame, mixes the values by panning and master volume, and high-passes the result before
 * toSample. Countdown, step, noise register, filter charge and frame fraction carry over from call
 * to call, so ticks must be rendered in order for the sound to join without a break.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio/audio_engine.h"
#include "foundation/checked_access.h"

namespace quorvel {

namespace {

// For duty d the pulse is high at step k when bit k of entry d is set.
constexpr std::array<std::uint8_t, 4> kPulseDutyPatterns{0x80, 0x81, 0xE1, 0x7E};
constexpr double kHighPassFactor = 0.999958;  // per clock tick
constexpr double kOutputScale = 6000.0;
constexpr double kFullScaleLevel = 7.5;  // half of the 0..15 level range

enum class VoiceKind { Pulse, Wave, Noise };

constexpr std::array<VoiceKind, kVoiceCount> kVoiceKinds{VoiceKind::Pulse, VoiceKind::Pulse, VoiceKind::Wave,
                                                         VoiceKind::Noise};

// The value of one voice over one output frame of `span` clock ticks:
// +1 for silence, -1 for level 15 throughout, integrated exactly over the
// waveform segments the frame covers.
template <VoiceKind Kind>
double integrateVoice(VoiceRegisters& voice, const std::array<std::uint8_t, kWavePatternSamples>& wavePattern,
                      double span) {
    // A noise register that doesn't advance keeps its bit and countdown, so the whole frame
    // becomes a single segment at a constant level.
    const bool advances = Kind != VoiceKind::Noise || noiseAdvances(voice.noiseControl);
    std::int32_t period = 0;
    std::uint8_t dutyPattern = 0;
    if constexpr (Kind == VoiceKind::Pulse) {
        period = pulsePeriod(voice.frequency);
        dutyPattern = checkedAt(kPulseDutyPatterns, voice.duty);
    } else if constexpr (Kind == VoiceKind::Wave) {
        period = wavePeriod(voice.frequency);
    } else if (advances) {
        // Only a running register has a period: a delayed pitch can leave a
        // 16-bit code here, whose shift would run past the integer's width.
        period = noisePeriod(voice.noiseControl);
    }
    double remaining = span;
    double sum = 0.0;
    while (remaining > 0.0) {
        double segment = remaining;
        if (advances) {
            // Segments are cut at the countdown's end, so one frame can hold several waveform
            // steps and one step can last many frames. The period must be above zero, or the
            // segment would be empty and the loop would not move on.
            if (voice.countdown <= 0.0) {
                voice.countdown += period;
                if constexpr (Kind == VoiceKind::Pulse) {
                    voice.step = (voice.step + 1) & 7;
                } else if constexpr (Kind == VoiceKind::Wave) {
                    voice.step = (voice.step + 1) & 31;
                    voice.waveSample = wavePattern[static_cast<std::size_t>(voice.step)];
                } else {
                    voice.lfsr = advanceNoise(voice.lfsr, voice.noiseControl);
                }
            }
            segment = std::min(voice.countdown, remaining);
        }
        std::int32_t level = 0;
        if constexpr (Kind == VoiceKind::Pulse) {
            // Duty 2 is 0xE1, so the pulse is high at steps 0, 5, 6 and 7.
            level = ((dutyPattern >> voice.step) & 1) != 0 ? voice.volume : 0;
        } else if constexpr (Kind == VoiceKind::Wave) {
            level = voice.waveSample >> voice.waveShift;
        } else {
            level = (voice.lfsr & 1) == 0 ? voice.volume : 0;
        }
        remaining -= segment;
        if (advances) voice.countdown -= segment;
        sum += level * segment;
    }
    // sum / span is the mean level: a voice at level 15 for half the frame averages 7.5 and gives
    // 0.
    return 1.0 - sum / (kFullScaleLevel * span);
}

double voiceValue(int voiceIndex, VoiceRegisters& voice,
                  const std::array<std::uint8_t, kWavePatternSamples>& wavePattern, double span) {
    switch (kVoiceKinds[static_cast<std::size_t>(voiceIndex)]) {
        case VoiceKind::Pulse:
            return integrateVoice<VoiceKind::Pulse>(voice, wavePattern, span);
        case VoiceKind::Wave:
            return integrateVoice<VoiceKind::Wave>(voice, wavePattern, span);
        case VoiceKind::Noise:
            break;
    }
    return integrateVoice<VoiceKind::Noise>(voice, wavePattern, span);
}

// Clamping comes before the cast because converting an out-of-range double to an integer is
// undefined. A value of 1.5 becomes 9000.
std::int16_t toSample(double value) {
    return static_cast<std::int16_t>(std::trunc(std::clamp(value * kOutputScale, -32768.0, 32767.0)));
}

}  // namespace

std::uint32_t framesForTick(std::uint32_t sampleRate, std::uint64_t& fraction) {
    const std::uint64_t accumulated = static_cast<std::uint64_t>(sampleRate) * kCpuCyclesPerFrame + fraction;
    // The remainder is kept for the next tick so that rounding never accumulates. Mask and shift
    // agree only while kCpuClockHz is 1 << 22.
    fraction = accumulated & (kCpuClockHz - 1);
    return static_cast<std::uint32_t>(accumulated >> 22);
}

void AudioEngine::renderAudioPcm(std::vector<std::int16_t>& output, std::uint32_t sampleRate) {
    if (sampleRate < kMinimumSampleRate || sampleRate > kMaximumSampleRate) {
        throw std::invalid_argument("Invalid audio sample rate.");
    }
    const std::uint32_t frames = framesForTick(sampleRate, pcmFraction);
    output.assign(2 * static_cast<std::size_t>(frames), 0);
    // A paused tick still yields its full count of zero frames and advances pcmFraction, but
    // voices and filter stay as they were.
    if (paused != 0) return;

    const double span = static_cast<double>(kCpuClockHz) / sampleRate;  // clock ticks per frame
    const double highPass = std::pow(kHighPassFactor, span);
    // Bits 4 to 6 set the left side and bits 0 to 2 the right, each from 1/8 to 1: 0x30 gives 0.5
    // left and 0.125 right.
    const double leftFactor = (((masterVolume >> 4) & 7) + 1) * 0.125;
    const double rightFactor = ((masterVolume & 7) + 1) * 0.125;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        double left = 0.0;
        double right = 0.0;
        // With the driver off the mix is 0, yet the filter still runs, so its charge fades out
        // instead of jumping.
        if (driverEnabled != 0) {
            for (int v = 0; v < kVoiceCount; ++v) {
                VoiceRegisters& voice = voices[static_cast<std::size_t>(v)];
                if (voice.enabled != 1) continue;
                // Integrated even if panned to neither side, because the call also moves the
                // waveform on.
                const double value = voiceValue(v, voice, wavePattern, span);
                if ((panning & (1 << (4 + v))) != 0) left += value;
                if ((panning & (1 << v)) != 0) right += value;
            }
        }
        const double mixedLeft = left * leftFactor;
        const double mixedRight = right * rightFactor;
        // The charge drifts towards the input, so a constant offset fades: from charge 0, a steady
        // 1 gives 1 first and then highPass.
        const double outLeft = mixedLeft - highPassLeft;
        highPassLeft = mixedLeft - outLeft * highPass;
        const double outRight = mixedRight - highPassRight;
        highPassRight = mixedRight - outRight * highPass;
        output[2 * static_cast<std::size_t>(frame)] = toSample(outLeft);
        output[2 * static_cast<std::size_t>(frame) + 1] = toSample(outRight);
    }
}

// Each byte holds two samples, high nibble first: 0xA3 becomes 10, 3. A wrong size throws before
// anything is changed.
void AudioEngine::uploadWavePattern(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kWavePatternSamples / 2) throw std::runtime_error("Invalid native audio data.");
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        wavePattern[2 * k] = static_cast<std::uint8_t>(bytes[k] >> 4);
        wavePattern[2 * k + 1] = static_cast<std::uint8_t>(bytes[k] & 15);
    }
    waveOutput = 1;
    VoiceRegisters& wave = voices[kWaveChannel];
    wave.enabled = 1;
    // waveSample is left alone, so the voice holds its last sample until the countdown runs out
    // and then reads entry 1.
    wave.step = 0;
    wave.countdown = wavePeriod(wave.frequency);
}

}  // namespace quorvel
