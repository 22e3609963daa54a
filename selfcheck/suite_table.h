#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "audio/audio_data.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "frontend/ui_data.h"
#include "selfcheck/selfcheck_report.h"
#include "stunts/air_bumper/air_bumper_data.h"
#include "stunts/bomb_factory/bomb_factory_data.h"
#include "stunts/cruise_missile/cruise_missile_data.h"
#include "stunts/ski_slope/ski_slope_data.h"

namespace quorvel {

// The loaded packages the suites are handed, read-only. Self-check mode
// hands all seven; a front that runs only some suites may leave out the
// packages none of them needs.
struct SuitePackages {
    const UiData* ui = nullptr;
    const roof_jump::RoofJumpData* roofJump = nullptr;
    const air_bumper::AirBumperData* airBumper = nullptr;
    const ski_slope::SkiSlopeData* skiSlope = nullptr;
    const bomb_factory::BombFactoryData* bombFactory = nullptr;
    const cruise_missile::CruiseMissileData* cruiseMissile = nullptr;
    const AudioData* audio = nullptr;
};

// One bit per package, for what a suite needs.
enum PackageNeed : std::uint32_t {
    kNeedsUi = 1U << 0,
    kNeedsRoofJump = 1U << 1,
    kNeedsAirBumper = 1U << 2,
    kNeedsSkiSlope = 1U << 3,
    kNeedsBombFactory = 1U << 4,
    kNeedsCruiseMissile = 1U << 5,
    kNeedsAudio = 1U << 6,
    kNeedsEveryPackage = (1U << 7) - 1,
};

// One check suite as self-check mode and the run-selfcheck tool know it.
struct SuiteEntry {
    std::string_view name;  // the name run-selfcheck takes
    SuiteTexts texts;       // the suite's own: its report and the lines that end it
    std::uint32_t needs;    // PackageNeed bits: the packages `run` reads
    // Runs the suite over the packages it needs. Throws std::logic_error
    // "Suite package not loaded" when one of them is missing.
    SelfCheckResult (*run)(const SuitePackages& packages);
};

// Every suite, in the order self-check mode runs them.
[[nodiscard]] std::span<const SuiteEntry> selfCheckSuites();

// The packages of a set of needs, owned.
struct LoadedPackages {
    std::optional<UiData> ui;
    std::optional<roof_jump::RoofJumpData> roofJump;
    std::optional<air_bumper::AirBumperData> airBumper;
    std::optional<ski_slope::SkiSlopeData> skiSlope;
    std::optional<bomb_factory::BombFactoryData> bombFactory;
    std::optional<cruise_missile::CruiseMissileData> cruiseMissile;
    std::optional<AudioData> audio;

    // Points at the loaded ones; the rest stay null.
    [[nodiscard]] SuitePackages view() const;
};

// Loads the packages that `needs` names from `directory`, in the order the
// game's start-up loads them; a loader's exception passes through.
[[nodiscard]] LoadedPackages loadPackages(const std::filesystem::path& directory, std::uint32_t needs);

}  // namespace quorvel
