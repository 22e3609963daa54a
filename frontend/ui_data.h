#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/frame_image.h"

namespace quorvel {

inline constexpr int kUiTileCount = 256;
inline constexpr int kUiTileSide = 8;
inline constexpr std::size_t kUiTileBytes = 64;
inline constexpr std::size_t kUiTileSetBytes = kUiTileCount * kUiTileBytes;
inline constexpr int kUiMapSide = 32;
inline constexpr std::size_t kUiTileMapBytes = kUiMapSide * kUiMapSide;
inline constexpr std::size_t kTitlePictureBytes = kFrameWidth * kFrameHeight;
inline constexpr int kPauseStripRows = 8;
inline constexpr std::size_t kPauseStripBytes = kFrameWidth * kPauseStripRows;

inline constexpr int kTitlePageCount = 6;  // pages 0 to 4 cycle, page 5 is the options page
inline constexpr int kHighScoreCount = 8;
inline constexpr int kDayCount = 5;
inline constexpr int kDifficultyCount = 4;
inline constexpr int kPlayerCount = 2;
inline constexpr int kInstructionOverlayCount = kPlayerCount * kDayCount * kDifficultyCount;
inline constexpr int kResultTileSetCount = 3;  // failure, success, perfect
inline constexpr int kResultMapCount = 24;
inline constexpr int kPasswordMapCount = 4;  // entry, rejected, accepted, music test
inline constexpr int kPasswordEntryMap = 0;
inline constexpr int kRejectedPasswordMap = 1;
inline constexpr int kAcceptedPasswordMap = 2;
inline constexpr int kMusicTestMap = 3;
inline constexpr int kPasswordCount = 10;
inline constexpr int kPasswordLength = 8;
inline constexpr std::size_t kMaximumScriptLength = 4096;
inline constexpr std::size_t kUiPackageReadLimit = 1048576;

// In every UI tile set the digit d is tile d + 1 and tile 0 is blank.
inline constexpr std::uint8_t kBlankTile = 0;
inline constexpr std::uint8_t digitTile(int digit) { return static_cast<std::uint8_t>(digit + 1); }

// 256 tiles of 8 x 8 shades; byte tile * 64 + y * 8 + x is pixel (x, y).
struct UiTileSet {
    std::vector<std::uint8_t> shades = std::vector<std::uint8_t>(kUiTileSetBytes);

    [[nodiscard]] std::uint8_t pixel(std::uint8_t tile, int x, int y) const {
        return shades[tile * kUiTileBytes + static_cast<std::size_t>(y * kUiTileSide + x)];
    }
    bool operator==(const UiTileSet&) const = default;
};

// 32 x 32 tile numbers, row by row.
struct UiTileMap {
    std::array<std::uint8_t, kUiTileMapBytes> cells{};

    [[nodiscard]] std::uint8_t at(int column, int row) const {
        return cells[static_cast<std::size_t>(row * kUiMapSide + column)];
    }
    std::uint8_t& at(int column, int row) { return cells[static_cast<std::size_t>(row * kUiMapSide + column)]; }
    bool operator==(const UiTileMap&) const = default;
};

struct HighScoreEntry {
    std::array<std::uint8_t, 3> initials{};    // tile numbers, 0 while not yet entered
    std::array<std::uint8_t, 3> savingsBcd{};  // packed BCD, most significant byte first

    bool operator==(const HighScoreEntry&) const = default;
};

// The savings in cents that the entry's three BCD bytes spell.
[[nodiscard]] std::int32_t highScoreSavings(const HighScoreEntry& entry);

struct InstructionScreen {
    UiTileSet tiles;
    UiTileMap map;
    std::vector<std::uint8_t> script;  // 1 to 4096 bytes, run by the instruction interpreter

    bool operator==(const InstructionScreen&) const = default;
};

// Everything the front end shows. The large blocks sit in vectors, so a
// UiData on the stack stays small while copies still own their own bytes.
struct UiData {
    UiTileSet commonTiles;  // tiles 254/255 the options arrow phases, 69 the password cursor
    std::vector<std::uint8_t> titlePicture = std::vector<std::uint8_t>(kTitlePictureBytes);
    std::vector<UiTileMap> titlePageMaps = std::vector<UiTileMap>(kTitlePageCount);
    std::array<HighScoreEntry, kHighScoreCount> defaultHighScores{};
    std::vector<InstructionScreen> instructionScreens = std::vector<InstructionScreen>(kDayCount);
    // Index player * 20 + day * 4 + difficulty; non-zero cells cover the instruction map.
    std::vector<UiTileMap> instructionOverlays = std::vector<UiTileMap>(kInstructionOverlayCount);
    std::vector<UiTileSet> resultTiles = std::vector<UiTileSet>(kResultTileSetCount);
    std::vector<UiTileMap> resultMaps = std::vector<UiTileMap>(kResultMapCount);
    UiTileSet endingTiles;
    std::vector<UiTileMap> endingMaps = std::vector<UiTileMap>(kPlayerCount);
    std::array<std::array<std::uint8_t, 5>, kPlayerCount> playerNames{};
    std::array<std::array<std::uint8_t, 3>, kDifficultyCount> difficultyGlyphsA{};
    std::array<std::array<std::uint8_t, 3>, kDifficultyCount> difficultyGlyphsB{};
    std::array<std::uint8_t, 20> startPrompt{};
    UiTileSet nameEntryTiles;  // tiles 254/255 the arrow phases
    std::vector<UiTileMap> nameEntryMaps = std::vector<UiTileMap>(kPlayerCount);
    UiTileMap bootMap;
    UiTileMap introMap;
    std::array<std::uint8_t, 8> fadePalettes{};  // 0 full colour to 7 all white
    std::vector<UiTileMap> passwordMaps = std::vector<UiTileMap>(kPasswordMapCount);
    std::array<std::array<std::uint8_t, kPasswordLength>, kPasswordCount> passwords{};  // digit + 1 per byte
    std::vector<std::uint8_t> pauseStrip = std::vector<std::uint8_t>(kPauseStripBytes);
    std::array<std::uint8_t, 256> quarterSquares{};
    std::array<std::uint8_t, 128> sineTable{};  // magnitudes over half a circle, 1/256 turn per step
    std::array<std::uint8_t, 8> celebrationTiles{};
    std::array<std::uint8_t, 8> mapAlternationBits{};  // byte 0 first, least significant bit first

    bool operator==(const UiData&) const = default;
};

// Reads the whole ui.dat at `path`; throws std::runtime_error with the
// package's fixed texts.
[[nodiscard]] UiData loadUiData(const std::filesystem::path& path);

}  // namespace quorvel
