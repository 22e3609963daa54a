/*
 * Runs the audio self-check inside a scratch directory and judges it by its result, the exact text
 * of its report and the preview file it leaves there. The number in a report line counts the
 * checks made, so it also fixes where a broken package stops the suite. The preview is saved at
 * check 52, which is why an earlier failure leaves no such file and a later one does.
 */
#include "selfcheck/audio_selfcheck.h"

#include <gtest/gtest.h>

#include "suite_lines.h"
#include "test_support.h"
#include "tools/synthetic/audio_package.h"

namespace quorvel {
namespace {

using testing::readFileBytes;
using testing::readFileText;
using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

TEST(AudioSelfCheck, PassesOverTheSyntheticPackageAndWritesThePreview) {
    // Must be declared before the working directory scope: locals are destroyed in reverse order,
    // so the scope ends while the directory object still exists.
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    const AudioData data = tools::syntheticAudioData();
    EXPECT_EQ(runAudioSelfCheck(data), SelfCheckResult::Passed);
    EXPECT_EQ(readFileText(scratch.root / kAudioSuiteTexts.reportName),
              testing::passLine(kAudioSuiteTexts, 150) + testing::kStoredNewline);
    const std::vector<std::uint8_t> wav = readFileBytes(scratch.root / kAudioPreviewName);
    // Asserted rather than expected, because the header copy below needs at least 44 bytes.
    ASSERT_EQ(wav.size(), 44u + 1543004u);
    const std::vector<std::uint8_t> header(wav.begin(), wav.begin() + 44);
    // Little-endian PCM header: 2 channels, 48000 Hz (0xBB80), 16 bits, hence 4 bytes a frame and
    // 192000 a second (0x2EE00). The data size 0x178B5C is 1543004, and the RIFF size is 36 more,
    // 0x178B80.
    const std::vector<std::uint8_t> expected{
        'R', 'I', 'F', 'F', 0x80, 0x8B, 0x17, 0x00, 'W',  'A',  'V',  'E', 'f',  'm',  't',  ' ',   //
        16,  0,   0,   0,   1,    0,    2,    0,    0x80, 0xBB, 0,    0,   0x00, 0xEE, 0x02, 0x00,  //
        4,   0,   16,  0,   'd',  'a',  't',  'a',  0x5C, 0x8B, 0x17, 0x00};
    EXPECT_EQ(header, expected);
}

struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(AudioData&);
    int checks;           // counted up to and including the failed one
    const char* failure;  // the failed check's text
    bool previewWritten;
};

const BrokenPackageCase kBrokenPackages[] = {
    {"title song root missing", [](AudioData& data) { data.songRoots[1][0] = 0xFFFF; }, 27,
     "Music command missing from identified graph.", false},
    {"song 5 root missing", [](AudioData& data) { data.songRoots[5][2] = 0xFFFF; }, 62,
     "Music command missing from identified graph.", true},
    {"effect 4 never ends",
     [](AudioData& data) {
         const MusicNodeKey root = musicNodeKey(static_cast<std::uint32_t>(data.effectRoots[4][0]), false, 4);
         // The replacement node carries its own root's address, so the effect leads back to
         // itself. at() throws if the key is absent, so a wrong key cannot quietly add an unused
         // node.
         data.musicNodes.at(root) = MusicNode{0, data.effectRoots[4][0], {30, 200}};
     },
     89, "Every original sound effect terminates", true},
};

TEST(AudioSelfCheck, ABrokenPackageStopsAtTheCheckThatMeetsIt) {
    for (const BrokenPackageCase& broken : kBrokenPackages) {
        // A new directory for each case keeps an earlier case's preview from being taken for this
        // one's.
        const ScratchDirectory scratch;
        const WorkingDirectoryScope inside(scratch.root);
        AudioData data = tools::syntheticAudioData();
        broken.breakIt(data);
        EXPECT_EQ(runAudioSelfCheck(data), SelfCheckResult::Failed) << broken.name;
        EXPECT_EQ(readFileText(scratch.root / kAudioSuiteTexts.reportName),
                  testing::failureLine(kAudioSuiteTexts, broken.checks, broken.failure) + testing::kStoredNewline)
            << broken.name;
        EXPECT_EQ(std::filesystem::exists(scratch.root / kAudioPreviewName), broken.previewWritten) << broken.name;
    }
}

TEST(AudioSelfCheck, AnUnwritablePreviewFailsAtCheck52) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    // A directory already holding the preview's name keeps a file from being opened for writing
    // there.
    std::filesystem::create_directory(scratch.root / kAudioPreviewName);
    EXPECT_EQ(runAudioSelfCheck(tools::syntheticAudioData()), SelfCheckResult::Failed);
    EXPECT_EQ(readFileText(scratch.root / kAudioSuiteTexts.reportName),
              testing::failureLine(kAudioSuiteTexts, 52, "Cannot save local audio preview.") + testing::kStoredNewline);
}

TEST(AudioSelfCheck, AReportThatCannotBeOpenedWritesNothing) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    std::filesystem::create_directory(scratch.root / kAudioSuiteTexts.reportName);
    EXPECT_EQ(runAudioSelfCheck(tools::syntheticAudioData()), SelfCheckResult::ReportNotOpened);
    // No preview means the suite gave up before check 52 and did not run on without a report.
    EXPECT_FALSE(std::filesystem::exists(scratch.root / kAudioPreviewName));
}

}  // namespace
}  // namespace quorvel
