#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "frontend/ui_data.h"

namespace quorvel::tools {

// The synthetic ui.dat content: generated screens, scripts and tables in
// the shapes and values the front end and its checks rely on.
UiData syntheticUiData();

// The package bytes of `ui` in the loader's fixed block order.
std::vector<std::uint8_t> uiPackageBytes(const UiData& ui);

// Writes ui.dat into `directory`; returns its file name.
std::string_view writeUiPackage(const std::filesystem::path& directory);

}  // namespace quorvel::tools
