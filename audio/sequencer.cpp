/*
 * Plays the decoded command graph, one channel and one update per call. stepSequencerChannel
 * counts the current note down; when the timer reads 1 it lets runCommandPhase follow address from
 * node to node until a note starts or the channel stops. Envelope, register write and modulation
 * come after that, except on the wave channel. With accounting on, a stage is priced before it
 * runs, since the price is taken from state the stage then changes. Commands set the
 * SequencerChannel fields that later notes and steps read, and some reach shared panning, wave and
 * driver state.
 */
#include <stdexcept>

#include "audio/audio_engine.h"
#include "audio/work_accounting.h"
#include "foundation/checked_access.h"

namespace quorvel {

namespace {

// These values are the opcode numbers stored in the package, and the loader admits 0 to 28, so
// renumbering one changes what existing data means.
enum MusicOpcode : int {
    kNote = 0,
    kLoopStart = 1,
    kLoopEnd = 2,
    kDefaultLength = 3,
    kEnd = 4,
    kCall = 5,
    kReturn = 6,
    kTranspose = 7,
    kFineTune = 8,
    kJump = 9,
    kUnimplementedA = 10,
    kEnvelope = 11,
    kEnvelopeMode = 12,
    kVibrato = 13,
    kPortamento = 14,
    kDuty = 15,
    kSlide = 16,
    kSkipTranspose = 17,
    kDelayedFrequency = 18,
    kInstrument = 19,
    kReleasePoint = 20,
    kReleaseBeforeEnd = 21,
    kPanning = 22,
    kUnimplementedB = 23,
    kStopAll = 24,
    kWaveUpload = 25,
    kWaveVolume = 26,
    kNarrowNoise = 27,
    kWideNoise = 28,
};

[[noreturn]] void throwMusicFault(const char* text) { throw std::runtime_error(text); }

// The loader does not match payload size to opcode, so a payload too short for its command faults
// here, when the command is reached.
int payloadByte(const MusicNode& node, int index) { return checkedAt(node.payload, index); }

// Low byte first: 0x34, 0x12 gives 0x1234.
int payloadWord(const MusicNode& node, int index) {
    return payloadByte(node, index) + 256 * payloadByte(node, index + 1);
}

constexpr std::int32_t kNarrowNoiseWidth = 8;

}  // namespace

void AudioEngine::stepSequencerChannel(int channel) {
    SequencerChannel& state = channels[static_cast<std::size_t>(channel)];
    std::int32_t& cost = channelCosts[static_cast<std::size_t>(channel)];
    if (workAccounting != 0) cost = channelEntryCycleCost(channel, state);
    if (state.active == 0) return;
    // Runs before the commands in each active update, so a panning command on an effect channel
    // lasts until the channel's next update puts both sides back on.
    if (channel == 4) panning |= 0x11;
    if (channel == 5) panning |= 0x88;

    const bool commandPhase = state.noteTimer == 1;
    state.noteTimer = (state.noteTimer - 1) & 255;
    if (commandPhase && !runCommandPhase(channel)) return;

    if (channel == kWaveChannel) {
        if (workAccounting != 0 && !commandPhase) addCycleCost(cost, kIdleWaveChannelCost);
        return;
    }
    if (workAccounting != 0) {
        const InstrumentBytes bytes = instrumentBytesAt(*audioData, state);
        addCycleCost(cost, envelopeCycleCost(channel, state, bytes.atPosition, bytes.next));
    }
    stepChannelEnvelope(channel);
    if (workAccounting != 0) addCycleCost(cost, registerWriteCycleCost(channel, state, voiceOfChannel(channel)));
    writeVoiceRegisters(channel);
    if (workAccounting != 0) addCycleCost(cost, modulationCycleCost(channel, state));
    stepChannelModulation(channel);
}

bool AudioEngine::runCommandPhase(int channel) {
    SequencerChannel& state = channels[static_cast<std::size_t>(channel)];
    std::int32_t& cost = channelCosts[static_cast<std::size_t>(channel)];
    const int voice = kChannelVoice[static_cast<std::size_t>(channel)];
    for (int commands = 0;;) {
        // The flag is rebuilt for each command, so a default length set by one command already
        // decides which decoding of the next address is found.
        const MusicNodeKey key = musicNodeKey(static_cast<std::uint32_t>(state.address), state.defaultLength != 0,
                                              static_cast<std::uint32_t>(channel));
        const auto found = audioData->musicNodes.find(key);
        if (found == audioData->musicNodes.end()) throwMusicFault("Music command missing from identified graph.");
        const MusicNode& node = found->second;
        const std::int32_t commandAddress = state.address;

        if (node.opcode == kNote) {
            // Like every command, the note moves the channel on before it
            // reads its payload, so a short one faults with the channel there.
            state.address = node.next;
            const int note = payloadByte(node, 0);
            // With a default length in force byte 1 is not asked for, so a one-byte note is
            // complete.
            const int length = state.defaultLength != 0 ? state.defaultLength : payloadByte(node, 1);
            if (workAccounting != 0) {
                addCycleCost(cost, commandCycleCost(kNote, state) +
                                       noteStartCycleCost(channel, state, note, length, commandAddress));
            }
            startChannelNote(channel, note, length);
            return true;
        }
        if (workAccounting != 0) addCycleCost(cost, commandCycleCost(node.opcode, state));
        state.address = node.next;

        switch (node.opcode) {
            case kLoopStart:
                // A channel has one loop slot, so a loop inside another overwrites the outer count
                // and address.
                state.loopCount = payloadByte(node, 0);
                state.loopAddress = node.next;
                break;
            case kLoopEnd: {
                // Tested before the decrement: a count of 3 plays the body three times, going back
                // on 3 and 2 and onward on 1. A count of 0 wraps to 255 and gives 256 passes.
                const std::int32_t before = state.loopCount;
                state.loopCount = (before - 1) & 255;
                if (before != 1) state.address = state.loopAddress;
                break;
            }
            case kDefaultLength:
                state.defaultLength = payloadByte(node, 0);
                break;
            case kEnd:
                // The voice keeps its registers and goes on sounding.
                state.active = 0;
                return false;
            case kCall: {
                if (static_cast<int>(state.callStack.size()) >= kMaxMusicCallDepth) {
                    throwMusicFault("Music call depth exceeds original slots.");
                }
                const int target = payloadWord(node, 0);
                state.callStack.push_back(node.next);
                state.address = target;
                break;
            }
            case kReturn:
                if (state.callStack.empty()) throwMusicFault("Music return without call.");
                state.address = state.callStack.back();
                state.callStack.pop_back();
                break;
            case kTranspose:
                state.transpose = payloadByte(node, 0);
                break;
            case kFineTune:
                state.fineTune = payloadByte(node, 0);
                break;
            case kJump:
                state.address = payloadWord(node, 0);
                break;
            case kEnvelope: {
                // The bytes are read before any field is set, so a short payload leaves the old
                // envelope whole. Levels 0xF3 give start 15 and sustain 3; periods 0x27 give
                // attack 2 and decay 7. The start values wait for the next note, while a running
                // software envelope picks up the new sustain and periods as it goes.
                const int levels = payloadByte(node, 0);
                const int periods = payloadByte(node, 1);
                const int startPhase = payloadByte(node, 2);
                state.envelopeStartLevel = levels >> 4;
                state.sustainLevel = levels & 15;
                state.attackPeriod = periods >> 4;
                state.decayPeriod = periods & 15;
                state.envelopeStartPhase = startPhase;
                break;
            }
            case kEnvelopeMode:
                // This picks between the envelope kinds at the next note; kEnvelope alone does not
                // switch.
                state.envelopeMode = payloadByte(node, 0);
                break;
            case kVibrato: {
                const int depth = payloadByte(node, 0);
                const int rise = payloadByte(node, 1);
                const int fall = payloadByte(node, 2);
                state.vibratoDepth = depth;
                state.vibratoRiseWait = rise;
                state.vibratoFallWait = fall;
                break;
            }
            case kPortamento:
                state.portamentoSpeed = payloadByte(node, 0);
                break;
            case kDuty:
                state.dutyByte = payloadByte(node, 0);
                break;
            case kSlide: {
                const int delay = payloadByte(node, 0);
                const int step = payloadByte(node, 1);
                const int halfPeriod = payloadByte(node, 2);
                const int startDirection = payloadByte(node, 3);
                state.slideDelay = delay;
                state.slideStep = step;
                state.slideHalfPeriod = halfPeriod;
                state.slideStartDirection = startDirection;
                break;
            }
            case kSkipTranspose:
                // startChannelNote adds 1 and wraps this to 0, so it covers one note.
                state.skipTranspose = 255;
                break;
            case kDelayedFrequency: {
                const int duration = payloadByte(node, 0);
                const int frequency = payloadWord(node, 1);
                state.delayedFrequencyDuration = duration;
                state.delayedFrequency = frequency;
                break;
            }
            case kInstrument: {
                const int period = payloadByte(node, 0);
                const int instrument = payloadWord(node, 1);
                state.instrumentPeriod = period;
                state.instrumentKey = instrument;
                // Bit 7 selects the instrument table at the next note, until a mode command
                // replaces it. The table itself is looked up when the envelope first needs a
                // level.
                state.envelopeMode = 255;
                break;
            }
            case kReleasePoint:
                state.releasePoint = payloadByte(node, 0);
                break;
            case kReleaseBeforeEnd:
                state.releaseBeforeEnd = payloadByte(node, 0);
                break;
            case kPanning: {
                const int sides = payloadByte(node, 0);
                if (sides > 3) throwMusicFault("Invalid native audio data.");
                // Sides 2 on voice 1 clears 0x22 and sets 0x20, so 0xFF becomes 0xFD; the other
                // voices keep their bits.
                const int right = 1 << voice;
                const int left = 1 << (4 + voice);
                panning = (panning & ~(right | left)) | ((sides & 1) != 0 ? right : 0) | ((sides & 2) != 0 ? left : 0);
                break;
            }
            case kStopAll:
                // Channels later in this same update find themselves inactive, and updateAudio
                // steps none while the flag is 0; startSong sets it again.
                driverEnabled = 0;
                for (SequencerChannel& other : channels) other.active = 0;
                for (VoiceRegisters& other : voices) other.enabled = 0;
                return false;
            case kWaveUpload:
                uploadWavePattern(checkedAt(audioData->waves, static_cast<std::uint16_t>(payloadWord(node, 0))));
                break;
            case kWaveVolume: {
                const int volume = payloadByte(node, 0);
                if (volume > 3) throwMusicFault("Invalid native audio data.");
                // Only the wave voice reads the shift; other channels set their own voice's unused field.
                voiceOfChannel(channel).waveShift = volume == 0 ? 4 : 3 - volume;
                break;
            }
            case kNarrowNoise:
                // Merged into the noise code when a note starts, so the sounding note keeps its
                // width.
                state.noiseWidth = kNarrowNoiseWidth;
                break;
            case kWideNoise:
                state.noiseWidth = 0;
                break;
            case kUnimplementedA:
            case kUnimplementedB:
            default:
                // The loader accepts both unimplemented opcodes, so data holding them loads and
                // faults when a channel gets there.
                throwMusicFault("Unimplemented optional music command.");
        }
        // The 2048th command without a note throws; without this limit a jump back to itself would
        // never leave the loop.
        if (++commands > kMaxCommandsPerUpdate) throwMusicFault("Music stream failed to yield a note.");
    }
}

}  // namespace quorvel
