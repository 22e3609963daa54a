#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace quorvel::tools {

// Writes every synthetic package into `directory`, creating it, and returns
// the file names in the order written.
std::vector<std::string_view> writePackages(const std::filesystem::path& directory);

}  // namespace quorvel::tools
