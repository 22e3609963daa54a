/*
 * Draws the missile game's pictures in code and turns them into the sprite table, the HUD tile
 * table and the starting HUD line. The draw functions return plain pictures; makeSprites gives
 * each an origin and a hit area and appends it, so a sprite's frame number is simply its place in
 * the list. Scripts and kinds refer to these numbers, so an insertion or a swap changes what they
 * show. The HUD functions share a numbering as well: makeHudLine names the tiles that makeHudTiles
 * filled.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/synthetic/alphabet.h"
#include "tools/synthetic/cruise_missile_makers.h"
#include "tools/synthetic/sprite_art.h"

namespace quorvel::tools::cruise_missile_writer {

namespace {

// Sprite colours under object palette 0: 1 shows light grey, 2 white and 3 black.
constexpr std::uint8_t kGrey = 1;
constexpr std::uint8_t kWhite = 2;
constexpr std::uint8_t kBlack = 3;

// Fills every pixel that `inside` accepts (given the pixel's centre relative
// to the picture's centre) with what `shade` gives it, and outlines the shape
// in black where a neighbour lies outside.
Picture shapeOf(int width, int height, const std::function<bool(double, double)>& inside,
                const std::function<std::uint8_t(double, double)>& shade) {
    Picture picture(width, height);
    // The bounds test makes pixels beyond the picture count as outside, so a shape cut off by the
    // border still gets a black edge there. The half pixel gives centres: in a 16-wide picture,
    // column 0 lies at -7.5 and column 15 at 7.5.
    const auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && inside(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!in(x, y)) continue;
            // The four direct neighbours decide; an outside pixel that touches at a corner makes
            // no edge.
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            picture.set(x, y, edge ? kBlack : shade(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0));
        }
    }
    return picture;
}

// The missile turned `degrees` clockwise from pointing straight up: a body
// with a nose cone, a white window and two fins.
Picture drawMissile(double degrees, int flash = 0) {
    const double turn = degrees * std::numbers::pi / 180.0;
    // (ax, ay) is the unit vector towards the nose. Rows grow downwards, hence the minus: 0
    // degrees gives (0, -1) and 90 degrees gives (1, 0).
    const double ax = std::sin(turn);
    const double ay = -std::cos(turn);
    // These two turn a pixel back into the upright missile's own axes, so the outline below is
    // written once for whatever angle: u runs from tail to nose and v is the distance from the
    // centre line.
    const auto along = [=](double x, double y) { return x * ax + y * ay; };
    const auto across = [=](double x, double y) { return x * -ay + y * ax; };
    const auto inside = [=](double x, double y) {
        const double u = along(x, y);
        const double v = std::abs(across(x, y));
        if (u >= -5.0 && u <= 3.0) return v <= 2.2;
        // The nose tapers from a half width of 2.55 just past u = 3 to 0.3 at the tip, u = 7.5.
        if (u > 3.0 && u <= 7.5) return v <= (7.5 - u) / 2.0 + 0.3;
        if (u >= -7.5 && u < -5.0) return v <= 4.0;
        return false;
    };
    const auto shade = [=](double x, double y) {
        const double u = along(x, y);
        // Whitens the missile from the nose back: flash 1 reaches down to u = 5.5 and flash 4 to u
        // = -0.5. The black outline stays, as shapeOf asks for a shade inside the edge only.
        if (flash > 0 && u > 7.5 - 2.0 * flash) return kWhite;
        return std::abs(u - 1.0) < 1.0 && std::abs(across(x, y)) < 1.0 ? kWhite : kGrey;
    };
    return shapeOf(16, 16, inside, shade);
}

// A burst of eight spikes round a white core, large enough to touch all eight pieces.
Picture drawBurst() {
    // The cosine peaks every 45 degrees, so the radius swings between 7 and 15 pixels, which stays
    // within the 16 from centre to border.
    const auto radius = [](double x, double y) { return 11.0 + 4.0 * std::cos(8.0 * std::atan2(y, x)); };
    return shapeOf(
        32, 32, [&](double x, double y) { return std::hypot(x, y) <= radius(x, y); },
        [](double x, double y) { return std::hypot(x, y) < 5.0 ? kWhite : kGrey; });
}

Picture drawPuff(double radius) {
    Picture picture(16, 16);
    picture.disc(8.0, 8.0, radius, kWhite, kGrey);
    return picture;
}

Picture drawSpark() {
    Picture picture(8, 16);
    picture.fillRect(3, 6, 2, 4, kBlack);
    picture.fillRect(2, 7, 4, 2, kBlack);
    // Set after the two black bars, which both cover this pixel.
    picture.set(3, 7, kWhite);
    return picture;
}

Picture drawBalloon(bool sinking) {
    Picture picture(16, 24);
    picture.disc(8.0, 8.0, 7.5, kGrey, kBlack);
    picture.fillRect(5, 4, 2, 2, kWhite);
    // The string trails right of centre while sinking and left while rising, which tells the two
    // frames apart.
    const double sway = sinking ? 2.0 : -2.0;
    picture.line(8.0, 15.5, 8.0 + sway, 23.5, kBlack);
    return picture;
}

// A coil between two plates; `top` is the upper plate's row.
Picture drawSpring(int top) {
    Picture picture(16, 16);
    picture.fillRect(1, 13, 14, 3, kBlack);
    picture.fillRect(2, top, 12, 2, kBlack);
    // Rows left between the upper plate and the base at row 13: top 3 leaves 8, top 7 leaves 4 and
    // top 0 leaves 11, so the three turns stretch or squeeze to fit.
    const int coil = 13 - (top + 2);
    for (int turn = 0; turn < 3; ++turn) {
        const double from = top + 2 + coil * turn / 3.0;
        const double to = top + 2 + coil * (turn + 1) / 3.0;
        picture.line(3.0, from, 12.5, (from + to) / 2.0, kGrey);
        picture.line(12.5, (from + to) / 2.0, 3.0, to, kBlack);
    }
    return picture;
}

Picture drawMagnet(bool pulling) {
    Picture picture(16, 16);
    picture.fillRect(3, 2, 4, 10, kBlack);
    picture.fillRect(9, 2, 4, 10, kBlack);
    picture.fillRect(3, 10, 10, 4, kBlack);
    picture.fillRect(4, 2, 2, 3, kWhite);
    picture.fillRect(10, 2, 2, 3, kWhite);
    if (pulling) {
        picture.line(1.0, 0.0, 1.0, 6.0, kGrey);
        picture.line(14.5, 0.0, 14.5, 6.0, kGrey);
    }
    return picture;
}

Picture drawTarget(bool lit) {
    Picture picture(24, 24);
    const std::uint8_t ring = lit ? kWhite : kBlack;
    const std::uint8_t gap = lit ? kBlack : kWhite;
    // Discs of radius 11.5, 9.3, 7.1, 4.9 and 2.7 are laid over each other, largest first, so a
    // ring of each remains. Lighting the target swaps the two shades.
    for (int band = 0; band < 5; ++band) {
        picture.disc(12.0, 12.0, 11.5 - 2.2 * band, band % 2 == 0 ? ring : gap, band == 0 ? kBlack : gap);
    }
    picture.disc(12.0, 12.0, 1.5, kGrey, kGrey);
    return picture;
}

// A spiked mine.
Picture drawRiser() {
    // The radius reaches 7.5 along the axes and falls to 5 on the diagonals, which gives four
    // spikes.
    return shapeOf(
        16, 16,
        [](double x, double y) { return std::hypot(x, y) <= 5.0 + 2.5 * std::abs(std::cos(2.0 * std::atan2(y, x))); },
        [](double x, double y) { return std::hypot(x, y) < 2.0 ? kWhite : kGrey; });
}

Picture drawVent(bool glowing) {
    Picture picture(24, 16);
    for (int row = 4; row < 16; ++row) {
        // The cone widens by a pixel on each side every second row, from 8 wide at row 4 to 18
        // wide at row 15.
        const int half = 4 + (row - 4) / 2;
        picture.fillRect(12 - half, row, 2 * half, 1, kGrey);
        picture.set(12 - half, row, kBlack);
        picture.set(11 + half, row, kBlack);
    }
    picture.fillRect(8, 3, 8, 2, kBlack);
    if (glowing) picture.fillRect(9, 0, 6, 3, kWhite);
    return picture;
}

Picture drawDrone(bool turning) {
    Picture picture(24, 16);
    picture.disc(12.0, 9.5, 5.5, kGrey, kBlack);
    picture.fillRect(10, 7, 3, 2, kWhite);
    picture.fillRect(11, 2, 2, 3, kBlack);
    // The rotor is 8 or 20 pixels wide; switching between the two frames makes it seem to spin.
    const int span = turning ? 4 : 10;
    picture.fillRect(12 - span, 2, 2 * span, 1, kBlack);
    picture.fillRect(6, 15, 12, 1, kBlack);
    return picture;
}

Picture drawParachutist() {
    Picture picture(16, 24);
    // Just the upper eight rows of the circle are drawn, as a canopy with a black rim and a black
    // hem on row 7.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0);
            if (d <= 7.5) picture.set(x, y, d > 6.3 || y == 7 ? kBlack : kWhite);
        }
    }
    picture.line(1.0, 8.0, 7.0, 15.0, kBlack);
    picture.line(14.5, 8.0, 9.0, 15.0, kBlack);
    picture.disc(8.0, 16.0, 2.0, kGrey, kBlack);
    picture.fillRect(7, 18, 2, 4, kBlack);
    picture.line(6.0, 23.0, 7.5, 21.0, kBlack);
    picture.line(10.0, 23.0, 8.5, 21.0, kBlack);
    return picture;
}

// The missile frames share one hit area, so it stays the same as the heading turns.
constexpr HitArea kMissileHit{4, 4, 8, 8};

// Puts the origin at the picture's centre, at -8, -8 for 16 x 16, so the missile turns about a
// fixed point.
SpriteDefinition dynamicSprite(const Picture& picture) {
    return spriteFrom(picture, -picture.width / 2, -picture.height / 2, kMissileHit, true);
}

constexpr std::uint8_t kHudPaper = 0;
constexpr std::uint8_t kHudInk = 3;

// The HUD line's labels and places: "P1 PAY 0000 TIME 60".
constexpr std::string_view kHudLayout = "P1 PAY 0000 TIME 60 ";

}  // namespace

std::vector<SpriteDefinition> makeSprites() {
    std::vector<SpriteDefinition> sprites;
    for (int frame = 0; frame < kHeadingFrames; ++frame) sprites.push_back(dynamicSprite(drawMissile(22.5 * frame)));
    // The burst follows heading frames 0 to 4 and so becomes frame 5, ahead of the two tumbling
    // poses, which point down to the right and down to the left.
    sprites.push_back(spriteFrom(drawBurst(), -16, -16, kNoHit, true));
    sprites.push_back(dynamicSprite(drawMissile(150.0)));
    sprites.push_back(dynamicSprite(drawMissile(215.0)));
    for (int flash = 1; flash <= 4; ++flash) sprites.push_back(dynamicSprite(drawMissile(180.0, flash)));
    for (const double radius : {3.5, 5.5, 7.5}) sprites.push_back(objectSprite(drawPuff(radius), kNoHit));
    sprites.push_back(objectSprite(drawSpark(), kNoHit));
    // Holds place 16, so that the balloon lands on frames 17 and 18.
    sprites.push_back(objectSprite(numberedBlock(16), kNoHit));
    sprites.push_back(objectSprite(drawBalloon(false), HitArea{2, 1, 12, 13}));
    sprites.push_back(objectSprite(drawBalloon(true), HitArea{2, 1, 12, 13}));
    // Frames 19 to 21: the plate at rest, pressed down and fully raised.
    for (const int top : {3, 7, 0}) sprites.push_back(objectSprite(drawSpring(top), HitArea{2, 2, 12, 12}));
    sprites.push_back(objectSprite(drawMagnet(false), HitArea{2, 2, 12, 12}));
    sprites.push_back(objectSprite(drawMagnet(true), HitArea{2, 2, 12, 12}));
    sprites.push_back(objectSprite(drawTarget(false), HitArea{1, 1, 22, 22}));
    sprites.push_back(objectSprite(drawTarget(true), HitArea{1, 1, 22, 22}));
    sprites.push_back(objectSprite(drawRiser(), HitArea{3, 3, 10, 10}));
    sprites.push_back(objectSprite(drawVent(false), HitArea{4, 2, 16, 14}));
    sprites.push_back(objectSprite(drawVent(true), HitArea{4, 2, 16, 14}));
    sprites.push_back(objectSprite(drawDrone(false), HitArea{2, 4, 20, 10}));
    sprites.push_back(objectSprite(drawDrone(true), HitArea{2, 4, 20, 10}));
    sprites.push_back(objectSprite(drawParachutist(), HitArea{2, 0, 12, 22}));
    // The frames no kind or script shows.
    while (sprites.size() < static_cast<std::size_t>(kCruiseMissileSprites.definitions)) {
        // The list's size before the push is the new frame's own number.
        sprites.push_back(objectSprite(numberedBlock(static_cast<int>(sprites.size())), kNoHit));
    }
    return sprites;
}

std::vector<HudTile> makeHudTiles() {
    std::vector<HudTile> tiles(kHudTileCount);
    // Numbered fillers go in first, and the letters and digits overwrite their places below. Tile
    // 0 gets no number, since makeHudLine leaves it where it finds no letter.
    for (int index = 1; index < kHudTileCount; ++index) tiles[static_cast<std::size_t>(index)] = numberedTile(index);
    tiles[0] = HudTile{};
    // The letters sit at their glyph numbers, the digits at 246 to 255.
    for (const Letter& letter : alphabet()) {
        if (letter.character >= 'A' && letter.character <= 'Z') {
            tiles[letter.glyph] = letterTile(letter, 1, 0, kHudInk, kHudPaper);
        }
    }
    // The dereference relies on the alphabet holding all ten digits.
    for (int digit = 0; digit < 10; ++digit) {
        tiles[hudDigitTile(digit)] = letterTile(*findLetter(static_cast<char>('0' + digit)), 1, 0, kHudInk, kHudPaper);
    }
    return tiles;
}

HudLine makeHudLine() {
    HudLine line{};
    // The layout must have at least as many characters as the line has columns; it has 20. Moving
    // a label also means changing the columns in makeHudColumns.
    for (std::size_t column = 0; column < line.size(); ++column) {
        const char character = kHudLayout[column];
        const Letter* letter = findLetter(character);
        if (letter == nullptr) continue;
        // Digits take tiles 246 to 255 rather than their glyph numbers, matching makeHudTiles.
        line[column] = character >= '0' && character <= '9' ? hudDigitTile(character - '0') : letter->glyph;
    }
    return line;
}

// The player marker after "P", the pay after "PAY", the seconds after "TIME".
std::array<std::uint8_t, kHudStagedValues> makeHudColumns() { return {1, 7, 8, 9, 10, 17, 18}; }

}  // namespace quorvel::tools::cruise_missile_writer
