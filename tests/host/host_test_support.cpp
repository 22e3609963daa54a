/*
 * Makes the synthetic packages on first use and keeps them in function-local statics: the scratch
 * directory lives until the process ends, and loading asks for its path and so has it written
 * first.
 */
#include "host/host_test_support.h"

#include <memory>

#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::testing {

const std::filesystem::path& syntheticPackages() {
    static const std::unique_ptr<ScratchDirectory> scratch = [] {
        auto directory = std::make_unique<ScratchDirectory>();
        tools::writePackages(directory->root);
        return directory;
    }();
    return scratch->root;
}

const LoadedPackages& syntheticLoadedPackages() {
    static const LoadedPackages packages = loadPackages(syntheticPackages(), kNeedsEveryPackage);
    return packages;
}

}  // namespace quorvel::testing
