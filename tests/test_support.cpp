/*
 * Gives tests temporary places that undo themselves and small helpers to read back or measure what
 * was written. The two scope types act in their constructors and reverse it in their destructors,
 * through overloads that take an error code, so clean-up does not throw. Line reading builds on
 * text reading, which builds on byte reading.
 */
#include "test_support.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace quorvel::testing {

ScratchDirectory::ScratchDirectory() {
    std::random_device entropy;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Clock ticks and a random number together keep test processes running side by side out of
    // each other's folders.
    root = std::filesystem::temp_directory_path() /
           ("quorvel-test-" + std::to_string(stamp) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(root);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

WorkingDirectoryScope::WorkingDirectoryScope(const std::filesystem::path& directory)
    : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

WorkingDirectoryScope::~WorkingDirectoryScope() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty result, not an exception.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string readFileText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

std::size_t spriteBlockBytes(std::span<const SpriteDefinition> sprites) {
    tools::PackageWriter writer;
    for (const SpriteDefinition& definition : sprites) tools::writeSpriteDefinition(writer, definition);
    return writer.bytes.size();
}

std::size_t resourceSectionBytes(std::span<const SpriteDefinition> sprites, int dynamicCount) {
    tools::PackageWriter writer;
    tools::writeSpriteResources(writer, sprites, dynamicCount);
    return writer.bytes.size();
}

std::vector<std::string> reportLines(const std::filesystem::path& path) {
    std::istringstream text(readFileText(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        // The bytes are read untranslated, so "a\r\n" leaves "a\r" after getline, and the '\r' is
        // dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quorvel::testing
