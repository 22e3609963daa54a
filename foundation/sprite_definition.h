#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/package_cursor.h"

namespace quorvel {

inline constexpr int kSpriteCanvasSide = 96;
inline constexpr int kSpriteCanvasBytes = kSpriteCanvasSide * kSpriteCanvasSide;
inline constexpr int kMaxSpritePieces = 40;
inline constexpr int kSpriteChunkBytes = 128;  // one 8 x 16 piece, row-major
inline constexpr int kResourceBankChunks = 13;
inline constexpr std::uint8_t kCanvasEmpty = 255;  // a canvas byte outside the sprite

// Piece attribute bits; the other bits are carried unchanged.
inline constexpr std::uint32_t kAttributePalette1 = 0x10;
inline constexpr std::uint32_t kAttributeFlipX = 0x20;
inline constexpr std::uint32_t kAttributeFlipY = 0x40;
inline constexpr std::uint32_t kAttributeBehindBackground = 0x80;

inline constexpr std::string_view kInvalidPieceCountText = "Invalid sprite piece count.";
inline constexpr std::string_view kInvalidSpriteColourText = "Invalid sprite color index.";
inline constexpr std::string_view kResourceExceedsBufferText = "Sprite resource exceeds its buffer.";
inline constexpr std::string_view kInvalidResourceColourText = "Invalid resource color index.";
inline constexpr std::string_view kInvalidResourcePieceText = "Invalid resource piece index.";

using SpriteChunk = std::array<std::uint8_t, kSpriteChunkBytes>;
// The pixel chunks of a dynamic frame, streamed into the resource banks.
using SpriteResource = std::vector<SpriteChunk>;

struct SpritePiece {
    std::int32_t x = 0;  // offset from the sprite's centre, in pixels
    std::int32_t y = 0;
    std::uint32_t attributes = 0;
    std::int32_t chunkIndex = -1;  // bank chunk that supplies the pixels, or -1 for its own
    SpriteChunk pixels{};          // colour numbers 0 (transparent) to 3
};

struct SpriteDefinition {
    std::int8_t originX = 0;  // added to the entity's screen position
    std::int8_t originY = 0;
    std::uint8_t hitX = 0;
    std::uint8_t hitY = 0;
    std::uint8_t hitWidth = 0;
    std::uint8_t hitHeight = 0;
    std::uint8_t halfWidth = 0;  // culling extent and mirror axis
    std::uint8_t halfHeight = 0;
    std::array<std::uint8_t, kSpriteCanvasBytes> canvas{};  // validated, never drawn
    std::vector<SpritePiece> pieces;
    SpriteResource resource;  // empty outside the dynamic frames
};

// How one stunt package lays out its sprite records.
struct SpriteBlockShape {
    int definitions;
    int dynamicDefinitions;  // definitions 0 .. n-1 have a resource section entry
    int chunkMaximum;
    std::string_view canvasFaultText;
};

inline constexpr int kRoofDynamicFrameCount = 35;
inline constexpr int kAirDynamicFrameCount = 12;
inline constexpr int kSkiDynamicFrameCount = 13;
inline constexpr int kBombDynamicFrameCount = 20;
inline constexpr int kCruiseDynamicFrameCount = 12;

inline constexpr SpriteBlockShape kRoofJumpSprites{69, kRoofDynamicFrameCount, 8, "Ungueltige Spritedaten."};
inline constexpr SpriteBlockShape kAirBumperSprites{59, kAirDynamicFrameCount, 13, kAirBumperPackage.format};
inline constexpr SpriteBlockShape kSkiSlopeSprites{39, kSkiDynamicFrameCount, 9, kSkiSlopePackage.format};
inline constexpr SpriteBlockShape kBombFactorySprites{33, kBombDynamicFrameCount, 9, kBombFactoryPackage.format};
inline constexpr SpriteBlockShape kCruiseMissileSprites{42, kCruiseDynamicFrameCount, 9, kCruiseMissilePackage.format};

// pieceCount and the pieces of one definition; a pixel above 3 throws at once.
void readSpritePieces(PackageCursor& cursor, SpriteDefinition& definition);

// Header, canvas (checked later by checkSpriteCanvases) and pieces.
[[nodiscard]] SpriteDefinition readSpriteDefinition(PackageCursor& cursor);

// The sprite block: `count` definitions back to back.
[[nodiscard]] std::vector<SpriteDefinition> readSpriteBlock(PackageCursor& cursor, int count);

// The resource section for definitions 0 .. dynamicCount-1.
void readSpriteResources(PackageCursor& cursor, std::vector<SpriteDefinition>& definitions, int dynamicCount,
                         int chunkMaximum);

// Every canvas byte must be a shade or kCanvasEmpty.
void checkSpriteCanvases(const std::vector<SpriteDefinition>& definitions, std::string_view faultText);

}  // namespace quorvel
