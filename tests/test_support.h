#pragma once

#include <cctype>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"
#include "tools/synthetic/package_writer.h"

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

// Writes `bytes` as `fileName` in a scratch folder and returns the text that
// the loader `load` throws for that file, or "no exception".
template <class Load>
std::string packageFaultText(const std::vector<std::uint8_t>& bytes, std::string_view fileName, Load&& load) {
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.root / fileName;
    tools::writePackageFile(path, bytes);
    return thrownText<std::runtime_error>([&] { (void)load(path); });
}

// The first command of `type` in a package's script; a test that asks for a
// type the script lacks is itself wrong, so that throws.
template <class Package>
AnimationCommand& firstCommandOfType(Package& package, std::int32_t type) {
    for (AnimationCommand& command : package.script) {
        if (command.type == type) return command;
    }
    throw std::logic_error("no such command");
}

// How many package bytes the sprite block and the resource section take, to
// find where the later blocks lie.
std::size_t spriteBlockBytes(std::span<const SpriteDefinition> sprites);
std::size_t resourceSectionBytes(std::span<const SpriteDefinition> sprites, int dynamicCount);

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
