#pragma once

#include <cstdint>
#include <span>

#include "foundation/package_cursor.h"
#include "fuzz/fault_rules.h"

namespace quorvel::fuzz {

// Loads `input` as the package file through the loader as the host calls
// it: from a file by its full path. A fault may only be one of the loader's
// own texts.
template <class Load>
void fuzzLoader(std::span<const std::uint8_t> input, const PackageTexts& package, Load&& load) {
    const auto path = scratchFolder() / package.fileName;
    writeBytes(path, input);
    static const AllowedFaults allowed = loaderFaults(package);
    runJudged(package.fileName, allowed, [&] { (void)load(path); });
}

}  // namespace quorvel::fuzz
