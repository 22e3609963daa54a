/*
 * Draws Roof Jump's font, sprite frames, HUD tiles and HUD line from simple shapes. The helpers
 * return a Picture for one pose or object state, and makeSprites turns these into definitions
 * placed by frame number. makeFont has to run before makeHudTiles, which copies its digits and
 * labels from the font. makeHudLine then refers to those tiles by number.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "tools/synthetic/alphabet.h"
#include "tools/synthetic/roof_jump_makers.h"
#include "tools/synthetic/sprite_art.h"

namespace quorvel::tools::roof_jump_writer {

namespace {

// ---- Font: the alphabet in ink shade 3 on shade 0, each letter on the top
// row of its glyph, one column in (makeFont).

constexpr std::uint8_t kInk = 3;

// Glyphs no character reaches still get a picture: a frame around their number's bits.
Glyph unreachableGlyph(int index) {
    Glyph glyph{};
    for (int i = 0; i < 8; ++i) {
        glyph[static_cast<std::size_t>(i)] = 2;
        glyph[static_cast<std::size_t>(56 + i)] = 2;
        glyph[static_cast<std::size_t>(i * 8)] = 2;
        glyph[static_cast<std::size_t>(i * 8 + 7)] = 2;
    }
    for (int bit = 0; bit < 6; ++bit) {
        // Bit 0 is the leftmost, in column 1 of row 3: index 5 inks columns 1 and 3. Only six bits
        // are shown, so index 64 looks like index 0.
        if (index >> bit & 1) glyph[static_cast<std::size_t>(3 * 8 + 1 + bit)] = kInk;
    }
    return glyph;
}

// ---- The figure: a stick figure posed by a few angles (degrees, 0 = upright).

struct Pose {
    double body;  // rotation of the whole figure
    double arms;  // spread of the arms from hanging down (180 = straight up)
    double legs;  // spread of the legs
};

Picture drawFigure(const Pose& pose, int height = 32) {
    Picture picture(16, height);
    const double cx = 8.0;
    // The centre stays 16 rows above the bottom whatever the height, so a taller picture gains its
    // free rows at the top.
    const double cy = height - 16.0;
    const double turn = pose.body * std::numbers::pi / 180.0;
    // Rotates a point given relative to the figure's centre, with y pointing down, and moves it
    // into the picture. Positive angles turn clockwise: at 90 the head at (0, -10) lands 10 pixels
    // right of the centre.
    const auto place = [&](double x, double y) {
        return std::array<double, 2>{cx + x * std::cos(turn) - y * std::sin(turn),
                                     cy + x * std::sin(turn) + y * std::cos(turn)};
    };
    const auto limb = [&](std::array<double, 2> from, double angle, double length) {
        // Angle 0 points down and 180 up, measured before the body's turn, which place adds to
        // both ends. The trunk thus runs from the neck at y -6 by 10 to the hip at y 4.
        const double a = angle * std::numbers::pi / 180.0;
        const auto end = place(from[0] + std::sin(a) * length, from[1] + std::cos(a) * length);
        const auto start = place(from[0], from[1]);
        picture.line(start[0], start[1], end[0], end[1], 3);
        // A second stroke 0.6 to the right thickens the limb.
        picture.line(start[0] + 0.6, start[1], end[0] + 0.6, end[1], 3);
    };
    const std::array<double, 2> neck{0, -6};
    const std::array<double, 2> hip{0, 4};
    limb(neck, 0, 10);  // the trunk
    limb(neck, pose.arms, 7);
    limb(neck, -pose.arms, 7);
    limb(hip, pose.legs, 9);
    limb(hip, -pose.legs, 9);
    const auto head = place(0, -10);
    // Drawn last so that the head covers any part of a raised arm behind it.
    picture.disc(head[0], head[1], 3.6, 1, 3);
    return picture;
}

constexpr HitArea kFigureHit{5, 6, 6, 22};

// Poses of the dynamic frames 0 to 34 that the player shows.
Pose figurePose(int frame) {
    switch (frame) {
        case kFrameStanding:
            return {0, 15, 10};
        case kFrameWalking:
            return {0, 35, 25};
        case kFrameTakeOff:
            return {0, 60, 35};
        case kFrameFallNeutral:
            return {0, 130, 35};
        case kFrameToNeutralFromHeadFirst:
            // Between the neutral fall at 0 and the head-first fall at 180, so the turn shows a
            // middle stage.
            return {135, 60, 20};
        case kFrameToUpright:
            return {-25, 150, 15};
        case kFrameFallHeadFirst:
            return {180, 20, 8};
        case kFrameFallDrifting:
            return {20, 120, 30};
        case kFrameBouncing:
            return {0, 160, 45};
        case kFrameToHeadFirst:
            return {135, 90, 20};
        case kFrameToNeutralFromUpright:
            return {-25, 120, 25};
        case kFrameHanging:
            return {0, 172, 12};
        case kFrameSwinging:
            return {30, 172, 30};
        case kFrameKnockedOut:
            return {90, 90, 40};
        case kFrameCrashing:
            return {70, 100, 50};
        case kFrameCrashed:
            return {60, 70, 60};
        case kFrameLandedBadly:
            return {0, 80, 70};
        case kFrameLanded:
            return {0, 150, 20};
        case kFrameFallUpright:
            return {0, 170, 8};
        default:
            // Frames without a pose of their own turn by 10 degrees per frame, which keeps them
            // distinguishable: frame 17 is upright and frame 20 leans 30 degrees.
            return {frame * 10.0 - 170.0, 90, 30};
    }
}

SpriteDefinition figureFrame(int frame) {
    if (frame == kFrameLanded) {
        // Five chunks: a star over the cheering figure.
        Picture picture = drawFigure(figurePose(frame), 48);
        // The star stays in rows 2 to 12, within the 16 extra rows that height 48 leaves above the
        // figure.
        picture.line(3.5, 2, 3.5, 12, 3);
        picture.line(0, 7, 7, 7, 3);
        picture.line(1, 4, 6, 10, 1);
        picture.line(6, 4, 1, 10, 1);
        // The offset of -48 is the full picture height, as -32 is for the bad landing.
        return spriteFrom(picture, -8, -48, kFigureHit, true);
    }
    // Standing on the ground after a bad landing: drawn above the landing row.
    const int originY = frame == kFrameLandedBadly ? -32 : 0;
    return spriteFrom(drawFigure(figurePose(frame)), -8, originY, kFigureHit, true);
}

// ---- Objects: centred on their position.

Picture sparkle(int size) {
    Picture picture(8, 16);
    picture.line(4, 8.0 - size, 4, 8.0 + size, 3);
    // At size 6 this runs from column -2 to 10, and the picture's clipping cuts it to its 8
    // columns.
    picture.line(4.0 - size, 8, 4.0 + size, 8, 3);
    picture.set(4, 8, 1);
    return picture;
}

Picture balloon(bool popped) {
    Picture picture(16, 32);
    if (popped) {
        picture.line(8, 12, 3, 6, 3);
        picture.line(8, 12, 13, 6, 3);
        picture.line(8, 12, 8, 3, 3);
    } else {
        picture.disc(8, 8, 7.5, 1, 3);
        // A transparent pixel as a highlight; it must follow the disc, which would fill it again.
        picture.set(5, 5, 0);
    }
    picture.line(8, 16, 9, 31, 3);
    return picture;
}

Picture awning(int shake, bool torn) {
    Picture picture(32, 16);
    for (int x = 0; x < 32; ++x) {
        // Torn cloth hangs in uneven strips, 6 or 2 rows down. Otherwise half of each 16 columns
        // drops by shake % 2, so only an odd shake shows: 1 lowers columns 7 to 14, and 3 lowers
        // columns 5 to 12.
        const int sag = torn ? (x % 7 < 3 ? 6 : 2) : ((x + shake) % 16 < 8 ? 0 : shake % 2);
        const std::uint8_t stripe = (x / 4) % 2 == 0 ? 3 : 1;
        // When torn, the last two of every 7 columns are left transparent as gaps.
        for (int y = sag; y < 6 + sag && y < 16; ++y) picture.set(x, y, torn && x % 7 >= 5 ? 0 : stripe);
    }
    // Drawn after the cloth, so row 0 stays solid even where the cloth has dropped away from it.
    picture.fillRect(0, 0, 32, 1, 3);
    return picture;
}

Picture rope(int swing, bool snapped) {
    Picture picture(8, 32);
    const int length = snapped ? 12 : 30;
    picture.line(4, 0, 4.0 + swing, length, 3);
    // The end piece shifts by half the swing to stay inside the 8 columns: at swing 3 the rope
    // ends in column 7 and the piece covers columns 4 to 6.
    picture.fillRect(3 + swing / 2, length - 1, 3, 2, 3);
    return picture;
}

Picture flowerPot(bool broken, int bloom) {
    Picture picture(16, 16);
    // The broken pot returns early, so bloom has no effect on it.
    if (broken) {
        picture.fillRect(1, 12, 4, 3, 3);
        picture.fillRect(7, 13, 3, 2, 3);
        picture.fillRect(12, 11, 3, 4, 3);
        return picture;
    }
    picture.fillRect(3, 8, 10, 7, 3);
    picture.fillRect(4, 9, 8, 5, 1);
    // One row of bloom is as far as the flower can nod clear of the pot: it then fills rows 2 to
    // 7, and the pot starts at row 8.
    picture.disc(8, 4.0 + bloom, 3.5, 1, 3);
    return picture;
}

Picture plane(int propeller, bool stunned) {
    Picture picture(32, 16);
    picture.fillRect(4, 6, 24, 5, 3);
    picture.fillRect(5, 7, 22, 3, 1);
    picture.fillRect(12, 3, 6, 11, 3);
    picture.fillRect(26, 2, 4, 6, 3);
    // The value shortens the blade from both ends, so 0 spans rows 4 to 12 and 3 only rows 7 to 9,
    // which reads as spinning when the two alternate.
    picture.line(1, 4.0 + propeller, 1, 12.0 - propeller, 3);
    if (stunned) picture.disc(16, 3, 2.5, 1, 3);
    return picture;
}

Picture cloud() {
    Picture picture(32, 16);
    // Edge and fill share one shade, so the overlapping discs merge without outlines between them.
    picture.disc(9, 10, 6, 1, 1);
    picture.disc(18, 7, 7, 1, 1);
    picture.disc(25, 11, 5, 1, 1);
    return picture;
}

Picture balcony(bool used) {
    Picture picture(32, 16);
    picture.fillRect(0, 12, 32, 4, 3);
    picture.fillRect(0, 2, 32, 2, 3);
    // Bars start at columns 1, 6 and so on up to 31; the second column of the last one falls
    // outside and is dropped.
    for (int x = 1; x < 32; x += 5) picture.fillRect(x, 4, 2, 8, used ? 1 : 3);
    return picture;
}

Picture target(int ring) {
    Picture picture(16, 16);
    // The discs go from large to small because each covers the middle of the one before. A ring of
    // 1 shrinks the centre from 3.5 to 2.5.
    picture.disc(8, 8, 7.5, 3, 3);
    picture.disc(8, 8, 5.5, 1, 1);
    picture.disc(8, 8, 3.5 - ring, 3, 3);
    return picture;
}

// Hit boxes within each object's picture.
constexpr HitArea kBalloonHit{2, 0, 12, 14};
constexpr HitArea kAwningHit{0, 0, 32, 6};
constexpr HitArea kRopeHit{0, 8, 8, 24};
constexpr HitArea kFlowerPotHit{3, 2, 10, 12};
constexpr HitArea kPlaneHit{2, 4, 28, 8};
constexpr HitArea kBalconyHit{0, 0, 32, 10};
constexpr HitArea kTargetHit{5, 4, 6, 8};

// The landed figure's chunks that its three limbs show on their own.
constexpr int kFirstLimbChunk = 2;

// ---- HUD tiles.

constexpr int kHudBarFull = 120;
constexpr int kHudDotTile = 110;
constexpr int kHudPayLabel = 111;
constexpr int kHudTimeLabel = 112;
constexpr int kHudHeightLabel = 113;

}  // namespace

std::vector<Glyph> makeFont() {
    std::vector<Glyph> font(kGlyphCount);
    // The fallback goes in first for every glyph, then glyph 0 is blanked and the letters
    // overwrite their own. Another order would put frames over finished glyphs.
    for (int index = 0; index < kGlyphCount; ++index) font[static_cast<std::size_t>(index)] = unreachableGlyph(index);
    font[0] = Glyph{};
    // Only the letters Roof Jump's text drawer reaches; the UI's extra marks
    // have no character here.
    for (const Letter& letter : alphabet()) {
        if (roofJumpGlyph(letter.character) == letter.glyph) font[letter.glyph] = letterTile(letter, 1, 0, kInk);
    }
    return font;
}

std::vector<SpriteDefinition> makeSprites() {
    std::vector<SpriteDefinition> sprites;
    // Each pass adds exactly one sprite, so a sprite's position equals its frame number, which put
    // below relies on.
    for (int frame = 0; frame <= kRoofLastFrame; ++frame) {
        // Tested before the dynamic range, so a limb frame never gets a whole figure. The first
        // limb takes chunk 2, the next chunk 3.
        if (frame >= kFrameFirstLimb && frame <= kFrameLastLimb) {
            // The landed figure's pieces, shown from the banks.
            sprites.push_back(bankChunkSprite(kFirstLimbChunk + frame - kFrameFirstLimb));
        } else if (frame < kRoofDynamicFrameCount) {
            sprites.push_back(figureFrame(frame));
        } else {
            // An object frame keeps this block unless a picture below replaces it.
            sprites.push_back(objectSprite(numberedBlock(frame), kNoHit));
        }
    }
    // Replaces the whole definition, hit area included. A frame past kRoofLastFrame makes at()
    // throw std::out_of_range.
    const auto put = [&](int frame, const Picture& picture, HitArea hit) {
        sprites.at(static_cast<std::size_t>(frame)) = objectSprite(picture, hit);
    };
    put(kFrameSparkleSmall, sparkle(2), kNoHit);
    put(kFrameSparkleMedium, sparkle(4), kNoHit);
    put(kFrameSparkleLarge, sparkle(6), kNoHit);
    put(kFrameBalloon, balloon(false), kBalloonHit);
    put(kFrameBalloon + 1, balloon(false), kBalloonHit);  // a second balloon no script shows
    // Spent states, here the popped balloon and below the torn, snapped, broken, stunned and used
    // objects, take kNoHit in place of their hit box.
    put(kFrameBalloonGone, balloon(true), kNoHit);
    put(kFrameAwning, awning(0, false), kAwningHit);
    put(kFrameAwningShakeSmall, awning(1, false), kAwningHit);
    // The shake must be odd here, since awning draws no sag for an even one.
    put(kFrameAwningShakeLarge, awning(3, false), kAwningHit);
    put(kFrameAwningDone, awning(0, true), kNoHit);
    put(kFrameRope, rope(0, false), kRopeHit);
    put(kFrameRopeSwung, rope(3, false), kRopeHit);
    put(kFrameRopeSnapped, rope(0, true), kNoHit);
    put(kFrameFlowerPot, flowerPot(false, 0), kFlowerPotHit);
    put(kFrameFlowerPotNodding, flowerPot(false, 1), kFlowerPotHit);
    put(kFrameFlowerPotBroken, flowerPot(true, 0), kNoHit);
    put(kFramePlane, plane(0, false), kPlaneHit);
    put(kFramePlanePropeller, plane(3, false), kPlaneHit);
    put(kFramePlaneStunned, plane(1, true), kNoHit);
    put(kFrameClouds, cloud(), kNoHit);
    put(kFrameShoe, sparkle(3), kNoHit);
    put(kFrameShards, flowerPot(true, 0), kNoHit);
    put(kFrameTwinkleBright, sparkle(5), kNoHit);
    put(kFrameTwinkleDim, sparkle(1), kNoHit);
    put(kFrameBalcony, balcony(false), kBalconyHit);
    put(kFrameBalconyDone, balcony(true), kNoHit);
    put(kFrameTarget, target(0), kTargetHit);
    put(kFrameTarget + 1, target(1), kTargetHit);  // a second target no script shows
    return sprites;
}

std::vector<HudTile> makeHudTiles(const std::vector<Glyph>& font) {
    std::vector<HudTile> tiles(kHudTileCount);
    // Numbered tiles fill the set first, so a tile that nothing below replaces still has a
    // picture.
    for (int index = 1; index < kHudTileCount; ++index) tiles[static_cast<std::size_t>(index)] = numberedTile(index);
    tiles[0] = HudTile{};
    for (int digit = 0; digit < 10; ++digit) {
        // Taken from the font passed in, so HUD digits match the text. The font must reach every
        // glyph number looked up here.
        tiles[static_cast<std::size_t>(kHudDigitTile + digit)] =
            font[static_cast<std::size_t>(roofJumpGlyph(static_cast<char>('0' + digit)))];
    }
    // The height bar: 120 full, 121 to 126 filled by 6 down to 1 columns.
    for (int filled = 1; filled <= 8; ++filled) {
        HudTile tile{};
        for (int row = 1; row < 7; ++row) {
            for (int column = 0; column < filled; ++column) tile[static_cast<std::size_t>(row * 8 + column)] = 3;
        }
        // Widths 1 to 6 map to 126 down to 121, and 8 maps to 120. Width 7 has no tile of its own
        // and is skipped below.
        const int number = filled >= 7 ? kHudBarFull : 127 - filled;
        if (filled != 7) tiles[static_cast<std::size_t>(number)] = tile;
    }
    HudTile dot{};
    dot[6 * 8 + 3] = kInk;
    dot[6 * 8 + 4] = kInk;
    tiles[kHudDotTile] = dot;
    tiles[kHudPayLabel] = font[static_cast<std::size_t>(roofJumpGlyph('P'))];
    tiles[kHudTimeLabel] = font[static_cast<std::size_t>(roofJumpGlyph('T'))];
    tiles[kHudHeightLabel] = font[static_cast<std::size_t>(roofJumpGlyph('H'))];
    return tiles;
}

std::array<std::uint8_t, kHudColumns> makeHudLine() {
    // Zeros are the blank tile 0. The labels stand in columns 2, 9 and 13, and the dot in column
    // 5, leaving two columns before it for pay digits.
    return {0, 0, kHudPayLabel, 0, 0, kHudDotTile, 0, 0, 0, kHudTimeLabel, 0, 0, 0, kHudHeightLabel, 0, 0, 0, 0, 0, 0};
}

}  // namespace quorvel::tools::roof_jump_writer
