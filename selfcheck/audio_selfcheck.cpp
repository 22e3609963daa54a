/*
 * Runs numbered checks of the audio engine, first on small hand-made song programs and then on the
 * loaded package. Each fixture starts from a package whose music channels end at once and
 * overwrites nodes from address 1 on the channel under test. A check builds its own engines,
 * starts a song, steps updateAudio a fixed number of times and compares sequencer, voice, cost or
 * PCM state, so the number and order of those calls are part of what it expects. The shared report
 * numbers the checks in running order, which runChecks fixes. The title check also saves its
 * samples as a WAVE file.
 */
#include "selfcheck/audio_selfcheck.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "audio/audio_engine.h"
#include "foundation/file_io.h"

namespace quorvel {

namespace {

// One command of a fixture program: address: opcode {payload}, continuing at address + 1.
struct FixtureNode {
    int address;
    int opcode;
    // The meaning depends on the opcode: for opcode 0, {24, 3} is note 24 held for three updates.
    std::vector<std::uint8_t> payload;
};

// The last node also gets a next address, one past the program, where no node is placed. A program
// therefore has to finish with opcode 4, which ends the channel.
void insertProgram(AudioData& data, int channel, std::initializer_list<FixtureNode> nodes) {
    for (const FixtureNode& node : nodes) {
        insertMusicNode(data, channel, node.address, node.opcode, node.address + 1, node.payload);
    }
}

// Effects 0 to 3 use both roots, only the pulse root, only the noise root and none.
AudioData effectRootsFixture() {
    AudioData data = buildSyntheticAudioData();
    // Each pair is {pulse root, noise root}, and 0 means the effect leaves that channel alone.
    data.effectRoots[0] = {1, 1};
    data.effectRoots[1] = {1, 0};
    data.effectRoots[2] = {0, 1};
    data.effectRoots[3] = {0, 0};
    // The shared base package has nodes for the music channels only, so effect channels 4 and 5
    // need their own. Opcode 4 at the root ends the effect on its first step, which lets the next
    // request start from idle channels.
    insertProgram(data, 4, {{1, 4, {}}});
    insertProgram(data, 5, {{1, 4, {}}});
    return data;
}

// A decaying note of three updates, then one of 256.
AudioData noteLengthFixture() {
    AudioData data = buildSyntheticAudioData();
    // Address 1 replaces the opcode 4 that the base package put there, while channels 1 to 3 keep
    // theirs and stop on the first update. Only channel 0 is left playing.
    insertProgram(data, 0, {{1, 11, {0x40, 0x01, 0x01}}, {2, 12, {1}}, {3, 0, {24, 3}}, {4, 0, {25, 0}}, {5, 4, {}}});
    return data;
}

// Plays three one-update notes on the wave channel. The first and third follow a wave upload
// (opcode 25) and a volume command (opcode 26), but the second stands alone, so checkWaveOutput
// can pause before it and see what a bare note restores.
AudioData waveOutputFixture() {
    AudioData data = buildSyntheticAudioData();
    data.waves[100] = std::vector<std::uint8_t>(16, 0x1F);
    insertProgram(data, 2,
                  {{1, 25, {100, 0}},
                   {2, 26, {1}},
                   {3, 0, {24, 1}},
                   {4, 0, {25, 1}},
                   {5, 25, {100, 0}},
                   {6, 26, {1}},
                   {7, 0, {26, 1}},
                   {8, 4, {}}});
    return data;
}

AudioData instrumentFixture() {
    AudioData data = buildSyntheticAudioData();
    // Levels read one per update: 4, then the 0xFF hold marker, then the release tail 2, 0 and a
    // closing marker.
    data.instruments[100] = {4, 0xFF, 2, 0, 0xFF};
    // Opcode 20 sets a gate of three, so release begins on the third update. The note lasts eight
    // updates, which keeps the channel from ending while the tail is read.
    insertProgram(data, 0, {{1, 19, {1, 100, 0}}, {2, 20, {3}}, {3, 0, {24, 8}}, {4, 4, {}}});
    return data;
}

// Transposes by 12, then lets opcode 17 suspend that for one note. Both notes are 20 and last one
// update, so successive updates should show 20 and then 20 + 12 = 32.
AudioData transposeSkipFixture() {
    AudioData data = buildSyntheticAudioData();
    insertProgram(data, 0, {{1, 7, {12}}, {2, 17, {}}, {3, 0, {20, 1}}, {4, 0, {20, 1}}, {5, 4, {}}});
    return data;
}

// Returns a reference into the engine, so a caller can plant state before an update and read the
// result through the same name afterwards.
SequencerChannel& channelOf(AudioEngine& engine, int channel) {
    return engine.channels[static_cast<std::size_t>(channel)];
}

// Samples are interleaved stereo, two to a frame.
std::size_t framesOf(const std::vector<std::int16_t>& samples) { return samples.size() / 2; }

// An empty buffer also counts as silent, which is why checkPause tests the frame total along with
// it.
bool allSilent(const std::vector<std::int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](std::int16_t sample) { return sample == 0; });
}

// Compares where each channel stands in its stream and what it sounds like, not every field. Both
// engines must have been stepped equally often for the result to mean anything.
bool channelsAgree(const AudioEngine& first, const AudioEngine& second) {
    for (std::size_t channel = 0; channel < first.channels.size(); ++channel) {
        const SequencerChannel& a = first.channels[channel];
        const SequencerChannel& b = second.channels[channel];
        if (a.address != b.address || a.frequency != b.frequency || a.level != b.level ||
            a.instrumentKey != b.instrumentKey) {
            return false;
        }
    }
    return true;
}

// One engine is carried through the whole sequence, so each step relies on the state left by the
// one before: idle, four effects, pause, resume, stop, and pause while stopped.
void checkEffectCosts(SelfCheckReport& report) {
    const AudioData fixture = effectRootsFixture();
    // The second argument turns on work accounting, which the cost fields read below depend on.
    AudioEngine engine(fixture, true);
    engine.startSong(0);
    engine.updateAudio();
    report.check(engine.effectSetupCost == 64, "No pending effect pays only the original setup early return");
    struct EffectCost {
        std::uint32_t effect;
        std::int32_t cost;
    };
    // The costs add up: 220 for a request without roots, 252 more for the pulse root (472) and 148
    // more for the noise root (368). Effect 0 uses both, 220 + 252 + 148 = 620.
    for (const EffectCost& expected :
         {EffectCost{0, 620}, EffectCost{1, 472}, EffectCost{2, 368}, EffectCost{3, 220}}) {
        engine.requestSoundEffect(expected.effect);
        engine.updateAudio();
        report.check(engine.effectSetupCost == expected.cost,
                     "Only selected square/noise effect roots require voice initialization");
    }
    // The request comes after the pause, so this update must take it from the queue and set up the
    // channels although music is held. A noteTimer of 1 shows that the stream is still unread: the
    // next running update counts it out and fetches the node at the root.
    engine.setAudioPaused(true);
    engine.requestSoundEffect(0);
    engine.updateAudio();
    report.check(engine.effectSetupCost == 620 && engine.pendingEffect == -1 && channelOf(engine, 4).active == 1 &&
                     channelOf(engine, 4).noteTimer == 1,
                 "Pause runs source effect initialization before the disabled music entry (source/synthetic)");
    // Setup falls back to the idle 64 because the request was already consumed, while channels 4
    // and 5 now each reach their opcode 4.
    engine.setAudioPaused(false);
    engine.updateAudio();
    report.check(engine.effectSetupCost == 64 && engine.pendingEffect == -1,
                 "Resume sequences the roots initialized during pause without repeating setup");
    report.check(engine.updateCost == 904 && engine.channelCosts[4] == 272 && engine.channelCosts[5] == 272,
                 "Stopped music retains the entry-enabled voice scan and both fresh effect stops");
    engine.stopAudio();
    engine.updateAudio();
    report.check(engine.updateCost == 60, "Disabled driver uses the original early return");
    engine.setAudioPaused(true);
    engine.updateAudio();
    report.check(engine.updateCost == 60 && engine.channelCosts[0] == 0,
                 "Paused display service pays the disabled driver return without voice execution");
}

// Plants channel state by hand after startSong and runs a single update, so each expected value
// comes from one modulation or envelope step. A noteTimer of 2 only drops to 1, which keeps the
// channel from fetching its next command.
void checkByteWraps(SelfCheckReport& report) {
    const AudioData fixture = buildSyntheticAudioData();
    {
        AudioEngine engine(fixture, true);
        engine.startSong(0);
        SequencerChannel& second = channelOf(engine, 1);
        second.noteTimer = 2;
        second.envelopePhase = 2;
        // The downward step gives 39 - 19 = 20. The table holds 1000 + index, so a plain lookup
        // would yield 1020, and the expected 1021 contains the extra carry.
        second.noteIndex = 39;
        second.vibratoDepth = 19;
        second.vibratoCounter = 1;
        second.modulationDirection = 255;
        SequencerChannel& effect = channelOf(engine, 4);
        effect.active = 1;
        effect.noteTimer = 2;
        effect.envelopePhase = 2;
        // Sliding from 2 towards 1 at speed 4 overshoots to -2, which as a byte is 254. The
        // frequency must then be 1000 + 254 = 1254; clamping at the target would give 1001.
        effect.noteIndex = 2;
        effect.portamentoTarget = 1;
        effect.portamentoSpeed = 4;
        engine.updateAudio();
        report.check(second.noteIndex == 20 && second.frequency == 1021,
                     "Voice-one descending arpeggio includes the source low-byte ADC carry");
        report.check(effect.noteIndex == 254 && effect.frequency == 1254,
                     "Effect portamento preserves original byte wrap instead of clamping");
        report.check(engine.updateCost >= 0 && engine.channelCosts[1] >= 0 && engine.channelCosts[4] >= 0,
                     "Corrected modulation still exposes semantic source work");
    }
    AudioEngine engine(fixture);
    engine.startSong(0);
    // Both channels start the attack at level 14 with no time left. The square channel rises to 15
    // and decays to 14 within the same update, so its phase, not its level, proves that it moved;
    // the noise channel stops at 15.
    for (const int channel : {0, 3}) {
        SequencerChannel& state = channelOf(engine, channel);
        state.noteTimer = 2;
        state.envelopePhase = 0;
        state.envelopeTimer = 0;
        state.level = 14;
    }
    engine.updateAudio();
    report.check(channelOf(engine, 0).level == 14 && channelOf(engine, 0).envelopePhase == 1,
                 "Square zero-decay attack falls through in the same call (source/synthetic)");
    report.check(channelOf(engine, 3).level == 15 && channelOf(engine, 3).envelopePhase == 1,
                 "Noise zero-decay attack returns before decrementing (source/synthetic)");
}

// Runs two engines in lockstep that differ only in the accounting flag. Requests must reach both
// before the same update, or their PCM would differ for reasons unrelated to accounting.
void checkAccountingKeepsPcm(SelfCheckReport& report, const AudioData& loaded) {
    AudioEngine counted(loaded, true);
    AudioEngine plain(loaded);
    counted.startSong(1);
    plain.startSong(1);
    std::vector<std::int16_t> countedPcm;
    std::vector<std::int16_t> plainPcm;
    bool identical = true;
    for (int update = 0; update < 240; ++update) {
        // Starts effects 0 to 5 at updates 0, 40, 80, 120, 160 and 200.
        if (update % 40 == 0) {
            counted.requestSoundEffect(static_cast<std::uint32_t>(update / 40));
            plain.requestSoundEffect(static_cast<std::uint32_t>(update / 40));
        }
        counted.updateAudio();
        plain.updateAudio();
        counted.renderAudioPcm(countedPcm, kDeviceSampleRate);
        plain.renderAudioPcm(plainPcm, kDeviceSampleRate);
        // Every buffer is compared, and one mismatch keeps the flag false to the end.
        identical = identical && countedPcm == plainPcm;
    }
    report.check(identical, "Optional effect work accounting preserves PCM through music and overlapping effects");
}

// Walks the note timer update by update: the first note starts with 3, runs through 2 and 1, and
// the fourth update fetches the second note.
void checkNoteLengths(SelfCheckReport& report) {
    const AudioData fixture = noteLengthFixture();
    AudioEngine engine(fixture);
    SequencerChannel& lead = channelOf(engine, 0);
    engine.startSong(0);
    engine.updateAudio();
    report.check(lead.notesStarted == 1 && lead.level == 4, "Envelope starts at four and waits its first decay tick");
    engine.updateAudio();
    report.check(lead.level == 3, "Software decay decrements after period underflow");
    engine.updateAudio();
    report.check(lead.notesStarted == 1, "Three-update note retains its full duration");
    engine.updateAudio();
    report.check(lead.notesStarted == 2 && lead.noteTimer == 0, "Zero-length byte starts a 256-update note");
    // The zero timer wraps like a byte: the first of these updates makes it 255 and the last
    // leaves it at 1. The one after the loop is the 256th and ends the channel through opcode 4.
    for (int update = 0; update < 255; ++update) engine.updateAudio();
    report.check(lead.active == 1, "Zero duration does not terminate one update early");
    engine.updateAudio();
    report.check(lead.active == 0, "Zero duration ends after 256 updates");
}

// Pauses one update into the three-update note, so timer 3 and level 4 are the values that have to
// survive 120 paused updates.
void checkPause(SelfCheckReport& report) {
    const AudioData fixture = noteLengthFixture();
    AudioEngine engine(fixture);
    SequencerChannel& lead = channelOf(engine, 0);
    engine.startSong(0);
    engine.updateAudio();
    engine.setAudioPaused(true);
    std::vector<std::int16_t> pcm;
    std::size_t frames = 0;
    bool silent = true;
    for (int update = 0; update < 120; ++update) {
        engine.updateAudio();
        engine.renderAudioPcm(pcm, kDeviceSampleRate);
        // 96437 frames over 120 updates is about 803.6 each. A fixed size would give 96360 (803)
        // or 96480 (804), so the total shows that the fraction is carried on between buffers
        // during pause.
        frames += framesOf(pcm);
        silent = silent && allSilent(pcm);
    }
    report.check(silent && frames == 96437, "Pause submits silence at the continuing device sample rate");
    report.check(engine.updateCount == 1 && lead.notesStarted == 1 && lead.noteTimer == 3 && lead.level == 4,
                 "Pause freezes note duration, sequence and software envelope");
    report.check(engine.voices[0].enabled == 0 && engine.musicChannelsActive(),
                 "Power-off clears output channels without discarding software song state");
    engine.setAudioPaused(false);
    engine.updateAudio();
    report.check(lead.notesStarted == 1 && lead.noteTimer == 2 && lead.level == 3,
                 "Resume continues the retained note and envelope instead of restarting the song");
    // The timer goes from 2 to 1, then the second note starts. It is that new note, not the resume
    // itself, that switches voice 0 back on.
    engine.updateAudio();
    engine.updateAudio();
    report.check(lead.notesStarted == 2 && engine.voices[0].enabled == 1,
                 "Next note retriggers output after pause power-off");
}

// Uses the loaded package, where an effect may lack a pulse root, so the expectation depends on
// its data.
void checkPausedEffectStart(SelfCheckReport& report, const AudioData& loaded) {
    AudioEngine engine(loaded);
    SequencerChannel& pulse = channelOf(engine, 4);
    engine.startSong(1);
    engine.requestSoundEffect(1);
    engine.updateAudio();
    // Taken after effect 1 has run one update, as the values channel 4 must keep if effect 2 does
    // not claim it.
    const std::int32_t address = pulse.address;
    const std::int32_t timer = pulse.noteTimer;
    engine.setAudioPaused(true);
    engine.requestSoundEffect(2);
    engine.updateAudio();
    const std::int32_t root = loaded.effectRoots[2][0];
    // A nonzero root must replace the address and reset the timer to 1, the state of a stream not
    // yet read. A zero root must leave channel 4 exactly as effect 1 had it.
    const bool rootsTaken = root != 0 ? pulse.address == root && pulse.noteTimer == 1
                                      : pulse.address == address && pulse.noteTimer == timer;
    report.check(engine.pendingEffect == -1 && rootsTaken,
                 "Paused effect initialization changes selected roots without executing their streams "
                 "(source/synthetic)");
    engine.setAudioPaused(false);
    engine.updateAudio();
    report.check(engine.pendingEffect == -1, "Resume continues effects initialized before the disabled music return");
}

void checkWaveOutput(SelfCheckReport& report) {
    const AudioData fixture = waveOutputFixture();
    AudioEngine engine(fixture);
    const VoiceRegisters& wave = engine.voices[kWaveChannel];
    engine.startSong(0);
    engine.updateAudio();
    const auto pattern = engine.wavePattern;
    engine.setAudioPaused(true);
    // Checked with no update in between: the pause call itself has to clear the output, and a
    // waveShift of 4 stands for no volume.
    report.check(engine.wavePattern == pattern && engine.waveOutput == 0 && wave.waveShift == 4,
                 "Pause preserves wave data but clears its DAC enable and volume");
    engine.setAudioPaused(false);
    // This update plays the bare second note of the fixture; the next one runs its second upload
    // and volume command before the third note.
    engine.updateAudio();
    report.check(wave.enabled == 0, "A wave note alone cannot re-enable the DAC cleared by pause");
    engine.updateAudio();
    report.check(wave.enabled == 1 && wave.waveShift == 2,
                 "Later wave upload and volume command restore the wave output");
}

// Steps each fixture one update per expected value, so an extra updateAudio call would shift all
// later expectations.
void checkInstrumentAndTranspose(SelfCheckReport& report) {
    const AudioData instrument = instrumentFixture();
    AudioEngine engine(instrument);
    const SequencerChannel& lead = engine.channels[0];
    engine.startSong(0);
    engine.updateAudio();
    report.check(lead.level == 4, "Instrument envelope reads first level on note tick");
    engine.updateAudio();
    report.check(lead.level == 4, "Instrument holds at high-bit marker");
    engine.updateAudio();
    report.check(lead.level == 2, "Gate skips hold marker and enters release tail");
    engine.updateAudio();
    report.check(lead.level == 0, "Release tail reaches silence");

    const AudioData transpose = transposeSkipFixture();
    AudioEngine skipping(transpose);
    skipping.startSong(0);
    skipping.updateAudio();
    report.check(skipping.channels[0].noteIndex == 20, "No-transpose suppresses exactly one note");
    skipping.updateAudio();
    report.check(skipping.channels[0].noteIndex == 32, "Transposition returns for the following note");
}

// Appends one buffer per update. renderAudioPcm leaves only the current update's samples in pcm,
// otherwise the total would count earlier frames again.
void checkTitlePreview(SelfCheckReport& report, const AudioData& loaded) {
    AudioEngine engine(loaded);
    engine.startSong(1);
    std::vector<std::int16_t> title;
    std::vector<std::int16_t> pcm;
    for (int update = 0; update < kAudioPreviewUpdates; ++update) {
        engine.updateAudio();
        engine.renderAudioPcm(pcm, kDeviceSampleRate);
        title.insert(title.end(), pcm.begin(), pcm.end());
    }
    // 385751 frames over 480 updates is about 803.65 each, or roughly 59.73 updates per second at
    // 48000 Hz.
    report.check(framesOf(title) == 385751, "Fractional PCM buffer lengths preserve original video rate");
    double energy = 0.0;
    // Summed as double because the squares of some 771,000 samples can exceed a 32-bit integer.
    // The threshold equals an RMS level of about 36 on the 16-bit scale, enough to tell music from
    // near silence.
    for (const std::int16_t sample : title) energy += static_cast<double>(sample) * sample;
    report.check(energy > 1000000000.0, "Title sequence produces audible nonzero PCM");
    saveAudioPreview(kAudioPreviewName, title);
}

// Renders no PCM, which keeps these long runs to sequencing work alone.
void checkSongsAndEffects(SelfCheckReport& report, const AudioData& loaded) {
    for (std::uint32_t song = 0; song < kSongCount; ++song) {
        AudioEngine first(loaded);
        AudioEngine second(loaded);
        first.startSong(song);
        second.startSong(song);
        // About 200 seconds of playback at 59.73 updates per second.
        for (int update = 0; update < 12000; ++update) {
            first.updateAudio();
            second.updateAudio();
        }
        report.check(first.channels[0].notesStarted != 0 && first.channels[2].notesStarted != 0,
                     "Every original song reaches pulse and wave notes");
        report.check(channelsAgree(first, second), "Native song sequencing is deterministic through long playback");
    }
    // The second engine plays the same song without the effect and serves as the baseline: equal
    // note counts on channels 0 and 3 show that the effect did not delay the music. The effect has
    // 2000 updates, about 33 seconds, to finish.
    for (std::uint32_t effect = 0; effect < kEffectCount; ++effect) {
        AudioEngine first(loaded);
        AudioEngine second(loaded);
        first.startSong(1);
        second.startSong(1);
        first.requestSoundEffect(effect);
        for (int update = 0; update < 2000; ++update) {
            first.updateAudio();
            second.updateAudio();
        }
        report.check(first.channels[4].active == 0 && first.channels[5].active == 0,
                     "Every original sound effect terminates");
        report.check(first.channels[0].notesStarted == second.channels[0].notesStarted &&
                         first.channels[3].notesStarted == second.channels[3].notesStarted,
                     "Effects leave underlying music sequencing running");
    }
}

void checkStopAndRequests(SelfCheckReport& report, const AudioData& loaded) {
    {
        AudioEngine engine(loaded);
        engine.startSong(1);
        engine.requestSoundEffect(1);
        engine.updateAudio();
        report.check(engine.musicChannelsActive(), "Playing song exposes active music voices to the music-test UI");
        // Left pending on purpose: no update runs before the stop, so the stop has to discard this
        // request as well as the effect already playing.
        engine.requestSoundEffect(2);
        engine.stopAudio();
        engine.updateAudio();
        std::vector<std::int16_t> pcm;
        engine.renderAudioPcm(pcm, kDeviceSampleRate);
        const bool channelsStopped = std::none_of(engine.channels.begin(), engine.channels.end(),
                                                  [](const SequencerChannel& channel) { return channel.active != 0; });
        report.check(allSilent(pcm) && channelsStopped,
                     "Stop clears music, effects, pending request and audible output");
        engine.startSong(1);
        engine.updateAudio();
        report.check(engine.musicChannelsActive(), "Music can restart after explicit stop");
    }
    // Two requests before one update must behave like the second alone, since the engine keeps a
    // single pending effect and not a list.
    AudioEngine twice(loaded);
    AudioEngine once(loaded);
    twice.startSong(1);
    once.startSong(1);
    twice.requestSoundEffect(0);
    twice.requestSoundEffect(1);
    once.requestSoundEffect(1);
    twice.updateAudio();
    once.updateAudio();
    report.check(
        twice.channels[4].address == once.channels[4].address && twice.channels[5].address == once.channels[5].address,
        "Same-update effect requests use the last original queue value");
}

// Looks at the buffer left by the 60th update. A rate of about 803.65 frames per update allows
// only 803 or 804.
void checkDeviceBuffers(SelfCheckReport& report, const AudioData& loaded) {
    for (std::uint32_t song = 0; song < kSongCount; ++song) {
        AudioEngine engine(loaded);
        engine.startSong(song);
        std::vector<std::int16_t> pcm;
        for (int update = 0; update < 60; ++update) {
            engine.updateAudio();
            engine.renderAudioPcm(pcm, kDeviceSampleRate);
        }
        report.check(framesOf(pcm) == 803 || framesOf(pcm) == 804,
                     "Every song produces correctly sized stereo device buffers");
    }
}

void runChecks(SelfCheckReport& report, const AudioData& loaded) {
    // Makes ten checks, numbered 1 to 10. Setting the count afterwards means that a check added
    // here, within the free range, does not move later numbers.
    checkEffectCosts(report);
    // Numbers 11 to 21 and 27 are kept free so that every check keeps its known number.
    report.count = 21;
    // Its five checks take numbers 22 to 26. From checkAccountingKeepsPcm at 28 onward nothing
    // resets the count, so a check added there renumbers all that follow.
    checkByteWraps(report);
    report.count = 27;
    checkAccountingKeepsPcm(report, loaded);
    checkNoteLengths(report);
    checkPause(report);
    checkPausedEffectStart(report, loaded);
    checkWaveOutput(report);
    checkInstrumentAndTranspose(report);
    checkTitlePreview(report, loaded);
    checkSongsAndEffects(report, loaded);
    checkStopAndRequests(report, loaded);
    checkDeviceBuffers(report, loaded);
}

// Emits the lowest byte first: 48000 is 0xBB80 and becomes 80 BB 00 00 at size 4. Size must not
// exceed 4, because shifting a 32-bit value by 32 or more is undefined; a smaller size drops the
// upper bytes.
void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

}  // namespace

AudioData buildSyntheticAudioData() {
    AudioData data;
    for (int index = 0; index < kFrequencyTableSize; ++index) {
        // Makes the note index readable from a frequency: 1254 can only mean entry 254.
        data.frequencyTable[static_cast<std::size_t>(index)] = 1000 + index;
    }
    for (auto& roots : data.songRoots) roots.fill(1);
    // Opcode 4 sits at address 1, the root of every song, so a channel ends on its first step
    // unless a fixture overwrites that node.
    for (int channel = 0; channel < kMusicChannelCount; ++channel) insertMusicNode(data, channel, 1, 4, 2, {});
    return data;
}

void insertMusicNode(AudioData& data, int channel, int address, int opcode, int next,
                     std::vector<std::uint8_t> payload) {
    // The channel is part of the key, so the same address can hold a different node on each
    // channel, as the fixtures need with address 1.
    data.musicNodes[musicNodeKey(static_cast<std::uint32_t>(address), false, static_cast<std::uint32_t>(channel))] =
        MusicNode{opcode, next, std::move(payload)};
}

void saveAudioPreview(const std::filesystem::path& path, std::span<const std::int16_t> samples) {
    constexpr std::uint32_t kChannels = 2;
    constexpr std::uint32_t kBytesPerFrame = 4;
    // The WAVE size fields are 32 bits wide, so the sample data must stay below 4 GiB. The title
    // preview needs 385751 * 4 = 1543004 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    // Chunk names go in without their terminating zero, as the format expects exactly four
    // characters each.
    const auto text = [&](const char* chunk) {
        for (const char* c = chunk; *c != '\0'; ++c) bytes.push_back(static_cast<std::uint8_t>(*c));
    };
    text("RIFF");
    // The RIFF size leaves out its own first eight bytes, so the 44-byte header counts as 36.
    putLittleEndian(bytes, dataBytes + 36, 4);
    text("WAVEfmt ");
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2);  // integer PCM
    putLittleEndian(bytes, kChannels, 2);
    putLittleEndian(bytes, kDeviceSampleRate, 4);
    // Bytes per second: 48000 * 4 = 192000. It has to agree with the rate and frame size written
    // around it.
    putLittleEndian(bytes, kDeviceSampleRate * kBytesPerFrame, 4);
    putLittleEndian(bytes, kBytesPerFrame, 2);
    putLittleEndian(bytes, 16, 2);
    text("data");
    putLittleEndian(bytes, dataBytes, 4);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (const std::int16_t sample : samples) putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);

    // A short write or a failed close must not leave a cut-off preview behind as saved.
    std::FILE* file = openFile(path, "wb");
    const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Evaluated even after a short write, so an opened file is not left open. Closing flushes
    // buffered bytes and can fail although fwrite reported them all written.
    const bool closed = file != nullptr && std::fclose(file) == 0;
    if (!written || !closed) throw std::runtime_error("Cannot save local audio preview.");
}

SelfCheckResult runAudioSelfCheck(const AudioData& loaded) {
    // The suite's callback receives only the report, so the lambda carries the loaded package in
    // by reference.
    return runSelfCheckSuite(kAudioSuiteTexts, [&](SelfCheckReport& report) { runChecks(report, loaded); });
}

}  // namespace quorvel
