/*
 * Hands the fuzzer's bytes to editAndPlay with the UI package, its loader, the front-end faults
 * and playFrontEnd.
 */
#include <cstddef>
#include <cstdint>

#include "frontend/ui_data.h"
#include "fuzz/edit_and_play.h"
#include "fuzz/play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    static const fuzz::AllowedFaults playFaults = fuzz::frontEndPlayFaults();
    fuzz::editAndPlay({data, size}, kUiPackage, loadUiData, playFaults, fuzz::playFrontEnd);
    return 0;
}
