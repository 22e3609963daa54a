#include "selfcheck/audio_selfcheck.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "tools/synthetic/audio_package.h"

namespace quorvel {
namespace {

using testing::readFileBytes;
using testing::readFileText;
using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

constexpr const char* kPassLine =
    "PASS: 150 native audio assertions. All 14 songs and 26 effects traverse identified data; "
    "waveform/reference equivalence remains unverified.";

TEST(AudioSelfCheck, PassesOverTheSyntheticPackageAndWritesThePreview) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    const AudioData data = tools::syntheticAudioData();
    EXPECT_EQ(runAudioSelfCheck(data), SelfCheckResult::Passed);
    EXPECT_EQ(readFileText(scratch.root / "audio-test.txt"), std::string(kPassLine) + testing::kStoredNewline);
    const std::vector<std::uint8_t> wav = readFileBytes(scratch.root / kAudioPreviewName);
    ASSERT_EQ(wav.size(), 44u + 1543004u);
    const std::vector<std::uint8_t> header(wav.begin(), wav.begin() + 44);
    const std::vector<std::uint8_t> expected{
        'R', 'I', 'F', 'F', 0x80, 0x8B, 0x17, 0x00, 'W',  'A',  'V',  'E', 'f',  'm',  't',  ' ',   //
        16,  0,   0,   0,   1,    0,    2,    0,    0x80, 0xBB, 0,    0,   0x00, 0xEE, 0x02, 0x00,  //
        4,   0,   16,  0,   'd',  'a',  't',  'a',  0x5C, 0x8B, 0x17, 0x00};
    EXPECT_EQ(header, expected);
}

struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(AudioData&);
    const char* lastLine;
    bool previewWritten;
};

const BrokenPackageCase kBrokenPackages[] = {
    {"title song root missing", [](AudioData& data) { data.songRoots[1][0] = 0xFFFF; },
     "FAIL after 27 audio assertions: Music command missing from identified graph.", false},
    {"song 5 root missing", [](AudioData& data) { data.songRoots[5][2] = 0xFFFF; },
     "FAIL after 62 audio assertions: Music command missing from identified graph.", true},
    {"effect 4 never ends",
     [](AudioData& data) {
         const MusicNodeKey root = musicNodeKey(static_cast<std::uint32_t>(data.effectRoots[4][0]), false, 4);
         data.musicNodes.at(root) = MusicNode{0, data.effectRoots[4][0], {30, 200}};
     },
     "FAIL after 89 audio assertions: Every original sound effect terminates", true},
};

TEST(AudioSelfCheck, ABrokenPackageStopsAtTheCheckThatMeetsIt) {
    for (const BrokenPackageCase& broken : kBrokenPackages) {
        const ScratchDirectory scratch;
        const WorkingDirectoryScope inside(scratch.root);
        AudioData data = tools::syntheticAudioData();
        broken.breakIt(data);
        EXPECT_EQ(runAudioSelfCheck(data), SelfCheckResult::Failed) << broken.name;
        EXPECT_EQ(readFileText(scratch.root / "audio-test.txt"), std::string(broken.lastLine) + testing::kStoredNewline)
            << broken.name;
        EXPECT_EQ(std::filesystem::exists(scratch.root / kAudioPreviewName), broken.previewWritten) << broken.name;
    }
}

TEST(AudioSelfCheck, AnUnwritablePreviewFailsAtCheck52) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    std::filesystem::create_directory(scratch.root / kAudioPreviewName);
    EXPECT_EQ(runAudioSelfCheck(tools::syntheticAudioData()), SelfCheckResult::Failed);
    EXPECT_EQ(
        readFileText(scratch.root / "audio-test.txt"),
        std::string("FAIL after 52 audio assertions: Cannot save local audio preview.") + testing::kStoredNewline);
}

TEST(AudioSelfCheck, AReportThatCannotBeOpenedWritesNothing) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    std::filesystem::create_directory(scratch.root / "audio-test.txt");
    EXPECT_EQ(runAudioSelfCheck(tools::syntheticAudioData()), SelfCheckResult::ReportNotOpened);
    EXPECT_FALSE(std::filesystem::exists(scratch.root / kAudioPreviewName));
}

}  // namespace
}  // namespace quorvel
