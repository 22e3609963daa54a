/*
 * Drives the whole program entry, error guard included, without opening a window: the callback for
 * windowed runs only counts its calls, and the error box is a list of texts. The fault tests
 * damage one package in a private copy of the synthetic packages and expect a single shown text
 * and the failure code before any windowed run starts. The other tests check that windowed modes
 * reach the callback, that capture mode writes its pictures without it, and that the guard turns
 * an exception into its text and the failure code.
 */
#include "host/run_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/package_cursor.h"
#include "host/host_test_support.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;

// What the error box would have shown, and whether a windowed run began.
struct GuardedRun {
    int exitCode = -1;
    std::vector<std::string> shown;
    int windowedRuns = 0;
};

GuardedRun runGuardedProgram(const std::filesystem::path& directory, const std::vector<std::wstring>& arguments) {
    GuardedRun run;
    run.exitCode = runGuarded(
        [&] {
            return runProgram(directory, arguments, [&](const RunPlan&, HostObjects&) {
                ++run.windowedRuns;
                return kExitSuccess;
            });
        },
        [&](const char* text) { run.shown.emplace_back(text); });
    return run;
}

// The synthetic packages copied into a folder of the test's own, so one of
// them can be taken away or damaged.
struct PackageFolder {
    ScratchDirectory scratch;

    PackageFolder() {
        // The iterator does not descend into subfolders and copy_file throws on a directory, so
        // the source folder has to hold plain files only.
        for (const auto& entry : std::filesystem::directory_iterator(testing::syntheticPackages())) {
            std::filesystem::copy_file(entry.path(), scratch.root / entry.path().filename());
        }
    }
    std::filesystem::path operator/(std::string_view name) const { return scratch.root / name; }
};

struct StartUpFault {
    const char* name;
    const PackageTexts* package;
    void (*damage)(const std::filesystem::path& file);
    // Selects which of the package's own texts is expected, read as package->*text. The row that
    // cuts the file short selects truncation, for example.
    std::string_view PackageTexts::*text;
};

void removeFile(const std::filesystem::path& file) { std::filesystem::remove(file); }
void cutToHalf(const std::filesystem::path& file) {
    // The first half stays unchanged, and an odd size rounds down: 101 bytes leave 50.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}
void overwriteMagic(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes = testing::readFileBytes(file);
    // Flipping all eight bits changes the byte whatever it held, 0x51 becoming 0xAE for example,
    // while the size stays the same. The file must not be empty.
    bytes[0] ^= 0xFF;
    tools::writePackageFile(file, bytes);
}

const StartUpFault kStartUpFaults[] = {
    {"MissingRoofJumpPackage", &kRoofJumpPackage, removeFile, &PackageTexts::missing},
    {"MissingAudioPackage", &kAudioPackage, removeFile, &PackageTexts::missing},
    {"FrontEndPackageWithAnotherMagic", &kUiPackage, overwriteMagic, &PackageTexts::format},
    {"CruiseMissilePackageCutShort", &kCruiseMissilePackage, cutToHalf, &PackageTexts::truncation},
};

class StartUpFaultTest : public ::testing::TestWithParam<StartUpFault> {};

// Whatever mode was asked for, a package fault ends the run before it with
// the loader's own text and exit code 1.
TEST_P(StartUpFaultTest, ShowsTheLoadersTextAndExitsWithOne) {
    const StartUpFault& fault = GetParam();
    // Each case gets a fresh copy, so the damage of one row is not seen by the next. Both runs
    // below share that damaged copy.
    const PackageFolder folder;
    fault.damage(folder / fault.package->fileName);

    for (const std::vector<std::wstring>& arguments :
         {std::vector<std::wstring>{L"quorvel.exe"}, std::vector<std::wstring>{L"quorvel.exe", L"--capture"}}) {
        const GuardedRun run = runGuardedProgram(folder.scratch.root, arguments);
        EXPECT_EQ(run.exitCode, kExitFailure);
        // This has to be an ASSERT, because the next line reads shown[0].
        ASSERT_EQ(run.shown.size(), 1U);
        EXPECT_EQ(run.shown[0], fault.package->*fault.text);
        EXPECT_EQ(run.windowedRuns, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFaultTest, ::testing::ValuesIn(kStartUpFaults), testing::caseName);

TEST(RunProgram, HandsTheWindowedRunsToThePlatformAndShowsNothing) {
    for (const wchar_t* argument : {L"--smoke-test", L"--ui-smoke-test", L"--controller-smoke-test"}) {
        const GuardedRun run = runGuardedProgram(testing::syntheticPackages(), {L"quorvel.exe", argument});
        EXPECT_EQ(run.exitCode, kExitSuccess);
        EXPECT_EQ(run.windowedRuns, 1);
        EXPECT_TRUE(run.shown.empty());
    }
}

TEST(RunProgram, CaptureModeWritesItsPicturesBesideThePackages) {
    const PackageFolder folder;
    // The package folder is also where the pictures land, so this run gets a copy and leaves the
    // shared packages alone.
    const GuardedRun run = runGuardedProgram(folder.scratch.root, {L"quorvel.exe", L"--capture"});
    EXPECT_EQ(run.exitCode, kExitSuccess);
    EXPECT_EQ(run.windowedRuns, 0);
    EXPECT_TRUE(run.shown.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "boot-copyright.bmp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "cruise-missile.bmp"));
}

TEST(RunGuarded, AnExceptionFromTheRunShowsItsTextAndExitsWithOne) {
    std::vector<std::string> shown;
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // as returning void.
    const int exitCode = runGuarded([]() -> int { throw std::logic_error("array::at"); },
                                    [&](const char* text) { shown.emplace_back(text); });
    EXPECT_EQ(exitCode, kExitFailure);
    EXPECT_EQ(shown, std::vector<std::string>{"array::at"});
}

}  // namespace
}  // namespace quorvel
