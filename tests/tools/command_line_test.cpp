/*
 * Holds three command-line tools to the same rules for help and for dash arguments, using one
 * table of cases and two parameterised tests. The fixture writes real packages, swaps the
 * placeholder for their folder and runs the tool inside a separate, empty working folder. Each
 * test then compares exit result, output and error text, and looks into that folder for stray
 * files. The usage text itself is taken from one run of the tool and compared with the others, so
 * just its first line is spelled out here.
 */
#include "tools/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool_run.h"
#include "tools/capture_runner.h"
#include "tools/selfcheck_runner.h"
#include "tools/synthetic/synthetic_packages.h"
#include "tools/write_packages_runner.h"

namespace quorvel::tools {
namespace {

using testing::ScratchDirectory;
using testing::ToolEntry;
using testing::ToolRun;
using testing::WorkingDirectoryScope;

// Stands for the folder of packages written for the test, so that a tool
// that let a dash argument through would really get to work.
constexpr const char* kData = "DATA";

struct DashArgument {
    std::vector<std::string> arguments;
    std::string refusal;  // the line before the usage
};

// One tool with the command lines it has to answer; both tests below run once for each such entry.
struct ToolCase {
    const char* name;
    ToolEntry tool;
    const char* synopsis;                 // the usage's first line
    std::vector<std::string> wrongShape;  // no dash argument, yet no command line the tool runs
    std::vector<std::vector<std::string>> helpLines;
    std::vector<DashArgument> dashArguments;
};

// A dash argument in a folder's place is refused in one of two ways. An option the tool knows, as
// in "--data --data sprite", is reported as a missing folder, while "--data -d sprite" is reported
// as an unknown option.
const ToolCase kTools[] = {
    {"WritePackages",
     runWritePackagesTool,
     "usage: write-packages DIR",
     {"one", "two"},
     {{"-h"}, {"--help"}, {"folder", "--help"}},
     {{{"--force"}, "unknown option '--force'"},
      {{"-o"}, "unknown option '-o'"},
      {{"-"}, "unknown option '-'"},
      {{"folder", "-v"}, "unknown option '-v'"}}},
    {"RunSelfCheck",
     runSelfCheckTool,
     "usage: run-selfcheck --data DIR SUITE...",
     {"--data", kData},
     {{"-h"}, {"--help"}, {"--data", kData, "sprite", "-h"}},
     {{{"--data", "-d", "sprite"}, "unknown option '-d'"},
      {{"--data", kData, "sprite", "--fast"}, "unknown option '--fast'"},
      {{"--dat", kData, "sprite"}, "unknown option '--dat'"},
      {{"--data", "--data", "sprite"}, "missing folder after '--data'"}}},
    {"Capture",
     runCaptureTool,
     "usage: capture --data DIR --out DIR",
     {"--data", kData, "--out"},
     {{"-h"}, {"--help"}, {"--data", kData, "--out", "pictures", "--help"}},
     {{{"--data", kData, "--out", "-o"}, "unknown option '-o'"},
      {{"--data", "-d", "--out", "pictures"}, "unknown option '-d'"},
      {{"--data", kData, "--output", "pictures"}, "unknown option '--output'"},
      {{"--data", kData, "--out", "--data"}, "missing folder after '--out'"},
      {{"--data", kData, "--out", "--out"}, "missing folder after '--out'"}}},
};

// GoogleTest finds this by argument-dependent lookup and shows the tool's name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

// Runs the tool in an empty working folder beside a folder of packages.
class ToolCommandLine : public ::testing::TestWithParam<ToolCase> {
protected:
    ToolCommandLine() { writePackages(scratch.root / "data"); }

    // Takes the arguments by value because the placeholder is overwritten with the real folder,
    // whose path differs for each fixture.
    ToolRun run(std::vector<std::string> arguments) {
        for (std::string& argument : arguments)
            if (argument == kData) argument = (scratch.root / "data").string();
        // Does nothing when the folder is already there, so a test can call this repeatedly; it
        // has to exist before the next line enters it.
        std::filesystem::create_directories(work);
        const WorkingDirectoryScope inWork(work);
        return testing::runTool(GetParam().tool, arguments);
    }

    // Looks at the working folder alone, where relative names such as "folder" or "pictures" would
    // end up.
    bool nothingWritten() const { return std::filesystem::is_empty(work); }

    ScratchDirectory scratch;
    // Built from the scratch folder's path, so it must stay declared after that member.
    std::filesystem::path work = scratch.root / "work";
};

TEST_P(ToolCommandLine, HelpPrintsTheUsageOnStandardOutputAndDoesNothingElse) {
    // This refusal has no dash argument, so its error text is the bare usage, kept for comparison
    // with the help output below.
    const ToolRun refused = run(GetParam().wrongShape);
    EXPECT_EQ(refused.result, kUsageError);
    EXPECT_EQ(refused.out, "");
    for (const std::vector<std::string>& arguments : GetParam().helpLines) {
        const ToolRun help = run(arguments);
        EXPECT_EQ(help.result, 0) << arguments.back();
        EXPECT_TRUE(help.out.starts_with(GetParam().synopsis + std::string("\n"))) << help.out;
        EXPECT_EQ(help.out, refused.err) << "one usage text, shown for help and for a wrong command line";
        EXPECT_EQ(help.err, "");
        EXPECT_TRUE(nothingWritten());
    }
}

TEST_P(ToolCommandLine, RefusesAnUnknownOptionOrAnOptionForAFolderBeforeWritingAnything) {
    const std::string usage = run({"--help"}).out;
    for (const DashArgument& dash : GetParam().dashArguments) {
        const ToolRun refused = run(dash.arguments);
        EXPECT_EQ(refused.result, kUsageError) << dash.refusal;
        // Exact equality: the refusal line, then the full usage, and nothing before, between or
        // after.
        EXPECT_EQ(refused.err, dash.refusal + "\n" + usage);
        EXPECT_EQ(refused.out, "");
        EXPECT_TRUE(nothingWritten()) << dash.refusal;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolCommandLine, ::testing::ValuesIn(kTools), testing::caseName);

}  // namespace
}  // namespace quorvel::tools
