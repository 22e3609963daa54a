/*
 * Generates the synthetic audio content and encodes it as a package file. syntheticAudioData fills
 * the pitch table, waves and instrument, then lets the song and effect composers add command nodes
 * through one running address. audioPackageBytes writes the result field by field, sorting every
 * keyed table so that equal content gives equal bytes.
 */
#include "tools/synthetic/audio_package.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synthetic/audio_makers.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel::tools {

namespace {

// Note index 0 is C two octaves below middle C; the pulse voices sound
// 131072 / (2048 - x) Hz for a register value x, the wave voice an octave lower.
constexpr double kLowestNoteHz = 65.406;
constexpr double kPulseRegisterHz = 131072.0;
// The largest value of an 11-bit pitch register; 2048 would make the divisor in the frequency
// formula zero.
constexpr int kMaxPitchRegister = 2047;
constexpr int kFirstAddress = 0x0100;

// Solves the pulse formula for x, giving 2048 - 131072 / hertz. Index 0 at 65.406 Hz gives about
// 44.02, so 44; index 12, an octave up, gives 1046. The clamp keeps very high notes from rounding
// up to 2048.
std::int32_t pitchRegister(int noteIndex) {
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
            // Maps a shape value of -1 to 1 onto levels 0 to 15. Zero lands on 7.5, which lround
            // takes up to 8, so a sine starts at 8.
            return std::clamp(static_cast<int>(std::lround(7.5 + 7.5 * shape(position / 32.0))), 0, 15);
        };
        bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(sample(2 * k) << 4 | sample(2 * k + 1));
    }
    return bytes;
}

double sine(double phase) { return std::sin(2.0 * std::numbers::pi * phase); }
// Climbs from -1 at phase 0 to 1 at phase 0.5 and returns to -1 at phase 1.
double triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }
// The two weights add up to 1, so the sum stays within -1 to 1 and the clamp in packedWave does
// not flatten it.
double hollow(double phase) { return 0.6 * sine(phase) + 0.4 * sine(3.0 * phase); }

// Swells to a held level; after the release it falls away and holds silence.
std::vector<std::uint8_t> harmonyInstrumentLevels() {
    std::vector<std::uint8_t> levels;
    for (const int level : {5, 8, 10, 9, 8}) levels.push_back(static_cast<std::uint8_t>(level));
    levels.push_back(0x80);
    // Gives 6, 4, 2, 0; the zero has to be included, as it is the level held at the end.
    for (int level = 6; level >= 0; level -= 2) levels.push_back(static_cast<std::uint8_t>(level));
    levels.push_back(0x80);
    return levels;
}

// An unordered_map iterates in an unspecified order, so writing straight from it could change the
// file between library implementations.
template <class Map>
std::vector<typename Map::key_type> sortedKeys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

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

AudioData syntheticAudioData() {
    AudioData data;
    for (int index = 0; index < kFrequencyTableSize; ++index) {
        data.frequencyTable[static_cast<std::size_t>(index)] = pitchRegister(index);
    }
    const std::vector<std::uint8_t> defaultWave = packedWave(triangle);
    std::copy(defaultWave.begin(), defaultWave.end(), data.defaultWave.begin());
    data.waves[audio_writer::kRoundWave] = packedWave(sine);
    data.waves[audio_writer::kHollowWave] = packedWave(hollow);
    data.instruments[audio_writer::kHarmonyInstrument] = harmonyInstrumentLevels();

    // Songs and effects share this counter, so no two commands get the same address and no node
    // overwrites another.
    int nextAddress = kFirstAddress;
    for (int song = 0; song < kSongCount; ++song) audio_writer::composeSong(data, song, nextAddress);
    for (int effect = 0; effect < kEffectCount; ++effect) audio_writer::composeEffect(data, effect, nextAddress);
    return data;
}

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
    // The count fits 16 bits for composed data: addresses start at 0x0100 and the assembler throws
    // on reaching 0xFFFF.
    writer.u16(static_cast<std::uint16_t>(data.musicNodes.size()));
    for (const MusicNodeKey key : sortedKeys(data.musicNodes)) {
        const MusicNode& node = data.musicNodes.at(key);
        // The key holds the address in its low 16 bits, the default length flag in bit 16 and the
        // channel above. Key 0x70100 is channel 3, flag set, address 0x0100. Sorting by key
        // therefore groups nodes by channel, then by flag.
        writer.u8(static_cast<std::uint8_t>(key >> 17));
        writer.u16(static_cast<std::uint16_t>(key & 0xFFFF));
        writer.u8(static_cast<std::uint8_t>((key >> 16) & 1));
        writer.u8(static_cast<std::uint8_t>(node.opcode));
        writer.u16(static_cast<std::uint16_t>(node.next));
        writer.u8(static_cast<std::uint8_t>(node.payload.size()));
        writer.append(node.payload);
    }
    writeKeyedTables(writer, data.instruments);
    writeKeyedTables(writer, data.waves);
    // The buffer is a member of writer, so a plain return would copy it.
    return std::move(writer.bytes);
}

std::string_view writeAudioPackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kAudioPackage.fileName, audioPackageBytes(syntheticAudioData()));
    return kAudioPackage.fileName;
}

}  // namespace quorvel::tools
