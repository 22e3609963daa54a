/*
 * Reads the audio package in one forward pass and turns it into an AudioData. loadAudioData takes
 * the fixed tables first, then the command nodes, then instruments and waves through
 * readKeyedTables; the order of the reads is the format itself, so none can move alone. Counts,
 * lengths and duplicate keys are checked here, while a root or next address with no matching node
 * passes the load. A rejected value throws, so no partly filled AudioData is returned.
 */
#include "audio/audio_data.h"

namespace quorvel {

namespace {

[[noreturn]] void throwInvalidAudio() { throwPackageFault(kAudioPackage.format); }

// Instruments and waves share one layout: count, then key, length and bytes.
void readKeyedTables(PackageCursor& cursor, std::unordered_map<std::uint16_t, std::vector<std::uint8_t>>& tables) {
    const int count = readAudioU16(cursor);
    if (count > kMaxAudioTables) throwInvalidAudio();
    for (int index = 0; index < count; ++index) {
        const std::uint16_t key = readAudioU16(cursor);
        const int length = readAudioU16(cursor);
        // Lengths run from 1 to 256, so the 8-bit instrumentPosition can reach each byte of the
        // longest table.
        if (length == 0 || length > kMaxAudioTableBytes) throwInvalidAudio();
        // emplace keeps the first table and reports false for a repeated key; without the test the
        // second would vanish unnoticed.
        if (!tables.emplace(key, readAudioBytes(cursor, static_cast<std::size_t>(length))).second) {
            throwInvalidAudio();
        }
    }
}

}  // namespace

std::vector<std::uint8_t> readAudioBytes(PackageCursor& cursor, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    cursor.readBytes(bytes);
    return bytes;
}

std::uint16_t readAudioU16(PackageCursor& cursor) { return cursor.readU16(); }

AudioData loadAudioData(const std::filesystem::path& path) {
    PackageCursor cursor = openPackage(path, kAudioPackage);
    AudioData data;
    for (std::int32_t& frequency : data.frequencyTable) frequency = readAudioU16(cursor);
    cursor.readBytes(data.defaultWave);
    for (auto& song : data.songRoots) {
        for (std::int32_t& root : song) root = readAudioU16(cursor);
    }
    for (auto& effect : data.effectRoots) {
        for (std::int32_t& root : effect) root = readAudioU16(cursor);
    }

    const int nodeCount = readAudioU16(cursor);
    if (nodeCount < 1 || nodeCount > kMaxMusicNodes) throwInvalidAudio();
    for (int index = 0; index < nodeCount; ++index) {
        // The whole header is read before any field is judged, so a header cut
        // short reports truncation even when a field is also out of range.
        const int channel = cursor.readU8();
        const std::uint16_t address = cursor.readU16();
        const int defaultLengthFlag = cursor.readU8();
        const int opcode = cursor.readU8();
        const std::uint16_t next = cursor.readU16();
        const int payloadLength = cursor.readU8();
        if (channel >= kSequencerChannelCount || defaultLengthFlag > 1 || opcode >= kMusicOpcodeCount) {
            throwInvalidAudio();
        }
        if (payloadLength > kMaxMusicPayload) throwInvalidAudio();
        MusicNode node{opcode, next, readAudioBytes(cursor, static_cast<std::size_t>(payloadLength))};
        // Address 0x4000 with the flag set on channel 2 packs to 0x54000. The tests above hold the
        // channel to 0 to 5, and a repeated key is rejected below.
        const MusicNodeKey key = musicNodeKey(address, defaultLengthFlag != 0, static_cast<std::uint32_t>(channel));
        if (!data.musicNodes.emplace(key, std::move(node)).second) throwInvalidAudio();
    }

    readKeyedTables(cursor, data.instruments);
    readKeyedTables(cursor, data.waves);
    cursor.requireEnd();
    return data;
}

}  // namespace quorvel
