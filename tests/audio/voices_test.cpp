/*
 * Checks the sound that an AudioEngine makes from raw voice registers: sample values, the noise
 * shift register, the number of frames per call and the unpacking of wave patterns. The tests
 * mostly set the engine's public registers directly and read interleaved left and right samples
 * from a vector that a render call refills. The main test runs a second, whole-number model of the
 * voices beside the engine and compares the two sample by sample. Voice positions, filter charge
 * and the frame remainder carry over between render calls, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "audio/audio_engine.h"
#include "selfcheck/audio_selfcheck.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::thrownText;

// At 65536 Hz one output frame is exactly 64 clock ticks, so a reference that
// steps the voices one clock tick at a time sums the same whole numbers.
constexpr std::uint32_t kWholeTickRate = 65536;
constexpr int kTicksPerFrame = 64;

// One voice as whole-number state, with period and countdown in clock ticks. dutyBits holds the
// eight pulse levels, step 0 in bit 0. The member order matters because the test below fills the
// struct by position.
struct ReferenceVoice {
    int kind;  // 0 pulse, 1 wave, 2 noise
    int period;
    int countdown;
    int step = 0;
    int sample = 0;
    unsigned lfsr = 0x7FFF;
    bool narrow = false;
    int volume = 0;
    unsigned dutyBits = 0;
    int shift = 0;
    const int* pattern = nullptr;

    int levelOfNextTick() {
        // The reload comes before the output and is added to the countdown. A start value of 100
        // therefore holds the current step for 100 ticks, and tick 101 is the first on the next
        // step.
        if (countdown <= 0) {
            countdown += period;
            if (kind == 0) {
                step = (step + 1) % 8;
            } else if (kind == 1) {
                step = (step + 1) % 32;
                sample = pattern[step];
            } else {
                const unsigned feedback = (lfsr & 1) ^ ((lfsr >> 1) & 1);
                lfsr = (lfsr >> 1) | (feedback << 14);
                // The narrow register feeds the same bit back at bit 6 as well. From 0x7FFF the
                // feedback is 0, so one step gives 0x3FFF, and here 0x3FBF.
                if (narrow) lfsr = (lfsr & ~0x40u) | (feedback << 6);
            }
        }
        countdown -= 1;
        if (kind == 0) return (dutyBits >> step) & 1 ? volume : 0;
        if (kind == 1) return sample >> shift;
        return (lfsr & 1) == 0 ? volume : 0;
    }

    double frameValue() {
        int sum = 0;
        for (int tick = 0; tick < kTicksPerFrame; ++tick) sum += levelOfNextTick();
        // Level 0 maps to +1 and level 15 to -1: 64 ticks at 15 sum to 960, and 960 / 480 is 2. A
        // silent voice thus adds a constant +1 to the mix.
        return 1.0 - sum / (7.5 * kTicksPerFrame);
    }
};

TEST(PcmRendering, MatchesAClockByClockReferenceOfAllFourVoices) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data);
    engine.driverEnabled = 1;
    engine.panning = 0x5B;       // left: voices 0 and 2; right: voices 0, 1 and 3
    engine.masterVolume = 0x37;  // left at one half
    int pattern[32];
    for (int k = 0; k < 32; ++k) {
        pattern[k] = (k * 7) % 16;
        engine.wavePattern[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(pattern[k]);
    }
    VoiceRegisters& first = engine.voices[0];
    // The values fill frequency, volume, duty, noise control, wave shift, enabled, countdown,
    // step, sample and lfsr in that order. Countdown, step and sample place a voice in
    // mid-waveform, and the reference must start from the same place.
    first = VoiceRegisters{1900, 12, 2, 0, 0, 1, 100.0, 0, 0, 0x7FFF};
    VoiceRegisters& second = engine.voices[1];
    second = VoiceRegisters{2000, 7, 0, 0, 0, 1, 1.0, 5, 0, 0x7FFF};
    VoiceRegisters& wave = engine.voices[2];
    wave = VoiceRegisters{1990, 0, 0, 0, 1, 1, 3.0, 0, 9, 0x7FFF};
    VoiceRegisters& noise = engine.voices[3];
    noise = VoiceRegisters{0, 9, 0, 0x19, 0, 1, 0.0, 0, 0, 0x7FFF};

    // Periods in ticks are 8192 - 7600 = 592 and 8192 - 8000 = 192 for the pulses and 4096 - 3980
    // = 116 for the wave. Noise control 0x19 gives 16 << 1 = 32, and its bit 3 selects the narrow
    // register.
    ReferenceVoice reference[4] = {
        {0, 8192 - ((1900 * 4) & 0x1FFC), 100, 0, 0, 0x7FFF, false, 12, 0xE1},
        {0, 8192 - ((2000 * 4) & 0x1FFC), 1, 5, 0, 0x7FFF, false, 7, 0x80},
        {1, 4096 - ((1990 * 2) & 0xFFE), 3, 0, 9, 0x7FFF, false, 0, 0, 1, pattern},
        {2, 16 << 1, 0, 0, 0, 0x7FFF, true, 9},
    };
    const double highPass = std::pow(0.999958, kTicksPerFrame);
    double filterLeft = 0.0;
    double filterRight = 0.0;
    std::vector<std::int16_t> pcm;
    int checkedFrames = 0;
    // Neither side is reset between the calls. A call covers 1097.25 frames and the left-over
    // quarters reach only 0.75, so the three calls give 1097 frames each.
    for (int tick = 0; tick < 3; ++tick) {
        engine.renderAudioPcm(pcm, kWholeTickRate);
        ASSERT_EQ(pcm.size(), 2u * 1097u);
        for (std::size_t frame = 0; frame < pcm.size() / 2; ++frame) {
            double values[4];
            for (int v = 0; v < 4; ++v) values[v] = reference[v].frameValue();
            const double left = (values[0] + values[2]) * 0.5;
            const double right = values[0] + values[1] + values[3];
            const double outLeft = left - filterLeft;
            filterLeft = left - outLeft * highPass;
            const double outRight = right - filterRight;
            filterRight = right - outRight * highPass;
            // Truncation towards zero has to match the engine for an exact comparison. The right
            // side swings by at most (12 + 7 + 9) / 7.5, about 3.73, so values stay within about
            // 22400 and the reference needs no clamp.
            ASSERT_EQ(pcm[2 * frame], static_cast<std::int16_t>(std::trunc(outLeft * 6000.0))) << frame;
            ASSERT_EQ(pcm[2 * frame + 1], static_cast<std::int16_t>(std::trunc(outRight * 6000.0))) << frame;
            ++checkedFrames;
        }
    }
    EXPECT_EQ(checkedFrames, 3291);
    // Every voice moved on through its waveform.
    EXPECT_NE(engine.voices[3].lfsr, 0x7FFF);
    EXPECT_EQ(engine.voices[0].step, reference[0].step);
    EXPECT_EQ(engine.voices[2].step, reference[2].step);
}

int noisePeriodFrom(std::uint16_t start, std::int32_t control) {
    std::uint16_t state = start;
    // 70000 exceeds the 65536 values a 16-bit state can take, so -1 means that the start value
    // does not lie on a cycle.
    for (int steps = 1; steps <= 70000; ++steps) {
        state = advanceNoise(state, control);
        if (state == start) return steps;
    }
    return -1;
}

TEST(NoiseGenerator, RepeatsAfter32767Or127Steps) {
    EXPECT_EQ(noisePeriodFrom(0x7FFF, 0x00), 32767);
    std::uint16_t settled = 0x7FFF;
    // In the narrow mode 0x7FFF is not on the 127-step cycle, because its upper bits do not come
    // from the feedback. Eight steps replace them, so 20 are ample.
    for (int warmUp = 0; warmUp < 20; ++warmUp) settled = advanceNoise(settled, 0x08);
    EXPECT_EQ(noisePeriodFrom(settled, 0x08), 127);
}

TEST(NoiseGenerator, FreezesFromClockShift14) {
    // 0x1234 is what a delayed pitch leaves in the noise voice: a code far
    // beyond the eight bits of the register.
    for (const std::int32_t control : {224, 0xF7, 0x1F7, 0x1234, 0xFFFF}) {
        const AudioData data = buildSyntheticAudioData();
        AudioEngine engine(data);
        engine.driverEnabled = 1;
        engine.panning = 0x08;
        // Cut to eight bits, 0x1234 would be 0x34 with clock shift 3, and the voice would run;
        // taken whole, the shift is 0x123. A single step would turn 0x7FFE into 0x7FFF, set bit 0
        // and silence the voice, which the checks below would notice.
        engine.voices[3] = VoiceRegisters{0, 15, 0, control, 0, 1, 0.0, 0, 0, 0x7FFE};
        std::vector<std::int16_t> pcm;
        engine.renderAudioPcm(pcm, 48000);
        EXPECT_EQ(engine.voices[3].lfsr, 0x7FFE) << control;
        EXPECT_EQ(engine.voices[3].countdown, 0.0) << control;
        // Bit 0 clear: level 15 all the time, value -1 from the first frame.
        EXPECT_EQ(pcm[1], -6000) << control;
    }
}

TEST(PcmRendering, TheHighPassDecaysAStepGeometrically) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data);
    engine.driverEnabled = 1;
    engine.panning = 0x10;  // voice 0, left only
    engine.voices[0].enabled = 1;
    engine.voices[0].volume = 0;  // silent: +1 into the filter
    std::vector<std::int16_t> pcm;
    engine.renderAudioPcm(pcm, 48000);
    // A frame at 48000 Hz lasts about 87.38 clock ticks, so the factor is about 0.99634. Samples
    // are cut to whole numbers, hence the tolerance of 1 below.
    const double factor = std::pow(0.999958, 4194304.0 / 48000.0);
    for (std::size_t frame = 0; frame < pcm.size() / 2; ++frame) {
        const double expected = 6000.0 * std::pow(factor, static_cast<double>(frame));
        EXPECT_NEAR(pcm[2 * frame], expected, 1.0) << frame;
        EXPECT_EQ(pcm[2 * frame + 1], 0);
    }
    EXPECT_EQ(pcm[0], 6000);
    // Frame 802 is the last of the 803 in a first call, where about 316 is expected.
    EXPECT_LT(pcm[2 * 802], 400);
}

TEST(PcmRendering, ASwingOfFourVoicesClampsAtTheBottom) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data);
    engine.driverEnabled = 1;
    for (VoiceRegisters& voice : engine.voices) voice.enabled = 1;
    engine.voices[2].waveShift = 4;
    std::vector<std::int16_t> pcm;
    for (int tick = 0; tick < 400; ++tick) engine.renderAudioPcm(pcm, 48000);
    EXPECT_EQ(pcm.back(), 0);  // settled on +4
    // The countdown of 1e9 outlasts the call, so these voices stay at level 15. The mix falls from
    // +4 to -4 while the filter still sits at +4: -8 * 6000 = -48000, which is below the 16-bit
    // minimum.
    engine.voices[0] = VoiceRegisters{0, 15, 3, 0, 0, 1, 1e9, 1, 0, 0x7FFF};
    engine.voices[1] = engine.voices[0];
    engine.voices[2] = VoiceRegisters{0, 0, 0, 0, 0, 1, 1e9, 0, 15, 0x7FFF};
    engine.voices[3] = VoiceRegisters{0, 15, 0, 0xF0, 0, 1, 0.0, 0, 0, 0x7FFE};
    engine.renderAudioPcm(pcm, 48000);
    EXPECT_EQ(pcm[0], -32768);
    EXPECT_EQ(pcm[1], -32768);
}

TEST(PcmRendering, FrameCountsFollowTheHandheldFrameRate) {
    const AudioData data = buildSyntheticAudioData();
    struct RateCase {
        std::uint32_t rate;
        std::vector<std::size_t> frames;
    };
    const RateCase cases[] = {
        {48000, {803, 804, 803, 804, 804, 803}},
        {8000, {133, 134}},
        {192000, {3214, 3215}},
    };
    for (const RateCase& rateCase : cases) {
        // A fresh engine starts without a carried remainder. At 48000 Hz a call covers about
        // 803.65 frames, so the running totals are 803, 1607, 2410, 3214, 4018 and 4821.
        AudioEngine engine(data);
        std::vector<std::int16_t> pcm;
        std::vector<std::size_t> frames;
        for (std::size_t tick = 0; tick < rateCase.frames.size(); ++tick) {
            engine.renderAudioPcm(pcm, rateCase.rate);
            frames.push_back(pcm.size() / 2);
        }
        EXPECT_EQ(frames, rateCase.frames) << rateCase.rate;
    }
    AudioEngine engine(data);
    // Pausing must not change the pace of delivery: 480 calls cover about 385751.95 frames, cut to
    // 385751.
    engine.setAudioPaused(true);
    std::vector<std::int16_t> pcm;
    std::size_t total = 0;
    for (int tick = 0; tick < 480; ++tick) {
        engine.renderAudioPcm(pcm, 48000);
        total += pcm.size() / 2;
    }
    EXPECT_EQ(total, 385751u);
}

TEST(PcmRendering, RejectsRatesOutsideItsRangeAndKeepsItsRemainder) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data);
    std::vector<std::int16_t> pcm{1, 2, 3};
    engine.renderAudioPcm(pcm, 48000);
    const std::uint64_t fraction = engine.pcmFraction;
    // A refused rate must leave both the remainder and the buffer of the earlier call as they
    // were.
    for (const std::uint32_t rate : {7999u, 192001u, 0u}) {
        EXPECT_EQ(thrownText<std::invalid_argument>([&] { engine.renderAudioPcm(pcm, rate); }),
                  "Invalid audio sample rate.");
    }
    EXPECT_EQ(engine.pcmFraction, fraction);
    EXPECT_EQ(pcm.size(), 2u * 803u);
}

TEST(PcmRendering, PausedAndStoppedEnginesRenderSilence) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data);
    engine.startSong(0);
    engine.voices[0] = VoiceRegisters{1000, 15, 2, 0, 0, 1, 1.0, 0, 0, 0x7FFF};
    engine.setAudioPaused(false);
    std::vector<std::int16_t> pcm;
    engine.renderAudioPcm(pcm, 48000);
    EXPECT_NE(pcm[0], 0);
    engine.paused = 1;
    engine.renderAudioPcm(pcm, 48000);
    // The samples must be exactly zero. Feeding zero through the high pass could still leave a
    // tail from the charge of the first call.
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](std::int16_t sample) { return sample == 0; }));
    engine.paused = 0;
    engine.stopAudio();
    engine.voices[0].enabled = 1;  // the driver is off: no voice is mixed
    engine.renderAudioPcm(pcm, 48000);
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](std::int16_t sample) { return sample == 0; }));
}

TEST(WaveUpload, UnpacksSixteenBytesAndRefusesOtherSizes) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data);
    std::vector<std::uint8_t> bytes;
    // The bytes run 0x01, 0x23 up to 0xEF and then repeat. The high nibble is the earlier sample,
    // so the pattern counts from 0 to 15 twice.
    for (int k = 0; k < 16; ++k) bytes.push_back(static_cast<std::uint8_t>((2 * k) % 16 << 4 | (2 * k + 1) % 16));
    engine.voices[2].frequency = 1024;
    engine.voices[2].step = 9;
    engine.waveOutput = 0;
    engine.uploadWavePattern(bytes);
    for (int k = 0; k < 32; ++k) EXPECT_EQ(engine.wavePattern[static_cast<std::size_t>(k)], k % 16);
    EXPECT_EQ(engine.waveOutput, 1);
    EXPECT_EQ(engine.voices[2].enabled, 1);
    EXPECT_EQ(engine.voices[2].step, 0);
    // The upload restarts the wave with a full period of the frequency already set: 4096 - 2 *
    // 1024 = 2048.
    EXPECT_EQ(engine.voices[2].countdown, 2048.0);

    const auto before = engine.wavePattern;
    bytes.pop_back();
    EXPECT_EQ(thrownText<std::runtime_error>([&] { engine.uploadWavePattern(bytes); }), "Invalid native audio data.");
    EXPECT_EQ(engine.wavePattern, before);
}

}  // namespace
}  // namespace quorvel
