#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "stunts/bomb_factory/bomb_factory_data.h"

namespace quorvel::tools {

// The content of the synthetic bomb.dat.
[[nodiscard]] bomb_factory::BombFactoryData syntheticBombFactoryData();

// One entity-kind record of the file: the kind it names and its values.
struct BombKindRecord {
    std::int32_t kind;
    EntityKind values;
};

// The file's kind records for `data`: one for each kind 45 to 48 and 51 to 53.
[[nodiscard]] std::vector<BombKindRecord> bombKindRecords(const bomb_factory::BombFactoryData& data);

// The package bytes of `data` in the loader's layout, with `records` as the
// kind block. The root and command counts are written from the table sizes,
// so a test can shape faults by editing the content.
[[nodiscard]] std::vector<std::uint8_t> bombFactoryPackageBytes(const bomb_factory::BombFactoryData& data,
                                                                const std::vector<BombKindRecord>& records);
[[nodiscard]] std::vector<std::uint8_t> bombFactoryPackageBytes(const bomb_factory::BombFactoryData& data);

// Writes bomb.dat into `directory` and returns its file name.
std::string_view writeBombFactoryPackage(const std::filesystem::path& directory);

}  // namespace quorvel::tools
