#pragma once

#include <cctype>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/stunt_entities.h"

namespace quorvel::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
struct ScratchDirectory {
    std::filesystem::path root;
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

// Makes `directory` the working directory for the scope's lifetime (reports
// are written by plain name into the working directory).
struct WorkingDirectoryScope {
    std::filesystem::path previous;
    explicit WorkingDirectoryScope(const std::filesystem::path& directory);
    ~WorkingDirectoryScope();
    WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
    WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;
};

// The file's bytes exactly as stored (no newline translation).
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);
std::string readFileText(const std::filesystem::path& path);

// The text file's lines without their line ends, however the platform stored them.
std::vector<std::string> reportLines(const std::filesystem::path& path);

// The text of the `Expected` exception that `action` throws, or "no exception";
// an exception of another type escapes and fails the test.
template <class Expected = std::exception, class Action>
std::string thrownText(Action&& action) {
    try {
        action();
    } catch (const Expected& failure) {
        return failure.what();
    }
    return "no exception";
}

// An animation-script command continuing at list position `next`; the table
// it goes into says what the position counts from.
inline AnimationCommand command(std::int32_t type, std::int32_t a, std::int32_t next, std::int32_t b = 0,
                                std::int32_t c = 0) {
    return AnimationCommand{type, a, b, c, next};
}

// Names each case of a parameterised test by its `name`, with every
// character other than a letter or a digit made '_', as GoogleTest requires.
inline constexpr auto caseName = [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
};

// How a text-mode line ending is stored on this platform.
inline constexpr const char* kStoredNewline =
#ifdef _WIN32
    "\r\n";
#else
    "\n";
#endif

}  // namespace quorvel::testing
