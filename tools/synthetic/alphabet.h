#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel::tools {

inline constexpr int kLetterWidth = 5;
inline constexpr int kLetterHeight = 7;

// One letter of the hand-drawn alphabet that every synthetic package writes
// its text with. `glyph` is the letter's place in an 8 x 8 font: the stunt
// font and the UI tile sets number their glyphs alike (space 0, digits 1 to
// 10, letters 11 to 36, then the marks).
struct Letter {
    char character;
    std::uint8_t glyph;
    std::array<std::string_view, kLetterHeight> rows;  // '#' is ink
};

// Every drawn letter; space has no picture.
[[nodiscard]] std::span<const Letter> alphabet();

// The letter of `character`, or nullptr when the alphabet lacks it.
[[nodiscard]] const Letter* findLetter(char character);

// Whether the letter inks its pixel (column, row); false outside its 5 x 7.
[[nodiscard]] bool letterInk(const Letter& letter, int column, int row);

}  // namespace quorvel::tools
