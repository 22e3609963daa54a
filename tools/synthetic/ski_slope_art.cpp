/*
 * Draws the ski game's graphics in code: course tiles, sprites and HUD tiles, all in shades 0 to
 * 3. makeCourseArt cuts each metatile picture into four tiles and records which tile makes up
 * which quarter. makeSprites draws the skier from a table of poses, then the course objects, and
 * the position in its list is the frame number. makeHudTiles and makeHudLine share the letter tile
 * numbers, so the line's entries point at the tiles drawn for them.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "tools/synthetic/alphabet.h"
#include "tools/synthetic/picture.h"
#include "tools/synthetic/ski_slope_makers.h"
#include "tools/synthetic/sprite_art.h"

namespace quorvel::tools::ski_slope_writer {

namespace {

constexpr int kSide = kMetatileSide;

// ---- The course: each metatile drawn as a 16 x 16 picture on snow.

// Every quarter of a snow metatile holds a dot, so no stretch of snow is one flat shade.
void snowDots(Picture& picture, std::initializer_list<std::array<int, 2>> dots) {
    for (const auto& [x, y] : dots) picture.set(x, y, 1);
}

Picture metatilePicture(Metatile metatile) {
    Picture picture(kSide, kSide);
    switch (metatile) {
        case kSnow:
            snowDots(picture, {{3, 2}, {11, 6}, {6, 11}, {14, 13}});
            break;
        case kSnowDotted:
            snowDots(picture, {{1, 5}, {5, 1}, {9, 3}, {13, 1}, {12, 10}, {4, 14}, {7, 9}, {15, 15}});
            break;
        case kSnowTracks:
            // Two broken tracks, each a two-pixel dash every four rows, with the right one a row
            // lower.
            for (int y = 0; y < kSide; y += 4) {
                picture.fillRect(5, y, 1, 2, 1);
                picture.fillRect(9, y + 1, 1, 2, 1);
            }
            break;
        case kTree:
            snowDots(picture, {{1, 14}, {14, 2}});
            // Three tiers start at rows 1, 5 and 9 and are five rows high, so each tier's tip
            // overlaps the dark bottom row of the one above. The widest row is 12 pixels, at row
            // 13, and the trunk is drawn last to cover its middle.
            for (int layer = 0; layer < 3; ++layer) {
                const int top = 1 + layer * 4;
                for (int row = 0; row < 5; ++row) {
                    const int half = row + layer;
                    picture.fillRect(8 - half, top + row, 2 * half, 1, row == 4 ? 3 : 2);
                }
            }
            picture.fillRect(7, 13, 2, 3, 3);
            break;
        case kRock:
            picture.disc(8, 9, 6.5, 2, 3);
            picture.fillRect(5, 5, 3, 2, 1);
            snowDots(picture, {{14, 1}});
            break;
        case kIce:
            picture.fillRect(0, 0, kSide, kSide, 1);
            for (int x = 0; x < kSide; ++x) {
                // x / 4 % 2 steps the line by one row every four columns, between rows 4 and 5;
                // the lower line mirrors it between 11 and 10.
                picture.set(x, 4 + (x / 4) % 2, 2);
                picture.set(x, 11 - (x / 4) % 2, 2);
            }
            break;
        case kRamp:
            snowDots(picture, {{1, 1}, {14, 14}});
            // The ramp widens downwards: row 2 starts at column 5 and is 6 wide, row 13 starts at
            // column 2 and is 12 wide. The lines after it add the dark lip and an arrow pointing
            // up the picture.
            for (int row = 2; row < 14; ++row) picture.fillRect(2 + (14 - row) / 4, row, 12 - (14 - row) / 2, 1, 1);
            picture.fillRect(4, 2, 8, 1, 3);
            picture.line(8, 5, 8, 11, 3);
            picture.line(5.5, 8, 8, 5, 3);
            picture.line(10.5, 8, 8, 5, 3);
            break;
        case kTunnelRoof:
            picture.fillRect(0, 0, kSide, kSide, 2);
            for (int row = 3; row < kSide; row += 4) picture.fillRect(0, row, kSide, 1, 3);
            for (int row = 0; row < kSide; row += 4) picture.set((row / 4 % 2) * 8 + 3, row + 1, 3);
            break;
        case kTunnelWall:
            picture.fillRect(0, 0, kSide, kSide, 3);
            // row % 8 alternates between 1 and 5, so the light patches start at columns 3 and 7 in
            // turn.
            for (int row = 1; row < kSide; row += 4) picture.fillRect(2 + row % 8, row, 4, 2, 2);
            break;
        case kFinishLine:
            snowDots(picture, {{3, 1}, {12, 14}});
            for (int y = 4; y < 12; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    // A checkered band of 4-pixel squares, two squares high.
                    if ((x / 4 + y / 4) % 2 == 0) picture.set(x, y, 3);
                }
            }
            break;
        case kStartBanner:
            picture.line(0, 3, 15, 3, 3);
            for (int flag = 0; flag < 4; ++flag) {
                const int left = flag * 4;
                // Two strokes meeting at the bottom make each pennant, with dark and lighter ones
                // alternating.
                picture.line(left, 4, left + 1.5, 8, flag % 2 == 0 ? 3 : 2);
                picture.line(left + 3, 4, left + 1.5, 8, flag % 2 == 0 ? 3 : 2);
            }
            snowDots(picture, {{6, 12}});
            break;
        // This value is the number of kinds and no metatile itself, so it yields a blank picture;
        // makeCourseArt stops short of it.
        case kMetatileKinds:
            break;
    }
    return picture;
}

// The class goes to all four tiles of a metatile. Kinds not listed, the tunnel and the finish line
// among them, get 0.
std::uint8_t metatileClass(Metatile metatile) {
    switch (metatile) {
        case kTree:
            return 0x01;
        case kRock:
            return 0x02;
        case kIce:
            return 0x08;
        case kRamp:
            return kTileRamp;
        default:
            return 0;
    }
}

// ---- The skier: a figure on two skis, drawn facing right on a 32 x 32
// canvas whose top left corner is the entity's position; the feet stand at
// (16, 25).

struct SkierPose {
    double ski;    // direction of the skis in degrees, 0 pointing down the slope, 90 to the right
    double lean;   // how far the body bends forward, pixels at the head
    double arms;   // the arms' angle from hanging down, degrees
    int crouch;    // pixels the body sinks
    int sunk;      // rows below which nothing shows (0: all of it)
    bool crossed;  // skis crossed: a fall
};

constexpr double kFootX = 16.0;
constexpr double kFootY = 25.0;

// Everything is built up from the feet, which stay at the same point in every pose, so frames can
// follow each other without the figure jumping. Later strokes cover earlier ones: skis, legs,
// jacket, arms, head, and last the snow that hides a sunken figure.
Picture drawSkier(const SkierPose& pose) {
    Picture picture(32, 32);
    const double radians = pose.ski * std::numbers::pi / 180.0;
    // Sine gives x and cosine gives y because 0 degrees points down the picture: 0 becomes (0, 1)
    // and 90 becomes (1, 0).
    const double dx = std::sin(radians);
    const double dy = std::cos(radians);
    for (const double side : {-1.5, 1.5}) {
        // Crossed skis turn by 0.75 radians in opposite directions, about 43 degrees each.
        const double turn = pose.crossed ? side * 0.5 : 0.0;
        const double sx = dx * std::cos(turn) - dy * std::sin(turn);
        const double sy = dx * std::sin(turn) + dy * std::cos(turn);
        // Moves each ski sideways from the feet, at right angles to its direction and with the
        // vertical part halved. Pointing down, the skis are centred at x 14.5 and 17.5; pointing
        // right, at y 25.75 and 24.25.
        const double cx = kFootX + side * dy;
        const double cy = kFootY - side * dx * 0.5;
        picture.line(cx - sx * 6, cy - sy * 6, cx + sx * 10, cy + sy * 10, 3);
        // A second stroke beside the first thickens the ski. Its offset shrinks as the ski turns
        // sideways and vanishes at 90 degrees.
        picture.line(cx - sx * 6 + 0.6 * dy, cy - sy * 6, cx + sx * 10 + 0.6 * dy, cy + sy * 10, 3);
    }
    // y grows downwards, so crouching adds to it: a crouch of 2 puts the hips at 19 and the
    // shoulders at 12, with the feet still at 25.
    const double hipY = kFootY - 8 + pose.crouch;
    const double shoulderY = hipY - 7;
    const double headX = kFootX + pose.lean;
    // Legs, then a jacket wider at the shoulders.
    picture.line(kFootX - 2, kFootY, kFootX - 1, hipY, 3);
    picture.line(kFootX + 2, kFootY, kFootX + 1, hipY, 3);
    for (int row = 0; row <= 7; ++row) {
        const double y = hipY - row;
        // The lean is spread over the jacket's rows, from none at the hips to all of it at the
        // shoulders: with a lean of 3, row 0 is centred at x 16 and row 7 at x 19.
        const double x = kFootX + (headX - kFootX) * row / 7.0;
        const double half = 1.5 + row / 4.0;
        picture.line(x - half, y, x + half, y, row == 7 ? 3 : 1);
        picture.set(static_cast<int>(x - half), static_cast<int>(y), 3);
        picture.set(static_cast<int>(x + half), static_cast<int>(y), 3);
    }
    const double armRadians = pose.arms * std::numbers::pi / 180.0;
    for (const double side : {-1.0, 1.0}) {
        // At 0 degrees the hand hangs 7 pixels below the shoulder, at 90 it is level and 7 further
        // out, and beyond 90 the cosine turns negative and lifts it above, as in the cheering pose
        // at 165.
        const double hx = headX + side * (2 + std::sin(armRadians) * 7);
        const double hy = shoulderY + std::cos(armRadians) * 7;
        picture.line(headX + side * 2, shoulderY, hx, hy, 3);
        // The pole's lower end is held to row 31, the last of the canvas.
        picture.line(hx, hy, hx + side * 1.5, std::min(hy + 8, 31.0), 1);  // a pole
    }
    picture.disc(headX, shoulderY - 3.5, 3.4, 1, 3);
    picture.line(headX - 3, shoulderY - 5, headX + 3, shoulderY - 5, 3);  // the cap
    if (pose.sunk > 0) {
        // Has to follow all the drawing, since it wipes what is already there. With sunk at 24,
        // rows 24 to 31 are cleared and the rim then fills rows 24 and 25.
        picture.fillRect(0, pose.sunk, 32, 32 - pose.sunk, 0);
        picture.fillRect(4, pose.sunk, 24, 2, 1);  // the rim of the hole
    }
    return picture;
}

// The box the contacts use: the boots and the lower legs.
constexpr HitArea kSkierHit{10, 17, 12, 10};

// makeSprites asks for every dynamic frame in turn. A frame without a case of its own falls
// through to the lying pose, so a newly added one needs an entry here to look different.
SkierPose skierPose(int frame) {
    switch (frame) {
        case kFrameSkiing:
            return {0, 1, 20, 0, 0, false};
        case kFrameTurnOne:
            return {40, 2, 30, 1, 0, false};
        case kFrameTurnTwo:
            return {75, 3, 45, 2, 0, false};
        case kFrameStraightening:
            return {20, 2, 25, 2, 0, false};
        case kFrameSinking:
            return {0, 0, 150, 2, 24, false};
        case kFrameCrashed:
            return {60, -4, 170, 3, 0, true};
        case kFrameSunk:
            return {0, 0, 170, 6, 17, false};
        case kFrameTakeOff:
            return {0, 4, 60, 4, 0, false};
        case kFrameInFlight:
            return {10, 3, 110, 0, 0, true};
        case kFrameTumbling:
            return {120, -5, 130, 4, 0, true};
        case kFrameBuried:
            return {90, 0, 160, 6, 14, true};
        case kFrameCheering:
            return {0, 0, 165, 0, 0, false};
        default:
            // Lying on the snow.
            return {90, -9, 90, 7, 0, true};
    }
}

// ---- Course objects, centred on their position's column with their feet
// on its row.

Picture flag(bool dark, bool taken) {
    Picture picture(16, 16);
    picture.line(7, 1, 7, 15, 3);
    const std::uint8_t cloth = dark ? 3 : 1;
    if (taken) {
        // A taken flag droops at the foot of the pole, its cloth widening from 2 to 4 pixels; the
        // early return skips the raised cloth and its outline.
        for (int row = 0; row < 6; ++row) picture.fillRect(8, 9 + row, 2 + row / 2, 1, cloth);
        return picture;
    }
    for (int row = 0; row < 7; ++row) picture.fillRect(8, 1 + row, 7 - row, 1, cloth);
    picture.line(8, 1, 14, 1, 3);
    picture.line(8, 7, 14, 1, 3);
    return picture;
}

Picture snowman() {
    Picture picture(16, 24);
    // Drawn from the bottom up, so each ball covers the top edge of the one beneath it.
    picture.disc(8, 17, 6.5, 1, 3);
    picture.disc(8, 8, 4.5, 1, 3);
    picture.disc(8, 3, 2.8, 1, 3);
    picture.set(9, 3, 3);
    picture.line(3, 8, 0, 4, 3);
    picture.line(13, 8, 15, 4, 3);
    return picture;
}

Picture bonus(bool opened) {
    Picture picture(16, 16);
    if (opened) {
        // Eight rays, 45 degrees apart, run from 3 to 7 pixels out and leave the centre empty.
        for (int ray = 0; ray < 8; ++ray) {
            const double a = ray * std::numbers::pi / 4;
            picture.line(8 + 3 * std::cos(a), 8 + 3 * std::sin(a), 8 + 7 * std::cos(a), 8 + 7 * std::sin(a), 1);
        }
        return picture;
    }
    picture.disc(8, 8, 6.5, 1, 3);
    picture.fillRect(7, 4, 2, 8, 3);
    picture.fillRect(5, 5, 6, 2, 3);
    picture.fillRect(5, 9, 6, 2, 3);
    return picture;
}

Picture popUp() {
    Picture picture(24, 8);
    drawText(picture, -1, -1, "100", 3);
    return picture;
}

Picture trap(bool glint) {
    Picture picture(16, 8);
    picture.disc(8, 4, 7.5, 3, 1);
    // The single pixel is the whole difference between the two trap frames.
    if (glint) picture.set(4, 2, 1);
    return picture;
}

Picture shadow() {
    Picture picture(16, 8);
    picture.disc(8, 4, 6.5, 1, 1);
    return picture;
}

Picture spray(int size) {
    Picture picture(16, 16);
    for (int puff = 0; puff < 5; ++puff) {
        const double a = puff * 1.3;
        // Five puffs, 1.3 radians apart, on an ellipse half as high as it is wide. The radius is a
        // whole-number division, so sizes 3 and 5 both give 1 and size 7 gives 2.
        picture.fillCircle(8 + static_cast<int>(size * std::cos(a)), 8 - static_cast<int>(size * std::sin(a) / 2),
                           size / 3, 1);
    }
    return picture;
}

SpriteDefinition standing(const Picture& picture, HitArea hit) {
    // Puts the picture's bottom centre on the entity's position: a 16 x 24 snowman is offset by -8
    // and -24.
    return spriteFrom(picture, -picture.width / 2, -picture.height, hit, false);
}

// ---- HUD tiles.

constexpr int kHudLetterTiles = 200;  // P, $, T, I, M, E
// Directly after the six letters at 200 to 205, so a longer kHudLetters has to move it.
constexpr int kHudDotTile = 206;
constexpr std::string_view kHudLetters = "P$TIME";

// The tile follows from the letter's place in kHudLetters: 'T' is third, so 202. The letter must
// occur there, because a failed find has no usable index.
std::uint8_t hudLetter(char letter) { return static_cast<std::uint8_t>(kHudLetterTiles + kHudLetters.find(letter)); }

}  // namespace

CourseArt makeCourseArt() {
    CourseArt art;
    art.tiles.assign(kSkiTileCount, SkiTile{});
    // Tiles no metatile reaches show their number's bits, like the other filler.
    for (int tile = 0; tile < kSkiTileCount; ++tile) {
        // Filler goes in first, and the loop below overwrites the tiles that metatiles use.
        art.tiles[static_cast<std::size_t>(tile)] = numberedTile(tile);
    }
    for (int metatile = 0; metatile < kMetatileKinds; ++metatile) {
        const Picture picture = metatilePicture(static_cast<Metatile>(metatile));
        for (int quarter = 0; quarter < 4; ++quarter) {
            // Metatile 2, quarter 3 uses tile 11 and is listed at quadrant entry 3 * 64 + 2 = 194.
            // Entries are single bytes, so tile numbers have to stay at 255 or below.
            const int tile = metatile * 4 + quarter;
            SkiTile& pixels = art.tiles[static_cast<std::size_t>(tile)];
            const int left = quarter % 2 * kTileSide;
            const int top = quarter / 2 * kTileSide;
            for (int y = 0; y < kTileSide; ++y) {
                for (int x = 0; x < kTileSide; ++x) {
                    pixels[static_cast<std::size_t>(y * kTileSide + x)] = picture.get(left + x, top + y);
                }
            }
            art.tileClasses[static_cast<std::size_t>(tile)] = metatileClass(static_cast<Metatile>(metatile));
            // Quarter q of metatile m is quadrant entry q * 64 + m (left before right, top before bottom).
            art.quadrants[static_cast<std::size_t>(quarter * kMetatileCount + metatile)] =
                static_cast<std::uint8_t>(tile);
        }
    }
    // Metatiles no course uses look like snow.
    for (int metatile = kMetatileKinds; metatile < kMetatileCount; ++metatile) {
        // Only the entries are copied, so these metatiles share snow's tiles and with them its
        // class of 0. Snow's own entries must already be filled in.
        for (int quarter = 0; quarter < 4; ++quarter) {
            art.quadrants[static_cast<std::size_t>(quarter * kMetatileCount + metatile)] =
                art.quadrants[static_cast<std::size_t>(quarter * kMetatileCount + kSnow)];
        }
    }
    return art;
}

// Frames are found by position, so the order of the pushes matters and inserting one renumbers all
// that follow. The skier's frames come first and are the only ones passed as dynamic. Taken flags
// and an opened bonus get no hit area.
std::vector<SpriteDefinition> makeSprites() {
    std::vector<SpriteDefinition> sprites;
    for (int frame = 0; frame < kSkiDynamicFrameCount; ++frame) {
        sprites.push_back(spriteFrom(drawSkier(skierPose(frame)), 0, 0, kSkierHit, true));
    }
    sprites.push_back(spriteFrom(shadow(), 0, 0, kNoHit, false));                                   // 13
    sprites.push_back(standing(flag(true, false), HitArea{4, 2, 8, 14}));                           // 14
    sprites.push_back(standing(flag(true, true), kNoHit));                                          // 15
    sprites.push_back(standing(flag(false, false), HitArea{4, 2, 8, 14}));                          // 16
    sprites.push_back(standing(flag(false, true), kNoHit));                                         // 17
    sprites.push_back(standing(snowman(), HitArea{3, 10, 10, 14}));                                 // 18
    sprites.push_back(standing(bonus(false), HitArea{3, 3, 10, 10}));                               // 19
    sprites.push_back(standing(bonus(true), kNoHit));                                               // 20
    sprites.push_back(objectSprite(popUp(), kNoHit));                                               // 21
    sprites.push_back(objectSprite(trap(false), HitArea{2, 1, 12, 6}));                             // 22
    sprites.push_back(objectSprite(trap(true), HitArea{2, 1, 12, 6}));                              // 23
    for (int size = 3; size <= 7; size += 2) sprites.push_back(objectSprite(spray(size), kNoHit));  // 24 to 26
    // Fills the numbers up to the last frame, which lines up only if kFrameFirstFiller equals the
    // count pushed so far, 27.
    for (int frame = kFrameFirstFiller; frame <= kSkiLastFrame; ++frame) {
        sprites.push_back(objectSprite(numberedBlock(frame), kNoHit));
    }
    return sprites;
}

std::vector<HudTile> makeHudTiles() {
    std::vector<HudTile> tiles(kHudTileCount);
    for (int index = 1; index < kHudTileCount; ++index) tiles[static_cast<std::size_t>(index)] = numberedTile(index);
    // Tile 0 has to be blank because makeHudLine leaves its unused columns at 0.
    tiles[0] = HudTile{};
    for (int digit = 0; digit < 10; ++digit) {
        tiles[hudDigitTile(digit)] = letterTile(*findLetter(static_cast<char>('0' + digit)), 1, 0, 3);
    }
    for (const char letter : kHudLetters) tiles[hudLetter(letter)] = letterTile(*findLetter(letter), 1, 0, 3);
    HudTile dot{};
    // Two pixels side by side on row 6, at columns 3 and 4 of the 8-pixel-wide tile.
    dot[6 * 8 + 3] = 3;
    dot[6 * 8 + 4] = 3;
    tiles[kHudDotTile] = dot;
    return tiles;
}

HudLine makeHudLine() {
    // " 1P $00.00      TIME 80 " with the staged tiles left blank.
    HudLine line{};
    line[2] = hudLetter('P');
    line[4] = hudLetter('$');
    line[7] = kHudDotTile;
    for (int index = 0; index < 4; ++index) line[static_cast<std::size_t>(11 + index)] = hudLetter("TIME"[index]);
    return line;
}

// These columns are ones makeHudLine leaves at 0: they fall around the P at 2, the $ at 4, the dot
// at 7 and TIME at 11 to 14. Moving a label means checking both functions.
std::array<std::uint8_t, kSkiHudStagedValues> makeHudColumns() { return {1, 5, 6, 8, 9, 16, 17}; }

}  // namespace quorvel::tools::ski_slope_writer
