/*
 * Writes the synthetic packages into the scratch folder on the first call and hands later calls
 * the same path.
 */
#include "fuzz/fault_rules.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::fuzz {

const std::filesystem::path& syntheticFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = scratchFolder() / "synthetic";
        tools::writePackages(path);
        return path;
    }();
    return folder;
}

}  // namespace quorvel::fuzz
