/*
 * Runs the self-check tool in process with made-up command lines and compares its result code, its
 * output and the files it leaves behind. Command line errors must be caught before a suite starts.
 * The tests that run suites first move into a scratch directory, because reports and previews go
 * to the working directory and not to the data folder.
 */
#include "tools/selfcheck_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "selfcheck/audio_selfcheck.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "selfcheck/suite_lines.h"
#include "test_support.h"
#include "tool_run.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::tools {
namespace {

using testing::ScratchDirectory;
using testing::ToolRun;
using testing::WorkingDirectoryScope;

ToolRun runTool(const std::vector<std::string>& arguments) { return testing::runTool(runSelfCheckTool, arguments); }

TEST(RunSelfCheckTool, RejectsABadCommandLine) {
    // In turn: nothing at all, no suite, no --data, and a misspelt option.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--data", "d"}, {"sprite"}, {"--dat", "d", "sprite"}}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.result, kUsageError);
        EXPECT_NE(run.err.find("usage: run-selfcheck --data DIR SUITE..."), std::string::npos);
    }
    // The valid suite comes first on purpose: a tool that checked names one by one while running
    // would print the sprite line before it met 'roofs'.
    const ToolRun unknown = runTool({"--data", "d", "sprite", "roofs"});
    EXPECT_EQ(unknown.result, kUsageError);
    EXPECT_EQ(
        unknown.err,
        "unknown suite 'roofs' (known: roof, air, ski, bomb, cruise, campaign, ui, audio, sprite, playthrough)\n");
    EXPECT_EQ(unknown.out, "") << "nothing runs before the command line is whole";
}

TEST(RunSelfCheckTool, RunsANamedSuiteOnceAndPrintsItsLastLine) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    // The data folder does not exist here, so this also shows that the sprite suite passes without
    // packages.
    const ToolRun run = runTool({"--data", (scratch.root / "data").string(), "sprite", "sprite"});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.out, "sprite: " + testing::passLine(kSpriteSuiteTexts, 34) + "\n");
}

TEST(RunSelfCheckTool, RunsSuitesInSelfCheckOrderOverTheDataFolder) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    writePackages(scratch.root / "data");
    // The suites are named in the reverse of the expected order, so output that merely followed
    // the command line would fail. The expected order is that of the known list in the usage test
    // above.
    const ToolRun run = runTool({"--data", (scratch.root / "data").string(), "sprite", "audio", "ui", "campaign"});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.out, "campaign: " + testing::passLine(kCampaignSuiteTexts, 59) + "\n" +  //
                           "ui: " + testing::passLine(kFrontEndSuiteTexts, 713) + "\n" +   //
                           "audio: " + testing::passLine(kAudioSuiteTexts, 150) + "\n" +   //
                           "sprite: " + testing::passLine(kSpriteSuiteTexts, 34) + "\n");
    EXPECT_TRUE(std::filesystem::exists(scratch.root / "audio-title-preview.wav"));
}

TEST(RunSelfCheckTool, RunsTheRoofJumpSuiteFirstOverQuorvelDat) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    std::filesystem::create_directory(scratch.root / "data");
    // Named last, it still runs first, and its package is the one missing.
    EXPECT_EQ(testing::thrownText<std::runtime_error>([&] {
                  runTool({"--data", (scratch.root / "data").string(), "sprite", "roof"});
              }),
              "quorvel.dat fehlt. Bitte zuerst build.ps1 mit der Original-ROM ausfuehren.");
    // A missing report shows that the sprite suite did not run before the exception left the tool.
    EXPECT_FALSE(std::filesystem::exists(scratch.root / kSpriteSuiteTexts.reportName));
}

TEST(RunSelfCheckTool, ReturnsTheSuiteResultWhenTheReportCannotBeOpened) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    // A directory under the report's name makes opening that file for writing fail, without
    // depending on file permissions.
    std::filesystem::create_directory(scratch.root / kSpriteSuiteTexts.reportName);
    const ToolRun run = runTool({"--data", "data", "sprite"});
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(run.out, std::string("sprite: report ") + kSpriteSuiteTexts.reportName + " could not be opened\n");
}

}  // namespace
}  // namespace quorvel::tools
