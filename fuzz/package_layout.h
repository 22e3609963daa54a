#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "audio/audio_data.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "frontend/ui_data.h"
#include "stunts/air_bumper/air_bumper_data.h"
#include "stunts/bomb_factory/bomb_factory_data.h"
#include "stunts/cruise_missile/cruise_missile_data.h"
#include "stunts/ski_slope/ski_slope_data.h"

namespace quorvel::fuzz {

// One stretch of a package file.
struct ByteSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The stretches of one kind of field (all level headers, all script commands,
// all piece pixels, ...). Edits choose a group first, so the few bytes that
// steer the loader are hit as often as the large pixel blocks.
struct FieldGroup {
    std::string_view name;
    std::vector<ByteSpan> spans;
};

// A valid package's file as groups of fields, and its size.
struct PackageLayout {
    std::vector<FieldGroup> groups;
    std::size_t size = 0;
};

// Where each field of a loaded package lies in its file, in file order.
[[nodiscard]] PackageLayout layoutOf(const roof_jump::RoofJumpData& data);
[[nodiscard]] PackageLayout layoutOf(const air_bumper::AirBumperData& data);
[[nodiscard]] PackageLayout layoutOf(const ski_slope::SkiSlopeData& data);
[[nodiscard]] PackageLayout layoutOf(const bomb_factory::BombFactoryData& data);
[[nodiscard]] PackageLayout layoutOf(const cruise_missile::CruiseMissileData& data);
[[nodiscard]] PackageLayout layoutOf(const UiData& data);
[[nodiscard]] PackageLayout layoutOf(const AudioData& data);

}  // namespace quorvel::fuzz
