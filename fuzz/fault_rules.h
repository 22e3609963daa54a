#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/package_cursor.h"

namespace quorvel::fuzz {

// What a run may throw without it counting as a finding: runtime errors with
// one of `runtimeTexts`, and, where package data reaches a checked index,
// out-of-range errors with the checked-access texts.
struct AllowedFaults {
    std::vector<std::string_view> runtimeTexts;
    bool checkedAccess = false;
};

// The five sprite-record texts that every stunt package shares.
[[nodiscard]] std::span<const std::string_view> spriteRecordTexts();

// What the package's loader may throw: the texts of its table and of its
// records.
[[nodiscard]] AllowedFaults loaderFaults(const PackageTexts& package);

// Faults that a package only shows in play: a dynamic frame whose resource
// does not fit, and checked indexing by package values.
[[nodiscard]] AllowedFaults stuntPlayFaults();
// Faults of instruction-text scripts met while the front end runs.
[[nodiscard]] AllowedFaults frontEndPlayFaults();
// Faults of songs and effects met while the engine runs.
[[nodiscard]] AllowedFaults audioPlayFaults();

// Prints what was found and aborts, so the fuzzer keeps the input as a crash.
[[noreturn]] void reportFinding(std::string_view where, std::string_view what);

// Returns normally only if the exception is allowed.
void judgeException(std::string_view where, const std::exception_ptr& thrown, const AllowedFaults& allowed);

// Runs `action`; any exception it throws must be allowed. Returns whether
// `action` ran to its end.
template <class Action>
bool runJudged(std::string_view where, const AllowedFaults& allowed, Action&& action) {
    try {
        action();
        return true;
    } catch (...) {
        judgeException(where, std::current_exception(), allowed);
        return false;
    }
}

// A folder of this process under the system's temporary folder, removed at exit.
[[nodiscard]] const std::filesystem::path& scratchFolder();
// The folder in it holding the seven synthetic packages, written on first use.
[[nodiscard]] const std::filesystem::path& syntheticFolder();

// Writes `bytes` to `path`, replacing the file; a harness that cannot is a finding.
void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace quorvel::fuzz
