/*
 * Calls the capture tool's entry function with argument lists and checks its result, its two
 * output streams and the files it leaves. The tests go from a refused command line, through a
 * missing package, to a full run. The last two build their own package folder inside a scratch
 * directory, which takes the output away with it.
 */
#include "tools/capture_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/package_cursor.h"
#include "host/capture_mode.h"
#include "test_support.h"
#include "tool_run.h"
#include "tools/command_line.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::tools {
namespace {

using testing::ScratchDirectory;
using testing::ToolRun;

ToolRun runTool(const std::vector<std::string>& arguments) { return testing::runTool(runCaptureTool, arguments); }

TEST(CaptureTool, RejectsABadCommandLine) {
    // In turn: no arguments, no output option, an option without its folder, the two options
    // swapped, and one argument too many. The swapped case fixes the order of the options.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"--data", "d"},
                                                      {"--data", "d", "--out"},
                                                      {"--out", "o", "--data", "d"},
                                                      {"--data", "d", "--out", "o", "extra"}}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.result, kUsageError);
        EXPECT_TRUE(run.err.starts_with("usage: capture --data DIR --out DIR\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Like the game's start-up, it loads all seven packages, even the sound
// package that no picture needs.
TEST(CaptureTool, NeedsEveryPackageBeforeItWritesAPicture) {
    const ScratchDirectory scratch;
    writePackages(scratch.root / "data");
    // The full set is written first, so this absence is the one fault the tool can meet.
    std::filesystem::remove(scratch.root / "data" / "audio.dat");
    EXPECT_EQ(testing::thrownText<std::runtime_error>([&] {
                  runTool({"--data", (scratch.root / "data").string(), "--out", (scratch.root / "out").string()});
              }),
              kAudioPackage.missing);
    // A missing output folder shows that loading failed before the tool created anything there.
    EXPECT_FALSE(std::filesystem::exists(scratch.root / "out"));
}

TEST(CaptureTool, WritesEveryPictureIntoANewFolder) {
    const ScratchDirectory scratch;
    writePackages(scratch.root / "data");
    // Neither "pictures" nor "capture" exists yet, so the tool has to create the parent folder
    // too.
    const std::filesystem::path out = scratch.root / "pictures" / "capture";
    const ToolRun run = runTool({"--data", (scratch.root / "data").string(), "--out", out.string()});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.out, "55 pictures written to " + out.string() + "\n");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        ++files;
        EXPECT_EQ(entry.file_size(), kFrameBmpFileSize) << entry.path();
    }
    // The count comes from the constant while the message above spells out 55, so a change in the
    // number of pictures touches both.
    EXPECT_EQ(files, static_cast<std::size_t>(kCapturePictureCount));
}

}  // namespace
}  // namespace quorvel::tools
