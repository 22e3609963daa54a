#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace quorvel {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens by the path's native form: wide on Windows, so that any user
// folder name works, narrow elsewhere. `mode` is an fopen mode such as "rb".
[[nodiscard]] std::FILE* openFile(const std::filesystem::path& path, const char* mode);

}  // namespace quorvel
