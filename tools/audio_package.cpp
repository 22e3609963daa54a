/*
 * Composes a small set of songs and sound effects from plan tables and turns the result into the
 * bytes of one package file. buildAudioPackage fills the pitch table, waves and instrument, then
 * lets the composers write commands through a ChannelAssembler. One address counter runs by
 * reference through every song and effect, so channels lie one after another, and the root tables
 * record where each begins. The melodies come from seeded arithmetic and the keyed tables are
 * written in sorted order, which makes the result repeatable. Changing a plan moves the addresses
 * of whatever is composed after it.
 */
#include "tools/audio_package.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/package_writer.h"

namespace quorvel::tools {

namespace {

// Note index 0 is C two octaves below middle C; the pulse voices sound
// 131072 / (2048 - x) Hz for a register value x, the wave voice an octave lower.
constexpr double kLowestNoteHz = 65.406;
constexpr double kPulseRegisterHz = 131072.0;
// Keeps the divisor 2048 - x at 1 or more.
constexpr int kMaxPitchRegister = 2047;
constexpr int kFirstAddress = 0x0100;

// These numbers are stored in the package as they stand, so changing one changes what a reader of
// the file is told to do.
enum Opcode : std::uint8_t {
    kNote = 0,
    kDefaultLength = 3,
    kEnd = 4,
    kJump = 9,
    kEnvelope = 11,
    kEnvelopeMode = 12,
    kVibrato = 13,
    kDuty = 15,
    kSlide = 16,
    kInstrument = 19,
    kReleaseBeforeEnd = 21,
    kWaveUpload = 25,
    kWaveVolume = 26,
    kWideNoise = 28,
};

constexpr std::uint8_t kSoftwareEnvelope = 1;
constexpr int kWaveChannelNumber = 2;
constexpr std::uint8_t kDecayPhase = 1;
constexpr std::uint8_t kRisingSlide = 255;

// Split a 16-bit value for payloads, which hold the low byte first: 0x0123 becomes 0x23, 0x01.
std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 255); }
std::uint8_t highByte(int value) { return static_cast<std::uint8_t>((value >> 8) & 255); }

// A noise note byte is its noise code with the nibbles swapped.
std::uint8_t noiseNote(int code) { return static_cast<std::uint8_t>(((code << 4) | (code >> 4)) & 255); }

// Emits one channel's commands at consecutive addresses, each continuing at
// the next one, and tracks the default length that the keys depend on.
struct ChannelAssembler {
    AudioData& data;
    int channel;
    // Refers to the counter of the whole package, so the next assembler carries on where this one
    // stopped.
    int& nextAddress;
    // 0 means that no default is in force and each note carries its own length.
    int defaultLength = 0;

    // A place to jump back to. The flag is kept with the address because both are part of a node's
    // key.
    struct Label {
        int address;
        bool defaultLengthFlag;
    };

    [[nodiscard]] Label here() const { return {nextAddress, defaultLength != 0}; }

    // Stores the command under address, length flag and channel, and links it to the following
    // address, even for a jump or an end. The key is made before a default length takes effect, so
    // that command is filed under the old flag and its successors under the new one.
    void emit(std::uint8_t opcode, std::vector<std::uint8_t> payload = {}) {
        // The highest address used is 0xFFFE, so the next index, at most 0xFFFF, still fits the 16
        // bits it is written in.
        if (nextAddress >= 0xFFFF) throw std::logic_error("audio package addresses exhausted");
        const MusicNodeKey key = musicNodeKey(static_cast<std::uint32_t>(nextAddress), defaultLength != 0,
                                              static_cast<std::uint32_t>(channel));
        // Has to read the payload before the next line moves it away. An empty payload makes at()
        // throw.
        if (opcode == kDefaultLength) defaultLength = payload.at(0);
        data.musicNodes[key] = MusicNode{opcode, nextAddress + 1, std::move(payload)};
        ++nextAddress;
    }

    // Callers pass the length in either case. Under a default length it is only checked and then
    // left out of the payload, so a differing length throws instead of being lost.
    void note(int index, int length) {
        if (defaultLength != 0) {
            if (length != defaultLength) throw std::logic_error("note length differs from the default length");
            emit(kNote, {static_cast<std::uint8_t>(index)});
        } else {
            // The length has to fit a byte. The longest in the songs is the closing bass note at
            // 12 updates per eighth, 8 * 12 = 96.
            emit(kNote, {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(length)});
        }
    }

    // A decaying software envelope: start level, level it settles at, updates per step - 1.
    void envelope(int startLevel, int sustainLevel, int decayPeriod) {
        // Both levels must be 0 to 15 to share a byte: start 12 and sustain 5 give 0xC5.
        emit(kEnvelope, {static_cast<std::uint8_t>(startLevel << 4 | sustainLevel),
                         static_cast<std::uint8_t>(decayPeriod), kDecayPhase});
        emit(kEnvelopeMode, {kSoftwareEnvelope});
    }

    // A voice goes on sounding after its channel ends, so a part that ends
    // first brings its voice to level 0 (the wave voice to its silent volume).
    void silenceAndEnd() {
        if (channel == kWaveChannelNumber) {
            emit(kWaveVolume, {0});
        } else {
            envelope(0, 0, 0);
            // Under a default length only that very length gets past the check in note, so it is
            // used here; otherwise one update is enough.
            note(0, defaultLength != 0 ? defaultLength : 1);
        }
        emit(kEnd);
    }

    void jump(const Label& target) {
        // The jump target is looked up under the flag in force here.
        if (target.defaultLengthFlag != (defaultLength != 0)) throw std::logic_error("jump changes the length flag");
        emit(kJump, {lowByte(target.address), highByte(target.address)});
    }
};

// ---- songs ---------------------------------------------------------------

constexpr std::array<int, 7> kMajorScale{0, 2, 4, 5, 7, 9, 11};
// Semitones above the tonic for the seven degrees. The third is 3 here and 4 in the major scale.
constexpr std::array<int, 7> kMinorScale{0, 2, 3, 5, 7, 8, 10};

// A Loop ends its channels with a jump back, a Jingle with silence and an end command.
enum class SongShape { Loop, Jingle };
// Sets where the lead starts and which way its weak beats move: Rise goes up, Fall goes down,
// Wander goes either way.
enum class Contour { Wander, Rise, Fall };

// One row describes all four channels of a song. The chords are read by bar modulo 4, so a two-bar
// song uses only the first two.
struct SongPlan {
    SongShape shape;
    int key;  // note index of the tonic in the lead's octave
    bool minor;
    int stepUpdates;            // updates per eighth note
    std::array<int, 4> chords;  // scale degree of the chord of each bar
    int bars;
    Contour contour;
    std::uint8_t leadDuty;   // duty byte of the lead
    bool harmonyInstrument;  // instrument envelope on the harmony
    // Feeds only the lead; harmony, bass and drums follow from the other fields.
    std::uint32_t seed;
};

// Fourteen songs: boot, title, instructions, failed, success and perfect
// results, name entry, password, the five stunts, game over.
const std::array<SongPlan, kSongCount> kSongPlans{{
    {SongShape::Jingle, 24, false, 6, {0, 4, 0, 0}, 2, Contour::Rise, 0x80, false, 11},
    {SongShape::Loop, 26, false, 8, {0, 5, 3, 4}, 4, Contour::Wander, 0x80, true, 21},
    {SongShape::Loop, 21, false, 10, {0, 3, 0, 4}, 4, Contour::Wander, 0x40, false, 31},
    {SongShape::Jingle, 21, true, 9, {0, 3, 4, 0}, 2, Contour::Fall, 0x40, false, 41},
    {SongShape::Jingle, 24, false, 7, {0, 3, 4, 0}, 2, Contour::Rise, 0x80, false, 51},
    {SongShape::Jingle, 28, false, 6, {0, 3, 4, 0}, 3, Contour::Rise, 0xC0, true, 61},
    {SongShape::Loop, 19, false, 9, {0, 3, 4, 3}, 4, Contour::Wander, 0x80, true, 71},
    {SongShape::Loop, 21, true, 11, {0, 5, 3, 4}, 4, Contour::Wander, 0x40, false, 81},
    {SongShape::Loop, 24, false, 6, {0, 4, 5, 3}, 4, Contour::Wander, 0x80, false, 91},
    {SongShape::Loop, 23, true, 6, {0, 5, 6, 4}, 4, Contour::Wander, 0x40, true, 101},
    {SongShape::Loop, 26, false, 7, {0, 3, 0, 4}, 4, Contour::Wander, 0xC0, false, 111},
    {SongShape::Loop, 20, true, 5, {0, 6, 5, 4}, 4, Contour::Wander, 0x80, true, 121},
    {SongShape::Loop, 25, false, 6, {0, 1, 3, 4}, 4, Contour::Wander, 0x40, false, 131},
    {SongShape::Jingle, 19, true, 12, {0, 5, 4, 0}, 2, Contour::Fall, 0x40, true, 141},
}};

constexpr int kEighthsPerBar = 8;
// Keys into the instrument and wave tables that buildAudioPackage fills; a command carries the
// key, not the data.
constexpr std::uint16_t kHarmonyInstrument = 1;
constexpr std::uint16_t kRoundWave = 1;
constexpr std::uint16_t kHollowWave = 2;

// A small linear congruential generator: the melodies are composed, not stored.
struct Composer {
    std::uint32_t state;
    // Returns 0 to bound - 1, and bound must be positive. The unsigned product wraps at 32 bits as
    // intended, and the upper half is used because the low bits of such a generator repeat
    // quickly. From seed 11 the state becomes 3548745448, its upper half is 54149, and next(3)
    // gives 2.
    int next(int bound) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(bound));
    }
};

// Turns a scale degree of any sign into semitones from the tonic. The octave is rounded down so
// that the index stays 0 to 6: in major, degree 9 is octave 1, index 2, giving 16, and degree -1
// is octave -1, index 6, giving 11 - 12 = -1. Plain division would give octave 0 for -1 and index
// outside the table.
int scaleOffset(const SongPlan& plan, int degree) {
    const auto& scale = plan.minor ? kMinorScale : kMajorScale;
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return scale[static_cast<std::size_t>(degree - 7 * octave)] + 12 * octave;
}

int chordOfBar(const SongPlan& plan, int bar) { return plan.chords[static_cast<std::size_t>(bar % 4)]; }

// Walks through scale degrees: strong beats snap to a tone of the bar's chord, weak beats step on
// from there as the contour says.
void composeLead(ChannelAssembler& lead, const SongPlan& plan, Composer& composer) {
    lead.emit(kDuty, {plan.leadDuty});
    lead.envelope(12, 5, 2);
    // Taken after duty and envelope, which stay set, so a loop does not send them again.
    const ChannelAssembler::Label top = lead.here();
    int degree = plan.contour == Contour::Fall ? 7 : 0;
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int chord = chordOfBar(plan, bar);
        for (int step = 0; step < kEighthsPerBar;) {
            const bool lastNote = plan.shape == SongShape::Jingle && bar == plan.bars - 1 && step == 4;
            int length = composer.next(3) == 0 ? 2 : 1;
            if (lastNote) length = kEighthsPerBar - step;
            if (step % 2 == 0) {
                // Strong beats take a chord tone near the walk.
                const int tone = chord + 2 * composer.next(3);
                // Shifts the chord tone by whole octaves to the one nearest the current degree,
                // which avoids wide leaps: from degree 6 with tone 0, 6 / 7 rounds to 1 and the
                // result is 7.
                degree = tone + 7 * static_cast<int>(std::lround((degree - tone) / 7.0));
            } else if (plan.contour == Contour::Rise) {
                degree += 1 + composer.next(2);
            } else if (plan.contour == Contour::Fall) {
                degree -= 1 + composer.next(2);
            } else {
                // Gives a step from -2 to 2, so the melody may also stay where it is.
                degree += composer.next(5) - 2;
            }
            if (lastNote) degree = plan.contour == Contour::Fall ? -7 : 7;
            // The next step starts from the limited degree, so the walk cannot drift further and
            // further out.
            degree = std::clamp(degree, -5, 11);
            // In a major song with key 24, degree 9 becomes note 40; two eighths at 6 updates last
            // 12.
            lead.note(plan.key + scaleOffset(plan, degree), length * plan.stepUpdates);
            step += length;
        }
    }
    if (plan.shape == SongShape::Loop) {
        lead.jump(top);
    } else {
        lead.silenceAndEnd();
    }
}

// Plays two half-bar notes over each chord, the fifth and then the octave above a root that lies
// an octave under the lead's key.
void composeHarmony(ChannelAssembler& harmony, const SongPlan& plan) {
    harmony.emit(kDuty, {0x00});
    // The instrument and the software envelope are alternatives: a plan uses one of them to shape
    // the harmony's level.
    if (plan.harmonyInstrument) {
        harmony.emit(kInstrument, {2, lowByte(kHarmonyInstrument), highByte(kHarmonyInstrument)});
        harmony.emit(kReleaseBeforeEnd, {6});
    } else {
        harmony.envelope(9, 3, 4);
    }
    const ChannelAssembler::Label top = harmony.here();
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int chord = chordOfBar(plan, bar);
        const int root = plan.key - 12 + scaleOffset(plan, chord);
        // The driver's vibrato steps whole note indices: with the chord's third
        // as its depth it plays a quick two-note arpeggio.
        const int third = scaleOffset(plan, chord + 2) - scaleOffset(plan, chord);
        // Sent again for each bar because the third depends on the chord: in major it is 4
        // semitones on degree 0 and 3 on degree 1.
        harmony.emit(kVibrato, {static_cast<std::uint8_t>(third), 3, 3});
        // For a major plan with key 24 and 6 updates per eighth, chord 0 has root 12, so notes 19
        // and 24 sound for 24 updates each.
        harmony.note(root + 7, 4 * plan.stepUpdates);
        harmony.note(root + 12, 4 * plan.stepUpdates);
    }
    if (plan.shape == SongShape::Loop) {
        harmony.jump(top);
    } else {
        harmony.silenceAndEnd();
    }
}

void composeBass(ChannelAssembler& bass, const SongPlan& plan, std::uint16_t wave) {
    // Taken before the setup commands, unlike in the other parts, so each pass of a loop sends the
    // wave and its volume again.
    const ChannelAssembler::Label top = bass.here();
    // The upload also brings the wave voice back after a pause.
    bass.emit(kWaveUpload, {lowByte(wave), highByte(wave)});
    bass.emit(kWaveVolume, {plan.minor ? std::uint8_t{2} : std::uint8_t{3}});
    for (int bar = 0; bar < plan.bars; ++bar) {
        // The same note index as the harmony's root, which the wave voice sounds an octave lower.
        const int root = plan.key - 12 + scaleOffset(plan, chordOfBar(plan, bar));
        const bool lastBar = plan.shape == SongShape::Jingle && bar == plan.bars - 1;
        // A jingle closes on one root note held for the whole bar instead of the moving figure.
        if (lastBar) {
            bass.note(root, kEighthsPerBar * plan.stepUpdates);
            continue;
        }
        // Four notes of two eighths fill the eight eighths of a bar.
        for (const int interval : {0, 7, 12, 7}) bass.note(root + interval, 2 * plan.stepUpdates);
    }
    if (plan.shape == SongShape::Loop) {
        bass.jump(top);
    } else {
        bass.silenceAndEnd();
    }
}

// Drum sounds as noise codes (clock shift, width, divisor) and envelopes.
struct Drum {
    // Kept in unswapped form; composeDrums passes it through noiseNote, which turns the snare's
    // 0x32 into 0x23.
    int code;
    int startLevel;
    int decayPeriod;
};
constexpr Drum kKick{0x55, 10, 1};
constexpr Drum kSnare{0x32, 8, 2};
constexpr Drum kHat{0x00, 4, 0};

void composeDrums(ChannelAssembler& drums, const SongPlan& plan) {
    drums.emit(kWideNoise);
    // Comes before the label: the jump back runs with a default length in force, and a label taken
    // earlier would carry the other flag and make jump throw. Each drum note lasts exactly this
    // long, so its payload is the noise byte alone.
    drums.emit(kDefaultLength, {static_cast<std::uint8_t>(plan.stepUpdates)});
    const ChannelAssembler::Label top = drums.here();
    for (int bar = 0; bar < plan.bars; ++bar) {
        for (int step = 0; step < kEighthsPerBar; ++step) {
            // Steps 0 and 4 are kicks, 2 and 6 snares, and the odd steps hats.
            const Drum& drum = step % 4 == 0 ? kKick : step % 4 == 2 ? kSnare : kHat;
            drums.envelope(drum.startLevel, 0, drum.decayPeriod);
            drums.note(noiseNote(drum.code), plan.stepUpdates);
        }
    }
    if (plan.shape == SongShape::Loop) {
        drums.jump(top);
    } else {
        drums.silenceAndEnd();
    }
}

// Composes the four channels one after another. Each root has to be stored before its composer
// runs, because composing moves the shared counter. A new assembler per channel also starts again
// without a default length.
void composeSong(AudioData& data, int song, int& nextAddress) {
    const SongPlan& plan = kSongPlans[static_cast<std::size_t>(song)];
    Composer composer{plan.seed};
    auto& roots = data.songRoots[static_cast<std::size_t>(song)];

    ChannelAssembler lead{data, 0, nextAddress};
    roots[0] = nextAddress;
    composeLead(lead, plan, composer);
    ChannelAssembler harmony{data, 1, nextAddress};
    roots[1] = nextAddress;
    composeHarmony(harmony, plan);
    ChannelAssembler bass{data, 2, nextAddress};
    roots[2] = nextAddress;
    // Even song numbers get the round wave and odd ones the hollow wave.
    composeBass(bass, plan, song % 2 == 0 ? kRoundWave : kHollowWave);
    ChannelAssembler drums{data, 3, nextAddress};
    roots[3] = nextAddress;
    composeDrums(drums, plan);
}

// ---- effects -------------------------------------------------------------

enum class EffectFamily { Blip, Chime, SweepUp, SweepDown, Hit, Burst };

// The meaning of pitch depends on the family: Hit and Burst hold a noise code there, the others a
// note index.
struct EffectPlan {
    EffectFamily family;
    int pitch;   // note index of the first tone, or the noise code
    int length;  // updates per tone
};

// Twenty-six effects from six families: menu blips, chimes, rising and
// falling sweeps, noise hits, and bursts of noise over a falling tone.
const std::array<EffectPlan, kEffectCount> kEffectPlans{{
    {EffectFamily::Blip, 48, 4},       {EffectFamily::Chime, 43, 5},      {EffectFamily::SweepUp, 30, 18},
    {EffectFamily::Hit, 0x44, 10},     {EffectFamily::Burst, 0x63, 40},   {EffectFamily::Chime, 48, 4},
    {EffectFamily::SweepDown, 50, 16}, {EffectFamily::Blip, 55, 3},       {EffectFamily::Hit, 0x21, 6},
    {EffectFamily::Chime, 40, 7},      {EffectFamily::SweepUp, 36, 12},   {EffectFamily::Burst, 0x54, 30},
    {EffectFamily::Blip, 43, 6},       {EffectFamily::SweepDown, 45, 24}, {EffectFamily::Hit, 0x35, 14},
    {EffectFamily::Chime, 52, 3},      {EffectFamily::SweepUp, 24, 24},   {EffectFamily::Burst, 0x71, 56},
    {EffectFamily::Blip, 60, 2},       {EffectFamily::Hit, 0x12, 8},      {EffectFamily::SweepDown, 55, 10},
    {EffectFamily::Chime, 36, 9},      {EffectFamily::Blip, 38, 8},       {EffectFamily::SweepUp, 42, 8},
    {EffectFamily::Hit, 0x67, 20},     {EffectFamily::Chime, 45, 6},
}};

// Every effect sets the duty, envelope and noise width it relies on: the
// effect channels keep them from whichever effect ran before.
void composePulseEffect(ChannelAssembler& pulse, const EffectPlan& plan) {
    pulse.emit(kDuty, {plan.family == EffectFamily::Blip ? std::uint8_t{0x40} : std::uint8_t{0x80}});
    switch (plan.family) {
        case EffectFamily::Blip:
            // Two short tones an octave apart.
            pulse.envelope(13, 0, 0);
            pulse.note(plan.pitch, plan.length);
            pulse.note(plan.pitch + 12, plan.length);
            break;
        case EffectFamily::Chime:
            pulse.envelope(14, 0, 1);
            // The intervals 0, 4 and 7 make a major chord, played one tone after another.
            for (const int interval : {0, 4, 7}) pulse.note(plan.pitch + interval, plan.length);
            break;
        case EffectFamily::SweepUp:
        case EffectFamily::SweepDown: {
            const bool rising = plan.family == EffectFamily::SweepUp;
            // Longer sweeps decay more slowly: length 8 gives a period of 1, length 18 gives 2 and
            // length 24 gives 3.
            pulse.envelope(15, 0, 1 + plan.length / 12);
            pulse.emit(kSlide,
                       {1, static_cast<std::uint8_t>(rising ? 6 : 9), 0, rising ? kRisingSlide : std::uint8_t{0}});
            pulse.note(plan.pitch, plan.length);
            // The second tone lasts half as long and carries on in the direction of the sweep: up
            // 7 semitones or down 5.
            pulse.note(plan.pitch + (rising ? 7 : -5), plan.length / 2);
            break;
        }
        case EffectFamily::Burst:
            pulse.envelope(12, 0, 3);
            pulse.emit(kSlide, {2, 12, 0, 0});
            // The pitch of a Burst is a noise code and cannot serve as a note here, so the falling
            // tone uses fixed indices. Its two halves together last as long as the first noise
            // note.
            pulse.note(30, plan.length / 2);
            pulse.note(26, plan.length / 2);
            break;
        // composeEffect gives a Hit no pulse channel; the case is here so that the switch names
        // every family.
        case EffectFamily::Hit:
            break;
    }
    pulse.silenceAndEnd();
}

// Plays a loud burst and then a quieter, shorter one whose code has its high nibble raised by 1.
// For code 0x44 and length 10, the second note uses 0x54, stored as 0x45, and lasts 6 updates.
void composeNoiseEffect(ChannelAssembler& noise, const EffectPlan& plan) {
    noise.emit(kWideNoise);
    noise.envelope(15, 0, plan.length / 8);
    noise.note(noiseNote(plan.pitch), plan.length);
    noise.envelope(8, 0, 1);
    noise.note(noiseNote(plan.pitch + 0x10), plan.length / 2 + 1);
    noise.silenceAndEnd();
}

// Hit uses only the noise channel, Burst uses both, and the other families only the pulse channel.
// A root whose channel is not composed keeps the value it had in AudioData.
void composeEffect(AudioData& data, int effect, int& nextAddress) {
    const EffectPlan& plan = kEffectPlans[static_cast<std::size_t>(effect)];
    auto& roots = data.effectRoots[static_cast<std::size_t>(effect)];
    if (plan.family != EffectFamily::Hit) {
        ChannelAssembler pulse{data, 4, nextAddress};
        roots[0] = nextAddress;
        composePulseEffect(pulse, plan);
    }
    if (plan.family == EffectFamily::Hit || plan.family == EffectFamily::Burst) {
        ChannelAssembler noise{data, 5, nextAddress};
        roots[1] = nextAddress;
        composeNoiseEffect(noise, plan);
    }
}

// ---- tables --------------------------------------------------------------

std::int32_t pitchRegister(int noteIndex) {
    // Twelve indices double the frequency. Index 12 is 130.812 Hz, 131072 / 130.812 is about 1002,
    // and the register becomes 1046.
    const double hertz = kLowestNoteHz * std::pow(2.0, noteIndex / 12.0);
    const double value = std::round(2048.0 - kPulseRegisterHz / hertz);
    return static_cast<std::int32_t>(std::clamp(value, 0.0, static_cast<double>(kMaxPitchRegister)));
}

// 32 four-bit samples of one cycle, packed two per byte, high nibble first.
template <class Shape>
std::vector<std::uint8_t> packedWave(Shape shape) {
    std::vector<std::uint8_t> bytes(kDefaultWaveBytes);
    for (int k = 0; k < kDefaultWaveBytes; ++k) {
        const auto sample = [&](int position) {
            // Maps a shape value from -1 to 1 onto 0 to 15: -1 gives 0, 0 gives 8 after rounding,
            // and 1 gives 15. The clamp stops a value outside that range from spilling into the
            // other nibble.
            return std::clamp(static_cast<int>(std::lround(7.5 + 7.5 * shape(position / 32.0))), 0, 15);
        };
        // Byte k holds samples 2k and 2k + 1, so the first byte has samples 0 and 1.
        bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(sample(2 * k) << 4 | sample(2 * k + 1));
    }
    return bytes;
}

double sine(double phase) { return std::sin(2.0 * std::numbers::pi * phase); }
// Rises from -1 at phase 0 to 1 at phase 0.5 and falls back again; both halves meet at 1.
double triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }
// Adds the third harmonic. The weights sum to 1, so the result stays within -1 to 1.
double hollow(double phase) { return 0.6 * sine(phase) + 0.4 * sine(3.0 * phase); }

// Swells to a held level; after the release it falls away and holds silence.
std::vector<std::uint8_t> harmonyInstrumentLevels() {
    std::vector<std::uint8_t> levels;
    for (const int level : {5, 8, 10, 9, 8}) levels.push_back(static_cast<std::uint8_t>(level));
    // Closes the held part. The levels here are at most 10, so 0x80 cannot be mistaken for one.
    levels.push_back(0x80);
    // Adds 6, 4, 2 and 0, so the release ends on silence.
    for (int level = 6; level >= 0; level -= 2) levels.push_back(static_cast<std::uint8_t>(level));
    levels.push_back(0x80);
    return levels;
}

// An unordered map promises no order of iteration; sorting the keys makes equal data give equal
// bytes.
template <class Map>
std::vector<typename Map::key_type> sortedKeys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Writes the number of tables, then key, length and bytes for each. The counts are 16 bits wide,
// so no table may exceed 65535 bytes.
void writeKeyedTables(PackageWriter& writer,
                      const std::unordered_map<std::uint16_t, std::vector<std::uint8_t>>& tables) {
    writer.u16(static_cast<std::uint16_t>(tables.size()));
    for (const std::uint16_t key : sortedKeys(tables)) {
        const auto& bytes = tables.at(key);
        writer.u16(key);
        writer.u16(static_cast<std::uint16_t>(bytes.size()));
        writer.append(bytes);
    }
}

}  // namespace

AudioData buildAudioPackage() {
    AudioData data;
    for (int index = 0; index < kFrequencyTableSize; ++index) {
        data.frequencyTable[static_cast<std::size_t>(index)] = pitchRegister(index);
    }
    const std::vector<std::uint8_t> defaultWave = packedWave(triangle);
    // The default wave is copied into storage that data already owns, whereas the keyed waves are
    // kept as vectors.
    std::copy(defaultWave.begin(), defaultWave.end(), data.defaultWave.begin());
    data.waves[kRoundWave] = packedWave(sine);
    data.waves[kHollowWave] = packedWave(hollow);
    data.instruments[kHarmonyInstrument] = harmonyInstrumentLevels();

    // Declared outside both loops so that effects continue after the last song and no two commands
    // share an address.
    int nextAddress = kFirstAddress;
    for (int song = 0; song < kSongCount; ++song) composeSong(data, song, nextAddress);
    for (int effect = 0; effect < kEffectCount; ++effect) composeEffect(data, effect, nextAddress);
    return data;
}

// The order of these writes is the file layout. The pitch table, default wave and roots have no
// length in front of them, so their sizes must match what the reader expects.
std::vector<std::uint8_t> audioPackageBytes(const AudioData& data) {
    PackageWriter writer;
    writer.magic(kAudioPackage.magic);
    for (const std::int32_t frequency : data.frequencyTable) writer.u16(static_cast<std::uint16_t>(frequency));
    writer.append(data.defaultWave);
    for (const auto& song : data.songRoots) {
        for (const std::int32_t root : song) writer.u16(static_cast<std::uint16_t>(root));
    }
    for (const auto& effect : data.effectRoots) {
        for (const std::int32_t root : effect) writer.u16(static_cast<std::uint16_t>(root));
    }
    // Fits 16 bits because each node takes one address and emit stops before they run out.
    writer.u16(static_cast<std::uint16_t>(data.musicNodes.size()));
    for (const MusicNodeKey key : sortedKeys(data.musicNodes)) {
        const MusicNode& node = data.musicNodes.at(key);
        // Takes the key apart: channel from bit 17 up, length flag in bit 16, address below. Key
        // 0x70100 is written as channel 3, address 0x0100, flag 1. Sorting therefore groups the
        // nodes by channel, then flag, then address.
        writer.u8(static_cast<std::uint8_t>(key >> 17));
        writer.u16(static_cast<std::uint16_t>(key & 0xFFFF));
        writer.u8(static_cast<std::uint8_t>((key >> 16) & 1));
        writer.u8(static_cast<std::uint8_t>(node.opcode));
        writer.u16(static_cast<std::uint16_t>(node.next));
        // One byte is enough for the length: the longest payload composed here is the four bytes
        // of a slide.
        writer.u8(static_cast<std::uint8_t>(node.payload.size()));
        writer.append(node.payload);
    }
    writeKeyedTables(writer, data.instruments);
    writeKeyedTables(writer, data.waves);
    // The bytes are a member of the writer, so without the move they would be copied on return.
    return std::move(writer.bytes);
}

std::string_view writeAudioPackage(const std::filesystem::path& directory) {
    // The bytes are complete before writePackageFile is called, so an exception while composing
    // comes before that call.
    writePackageFile(directory / kAudioPackage.fileName, audioPackageBytes(buildAudioPackage()));
    return kAudioPackage.fileName;
}

}  // namespace quorvel::tools
