/*
 * Holds the table of check suites and loads the packages they read. An entry's `needs` bits go to
 * loadPackages(), whose result owns the packages, and its view() gives the pointers that the
 * entry's `run` takes. The owner has to outlive the run, because the view only points into it. A
 * package that was not loaded stays null and becomes an exception when a suite asks for it.
 */
#include "selfcheck/suite_table.h"

#include <array>
#include <stdexcept>

#include "selfcheck/air_bumper_selfcheck.h"
#include "selfcheck/audio_selfcheck.h"
#include "selfcheck/bomb_factory_selfcheck.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/cruise_missile_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/playthrough_selfcheck.h"
#include "selfcheck/roof_jump_selfcheck.h"
#include "selfcheck/ski_slope_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"

namespace quorvel {

namespace {

// Turns a pointer that may be null into a reference. The arguments of a run function are evaluated
// before its body, so a missing package throws before the suite has checked anything.
template <class Package>
const Package& handed(const Package* package) {
    if (package == nullptr) throw std::logic_error("Suite package not loaded");
    return *package;
}

// The order of the rows is the order of running. A row's `needs` must name the packages its lambda
// passes through handed(): with a bit left out, loadPackages() would leave that pointer null and
// the run would throw. The lambdas capture nothing, which lets them convert to the plain function
// pointer in SuiteEntry.
constexpr std::array kSuites{
    SuiteEntry{
        "roof", roof_jump::kRoofJumpSuiteTexts, kNeedsRoofJump,
        [](const SuitePackages& packages) { return roof_jump::runRoofJumpSelfCheck(handed(packages.roofJump)); }},
    SuiteEntry{"air", air_bumper::kAirBumperSuiteTexts, kNeedsAirBumper | kNeedsRoofJump,
               [](const SuitePackages& packages) {
                   return air_bumper::runAirBumperSelfCheck(handed(packages.airBumper), handed(packages.roofJump));
               }},
    SuiteEntry{"ski", ski_slope::kSkiSlopeSuiteTexts, kNeedsSkiSlope | kNeedsRoofJump,
               [](const SuitePackages& packages) {
                   return ski_slope::runSkiSlopeSelfCheck(handed(packages.skiSlope), handed(packages.roofJump));
               }},
    SuiteEntry{"bomb", bomb_factory::kBombFactorySuiteTexts, kNeedsBombFactory | kNeedsRoofJump,
               [](const SuitePackages& packages) {
                   return bomb_factory::runBombFactorySelfCheck(handed(packages.bombFactory),
                                                                handed(packages.roofJump));
               }},
    SuiteEntry{"cruise", cruise_missile::kCruiseMissileSuiteTexts, kNeedsCruiseMissile | kNeedsRoofJump,
               [](const SuitePackages& packages) {
                   return cruise_missile::runCruiseMissileSelfCheck(handed(packages.cruiseMissile),
                                                                    handed(packages.roofJump));
               }},
    SuiteEntry{"campaign", kCampaignSuiteTexts, 0, [](const SuitePackages&) { return runCampaignSelfCheck(); }},
    SuiteEntry{"ui", kFrontEndSuiteTexts, kNeedsUi,
               [](const SuitePackages& packages) { return runFrontEndSelfCheck(handed(packages.ui)); }},
    SuiteEntry{"audio", kAudioSuiteTexts, kNeedsAudio,
               [](const SuitePackages& packages) { return runAudioSelfCheck(handed(packages.audio)); }},
    SuiteEntry{"sprite", kSpriteSuiteTexts, 0, [](const SuitePackages&) { return runSpriteCompositionSelfCheck(); }},
    SuiteEntry{"playthrough", kPlaythroughSuiteTexts,
               kNeedsRoofJump | kNeedsAirBumper | kNeedsSkiSlope | kNeedsBombFactory | kNeedsCruiseMissile | kNeedsUi,
               [](const SuitePackages& packages) {
                   return runPlaythroughSelfCheck(handed(packages.roofJump), handed(packages.airBumper),
                                                  handed(packages.skiSlope), handed(packages.bombFactory),
                                                  handed(packages.cruiseMissile), handed(packages.ui));
               }},
};

}  // namespace

// The array has static storage, so the span stays valid after the call.
std::span<const SuiteEntry> selfCheckSuites() { return kSuites; }

namespace {

// The pointer leads into the optional itself, so it holds only while that optional lives and keeps
// its value.
template <class Package>
const Package* pointTo(const std::optional<Package>& package) {
    return package ? &*package : nullptr;
}

}  // namespace

// The initialisers are positional and must follow the member order of SuitePackages. The packages
// have different types, so a swapped pair does not compile.
SuitePackages LoadedPackages::view() const {
    return {pointTo(ui),          pointTo(roofJump),      pointTo(airBumper), pointTo(skiSlope),
            pointTo(bombFactory), pointTo(cruiseMissile), pointTo(audio)};
}

// Needs of 6, kNeedsRoofJump (2) plus kNeedsAirBumper (4), fill those two members and leave the
// other five empty. If a loader throws, the packages loaded before it are destroyed with `loaded`.
LoadedPackages loadPackages(const std::filesystem::path& directory, std::uint32_t needs) {
    LoadedPackages loaded;
    if ((needs & kNeedsUi) != 0) loaded.ui = loadUiData(directory / kUiPackage.fileName);
    if ((needs & kNeedsRoofJump) != 0) {
        loaded.roofJump = roof_jump::loadRoofJumpData(directory / kRoofJumpPackage.fileName);
    }
    if ((needs & kNeedsAirBumper) != 0) {
        loaded.airBumper = air_bumper::loadAirBumperData(directory / kAirBumperPackage.fileName);
    }
    if ((needs & kNeedsSkiSlope) != 0) {
        loaded.skiSlope = ski_slope::loadSkiSlopeData(directory / kSkiSlopePackage.fileName);
    }
    if ((needs & kNeedsBombFactory) != 0) {
        loaded.bombFactory = bomb_factory::loadBombFactoryData(directory / kBombFactoryPackage.fileName);
    }
    if ((needs & kNeedsCruiseMissile) != 0) {
        loaded.cruiseMissile = cruise_missile::loadCruiseMissileData(directory / kCruiseMissilePackage.fileName);
    }
    if ((needs & kNeedsAudio) != 0) loaded.audio = loadAudioData(directory / kAudioPackage.fileName);
    return loaded;
}

}  // namespace quorvel
