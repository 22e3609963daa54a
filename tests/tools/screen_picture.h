#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::testing {

// A screen's pixels as 0x00RRGGBB words, rows top to bottom.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Reads the X window dump a virtual frame buffer keeps of its screen
// (32 bits per pixel, true colour). Throws std::runtime_error on anything
// else.
[[nodiscard]] ScreenImage readWindowDump(const std::filesystem::path& path);

// Where the game's picture sits on a screen and how it is scaled.
struct ScreenPicture {
    int left = 0;
    int top = 0;
    int scale = 0;
    int shadesShown = 0;  // how many of the four shades the picture uses
};

// Looks for the game's picture: a rectangle of 160s x 144s pixels all in
// the four shade colours, every s x s block one colour. Returns nothing
// when there is none, and `why` says what was found instead.
[[nodiscard]] std::optional<ScreenPicture> findScreenPicture(const ScreenImage& screen, std::string& why);

}  // namespace quorvel::testing
