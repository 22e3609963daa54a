/*
 * Checks the capture run, which takes a fixed series of pictures and writes them as BMP files.
 * capturePictures collects the images in memory, while runCaptureInto goes through the host
 * objects and writes real files. Some tests check names, order, repeatability and the end of a run
 * at a file that cannot be written. The others rebuild a single picture by driving a FrontEnd or a
 * stunt game by hand and compare the pixels, so their update counts must stay in step with the
 * capture run.
 */
#include "host/capture_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/stunt_frame.h"
#include "frontend/front_end.h"
#include "host/host_test_support.h"
#include "selfcheck/suite_table.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using testing::StuntGames;
using testing::syntheticLoadedPackages;
using testing::thrownText;

struct Picture {
    std::string name;
    FrameImage image;
};

std::vector<Picture> capturePictures(const UiData& ui) {
    const auto games = std::make_unique<StuntGames>(syntheticLoadedPackages());
    std::vector<Picture> pictures;
    // The callback gets references, so the name and the image are copied into the vector, which
    // then outlives the games.
    takeCapturePictures(games->subjects(ui), [&](const std::string& name, const FrameImage& image) {
        pictures.push_back({name, image});
    });
    return pictures;
}

// Returns a reference into `pictures`, so the vector must live as long as the result is used. A
// temporary vector is fine only within one full expression. An unknown name throws and does not
// yield an empty image.
const FrameImage& pictureNamed(const std::vector<Picture>& pictures, const std::string& name) {
    for (const Picture& picture : pictures) {
        if (picture.name == name) return picture.image;
    }
    throw std::out_of_range("no picture " + name);
}

// As the program runs it: over the process's own objects.
void runCaptureInto(const std::filesystem::path& directory) {
    // Leaves an existing directory and its contents alone, so a blocked file placed there
    // beforehand is still in the way when the run starts.
    std::filesystem::create_directories(directory);
    HostObjects objects = createHostObjects(testing::syntheticPackages());
    runCaptureMode(captureSubjectsOf(objects), directory);
}

// The order counts as well as the names: the test for unwritable files takes index 4 from this
// list and expects the files before it to exist and those after it not to.
const std::vector<std::string> kCaptureNames = {
    "boot-copyright.bmp",
    "boot-title-closing.bmp",
    "password-entry.bmp",
    "music-test.bmp",
    "title-0.bmp",
    "title-1.bmp",
    "title-2.bmp",
    "title-3.bmp",
    "title-4.bmp",
    "title-5.bmp",
    "title-transition.bmp",
    "instructions-0.bmp",
    "instruction-exit-16.bmp",
    "instruction-exit-32.bmp",
    "result-fade-half.bmp",
    "result-0.bmp",
    "instructions-1.bmp",
    "result-1.bmp",
    "instructions-2.bmp",
    "result-2.bmp",
    "instructions-3.bmp",
    "result-3.bmp",
    "instructions-4.bmp",
    "result-4.bmp",
    "title-exit-16.bmp",
    "title-exit-32.bmp",
    "title-exit-50.bmp",
    "title-exit-66.bmp",
    "celebration-48.bmp",
    "celebration-96.bmp",
    "celebration-160.bmp",
    "ending-transition-16.bmp",
    "ending-transition-32.bmp",
    "ending-transition-49.bmp",
    "ending.bmp",
    "name-transition-16.bmp",
    "name-transition-32.bmp",
    "name-transition-48.bmp",
    "name-entry.bmp",
    "title-return-0.bmp",
    "title-return-16.bmp",
    "title-return-32.bmp",
    "title-return-80.bmp",
    "title-return-145.bmp",
    "launcher.bmp",
    "gameplay-fade-0.bmp",
    "gameplay-fade-8.bmp",
    "gameplay-fade-16.bmp",
    "roof-jump.bmp",
    "air-launcher.bmp",
    "air-bumper.bmp",
    "ski-slope.bmp",
    "original-pause.bmp",
    "bomb-factory.bmp",
    "cruise-missile.bmp",
};

// The instruction-exit and half-fade pictures belong to Roof Jump's turn only.
TEST(CaptureMode, TakesTheFixedPicturesInTheirOrder) {
    std::vector<std::string> names;
    for (const Picture& picture : capturePictures(*syntheticLoadedPackages().ui)) names.push_back(picture.name);
    EXPECT_EQ(names, kCaptureNames);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kCapturePictureCount));
}

TEST(CaptureMode, TwoRunsWriteByteIdenticalFiles) {
    const ScratchDirectory scratch;
    runCaptureInto(scratch.root / "first");
    runCaptureInto(scratch.root / "second");
    // Counting the files shows that the first directory holds nothing beyond the expected
    // pictures. The loop alone would also pass on an empty directory.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.root / "first")) {
        ++files;
        const std::filesystem::path name = entry.path().filename();
        const std::vector<std::uint8_t> first = testing::readFileBytes(entry.path());
        EXPECT_EQ(first.size(), kFrameBmpFileSize) << name;
        EXPECT_EQ(first, testing::readFileBytes(scratch.root / "second" / name)) << name;
    }
    EXPECT_EQ(files, kCaptureNames.size());
}

// Bomb Factory keeps no seconds, so its result comes without a time bonus:
// its result picture is that of its turn played with that flag, not the one
// every other stunt shows.
TEST(CaptureMode, TheBombFactoryResultShowsNoTimeBonus) {
    const UiData& ui = *syntheticLoadedPackages().ui;
    // Plays the Bomb Factory turn from its instructions to its result picture. Two calls differ
    // only in `flags`, so any difference between their pictures comes from the flags.
    const auto resultPicture = [&](std::int32_t flags) {
        const CampaignPlayer turn{.day = stuntNumber(StuntKind::kBombFactory), .lives = kStartingLives};
        FrontEnd frontEnd(ui);
        frontEnd.campaign.players = {turn, {.day = turn.day}};
        frontEnd.campaign.active = 1;
        frontEnd.beginInstructions(false, false);
        // Ends early once the text is done and gives up after 2499 updates, the same limit that
        // the capture run keeps.
        for (int n = 0; n < 2499 && frontEnd.instructionTextDone == 0; ++n) frontEnd.update(0);
        frontEnd.update(kButtonStart);
        for (int n = 0; n < 33; ++n) frontEnd.update(0);
        frontEnd.submitStuntResult(flags, 123, 45, 0, 20);
        while (frontEnd.screenState == ScreenState::kStuntExit) frontEnd.update(0);
        for (int n = 0; n < 33; ++n) frontEnd.update(0);  // the fade in, and one more
        frontEnd.update(kButtonA);
        FrameImage picture;
        // The lambda's deduced return type is a value, so the caller gets its own image and does
        // not depend on the local `picture`.
        return frontEnd.render(picture, true);
    };
    constexpr std::int32_t kPerfect = kResultValid | kResultSuccess | kResultPerfect;
    const FrameImage withoutBonus = resultPicture(kPerfect | kResultNoTimeBonus);
    // If both flag sets gave the same picture, the comparison below would prove nothing, so the
    // test stops here in that case.
    ASSERT_NE(withoutBonus.pixels, resultPicture(kPerfect).pixels) << "the bonus shows";
    EXPECT_EQ(pictureNamed(capturePictures(ui), "result-3.bmp").pixels, withoutBonus.pixels);
}

// The gameplay fade runs 16 front-end updates beside 16 Roof Jump ticks: it
// starts white and ends on the stunt's own picture, unfaded.
TEST(CaptureMode, GameplayFadeEndsOnTheStuntPictureAfterSixteenTicks) {
    const UiData& ui = *syntheticLoadedPackages().ui;
    // 0xE4 is 11 10 01 00 in binary. With two bits for each shade from the low end, it maps 0 to
    // 0, 1 to 1, 2 to 2 and 3 to 3. Only with such a palette can the last fade picture equal the
    // game's own frame.
    ASSERT_EQ(ui.fadePalettes[0], 0xE4) << "the fixture's full-colour palette is the identity";
    const std::vector<Picture> pictures = capturePictures(ui);

    roof_jump::RoofJumpGame game(*syntheticLoadedPackages().roofJump);
    game.start(0, 0);
    for (int t = 0; t < 16; ++t) tick(game, 0);
    game.render(false);
    EXPECT_EQ(pictureNamed(pictures, "gameplay-fade-16.bmp").pixels, game.frame.pixels);

    FrameImage white;
    // The low two bits of the last fade palette are the shade that it gives to colour 0, and the
    // whole frame is filled with it.
    white.fill(static_cast<std::uint8_t>(ui.fadePalettes[7] & 3));
    EXPECT_EQ(pictureNamed(pictures, "gameplay-fade-0.bmp").pixels, white.pixels);
    // The middle picture must differ from both ends, or a fade that jumps straight from white to
    // the full picture would pass.
    EXPECT_NE(pictureNamed(pictures, "gameplay-fade-8.bmp").pixels, white.pixels);
    EXPECT_NE(pictureNamed(pictures, "gameplay-fade-8.bmp").pixels, game.frame.pixels);
}

// The pause picture is the Roof Jump run of "roof-jump.bmp", carried on
// untouched, under the pause strip.
TEST(CaptureMode, PausePictureShowsTheRoofJumpRunAsItWasLeft) {
    const UiData& ui = *syntheticLoadedPackages().ui;
    const std::vector<Picture> pictures = capturePictures(ui);
    const FrameImage& run = pictureNamed(pictures, "roof-jump.bmp");
    const FrameImage& paused = pictureNamed(pictures, "original-pause.bmp");
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            // Playfield rows come from the earlier run. Below them the strip is read row by row at
            // frame width, so its index 0 lands at x = 0 in row kPlayfieldRows.
            const std::uint8_t expected =
                y < kPlayfieldRows ? run.at(x, y)
                                   : ui.pauseStrip[static_cast<std::size_t>((y - kPlayfieldRows) * kFrameWidth + x)];
            ASSERT_EQ(paused.at(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

// Day 0's text types its tenth and last glyph, and then the prompt, on the
// 2500th update: one past the limit, so the picture shows nine glyphs.
TEST(CaptureMode, CutsAnEndlessInstructionTextOffAfter2499Updates) {
    constexpr std::uint8_t kDelayOperation = 134;
    constexpr std::uint8_t kEndOperation = 128;
    constexpr std::uint8_t kGlyph = 12;
    // This is a copy, so the script written below does not change the shared fixture for other
    // tests.
    UiData ui = *syntheticLoadedPackages().ui;
    std::vector<std::uint8_t>& script = ui.instructionScreens[0].script;
    // The delay makes each glyph take 250 updates. The ninth appears on update 9 * 250 = 2250 and
    // the tenth on 10 * 250 = 2500, so update 2499 still shows nine.
    script = {kDelayOperation, 250};
    script.insert(script.end(), 10, kGlyph);
    script.push_back(kEndOperation);

    const auto pictureAfter = [&](int updates) {
        FrontEnd frontEnd(ui);
        frontEnd.campaign.players[0].lives = 5;
        frontEnd.campaign.active = 1;
        frontEnd.beginInstructions(false, false);
        for (int n = 0; n < updates; ++n) frontEnd.update(0);
        // A check with ASSERT would not compile here, because it returns without a value and this
        // lambda returns a picture.
        EXPECT_EQ(frontEnd.instructionTextDone, updates >= 2500 ? 1 : 0) << "the script ends on update 2500";
        FrameImage picture;
        return frontEnd.render(picture, true);
    };
    const std::vector<Picture> pictures = capturePictures(ui);
    ASSERT_EQ(pictures.size(), kCaptureNames.size()) << "the run goes on after the cut-off";
    const FrameImage& instructions = pictureNamed(pictures, "instructions-0.bmp");
    // The two comparisons enclose the limit: the picture matches update 2499 and no longer matches
    // one update later.
    EXPECT_EQ(instructions.pixels, pictureAfter(2499).pixels);
    EXPECT_NE(instructions.pixels, pictureAfter(2500).pixels);
}

struct UnwritableCase {
    const char* name;
    // Makes the file of that name impossible to write, or skips the case.
    bool (*block)(const std::filesystem::path& file);
};

const UnwritableCase kUnwritableCases[] = {
    {"CannotBeCreated",
     [](const std::filesystem::path& file) {
         // A directory now has the picture's name, so opening that path as a file for writing
         // fails.
         std::filesystem::create_directories(file);
         return true;
     }},
    // Every byte is refused once the buffered write reaches the device.
    {"WritesFailOnAFullDevice",
     [](const std::filesystem::path& file) {
#ifdef _WIN32
         static_cast<void>(file);
         return false;
#else
         if (!std::filesystem::exists("/dev/full")) return false;
         // Opening through the link succeeds, and the error comes only when data is written out.
         // The run must therefore notice failed writes as well as a failed open.
         std::filesystem::create_symlink("/dev/full", file);
         return true;
#endif
     }},
};

// GoogleTest finds this function through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const UnwritableCase& unwritable, std::ostream* out) { *out << unwritable.name; }

class CaptureUnwritableFile : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(CaptureUnwritableFile, EndsTheRunWithTheImageTextAndKeepsTheFilesBefore) {
    constexpr std::size_t kBlocked = 4;  // "title-0.bmp"
    const ScratchDirectory scratch;
    if (!GetParam().block(scratch.root / kCaptureNames[kBlocked])) GTEST_SKIP() << "no such file on this platform";
    EXPECT_EQ(thrownText<std::runtime_error>([&] { runCaptureInto(scratch.root); }), kFrameBmpNotSaved);
    for (std::size_t index = 0; index < kCaptureNames.size(); ++index) {
        // The blocked entry exists as a directory or a link, so neither the size check nor the
        // absence check fits it.
        if (index == kBlocked) continue;
        const std::filesystem::path file = scratch.root / kCaptureNames[index];
        if (index < kBlocked) {
            EXPECT_EQ(std::filesystem::file_size(file), kFrameBmpFileSize) << kCaptureNames[index];
        } else {
            EXPECT_FALSE(std::filesystem::exists(file)) << kCaptureNames[index] << " written after the failure";
        }
    }
}

// Inside quorvel, plain `testing` means the project's own helpers, so GoogleTest's names need the
// leading colons.
INSTANTIATE_TEST_SUITE_P(Cases, CaptureUnwritableFile, ::testing::ValuesIn(kUnwritableCases), testing::caseName);

}  // namespace
}  // namespace quorvel
