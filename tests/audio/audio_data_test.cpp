/*
 * Builds audio.dat images byte by byte, damages them and compares the text the loader throws with
 * an expected string. A description of the package is altered by a case, serialized by
 * packageBytes, written to a scratch directory and handed to loadAudioData. The serializer lets
 * declared counts and lengths disagree with the data that follows, which is how inconsistent files
 * arise. Other tests load intact packages and check where fields land, including a round trip
 * through the synthetic package writer.
 */
#include "audio/audio_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "test_support.h"
#include "tools/synthetic/audio_package.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using testing::thrownText;

// audio.dat field by field, so that a case can break exactly one field.
struct RawNode {
    int channel = 0;
    int address = 1;
    int flag = 0;
    int opcode = 4;
    int next = 2;
    std::vector<std::uint8_t> payload;
    // Written as one byte in place of the real size, so a header can promise more bytes than
    // follow it.
    int payloadLength = -1;  // -1: the payload's size
};

RawNode nodeAt(int channel, int address, int flag = 0, int opcode = 4) {
    RawNode node;
    node.channel = channel;
    node.address = address;
    node.flag = flag;
    node.opcode = opcode;
    return node;
}

struct RawTable {
    int key = 1;
    std::vector<std::uint8_t> bytes{1, 2, 3};
    int length = -1;  // -1: the size of `bytes`
};

struct RawPackage {
    std::string magic = "QRVLAUD1";
    int nodeCount = -1;  // -1: the number of nodes
    std::vector<RawNode> nodes{RawNode{}};
    std::vector<RawTable> instruments{RawTable{}};
    std::vector<RawTable> waves{RawTable{7, std::vector<std::uint8_t>(16, 0x5A)}};
    // As with nodeCount, a negative value means the real number of entries; 128 can be declared
    // without building 128 tables.
    int instrumentCount = -1;
    int waveCount = -1;
    // npos exceeds any file size, so the default cuts nothing.
    std::size_t keepBytes = std::string::npos;  // cut the file after this many bytes
    std::vector<std::uint8_t> trailing;
};

// Both table sections share this layout: a 16-bit count, then per table a 16-bit key, a 16-bit
// length and the bytes. An override changes the declared number, not the data written.
void writeTables(tools::PackageWriter& writer, const std::vector<RawTable>& tables, int count) {
    writer.u16(static_cast<std::uint16_t>(count < 0 ? static_cast<int>(tables.size()) : count));
    for (const RawTable& table : tables) {
        writer.u16(static_cast<std::uint16_t>(table.key));
        writer.u16(static_cast<std::uint16_t>(table.length < 0 ? static_cast<int>(table.bytes.size()) : table.length));
        writer.append(table.bytes);
    }
}

// Order and widths are the file format: moving a write shifts all later sections and makes
// kFirstNodeOffset wrong. Trailing bytes go in before the cut, so keepBytes counts from the start
// of the complete file.
std::vector<std::uint8_t> packageBytes(const RawPackage& raw) {
    tools::PackageWriter writer;
    writer.magic(raw.magic);
    // Table values are computed from their index so that a wrong offset shows: 100 to 355 for
    // frequencies, 0x01 to 0xF1 for wave bytes, 1 to 56 for song roots.
    for (int index = 0; index < 256; ++index) writer.u16(static_cast<std::uint16_t>(100 + index));
    for (int index = 0; index < 16; ++index) writer.u8(static_cast<std::uint8_t>(0x10 * index + 1));
    for (int root = 0; root < 14 * 4; ++root) writer.u16(static_cast<std::uint16_t>(root + 1));
    // The second root of each pair is 0: pair 25 covers entries 50 and 51 and holds 51 and 0.
    for (int root = 0; root < 26 * 2; ++root) writer.u16(static_cast<std::uint16_t>(root % 2 == 0 ? root + 1 : 0));
    writer.u16(static_cast<std::uint16_t>(raw.nodeCount < 0 ? static_cast<int>(raw.nodes.size()) : raw.nodeCount));
    for (const RawNode& node : raw.nodes) {
        writer.u8(static_cast<std::uint8_t>(node.channel));
        writer.u16(static_cast<std::uint16_t>(node.address));
        writer.u8(static_cast<std::uint8_t>(node.flag));
        writer.u8(static_cast<std::uint8_t>(node.opcode));
        writer.u16(static_cast<std::uint16_t>(node.next));
        writer.u8(static_cast<std::uint8_t>(node.payloadLength < 0 ? static_cast<int>(node.payload.size())
                                                                   : node.payloadLength));
        writer.append(node.payload);
    }
    writeTables(writer, raw.instruments, raw.instrumentCount);
    writeTables(writer, raw.waves, raw.waveCount);
    writer.append(raw.trailing);
    if (raw.keepBytes < writer.bytes.size()) writer.bytes.resize(raw.keepBytes);
    return writer.bytes;
}

// Magic 8, frequencies 512, wave 16, song roots 112, effect roots 104 and node count 2 add up to
// 754 bytes. The node header that follows takes 8 more before its payload.
constexpr std::size_t kFirstNodeOffset = 754;

// A load that does not throw comes back as the text in kAccepted, so accepted and rejected
// packages go through the same comparison.
std::string loadText(const RawPackage& raw) {
    const ScratchDirectory scratch;
    const auto path = scratch.root / "audio.dat";
    tools::writePackageFile(path, packageBytes(raw));
    return thrownText<std::runtime_error>([&] { (void)loadAudioData(path); });
}

struct LoaderCase {
    const char* name;
    std::function<void(RawPackage&)> mutate;
    const char* expected;
};

constexpr const char* kInvalid = "Invalid native audio data.";
constexpr const char* kTruncated = "Truncated audio package.";
constexpr const char* kAccepted = "no exception";

RawTable tableOfSize(int key, int size) {
    return RawTable{key, std::vector<std::uint8_t>(static_cast<std::size_t>(size), 3)};
}

// Some cases fix the order of the checks, since a file can be wrong in two ways while one text is
// reported. Limits show on both sides: 128 payload bytes pass and 129 fail, 256 instrument bytes
// pass and 257 fail. A wave of 8 bytes loads here, although the sequencer tests show that
// selecting it fails.
const LoaderCase kLoaderCases[] = {
    {"valid", [](RawPackage&) {}, kAccepted},
    {"too small", [](RawPackage& p) { p.keepBytes = 7; }, "Invalid audio package size."},
    {"too large", [](RawPackage& p) { p.trailing.assign(1048576, 0); }, "Invalid audio package size."},
    {"other magic", [](RawPackage& p) { p.magic = "QRVLAUD2"; }, kInvalid},
    {"cut in the frequency table", [](RawPackage& p) { p.keepBytes = 300; }, kTruncated},
    {"cut in the effect roots", [](RawPackage& p) { p.keepBytes = 750; }, kTruncated},
    {"no nodes",
     [](RawPackage& p) {
         p.nodeCount = 0;
         p.nodes.clear();
     },
     kInvalid},
    {"16000 nodes", [](RawPackage& p) { p.nodeCount = 16000; }, kInvalid},
    {"channel 6", [](RawPackage& p) { p.nodes[0].channel = 6; }, kInvalid},
    {"flag 2", [](RawPackage& p) { p.nodes[0].flag = 2; }, kInvalid},
    {"opcode 29", [](RawPackage& p) { p.nodes[0].opcode = 29; }, kInvalid},
    {"opcodes 10 and 23 load",
     [](RawPackage& p) {
         // Both opcodes pass the loader but throw once the sequencer runs them.
         p.nodes = {nodeAt(0, 1, 0, 10), nodeAt(0, 2, 0, 23)};
     },
     kAccepted},
    {"payload of 128", [](RawPackage& p) { p.nodes[0].payload.assign(128, 1); }, kAccepted},
    {"payload length 129 before any payload byte",
     [](RawPackage& p) {
         p.nodes[0].payloadLength = 129;
         // The cut falls right after the header, so fetching the payload before checking its
         // length would report truncation instead.
         p.keepBytes = kFirstNodeOffset + 8;
     },
     kInvalid},
    {"payload cut short",
     [](RawPackage& p) {
         p.nodes[0].payloadLength = 5;
         // Two of the five promised bytes remain after the 8-byte header.
         p.keepBytes = kFirstNodeOffset + 10;
     },
     kTruncated},
    {"header cut short wins over a bad channel",
     [](RawPackage& p) {
         p.nodes[0].channel = 6;
         // Channel 6 is still in the file but the length byte is not; the truncation text shows
         // that the header is read completely before its values are judged.
         p.keepBytes = kFirstNodeOffset + 7;
     },
     kTruncated},
    {"same triple twice", [](RawPackage& p) { p.nodes.push_back(RawNode{}); }, kInvalid},
    {"same address with the other flag", [](RawPackage& p) { p.nodes.push_back(nodeAt(0, 1, 1)); }, kAccepted},
    {"same address on another channel", [](RawPackage& p) { p.nodes.push_back(nodeAt(5, 1, 0)); }, kAccepted},
    {"instrument of 0 bytes", [](RawPackage& p) { p.instruments = {tableOfSize(1, 0)}; }, kInvalid},
    {"instrument of 256 bytes", [](RawPackage& p) { p.instruments = {tableOfSize(1, 256)}; }, kAccepted},
    {"instrument of 257 bytes", [](RawPackage& p) { p.instruments = {tableOfSize(1, 257)}; }, kInvalid},
    {"128 instruments", [](RawPackage& p) { p.instrumentCount = 128; }, kInvalid},
    {"repeated instrument key", [](RawPackage& p) { p.instruments.push_back(RawTable{}); }, kInvalid},
    {"no instruments and no waves",
     [](RawPackage& p) {
         p.instruments.clear();
         p.waves.clear();
     },
     kAccepted},
    {"wave of 0 bytes", [](RawPackage& p) { p.waves = {tableOfSize(1, 0)}; }, kInvalid},
    {"wave of 257 bytes", [](RawPackage& p) { p.waves = {tableOfSize(1, 257)}; }, kInvalid},
    {"wave of 8 bytes loads", [](RawPackage& p) { p.waves = {tableOfSize(1, 8)}; }, kAccepted},
    {"128 waves", [](RawPackage& p) { p.waveCount = 128; }, kInvalid},
    {"repeated wave key", [](RawPackage& p) { p.waves.push_back(p.waves.front()); }, kInvalid},
    {"wave table cut short", [](RawPackage& p) { p.waves[0].length = 17; }, kTruncated},
    {"one byte too many", [](RawPackage& p) { p.trailing = {0}; }, kInvalid},
};

TEST(AudioDataLoading, EachBrokenFieldGivesItsText) {
    for (const LoaderCase& loaderCase : kLoaderCases) {
        // A fresh package per case keeps one case's damage out of the next.
        RawPackage raw;
        loaderCase.mutate(raw);
        EXPECT_EQ(loadText(raw), loaderCase.expected) << loaderCase.name;
    }
}

TEST(AudioDataLoading, AMissingFileNamesTheRebuild) {
    const ScratchDirectory scratch;
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)loadAudioData(scratch.root / "audio.dat"); }),
              "audio.dat is missing. Rebuild assets from the original ROM.");
}

TEST(AudioDataLoading, TheLargestNodeCountLoads) {
    RawPackage raw;
    raw.nodes.clear();
    // Going through the channels first keeps each triple of channel, address and flag unique: node
    // 7 becomes channel 1, address 1.
    for (int address = 0; address < kMaxMusicNodes; ++address) raw.nodes.push_back(nodeAt(address % 6, address / 6));
    EXPECT_EQ(loadText(raw), kAccepted);
}

TEST(AudioDataLoading, KeepsEveryFieldWhereTheLayoutPutsIt) {
    const ScratchDirectory scratch;
    RawPackage raw;
    // Both nodes share channel and address and differ in the flag, so a key without the flag would
    // collide.
    raw.nodes = {RawNode{3, 0x1234, 1, 11, 0xBEEF, {7, 8, 9}}, RawNode{3, 0x1234, 0, 0, 5, {1, 2}}};
    tools::writePackageFile(scratch.root / "audio.dat", packageBytes(raw));
    const AudioData data = loadAudioData(scratch.root / "audio.dat");
    EXPECT_EQ(data.frequencyTable[0], 100);
    EXPECT_EQ(data.frequencyTable[255], 355);
    EXPECT_EQ(data.defaultWave[15], 0xF1);
    EXPECT_EQ(data.songRoots[0][0], 1);
    EXPECT_EQ(data.songRoots[13][3], 56);
    EXPECT_EQ(data.effectRoots[25][0], 51);
    EXPECT_EQ(data.effectRoots[25][1], 0);
    const MusicNode& withDefault = data.musicNodes.at(musicNodeKey(0x1234, true, 3));
    EXPECT_EQ(withDefault.opcode, 11);
    EXPECT_EQ(withDefault.next, 0xBEEF);
    EXPECT_EQ(withDefault.payload, (std::vector<std::uint8_t>{7, 8, 9}));
    EXPECT_EQ(data.musicNodes.at(musicNodeKey(0x1234, false, 3)).opcode, 0);
    // In numbers 0x1234 + 0x10000 + 0x60000 = 0x71234: address in bits 0 to 15, flag in bit 16,
    // channel from bit 17.
    EXPECT_EQ(musicNodeKey(0x1234, true, 3), 0x1234u | (1u << 16) | (3u << 17));
    EXPECT_EQ(data.instruments.at(1), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(data.waves.at(7).size(), 16u);
}

TEST(AudioDataLoading, TheSyntheticPackageReadsBackAsWritten) {
    const ScratchDirectory scratch;
    EXPECT_EQ(tools::writeAudioPackage(scratch.root), "audio.dat");
    const AudioData loaded = loadAudioData(scratch.root / "audio.dat");
    const AudioData built = tools::syntheticAudioData();
    EXPECT_EQ(loaded.frequencyTable, built.frequencyTable);
    EXPECT_EQ(loaded.defaultWave, built.defaultWave);
    EXPECT_EQ(loaded.songRoots, built.songRoots);
    EXPECT_EQ(loaded.effectRoots, built.effectRoots);
    EXPECT_EQ(loaded.instruments, built.instruments);
    EXPECT_EQ(loaded.waves, built.waves);
    // The loop below looks up built keys and would not notice extra loaded nodes; equal sizes
    // close that gap.
    ASSERT_EQ(loaded.musicNodes.size(), built.musicNodes.size());
    for (const auto& [key, node] : built.musicNodes) {
        const MusicNode& read = loaded.musicNodes.at(key);
        EXPECT_EQ(read.opcode, node.opcode);
        EXPECT_EQ(read.next, node.next);
        EXPECT_EQ(read.payload, node.payload);
    }
}

}  // namespace
}  // namespace quorvel
