/*
 * Runs short programs of music commands through AudioEngine and compares what the updates leave in
 * the channel and voice state. packageWith lays a program over the synthetic package, song 0 is
 * started, and the engine then advances one updateAudio at a time, so a position in an expected
 * list is the number of the update that produced it. The modulation table writes channel fields
 * directly after startSong instead, which leaves command decoding out of those cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_engine.h"
#include "selfcheck/audio_selfcheck.h"

namespace quorvel {
namespace {

struct Command {
    int address;
    int opcode;
    std::vector<std::uint8_t> payload;
};

// Each command's successor is its address plus 1, so a program runs in a straight line and needs
// consecutive addresses, here starting at 1.
AudioData packageWith(int channel, std::initializer_list<Command> program) {
    AudioData data = buildSyntheticAudioData();
    for (const Command& command : program) {
        insertMusicNode(data, channel, command.address, command.opcode, command.address + 1, command.payload);
    }
    return data;
}

// The channel's level after each of `updates` updates.
std::vector<int> levels(AudioEngine& engine, int channel, int updates) {
    std::vector<int> seen;
    for (int update = 0; update < updates; ++update) {
        engine.updateAudio();
        seen.push_back(engine.channels[static_cast<std::size_t>(channel)].level);
    }
    return seen;
}

TEST(SoftwareEnvelope, DecayWaitsItsPeriodAndHoldsAtTheSustainLevel) {
    struct DecayCase {
        std::uint8_t periods;  // attack << 4 | decay
        std::vector<int> expected;
    };
    // A period of N steps the level every N + 1 updates, the first one included: with 0 the start
    // level 4 already reads 3 after update 1, with 2 it drops at updates 3 and 6.
    const DecayCase cases[] = {
        {0x00, {3, 2, 1, 1, 1}},
        {0x02, {4, 4, 3, 3, 3, 2, 2}},
    };
    for (const DecayCase& decay : cases) {
        // Start level 4, sustain 1, start in the decay phase.
        const AudioData data = packageWith(0, {{1, 11, {0x41, decay.periods, 1}}, {2, 12, {1}}, {3, 0, {20, 40}}});
        AudioEngine engine(data);
        engine.startSong(0);
        EXPECT_EQ(levels(engine, 0, static_cast<int>(decay.expected.size())), decay.expected) << int{decay.periods};
    }
}

TEST(SoftwareEnvelope, ADecayPastZeroWrapsToFullVolume) {
    // 0x1F means start level 1 and sustain level 15. Stepping down by one from 1 does not meet 15:
    // the level goes to 0 and then, as a byte, to 255, where phase 2 holds it.
    const AudioData data = packageWith(0, {{1, 11, {0x1F, 0x00, 1}}, {2, 12, {1}}, {3, 0, {20, 40}}});
    AudioEngine engine(data);
    engine.startSong(0);
    EXPECT_EQ(levels(engine, 0, 3), (std::vector<int>{0, 255, 255}));
    EXPECT_EQ(engine.channels[0].envelopePhase, 2);
    EXPECT_EQ(engine.voices[0].volume, 15);
}

TEST(SoftwareEnvelope, AttackRisesToFifteenThenDecays) {
    // Start level 12, sustain 13, attack period 1, decay period 0, attack phase.
    const AudioData data = packageWith(0, {{1, 11, {0xCD, 0x10, 0}}, {2, 12, {1}}, {3, 0, {20, 40}}});
    AudioEngine engine(data);
    engine.startSong(0);
    // The rises show at updates 2 and 4. The value 15 does not appear in the list: update 6 still
    // reads 14, and update 7 has reached the sustain level 13.
    EXPECT_EQ(levels(engine, 0, 9), (std::vector<int>{12, 13, 13, 14, 14, 14, 13, 13, 13}));
}

TEST(InstrumentEnvelope, ReleaseBeforeEndSkipsTheHoldMarker) {
    // Levels 4, 3, hold, 2, 1, 0, hold; period 2; the release comes 4 updates before the end.
    AudioData data = packageWith(0, {{1, 19, {2, 7, 0}}, {2, 21, {4}}, {3, 0, {20, 12}}});
    data.instruments[7] = {4, 3, 0x80, 2, 1, 0, 0x80};
    AudioEngine engine(data);
    engine.startSong(0);
    // Each level lasts two updates, then the marker keeps 3. The note is 12 long, so the release
    // at update 8 moves on to the 2 behind the marker, and 0 arrives on update 12.
    EXPECT_EQ(levels(engine, 0, 12), (std::vector<int>{4, 4, 3, 3, 3, 3, 3, 2, 2, 1, 1, 0}));
}

TEST(InstrumentEnvelope, ARestartByteStartsTheTableOver) {
    AudioData data = packageWith(0, {{1, 19, {1, 7, 0}}, {2, 0, {20, 40}}});
    // The third byte is no level: 40 sends the table back to its start without using up an update,
    // so 9 follows 5 directly.
    data.instruments[7] = {9, 5, 40};
    AudioEngine engine(data);
    engine.startSong(0);
    EXPECT_EQ(levels(engine, 0, 5), (std::vector<int>{9, 5, 9, 5, 9}));
}

TEST(Transpose, TheSkipCoversExactlyOneNote) {
    const AudioData data =
        packageWith(0, {{1, 7, {5}}, {2, 17, {}}, {3, 0, {30, 1}}, {4, 0, {30, 1}}, {5, 0, {30, 1}}});
    AudioEngine engine(data);
    engine.startSong(0);
    std::vector<int> indices;
    for (int update = 0; update < 3; ++update) {
        engine.updateAudio();
        indices.push_back(engine.channels[0].noteIndex);
    }
    // Command 7 transposes by 5 and command 17 lifts that for the next note: 30, then 30 + 5
    // twice.
    EXPECT_EQ(indices, (std::vector<int>{30, 35, 35}));
    EXPECT_EQ(engine.channels[0].frequency, 1035);
}

TEST(Modulation, VibratoAndPortamentoWrapAsBytesWithTheSecondPulseCarry) {
    struct ModulationCase {
        const char* name;
        int channel;
        int noteIndex;
        int direction;
        int vibratoDepth;
        int portamentoSpeed;
        int target;
        std::vector<int> indices;
        int lastFrequency;
    };
    // The synthetic frequency table gives 1000 + index, so a result one higher shows the second
    // pulse's carry: 39 - 19 = 20 gives 1021, and 255 + 2 wraps to 1 and gives 1002, where the
    // first pulse gives 1001. The effect glide misses its target 1 because 2 - 4 wraps to 254, and
    // it keeps falling from there.
    const ModulationCase cases[] = {
        {"second pulse falls below 0", 1, 1, 255, 2, 0, 0, {255}, 1255},
        {"second pulse falls with carry", 1, 39, 255, 19, 0, 0, {20}, 1021},
        {"second pulse rises past 255 with carry", 1, 255, 0, 2, 0, 0, {1}, 1002},
        {"first pulse rises past 255 without carry", 0, 255, 0, 2, 0, 0, {1}, 1001},
        {"effect glide wraps past 0", 4, 6, 0, 0, 4, 1, {2, 254, 250}, 1250},
        {"first pulse glide lands on its target", 0, 10, 0, 0, 3, 4, {7, 4, 4}, 1004},
        {"first pulse glide landing from 255 wraps to 0", 0, 255, 0, 0, 4, 251, {0, 4}, 1004},
        {"second pulse glide overshoots upward with carry", 1, 3, 0, 0, 8, 9, {11, 9, 9}, 1010},
    };
    for (const ModulationCase& modulation : cases) {
        const AudioData data = buildSyntheticAudioData();
        AudioEngine engine(data);
        engine.startSong(0);
        SequencerChannel& state = engine.channels[static_cast<std::size_t>(modulation.channel)];
        state.active = 1;
        // The long timer and the holding envelope phase keep new commands and level steps out of
        // the few updates a case runs.
        state.noteTimer = 100;
        state.envelopePhase = 2;
        state.noteIndex = modulation.noteIndex;
        state.modulationDirection = modulation.direction;
        state.vibratoDepth = modulation.vibratoDepth;
        // A counter of 1 makes the vibrato act on the very next update, the only one these cases
        // run.
        state.vibratoCounter = modulation.vibratoDepth != 0 ? 1 : 0;
        state.portamentoSpeed = modulation.portamentoSpeed;
        state.portamentoTarget = modulation.target;
        std::vector<int> indices;
        for (std::size_t update = 0; update < modulation.indices.size(); ++update) {
            engine.updateAudio();
            indices.push_back(state.noteIndex);
        }
        EXPECT_EQ(indices, modulation.indices) << modulation.name;
        EXPECT_EQ(state.frequency, modulation.lastFrequency) << modulation.name;
        // For effects the channel number is not the voice number, hence the lookup; channel 4
        // sounds on voice 0.
        EXPECT_EQ(engine.voices[static_cast<std::size_t>(kChannelVoice[static_cast<std::size_t>(modulation.channel)])]
                      .frequency,
                  modulation.lastFrequency)
            << modulation.name;
    }
}

TEST(Modulation, ANewNoteUnderPortamentoOnlyMovesTheTarget) {
    const AudioData data = packageWith(0, {{1, 14, {2}}, {2, 0, {30, 9}}});
    AudioEngine engine(data);
    engine.startSong(0);
    engine.channels[0].noteIndex = 20;
    engine.updateAudio();
    EXPECT_EQ(engine.channels[0].portamentoTarget, 30);
    // The note start arms the vibrato counter; its step of depth 0 takes the
    // note's own update, so the glide starts one update later.
    EXPECT_EQ(engine.channels[0].noteIndex, 20);
    EXPECT_EQ(engine.channels[0].frequency, 1020);
    engine.updateAudio();
    EXPECT_EQ(engine.channels[0].noteIndex, 22);
    engine.updateAudio();
    EXPECT_EQ(engine.channels[0].noteIndex, 24);
}

TEST(Modulation, TheSlideSweepsAndTurnsEveryHalfPeriod) {
    // Delay 2, step 5, half period 2, start rising.
    const AudioData data = packageWith(0, {{1, 16, {2, 5, 2, 255}}, {2, 0, {100, 40}}});
    AudioEngine engine(data);
    engine.startSong(0);
    std::vector<int> frequencies;
    for (int update = 0; update < 7; ++update) {
        engine.updateAudio();
        frequencies.push_back(engine.channels[0].frequency);
    }
    // From 1100 the pitch climbs two steps of 5 to 1110, then falls four steps through the centre
    // to 1090, an even swing to both sides. The delay leaves update 1 unmodified.
    EXPECT_EQ(frequencies, (std::vector<int>{1100, 1105, 1110, 1105, 1100, 1095, 1090}));
}

TEST(DelayedFrequency, HoldsTheWavePitchAndDelaysPulseModulation) {
    AudioData data = packageWith(2, {{1, 18, {3, 0x34, 0x02}}, {2, 0, {10, 20}}});
    AudioEngine engine(data);
    engine.startSong(0);
    for (int update = 0; update < 5; ++update) engine.updateAudio();
    // The payload holds the delay 3 and then the pitch, low byte first: 0x34 and 0x02 make 0x234.
    EXPECT_EQ(engine.voices[2].frequency, 0x234);

    data = packageWith(0, {{1, 18, {3, 0x34, 0x02}}, {2, 14, {1}}, {3, 0, {10, 20}}});
    AudioEngine pulse(data);
    pulse.startSong(0);
    pulse.channels[0].noteIndex = 5;
    std::vector<int> indices;
    for (int update = 0; update < 4; ++update) {
        pulse.updateAudio();
        indices.push_back(pulse.channels[0].noteIndex);
    }
    // The register write replaces the delayed pitch at once; the glide waits three updates.
    EXPECT_EQ(indices, (std::vector<int>{5, 5, 5, 6}));
}

TEST(NoiseChannel, NotesSwapNibblesAndTheLevelWriteRestartsTheRegister) {
    // Swapping the nibbles of 0x35 gives 0x53, and bit 3 on top of that gives 0x5B. The envelope
    // starts at 9 with decay period 2, so its first drop falls on update 3.
    const AudioData data = packageWith(3, {{1, 27, {}}, {2, 11, {0x90, 0x02, 1}}, {3, 12, {1}}, {4, 0, {0x35, 20}}});
    AudioEngine engine(data);
    engine.startSong(0);
    engine.updateAudio();
    EXPECT_EQ(engine.channels[3].frequency, 0x5B);
    EXPECT_EQ(engine.voices[3].noiseControl, 0x5B);
    EXPECT_EQ(engine.voices[3].volume, 9);
    // A marker other than 0x7FFF, without which a restart could not be told from an untouched
    // register.
    engine.voices[3].lfsr = 0x1234;
    engine.updateAudio();  // the level holds: no write
    EXPECT_EQ(engine.voices[3].lfsr, 0x1234);
    engine.updateAudio();  // the level drops to 8: the register restarts
    EXPECT_EQ(engine.voices[3].volume, 8);
    EXPECT_EQ(engine.voices[3].lfsr, 0x7FFF);
}

}  // namespace
}  // namespace quorvel
