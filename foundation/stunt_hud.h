#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/checked_access.h"
#include "foundation/frame_image.h"

// The HUD strip every stunt draws below its playfield: twenty 8 x 8 tiles
// from the stunt package's HUD tile set. A stunt stages a few tiles (its
// player marker, pay and the like) and moves one of them per display update
// into the line, so a value reaches the screen a few updates after it changes.
namespace quorvel {

inline constexpr int kHudTileCount = 256;
inline constexpr int kHudTileBytes = 64;  // 8 rows of 8 shades
inline constexpr int kHudColumns = 20;
inline constexpr int kHudTop = kPlayfieldRows;

using HudTile = std::array<std::uint8_t, kHudTileBytes>;
using HudLine = std::array<std::uint8_t, kHudColumns>;

// The same tile numbers in every stunt's set.
inline constexpr int kHudDigitTile = 246;   // digit d is 246 + d
inline constexpr int kHudPlayerTile = 247;  // player p is 247 + p, so player 0 looks like digit 1

constexpr std::uint8_t hudDigitTile(int digit) { return static_cast<std::uint8_t>(kHudDigitTile + digit); }
constexpr std::uint8_t hudPlayerTile(int player) { return static_cast<std::uint8_t>(kHudPlayerTile + player); }

// The staged entries every stunt starts with: its player marker, then the
// last four digits of the pay, thousands first.
inline constexpr std::size_t kHudStagedPlayer = 0;
inline constexpr std::size_t kHudStagedPay = 1;
inline constexpr int kHudShownPay = 10000;
// The two digits of the seconds, tens first, in the stunts that count them.
inline constexpr std::size_t kHudStagedSeconds = 5;

template <std::size_t Staged>
void stagePlayerAndPay(std::array<std::uint8_t, Staged>& staged, std::int32_t player, std::int32_t pay) {
    static_assert(Staged >= kHudStagedPay + 4);
    staged[kHudStagedPlayer] = hudPlayerTile(player);
    const int shownPay = pay % kHudShownPay;
    staged[kHudStagedPay] = hudDigitTile(shownPay / 1000);
    staged[kHudStagedPay + 1] = hudDigitTile(shownPay / 100 % 10);
    staged[kHudStagedPay + 2] = hudDigitTile(shownPay / 10 % 10);
    staged[kHudStagedPay + 3] = hudDigitTile(shownPay % 10);
}

template <std::size_t Staged>
void stageSeconds(std::array<std::uint8_t, Staged>& staged, std::int32_t seconds) {
    static_assert(Staged >= kHudStagedSeconds + 2);
    staged[kHudStagedSeconds] = hudDigitTile(seconds / 10);
    staged[kHudStagedSeconds + 1] = hudDigitTile(seconds % 10);
}

// Moves the staged tile under the cursor into its column and advances the
// cursor; true when it has wrapped, which is when a stunt stages anew.
template <std::size_t Staged>
bool stepStagedHudTile(HudLine& line, const std::array<std::uint8_t, Staged>& columns,
                       const std::array<std::uint8_t, Staged>& staged, std::int32_t& cursor) {
    const auto index = static_cast<std::size_t>(cursor);
    checkedAt(line, checkedAt(columns, index)) = checkedAt(staged, index);
    cursor = (cursor + 1) % static_cast<std::int32_t>(Staged);
    return cursor == 0;
}

// Writes every staged tile into its column at once, as a start does.
template <std::size_t Staged>
void placeStagedHudTiles(HudLine& line, const std::array<std::uint8_t, Staged>& columns,
                         const std::array<std::uint8_t, Staged>& staged) {
    for (std::size_t index = 0; index < Staged; ++index) checkedAt(line, columns[index]) = staged[index];
}

// Copies the line's tiles, shades as they are, into rows 136 to 143.
inline void drawHudStrip(FrameImage& frame, const std::vector<HudTile>& tiles, const HudLine& line) {
    for (int column = 0; column < kHudColumns; ++column) {
        const HudTile& tile = checkedAt(tiles, line[static_cast<std::size_t>(column)]);
        for (int row = 0; row < 8; ++row) {
            std::copy_n(tile.begin() + row * 8, 8, &frame.at(column * 8, kHudTop + row));
        }
    }
}

}  // namespace quorvel
