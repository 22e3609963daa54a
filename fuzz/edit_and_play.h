#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/package_cursor.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "fuzz/fault_rules.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/package_edits.h"
#include "fuzz/package_layout.h"
#include "fuzz/play.h"

namespace quorvel::fuzz {

// A valid synthetic package: its file, its loaded value and its layout.
template <class Data>
struct ValidPackage {
    std::vector<std::uint8_t> bytes;
    Data data;
    PackageLayout layout;
};

// Loads the synthetic package once; a layout that does not cover the file
// exactly would aim the edits wrong, so it stops the harness.
template <class Load>
const auto& validPackage(const PackageTexts& package, Load&& load) {
    using Data = decltype(load(std::filesystem::path{}));
    static const ValidPackage<Data> valid = [&] {
        const std::filesystem::path path = syntheticFolder() / package.fileName;
        ValidPackage<Data> loaded{readPackageFile(path, package), load(path), {}};
        loaded.layout = layoutOf(loaded.data);
        if (loaded.layout.size != loaded.bytes.size()) {
            reportFinding("harness", std::string(package.fileName) + ": the layout does not match the file");
        }
        return loaded;
    }();
    return valid;
}

// Edits the valid package as the input says, loads the result through the
// loader, and when it loads hands it to `play` with the rest of the input.
// Loading may fail only with the loader's texts, play only with `playFaults`.
template <class Load, class Play>
void editAndPlay(std::span<const std::uint8_t> bytes, const PackageTexts& package, Load&& load,
                 const AllowedFaults& playFaults, Play&& play) {
    const auto& valid = validPackage(package, load);
    FuzzInput input(bytes);
    const std::filesystem::path path = scratchFolder() / ("edited-" + std::string(package.fileName));
    writeBytes(path, applyEdits(valid.bytes, valid.layout, input));
    static const AllowedFaults loadFaults = loaderFaults(package);
    std::optional<std::remove_cvref_t<decltype(valid.data)>> edited;
    if (!runJudged(package.fileName, loadFaults, [&] { edited.emplace(load(path)); })) return;
    runJudged(std::string(package.fileName) + " play", playFaults, [&] { play(*edited, input); });
}

// The round of a stunt whose texts use the main package's font: the edited
// package plays with the valid main package beside it.
template <class Game, class Load>
void editAndPlayBesideFont(std::span<const std::uint8_t> bytes, const PackageTexts& package, Load&& load) {
    static const AllowedFaults playFaults = stuntPlayFaults();
    const auto& font = validPackage(kRoofJumpPackage, roof_jump::loadRoofJumpData).data;
    editAndPlay(bytes, package, load, playFaults, [&](const auto& edited, FuzzInput& input) {
        Game game(edited, font);
        playStunt(game, input);
    });
}

}  // namespace quorvel::fuzz
