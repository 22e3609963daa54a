/*
 * Pins the exact text that soundReportLine builds from a WaveOutput, then has writeSoundReport
 * store such a line in a scratch directory, twice at one path and once at a path that cannot be
 * created.
 */
#include "host/sound_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace quorvel {
namespace {

TEST(SoundReport, NamesTheDevicesStateAndTheDroppedTicks) {
    struct Case {
        std::uint8_t deviceOpen;
        std::uint32_t dropped;
        const char* line;
    };
    // 4294967295 is the highest 32-bit count; formatted as a signed number it would come out as
    // -1.
    const Case cases[] = {
        {1, 0, "Windows output device: available; dropped buffers: 0\n"},
        {1, 4294967295u, "Windows output device: available; dropped buffers: 4294967295\n"},
        {0, 0, "Windows output device: unavailable; dropped buffers: 0\n"},
    };
    for (const Case& c : cases) {
        WaveOutput output;
        output.deviceOpen = c.deviceOpen;
        output.droppedBuffers = c.dropped;
        EXPECT_EQ(soundReportLine(output), c.line);
    }
}

TEST(SoundReport, IsWrittenAfreshAndLeftOutWhenItCannotBeCreated) {
    const testing::ScratchDirectory scratch;
    const std::filesystem::path report = scratch.root / "audio-output.txt";
    WaveOutput first;
    first.deviceOpen = 1;
    first.droppedBuffers = 12345;
    writeSoundReport(report, first);
    WaveOutput second;
    // This text is two characters shorter than the first, so overwriting without truncating would
    // leave a tail behind.
    second.droppedBuffers = 7;
    writeSoundReport(report, second);
    EXPECT_EQ(testing::readFileText(report),
              std::string("Windows output device: unavailable; dropped buffers: 7") + testing::kStoredNewline)
        << "a second run's report replaces the first";

    // The call has to return normally here; an exception would fail the test.
    writeSoundReport(scratch.root / "missing" / "audio-output.txt", second);
    EXPECT_FALSE(std::filesystem::exists(scratch.root / "missing"));
}

}  // namespace
}  // namespace quorvel
