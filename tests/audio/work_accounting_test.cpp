/*
 * Pins the cycle prices that the accounting gives to audio work: effect setup, whole updates,
 * music commands, envelopes and pitch glides. Some tests call the pricing functions directly on
 * hand-built channel states. Others put short chains of music nodes into synthetic data, run an
 * engine with accounting switched on and read its costs after an update. Where a command cannot be
 * priced alone, the cost of the same note without it is subtracted.
 */
#include "audio/work_accounting.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_engine.h"
#include "selfcheck/audio_selfcheck.h"

namespace quorvel {
namespace {

TEST(WorkAccounting, EffectSetupPricesFollowTheRootsInUse) {
    AudioData data = buildSyntheticAudioData();
    data.effectRoots[0] = {1, 1};
    data.effectRoots[1] = {1, 0};
    data.effectRoots[2] = {0, 1};
    data.effectRoots[3] = {0, 0};
    EXPECT_EQ(effectSetupCycleCost(data, -1), 64);
    // The prices add up: 220 without roots, 252 more for the first root and 148 more for the
    // second, which makes 620 for both.
    EXPECT_EQ(effectSetupCycleCost(data, 0), 620);
    EXPECT_EQ(effectSetupCycleCost(data, 1), 472);
    EXPECT_EQ(effectSetupCycleCost(data, 2), 368);
    EXPECT_EQ(effectSetupCycleCost(data, 3), 220);
}

TEST(WorkAccounting, IdleUpdatesPayTheirFixedPrices) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data, true);
    engine.startSong(0);
    engine.updateAudio();  // the four music channels end
    // The first update still does the work of ending the channels, so the second one is measured:
    // 216 + 216 = 432.
    engine.updateAudio();
    EXPECT_EQ(engine.updateCost, 216 + 6 * 36);
    engine.setAudioPaused(true);
    engine.updateAudio();
    EXPECT_EQ(engine.updateCost, 60);
    EXPECT_EQ(engine.channelCosts, (std::array<std::int32_t, 6>{0, 0, 0, 0, 0, 0}));

    // Without the second constructor argument nothing is measured, and -1 says so. Zero could not,
    // since it is the real price of a channel in a paused update.
    AudioEngine plain(data);
    plain.startSong(0);
    plain.updateAudio();
    EXPECT_EQ(plain.effectSetupCost, -1);
    EXPECT_EQ(plain.updateCost, -1);
}

TEST(WorkAccounting, ANoteCommandAddsItsStartAndTheChannelSteps) {
    // Channel 0: envelope, mode, duty, then a note: 108 entry + 292 + 132 + 132 + (28 + note start)
    // + envelope + register write + modulation.
    AudioData data = buildSyntheticAudioData();
    insertMusicNode(data, 0, 1, 11, 2, {0x41, 0x02, 1});
    insertMusicNode(data, 0, 2, 12, 3, {1});
    insertMusicNode(data, 0, 3, 15, 4, {0x80});
    insertMusicNode(data, 0, 4, 0, 5, {20, 9});
    AudioEngine engine(data, true);
    engine.startSong(0);
    // The channel as the envelope, mode and duty commands leave it just before the note. It must
    // agree with the nodes above, or the note start priced here is not the one the engine runs.
    SequencerChannel before;
    before.envelopeStartLevel = 4;
    before.sustainLevel = 1;
    before.decayPeriod = 2;
    before.envelopeStartPhase = 1;
    before.envelopeMode = 1;
    before.dutyByte = 0x80;
    before.noteTimer = 0;
    before.active = 1;
    const std::int32_t noteStart = noteStartCycleCost(0, before, 20, 9, 4);
    // Start 116 + 56 + 4 + 120; own length 88; 108 + 52; 28; software envelope 136 + 4; no delay 104.
    EXPECT_EQ(noteStart, 296 + 88 + 160 + 28 + 140 + 104);
    engine.updateAudio();
    const SequencerChannel& after = engine.channels[0];
    // After the note start: decay phase with timer 2 (no step: 120); write 172; vibrato armed at 1: 32 + 32 + 28 + 32 +
    // 44 + 280.
    EXPECT_EQ(after.envelopePhase, 1);
    // The modulation part is 448 and the whole channel comes to 2248 cycles.
    EXPECT_EQ(engine.channelCosts[0],
              108 + 292 + 132 + 132 + 28 + noteStart + 120 + 172 + (32 + 32 + 28 + 32 + 44 + 280));
}

TEST(WorkAccounting, EachCommandRunInAPhaseAddsItsPrice) {
    struct CommandPrice {
        int opcode;
        std::vector<std::uint8_t> payload;
        std::int32_t price;
    };
    // Opcode 17 also makes the note start 12 dearer.
    const CommandPrice prices[] = {
        {1, {2}, 168},           {3, {0}, 132},      {7, {0}, 132},        {8, {0}, 132},  {9, {2, 0}, 136},
        {11, {0, 0, 2}, 292},    {12, {0}, 132},     {13, {0, 0, 0}, 196}, {14, {0}, 132}, {15, {0}, 132},
        {16, {0, 0, 0, 0}, 228}, {17, {}, 124 + 12}, {18, {0, 0, 0}, 196}, {20, {0}, 132}, {21, {0}, 132},
        {22, {3}, 212},          {26, {3}, 192},     {27, {}, 136},        {28, {}, 120},
    };
    // The same note after one command and after none: the difference is the command's price.
    const auto noteCost = [](const std::vector<MusicNode>& before) {
        // Nodes sit at addresses from 1 upwards, each linked to the next, whatever next value the
        // caller gave. Payloads can name these addresses: in the call case below, node 1 calls 3,
        // the return leads to 2, and that jumps to the note at 4.
        AudioData data = buildSyntheticAudioData();
        int address = 1;
        for (const MusicNode& node : before) {
            insertMusicNode(data, 1, address, node.opcode, address + 1, node.payload);
            ++address;
        }
        insertMusicNode(data, 1, address, 0, address + 1, {20, 9});
        AudioEngine engine(data, true);
        engine.startSong(0);
        engine.updateAudio();
        return engine.channelCosts[1];
    };
    const std::int32_t alone = noteCost({});
    for (const CommandPrice& price : prices) {
        EXPECT_EQ(noteCost({MusicNode{price.opcode, 0, price.payload}}) - alone, price.price) << price.opcode;
    }
    // A call and its return, and a loop of two passes (172 for the repeat, 124 for the last end).
    EXPECT_EQ(noteCost({MusicNode{5, 0, {3, 0}}, MusicNode{9, 0, {4, 0}}, MusicNode{6, 0, {}}}) - alone,
              220 + 136 + 200);
    // The looped note has length 1, so each update runs one loop command and starts one note.
    // Update 1 pays 168 for the loop start, update 2 pays 172 to repeat, and update 3 pays 124 to
    // leave the loop and reach the last note. Without these, three plain note costs remain.
    const std::int32_t twoNotes = [] {
        AudioData data = buildSyntheticAudioData();
        insertMusicNode(data, 1, 1, 1, 2, {2});
        insertMusicNode(data, 1, 2, 0, 3, {20, 1});
        insertMusicNode(data, 1, 3, 2, 4, {});
        insertMusicNode(data, 1, 4, 0, 5, {20, 9});
        AudioEngine engine(data, true);
        engine.startSong(0);
        engine.updateAudio();
        const std::int32_t first = engine.channelCosts[1];
        engine.updateAudio();
        const std::int32_t second = engine.channelCosts[1];
        engine.updateAudio();
        return first - 168 + (second - 172) + (engine.channelCosts[1] - 124);
    }();
    EXPECT_EQ(twoNotes, 3 * alone);
}

TEST(WorkAccounting, EnvelopePricesByPhase) {
    struct EnvelopeCase {
        const char* name;
        int channel;
        int phase;
        int timer;
        int level;
        int sustain;
        int decay;
        int expected;
    };
    // Phase 0 is the attack, 1 the decay, and 2 and 5 hold. An attack at level 14 with timer 0
    // steps to 15. On channel 0 it stops there for 252 when the decay period is 2, but with period
    // 0 it runs on into the decay in the same update, for 436. The noise channel stops at 256 even
    // with period 0.
    const EnvelopeCase cases[] = {
        {"hold on the second pulse", 1, 2, 0, 0, 0, 0, 72},
        {"hold elsewhere", 0, 5, 0, 0, 0, 0, 76},
        {"decay waiting", 0, 1, 3, 5, 0, 0, 120},
        {"decay reaching sustain", 0, 1, 0, 4, 4, 0, 184 + 52},
        {"noise decay from 0", 3, 1, 0, 0, 4, 0, 188 + 92},
        {"decay in between", 0, 1, 0, 9, 4, 0, 184 + 56},
        {"attack waiting", 0, 0, 2, 3, 0, 0, 96},
        {"attack stepping", 3, 0, 0, 3, 0, 0, 192},
        {"attack to 15 on noise", 3, 0, 0, 14, 0, 0, 256},
        {"attack to 15 with a decay period", 0, 0, 0, 14, 0, 2, 252},
        {"attack falling through to sustain 15", 0, 0, 0, 14, 15, 0, 436},
        {"attack falling through", 4, 0, 0, 14, 3, 0, 440},
    };
    for (const EnvelopeCase& envelope : cases) {
        SequencerChannel state;
        state.envelopePhase = envelope.phase;
        state.envelopeTimer = envelope.timer;
        state.level = envelope.level;
        state.sustainLevel = envelope.sustain;
        state.decayPeriod = envelope.decay;
        // The last two arguments carry instrument values, with -1 for none. These phases do not
        // need them.
        EXPECT_EQ(envelopeCycleCost(envelope.channel, state, -1, -1), envelope.expected) << envelope.name;
    }
    SequencerChannel instrument;
    instrument.envelopePhase = 255;
    instrument.envelopeTimer = 1;
    EXPECT_EQ(envelopeCycleCost(0, instrument, 5, -1), 100 + 88 + 100);
    EXPECT_EQ(envelopeCycleCost(4, instrument, 40, -1), 100 + 88 + 160);
    EXPECT_EQ(envelopeCycleCost(5, instrument, 0x80, -1), 100 + 84 + 12);
    // At this point the price depends on the third argument, which is missing, so the result is -1
    // and not a guess. Once releaseCountdown is 1, the fourth argument decides instead.
    EXPECT_EQ(envelopeCycleCost(0, instrument, -1, 3), -1);
    instrument.releaseCountdown = 1;
    EXPECT_EQ(envelopeCycleCost(1, instrument, -1, 3), 176 + 88 + 100);
    instrument.envelopeTimer = 4;
    instrument.releaseCountdown = 3;
    // Neither counter runs out in this update, so the price is known without an instrument value.
    EXPECT_EQ(envelopeCycleCost(1, instrument, -1, -1), 136);
}

TEST(WorkAccounting, PortamentoPricesByDirection) {
    struct GlideCase {
        int channel;
        int index;
        int target;
        int speed;
        int expected;
    };
    // Speed 0 costs the least even when index and target differ. Going down from 9 to 2, speed 3
    // stays short of the target, while speed 8 would pass it and costs 28 more. Landing exactly on
    // the target is priced apart from passing it: from 2 to 5 on channel 1, speed 3 costs 356 and
    // speed 4 costs 348.
    const GlideCase cases[] = {
        {1, 5, 9, 0, 32},  {0, 5, 9, 0, 36},  {1, 9, 9, 2, 76},  {0, 9, 9, 2, 80},  {1, 9, 2, 8, 360},
        {1, 9, 2, 3, 332}, {0, 9, 2, 3, 348}, {0, 9, 2, 8, 376}, {0, 9, 5, 4, 404}, {0, 0, 5, 4, 340},
        {0, 2, 5, 4, 352}, {1, 2, 5, 3, 356}, {1, 2, 5, 4, 348}, {1, 2, 5, 1, 360},
    };
    for (const GlideCase& glide : cases) {
        SequencerChannel state;
        state.noteIndex = glide.index;
        state.portamentoTarget = glide.target;
        state.portamentoSpeed = glide.speed;
        EXPECT_EQ(portamentoCycleCost(glide.channel, state), glide.expected)
            << glide.channel << ' ' << glide.index << ' ' << glide.target << ' ' << glide.speed;
    }
}

}  // namespace
}  // namespace quorvel
