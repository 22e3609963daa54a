/*
 * Checks how the host's objects are made from the packages, in which order start-up reads the
 * packages and in which order the objects go. createHostObjects runs once on the full synthetic
 * set, to see each object point at its own data, and then on directories that hold only the first
 * few packages, to see which one it misses first. The order of destruction is read off
 * BasicHostObjects itself, filled with an owner that only logs its type's name.
 */
#include "host/host_objects.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/package_cursor.h"
#include "host/host_test_support.h"

namespace quorvel {
namespace {

TEST(HostObjects, AreMadeFromThePackagesInTheirInitialState) {
    const HostObjects objects = createHostObjects(testing::syntheticPackages());
    const roof_jump::RoofJumpData* font = objects.roofJumpData.get();
    // Addresses are compared, not contents: the four later games must point at the one Roof Jump
    // package for their font, so a game with a copy of its own would fail.
    EXPECT_EQ(objects.roofJumpGame->data, font);
    EXPECT_EQ(objects.airBumperGame->data, objects.airBumperData.get());
    EXPECT_EQ(objects.airBumperGame->font, font);
    EXPECT_EQ(objects.skiSlopeGame->data, objects.skiSlopeData.get());
    EXPECT_EQ(objects.skiSlopeGame->font, font);
    EXPECT_EQ(objects.bombFactoryGame->data, objects.bombFactoryData.get());
    EXPECT_EQ(objects.bombFactoryGame->font, font);
    EXPECT_EQ(objects.cruiseMissileGame->data, objects.cruiseMissileData.get());
    EXPECT_EQ(objects.cruiseMissileGame->font, font);
    EXPECT_EQ(objects.frontEnd->ui, objects.uiData.get());
    EXPECT_EQ(objects.frontEnd->screenState, ScreenState::kTitle);
    EXPECT_EQ(objects.audioEngine->audioData, objects.audioData.get());
    EXPECT_EQ(objects.audioEngine->workAccounting, 0) << "the host never switches work accounting on";
}

// The packages in the order their loaders run.
constexpr std::array<const PackageTexts*, 7> kLoadingOrder{
    &kUiPackage,          &kRoofJumpPackage,      &kAirBumperPackage, &kSkiSlopePackage,
    &kBombFactoryPackage, &kCruiseMissilePackage, &kAudioPackage};

TEST(HostObjects, StartUpStopsAtTheFirstMissingPackageInLoadingOrder) {
    // With a package and all that load after it missing, the fault is that
    // package's own; any other order would meet a later one first.
    for (std::size_t first = 0; first < kLoadingOrder.size(); ++first) {
        // A new directory each round keeps the files of the round before from hiding a missing
        // package.
        testing::ScratchDirectory scratch;
        for (std::size_t kept = 0; kept < first; ++kept) {
            // With first at 0 nothing is copied and the UI package is reported; with first at 6
            // only the audio package is lacking.
            const std::string_view name = kLoadingOrder[kept]->fileName;
            std::filesystem::copy_file(testing::syntheticPackages() / name, scratch.root / name);
        }
        const std::string text =
            testing::thrownText<std::runtime_error>([&] { (void)createHostObjects(scratch.root); });
        EXPECT_EQ(text, kLoadingOrder[first]->missing) << kLoadingOrder[first]->fileName;
    }
}

// An owning pointer that only notes when it goes.
std::vector<std::string>* destroyed = nullptr;

// A type without a specialisation below still compiles and logs as a question mark, so it shows up
// in the comparison as a mismatch.
template <class T>
constexpr std::string_view kObjectName = "?";
template <>
constexpr std::string_view kObjectName<roof_jump::RoofJumpData> = "RoofJumpData";
template <>
constexpr std::string_view kObjectName<roof_jump::RoofJumpGame> = "RoofJumpGame";
template <>
constexpr std::string_view kObjectName<air_bumper::AirBumperData> = "AirBumperData";
template <>
constexpr std::string_view kObjectName<air_bumper::AirBumperGame> = "AirBumperGame";
template <>
constexpr std::string_view kObjectName<ski_slope::SkiSlopeData> = "SkiSlopeData";
template <>
constexpr std::string_view kObjectName<ski_slope::SkiSlopeGame> = "SkiSlopeGame";
template <>
constexpr std::string_view kObjectName<bomb_factory::BombFactoryData> = "BombFactoryData";
template <>
constexpr std::string_view kObjectName<bomb_factory::BombFactoryGame> = "BombFactoryGame";
template <>
constexpr std::string_view kObjectName<cruise_missile::CruiseMissileData> = "CruiseMissileData";
template <>
constexpr std::string_view kObjectName<cruise_missile::CruiseMissileGame> = "CruiseMissileGame";
template <>
constexpr std::string_view kObjectName<UiData> = "UiData";
template <>
constexpr std::string_view kObjectName<FrontEnd> = "FrontEnd";
template <>
constexpr std::string_view kObjectName<AudioData> = "AudioData";
template <>
constexpr std::string_view kObjectName<AudioEngine> = "AudioEngine";

template <class T>
struct NotingOwner {
    // The log pointer is used unchecked, so an owner may only be destroyed while the test has it
    // set.
    ~NotingOwner() { destroyed->emplace_back(kObjectName<T>); }
};

TEST(HostObjects, GoInAnOrderInWhichEveryObjectOutlivesThoseThatPointToIt) {
    std::vector<std::string> log;
    // The inner block ends the objects' life between setting and clearing the pointer. Members go
    // in reverse order of declaration, so RoofJumpData, whose font four other games point to, has
    // to be declared first to go last.
    destroyed = &log;
    { const BasicHostObjects<NotingOwner> objects; }
    destroyed = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"AudioEngine", "AudioData", "FrontEnd", "UiData", "CruiseMissileGame",
                                             "CruiseMissileData", "BombFactoryGame", "BombFactoryData", "SkiSlopeGame",
                                             "SkiSlopeData", "AirBumperGame", "AirBumperData", "RoofJumpGame",
                                             "RoofJumpData"}));
}

}  // namespace
}  // namespace quorvel
