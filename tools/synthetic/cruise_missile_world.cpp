/*
 * Builds the cave and its background tiles. drawCave lays out a grid of tile numbers from the
 * floor and roof profile, then makeWorld cuts that grid into blocks of 2 x 2 tiles, gives each
 * distinct block a number and stores the map of numbers together with the blocks' contents.
 * makeTiles supplies the pictures behind the tile numbers, and the tile classes say which of them
 * are earth or pad. The tile numbers are the link between the three, so a new tile needs a picture
 * as well as a class.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string_view>

#include "tools/synthetic/cruise_missile_makers.h"
#include "tools/synthetic/sprite_art.h"

// The cave the missile flies through: a floor and a roof given by a few
// control points, the launch pad, a pillar and some clouds, drawn in 8 x 8
// tiles and then cut into the package's metatiles.
namespace quorvel::tools::cruise_missile_writer {

namespace {

constexpr int kTileColumns = kWorldWidth / kTileSide;  // 256
constexpr int kTileRows = kWorldHeight / kTileSide;    // 32

// The floor's top tile row and the roof's first open row at a tile column.
struct Profile {
    int column;
    int floor;
    int roof;
};

// Between control points the floor and roof run straight.
constexpr std::array kProfile{
    Profile{0, 28, 2},    Profile{22, 28, 2},   Profile{30, 24, 2},  Profile{38, 24, 3},  Profile{44, 27, 9},
    Profile{54, 27, 9},   Profile{60, 29, 4},   Profile{78, 29, 4},  Profile{86, 21, 4},  Profile{94, 21, 4},
    Profile{100, 28, 12}, Profile{116, 28, 12}, Profile{122, 27, 3}, Profile{150, 26, 3}, Profile{158, 26, 13},
    Profile{190, 26, 13}, Profile{196, 28, 2},  Profile{255, 28, 2},
};

// A pillar standing up from the floor.
constexpr int kPillarFirst = 134;
constexpr int kPillarLast = 137;
// The roof above the pillar opens at row 3, so rows 3 to 14 stay free, a gap of 96 pixels.
constexpr int kPillarTop = 15;

// The pad the missile starts on, under its position of 65 pixels.
constexpr int kPadFirst = 6;
// Both ends are included, so the pad covers pixel columns 48 to 79. Its first column is even
// because drawCave puts the left piece on even columns.
constexpr int kPadLast = 9;

// Clouds, by the metatile column and row of their top-left quarter.
constexpr std::array<std::array<int, 2>, 6> kClouds{{{3, 4}, {12, 3}, {36, 6}, {66, 5}, {104, 3}, {110, 4}}};

// Needs the control points sorted by column and the last of them at or past the column asked for;
// otherwise the search would find nothing to dereference.
Profile profileAt(int column) {
    const auto next = std::ranges::find_if(kProfile, [&](const Profile& point) { return point.column >= column; });
    if (next->column == column || next == kProfile.begin()) return *next;
    const Profile& before = *(next - 1);
    // The cast keeps the division from dropping its fraction. Column 26 lies halfway between 22
    // and 30, so t = 0.5 and a floor going from 28 to 24 gives 26.
    const double t = static_cast<double>(column - before.column) / (next->column - before.column);
    return Profile{column, static_cast<int>(std::lround(before.floor + t * (next->floor - before.floor))),
                   static_cast<int>(std::lround(before.roof + t * (next->roof - before.roof)))};
}

using TileGrid = std::array<std::array<std::uint8_t, kTileRows>, kTileColumns>;

TileGrid drawCave() {
    TileGrid grid{};
    for (int column = 0; column < kTileColumns; ++column) {
        Profile profile = profileAt(column);
        // Raises the floor and leaves the roof alone, so the pillar gets a ground row on top and
        // earth beneath like the rest of the floor.
        if (column >= kPillarFirst && column <= kPillarLast) profile.floor = kPillarTop;
        for (int row = 0; row < kTileRows; ++row) {
            // Alternate tiles by position, so no stretch of sky or earth is one flat shade.
            const bool odd = ((column + row) & 1) != 0;
            std::uint8_t tile = odd ? kTileSkyDotted : kTileSky;
            // Later tests win over earlier ones. With a roof of 2, row 0 is rock, row 1 is the
            // edge and row 2 is the first open row.
            if (row < profile.roof - 1) tile = kTileRock;
            if (row == profile.roof - 1) tile = kTileRockEdge;
            if (row == profile.floor) tile = kTileGround;
            if (row > profile.floor) tile = odd ? kTileEarthDark : kTileEarth;
            grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = tile;
        }
    }
    // One row serves the whole pad, which fits because the floor is level from column 0 to 22.
    const int padRow = profileAt(kPadFirst).floor;
    for (int column = kPadFirst; column <= kPadLast; ++column) {
        grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(padRow)] =
            column % 2 == 0 ? kTilePadLeft : kTilePadRight;
    }
    // Doubling the metatile position keeps a cloud's quarters inside one metatile, so the clouds
    // add a single block pattern where the four tiles match. They overwrite what is there, so the
    // places chosen must be open sky.
    for (const auto& [metaColumn, metaRow] : kClouds) {
        for (int quarter = 0; quarter < kMetatileQuarters; ++quarter) {
            grid[static_cast<std::size_t>(2 * metaColumn + quarter % 2)]
                [static_cast<std::size_t>(2 * metaRow + quarter / 2)] =
                    static_cast<std::uint8_t>(kTileCloudFirst + quarter);
        }
    }
    return grid;
}

BackgroundTile filled(std::uint8_t shade) {
    BackgroundTile tile;
    tile.fill(shade);
    return tile;
}

// A tile drawn as eight rows of shade digits.
BackgroundTile drawn(const std::array<std::string_view, kTileSide>& rows) {
    BackgroundTile tile{};
    for (int row = 0; row < kTileSide; ++row) {
        for (int column = 0; column < kTileSide; ++column) {
            // Pixels are stored row by row, and the digit '3' becomes shade 3. Each row needs
            // eight characters.
            tile[static_cast<std::size_t>(row * kTileSide + column)] =
                static_cast<std::uint8_t>(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] - '0');
        }
    }
    return tile;
}

// Earth is laid in bricks, the cave roof is cracked rock with drips below it.
constexpr std::array<std::string_view, kTileSide> kGroundRows{"33333333", "13131113", "22232222", "12232212",
                                                              "33333333", "22222232", "21222232", "22222232"};
constexpr std::array<std::string_view, kTileSide> kEarthRows{"22232222", "12232212", "22232222", "33333333",
                                                             "22222232", "21222232", "22222232", "33333333"};
// The joints of shade 3 lie where they do in kEarthRows and just the specks differ, so the bricks
// line up when the two tiles alternate.
constexpr std::array<std::string_view, kTileSide> kEarthDarkRows{"22232222", "22232122", "22232222", "33333333",
                                                                 "22222232", "22221232", "22222232", "33333333"};
constexpr std::array<std::string_view, kTileSide> kRockRows{"22222122", "22221222", "21212222", "12222222",
                                                            "22222222", "22222212", "22221122", "22212222"};
// The last two rows thin out over shade 0, the sky's own, so the rock seems to drip into the open
// air.
constexpr std::array<std::string_view, kTileSide> kRockEdgeRows{"22122222", "22212222", "22221222", "22222122",
                                                                "22222222", "33333333", "03330330", "00300030"};

// The cloud's four quarters, cut from one 16 x 16 picture.
std::array<BackgroundTile, kMetatileQuarters> cloudTiles() {
    Picture cloud(16, 16);
    cloud.disc(5.0, 10.0, 4.5, 0, 1);
    cloud.disc(10.5, 8.0, 5.5, 0, 1);
    // Clears what the discs left in rows 10 to 13 of these columns; the line of shade 1 on row 14
    // then closes the base. The order matters, as each step paints over the one before.
    cloud.fillRect(3, 10, 11, 4, 0);
    cloud.fillRect(2, 14, 13, 1, 1);
    std::array<BackgroundTile, kMetatileQuarters> tiles{};
    for (int quarter = 0; quarter < kMetatileQuarters; ++quarter) {
        // Quarters run top left, top right, bottom left, bottom right. Pixel 10 of quarter 3 comes
        // from x = 8 + 2 and y = 8 + 1.
        for (int pixel = 0; pixel < kTileBytes; ++pixel) {
            tiles[static_cast<std::size_t>(quarter)][static_cast<std::size_t>(pixel)] =
                cloud.get(8 * (quarter % 2) + pixel % 8, 8 * (quarter / 2) + pixel / 8);
        }
    }
    return tiles;
}

}  // namespace

std::array<BackgroundTile, kCruiseTileCount> makeTiles() {
    std::array<BackgroundTile, kCruiseTileCount> tiles{};
    tiles[kTileSky] = filled(0);
    // A single speck at row 5, column 2; the dotted tile has its own at row 1, column 6, so the
    // alternating sky tiles look scattered.
    tiles[kTileSky][5 * 8 + 2] = 1;
    tiles[kTileSkyDotted] = filled(0);
    tiles[kTileSkyDotted][1 * 8 + 6] = 1;
    const auto cloud = cloudTiles();
    std::copy(cloud.begin(), cloud.end(), tiles.begin() + kTileCloudFirst);
    tiles[kTileGround] = drawn(kGroundRows);
    tiles[kTileEarth] = drawn(kEarthRows);
    tiles[kTileEarthDark] = drawn(kEarthDarkRows);
    tiles[kTileRockEdge] = drawn(kRockEdgeRows);
    tiles[kTileRock] = drawn(kRockRows);
    for (const int pad : {kTilePadLeft, kTilePadRight}) {
        BackgroundTile& tile = tiles[static_cast<std::size_t>(pad)];
        tile = filled(1);
        std::fill_n(tile.begin(), kTileSide, std::uint8_t{3});
        for (int row = 1; row < kTileSide; ++row) {
            // The stripe moves one pixel right per row, and the right piece is shifted by half a
            // tile: row 5 is marked at column 5 on the left piece and at column 1 on the right.
            const int stripe = (row + (pad == kTilePadRight ? 4 : 0)) % kTileSide;
            tile[static_cast<std::size_t>(row * kTileSide + stripe)] = 3;
        }
    }
    for (int index = kTileUnused; index < kCruiseTileCount; ++index) {
        // The numbered picture has a type of its own, so it is copied pixel by pixel.
        const TileShades numbered = numberedTile(index);
        std::copy(numbered.begin(), numbered.end(), tiles[static_cast<std::size_t>(index)].begin());
    }
    return tiles;
}

void makeWorld(CruiseMissileData& data) {
    const TileGrid grid = drawCave();
    // Maps four tile numbers to the metatile made of them, so equal blocks share one entry.
    std::map<std::array<std::uint8_t, kMetatileQuarters>, std::uint8_t> metatiles;
    for (int column = 0; column < kWorldColumns; ++column) {
        for (int row = 0; row < kWorldRows; ++row) {
            std::array<std::uint8_t, kMetatileQuarters> quarters{};
            for (int quarter = 0; quarter < kMetatileQuarters; ++quarter) {
                quarters[static_cast<std::size_t>(quarter)] = grid[static_cast<std::size_t>(2 * column + quarter % 2)]
                                                                  [static_cast<std::size_t>(2 * row + quarter / 2)];
            }
            // The size is taken before the insertion, so new blocks are numbered 0, 1, 2 in the
            // order they first appear. A block already known keeps its number and the new one is
            // dropped.
            const auto [entry, added] = metatiles.try_emplace(quarters, static_cast<std::uint8_t>(metatiles.size()));
            if (entry->second >= kMetatileCount) throw std::logic_error("the cave needs more than 48 metatiles");
            // The map runs down each column before moving to the next, so the row is the part that
            // counts by one.
            data.map[static_cast<std::size_t>(column * kWorldRows + row)] = entry->second;
        }
    }
    // Metatile numbers the cave does not use are left showing sky.
    data.quadrants.fill(kTileSky);
    for (const auto& [quarters, metatile] : metatiles) {
        for (int quarter = 0; quarter < kMetatileQuarters; ++quarter) {
            // The table holds the first quarters of the 48 metatiles, then the second quarters and
            // so on: quarter 2 of metatile 5 sits at 2 * 48 + 5 = 101.
            data.quadrants[static_cast<std::size_t>(quarter * kMetatileCount + metatile)] =
                quarters[static_cast<std::size_t>(quarter)];
        }
    }
    // Sky, clouds and the numbered fillers keep class 0.
    data.tileClasses.fill(0);
    for (const int tile : {kTileGround, kTileEarth, kTileEarthDark, kTileRockEdge, kTileRock}) {
        data.tileClasses[static_cast<std::size_t>(tile)] = kClassEarth;
    }
    // The pad has a class apart from earth, so touching it can be told from touching the ground.
    data.tileClasses[kTilePadLeft] = kClassPad;
    data.tileClasses[kTilePadRight] = kClassPad;
}

// A square of 10 x 10 pixels round the missile's position.
std::array<ProbePoint, kProbeCount> makeProbePoints() {
    // In sixteenths of a pixel: 80 / 16 = 5 pixels each way, in the order top left, top right,
    // bottom left, bottom right.
    return {ProbePoint{-80, -80}, ProbePoint{80, -80}, ProbePoint{-80, 80}, ProbePoint{80, 80}};
}

}  // namespace quorvel::tools::cruise_missile_writer
