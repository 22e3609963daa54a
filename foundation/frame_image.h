#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace quorvel {

inline constexpr int kFrameWidth = 160;
inline constexpr int kFrameHeight = 144;
inline constexpr int kPlayfieldRows = 136;  // rows 136 to 143 are the HUD strip

// One picture of the handheld: a shade 0 (lightest) to 3 (darkest) per pixel,
// row-major from the top row. A plain value: copying it copies the picture.
struct FrameImage {
    std::array<std::uint8_t, kFrameWidth * kFrameHeight> pixels{};

    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kFrameWidth + x)]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kFrameWidth + x)]; }
    void fill(std::uint8_t shade) { pixels.fill(shade); }
};

// 0x00RRGGBB by shade; the window and the image files both use these.
inline constexpr std::array<std::uint32_t, 4> kShadeColours{0xE0EECD, 0x8DAC74, 0x395841, 0x111F1D};

inline constexpr std::uint32_t kFrameBmpFileSize = 92214;

inline constexpr const char* kFrameBmpNotSaved = "Bilddatei konnte nicht gespeichert werden.";

// Writes the frame as a 32-bit bottom-up BMP of 160 x 144 pixels. Returns 0
// once every byte is written and the file is closed; a failed write or close
// gives a non-zero result, so a half-written image never counts as saved.
// Throws std::runtime_error kFrameBmpNotSaved when the file cannot be created.
int saveFrameBmp(const std::filesystem::path& path, const FrameImage& frame);

}  // namespace quorvel
