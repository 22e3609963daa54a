/*
 * Prices the sound driver's work by following the branches that the channel state would select,
 * without changing that state. Each pricing function returns ticks or kUnpricedWork, and
 * addCycleCost gathers such results into a running figure. Prices depend on counters and levels
 * exactly as passed in, so a state that has already been stepped gets the price of another branch.
 * instrumentBytesAt supplies the bytes that envelopeCycleCost needs for instrument envelopes.
 */
#include "audio/work_accounting.h"

#include "foundation/checked_access.h"

namespace quorvel {

namespace {

// The markers share a table with real prices, so they must be negative and differ from
// kUnpricedWork, which commandCycleCost hands through unchanged.
constexpr std::int32_t kLoopEndRepeat = -2;  // marks the price that depends on the loop count
constexpr std::int32_t kNoteCommand = -3;    // marks the price that depends on the note

// Opcodes 10 and 23 throw before their price matters.
constexpr std::array<std::int32_t, kMusicOpcodeCount> kCommandCycleCosts{
    kNoteCommand,  // 0 note: 28 + the note start
    168,           // 1 loop start
    kLoopEndRepeat,
    132,            // 3 default length
    132,            // 4 end
    220,            // 5 call
    200,            // 6 return
    132,            // 7 transpose
    132,            // 8 fine tune
    136,            // 9 jump
    0,              // 10
    292,            // 11 envelope
    132,            // 12 envelope mode
    196,            // 13 vibrato
    132,            // 14 portamento
    132,            // 15 duty
    228,            // 16 slide
    124,            // 17 skip transpose
    196,            // 18 delayed frequency
    212,            // 19 instrument
    132,            // 20 release point
    132,            // 21 release before end
    212,            // 22 panning
    0,              // 23
    kUnpricedWork,  // 24 stop all
    832,            // 25 wave upload
    192,            // 26 wave volume
    136,            // 27 7-step noise
    120,            // 28 15-step noise
};

constexpr std::int32_t kNoteCommandCost = 28;
constexpr std::int32_t kLoopEndLastCost = 124;
constexpr std::int32_t kLoopEndAgainCost = 172;

bool isEffectChannel(int channel) { return channel >= 4; }
bool isFirstPulseChannel(int channel) { return channel == 0 || channel == 4; }

}  // namespace

void addCycleCost(std::int32_t& figure, std::int32_t cost) {
    // Without this return, adding 132 to -1 would give 131, which looks like a real price.
    if (figure == kUnpricedWork) return;
    figure = cost == kUnpricedWork ? kUnpricedWork : figure + cost;
}

std::int32_t effectSetupCycleCost(const AudioData& data, std::int32_t pendingEffect) {
    if (pendingEffect < 0) return kNoEffectSetupCost;
    const auto& roots = checkedAt(data.effectRoots, pendingEffect);
    // The two roots are priced independently: both set cost 148 + 472 = 620, the second alone 148
    // + 220 = 368.
    return (roots[1] != 0 ? 148 : 0) + (roots[0] != 0 ? 472 : 220);
}

std::int32_t channelEntryCycleCost(int channel, const SequencerChannel& state) {
    // Returns before the effect surcharge, so an inactive effect channel costs no more than an
    // inactive music channel.
    if (state.active == 0) return kInactiveChannelCost;
    return (state.noteTimer == 1 ? 108 : 72) + (isEffectChannel(channel) ? 32 : 0);
}

std::int32_t commandCycleCost(int opcode, const SequencerChannel& state) {
    const std::int32_t cost = checkedAt(kCommandCycleCosts, opcode);
    if (cost == kNoteCommand) return kNoteCommandCost;
    // A count of 1 is the last pass; any other count, 0 included, takes the dearer price.
    if (cost == kLoopEndRepeat) return state.loopCount == 1 ? kLoopEndLastCost : kLoopEndAgainCost;
    return cost;
}

// Adds up the note's stages in turn: transpose and portamento, length, slide, envelope, then
// frequency. A pulse note on channel 0 with skipTranspose and portamentoSpeed both 0 begins at 116
// + 56 + 4 + 120 = 296.
std::int32_t noteStartCycleCost(int channel, const SequencerChannel& state, int note, int length,
                                std::int32_t address) {
    const bool noise = isNoiseChannel(channel);
    std::int32_t sum = 96;
    if (!noise) {
        const std::int32_t skip = state.skipTranspose == 0 ? 116 : state.skipTranspose == 255 ? 128 : 144;
        const std::int32_t portamento = (state.portamentoSpeed == 0 ? 56 : 92) + (isFirstPulseChannel(channel) ? 4 : 0);
        sum = skip + portamento + 120;
    }
    if (channel == kWaveChannel) sum += 4;
    // A note with its own length reads one more byte, so the carry comes earlier: low byte 254
    // gives 254 + 1 + 1 = 256 and costs 8 more, while with a default length only 255 does.
    const bool ownLength = state.defaultLength == 0;
    sum += ownLength ? 88 : 32;
    // Reading the length byte can carry into the address's high byte.
    if ((address & 255) + (ownLength ? 1 : 0) + 1 >= 256) sum += 8;
    if (noise) {
        sum += 128;
    } else if (channel == kWaveChannel) {
        sum += 108;
        // The wave channel leaves here, since the envelope prices below don't apply to it.
        return sum + (state.slideDelay != 0 ? 108 : 48) + (state.delayedFrequencyDuration != 0 ? 196 : 160);
    } else {
        sum += 108 + (state.slideDelay != 0 ? 112 : 52);
    }
    sum += 28 + (state.envelopeMode == 0 ? 4 : 0);
    // Three cases: mode 0 has paid its 4 above, a nonzero mode without bit 7 pays a flat setup,
    // and bit 7 selects the release pricing.
    if (state.envelopeMode != 0 && (state.envelopeMode & 0x80) == 0) {
        sum += 136 + (noise ? 16 : 0) + (channel != 1 ? 4 : 0);
    } else if ((state.envelopeMode & 0x80) != 0) {
        const std::int32_t release = state.releasePoint;
        const std::int32_t beforeEnd = state.releaseBeforeEnd;
        // The release must fall strictly before the note's end. With length 20, point 10 is inside
        // and skips the releaseBeforeEnd prices; point 20 is not and pays them.
        const bool releaseInsideNote = release != 0 && release < length;
        sum += 44 + (channel != 1 ? 4 : 0) + (release == 0 ? 4 : releaseInsideNote ? 32 : 28);
        if (!releaseInsideNote) {
            sum += noise ? (beforeEnd != 0 ? 28 : 32) : (beforeEnd != 0 ? 32 : 36);
            if (beforeEnd != 0) sum += 40;
        }
        sum += noise ? 112 : channel == 1 ? 108 : 104;
    }
    if (noise) {
        // Swaps the note's nibbles and merges the width bits: note 0x35 with width 0 gives 0x53. A
        // zero code costs 28 whatever the delayed frequency.
        const int code = ((note << 4) | (note >> 4) | state.noiseWidth) & 255;
        return sum + 80 + (code == 0 ? 28 : state.delayedFrequencyDuration != 0 ? 100 : 68);
    }
    return sum + (state.delayedFrequencyDuration == 0 ? 104 : channel == 1 ? 124 : 120);
}

InstrumentBytes instrumentBytesAt(const AudioData& data, const SequencerChannel& state) {
    InstrumentBytes bytes;
    if ((state.envelopePhase & 0x80) == 0) return bytes;
    const auto table = data.instruments.find(static_cast<std::uint16_t>(state.instrumentKey));
    if (table == data.instruments.end()) return bytes;
    const std::vector<std::uint8_t>& levels = table->second;
    const int position = state.instrumentPosition;
    // The position wraps as a byte, so 0 follows 255. Each index is checked on its own: at the
    // table's last entry the current byte can exist while the next is -1.
    const int following = (position + 1) & 255;
    if (indexInside(position, levels.size())) bytes.atPosition = levels[static_cast<std::size_t>(position)];
    if (indexInside(following, levels.size())) bytes.next = levels[static_cast<std::size_t>(following)];
    return bytes;
}

std::int32_t envelopeCycleCost(int channel, const SequencerChannel& state, int byte, int nextByte) {
    if (channel == kWaveChannel) return kUnpricedWork;  // the wave channel has no envelope step
    const bool noise = isNoiseChannel(channel);
    const std::int32_t phase = state.envelopePhase;
    // Tests the sign bit of the decremented byte: timer 0 wraps to 255 and steps, timer 1 gives 0
    // and does not.
    const bool steps = ((state.envelopeTimer - 1) & 255) >= 128;
    const std::int32_t level = state.level & 255;
    if ((phase & 0x80) != 0) {
        std::int32_t cost = 0;
        int read = 0;
        // A release countdown of 1 reads the next byte whatever the timer says; the other cases
        // read the current byte, and only when the timer is 1.
        if (state.releaseCountdown == 1) {
            cost = 176;
            read = nextByte;
        } else if (state.releaseCountdown == 0) {
            if (state.envelopeTimer != 1) return 104;
            cost = 100;
            read = byte;
        } else {
            if (state.envelopeTimer != 1) return 136;
            cost = 132;
            read = byte;
        }
        if (read < 0) return kUnpricedWork;
        // For channel 0 with a release countdown of 1 and next byte 0x20, the price is 176 + 88 +
        // 160 = 424.
        cost += channel != 5 ? 88 : 84;
        if (read >= 128) return cost + 12;
        if (read >= 16) return cost + (isFirstPulseChannel(channel) ? 160 : 156);
        return cost + 100;
    }
    if (phase >= 2) return channel == 1 ? 72 : 76;
    if (phase == 1) {
        if (!steps) return 120;
        // Equality is tested first, so level 0 with sustain level 0 costs 52, not 92.
        const std::int32_t decay = level == state.sustainLevel ? 52 : (level == 0 || level >= 129) ? 92 : 56;
        return (noise ? 188 : 184) + decay;
    }
    if (!steps) return 96;
    if (level != 14) return noise ? 192 : 184;
    if (noise) return 256;
    if (state.decayPeriod != 0) return 252;
    return state.sustainLevel == 15 ? 436 : 440;
}

std::int32_t registerWriteCycleCost(int channel, const SequencerChannel& state, const VoiceRegisters& voice) {
    if (!isNoiseChannel(channel)) return 172;
    // Compares against the volume the voice holds at the call, so a voice already updated to the
    // new level gets the cheaper price.
    return (state.level & 15) == voice.volume ? 84 : 136;
}

// Prices one move of the note index towards its target, with byte wraparound. From 40 to 36 at
// speed 8 the index lands on 32, past the target: 360 on channel 1, 376 elsewhere.
std::int32_t portamentoCycleCost(int channel, const SequencerChannel& state) {
    const bool second = channel == 1;
    const std::int32_t index = state.noteIndex;
    const std::int32_t target = state.portamentoTarget;
    const std::int32_t speed = state.portamentoSpeed;
    if (speed == 0) return second ? 32 : 36;
    if (index == target) return second ? 76 : 80;
    if (index > target) {
        const std::int32_t k = (index - speed) & 255;
        if (second) return k < target ? 360 : 332;
        if (k > target) return 348;
        if (k < target) return 376;
        // Here k equals the target. As index is above target, index + 1 falls below it only by
        // wrapping: 255 becomes 0, which gives 392 unless the target is 0.
        return ((index + 1) & 255) >= target ? 404 : 392;
    }
    const std::int32_t k = (index + speed) & 255;
    if (second) return k == target ? 356 : k > target ? 348 : 360;
    return k < target ? 340 : 352;
}

std::int32_t modulationCycleCost(int channel, const SequencerChannel& state) {
    if (channel == kWaveChannel) return kUnpricedWork;  // the wave channel has no modulation step
    const bool noise = isNoiseChannel(channel);
    const bool pulse = isPulseChannel(channel);
    std::int32_t cost = 32;
    // A delay countdown of 2 or more ends the step here; at 0 or 1 the slide or vibrato price is
    // still added.
    if (state.delayedFrequencyDuration != 0) {
        const std::int32_t countdown = state.delayedFrequencyCountdown;
        if (countdown == 0) {
            cost = 60;
        } else if (countdown >= 2) {
            return noise ? 92 : 96;
        } else {
            cost = noise ? 116 : 156;
        }
    }
    // On pulse channels a slide replaces vibrato, so this branch always returns. While its
    // countdown is 2 or more, only the waiting and the portamento are priced.
    if (pulse && state.slideDelay != 0) {
        const std::int32_t countdown = state.slideCountdown;
        cost += 56 + (countdown == 0 ? 4 : 0);
        if (countdown != 0) cost += countdown == 1 ? 36 : 40;
        if (countdown >= 2) return cost + portamentoCycleCost(channel, state);
        const bool rising = state.modulationDirection != 0;
        // Only a rising slide can pay for the carry: low byte 240 plus step 16 reaches 256 and
        // costs 48 instead of 32.
        const std::int32_t carry = rising && (state.frequency & 255) + state.slideStep >= 256 ? 48 : 32;
        const std::int32_t segment = state.slideSegment != 1 ? 36 : state.slideHalfPeriod != 0 ? 132 : 64;
        return cost + 140 + carry + segment + portamentoCycleCost(channel, state) + (rising ? 0 : 4) +
               (channel == 1 ? 4 : 0);
    }
    if (pulse) cost += 32;
    const std::int32_t counter = state.vibratoCounter;
    cost += 28 + (counter == 0 ? 4 : 0);
    if (counter != 0) cost += 32 + (counter >= 2 ? 4 : 0);
    // Counter 1 returns without a portamento price. On channel 1 with direction 255 and no delayed
    // frequency, the total is 32 + 32 + 28 + 32 + 44 + 4 + 284 = 456.
    if (counter == 1) {
        const bool falling = state.modulationDirection == 255;
        return cost + 44 + (falling ? 4 : 0) + (noise ? (falling ? 96 : 108) : (falling ? 284 : 280));
    }
    if (noise) return cost;
    return cost + portamentoCycleCost(channel, state);
}

}  // namespace quorvel
