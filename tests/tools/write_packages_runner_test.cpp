/*
 * Runs the package-writing tool in process and compares its exit code, its two output streams and
 * the files it leaves. One test covers a complete run, the other the argument counts it refuses.
 */
#include "tools/write_packages_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool_run.h"
#include "tools/command_line.h"

namespace quorvel::tools {
namespace {

using testing::ScratchDirectory;
using testing::ToolRun;

TEST(WritePackagesTool, WritesEveryPackageIntoANewFolderAndListsThem) {
    const ScratchDirectory scratch;
    // Lies two levels below the scratch root, so the parent folder has to be made too.
    const std::filesystem::path folder = scratch.root / "new" / "data";
    const ToolRun run = testing::runTool(runWritePackagesTool, {folder.string()});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.out,
              "ui.dat\nquorvel.dat\nair.dat\nski.dat\nbomb.dat\ncruise.dat\naudio.dat\n7 packages written to " +
                  folder.string() + "\n");
    EXPECT_EQ(run.err, "");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_GT(entry.file_size(), 0u) << entry.path();
    }
    // Counting what is on disk catches a stray file that the printed list would not show.
    EXPECT_EQ(files, 7u);
}

TEST(WritePackagesTool, RefusesAnythingButOneFolder) {
    // None and two are the counts on either side of the single accepted argument.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"one", "two"}}) {
        const ToolRun run = testing::runTool(runWritePackagesTool, arguments);
        EXPECT_EQ(run.result, kUsageError);
        EXPECT_TRUE(run.err.starts_with("usage: write-packages DIR\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace quorvel::tools
