/*
 * Reads a screen dump into plain colour words and searches it for the game's picture at a whole
 * scale. The reader checks the header, skips the colour table and puts each pixel into one byte
 * order. The search then goes down the rows for a band of equal shade runs, tests its proportions,
 * tests that its blocks are uniform, and last counts the shades. That order matters, since the
 * later steps index pixels on the strength of the earlier ones.
 */
#include "tools/screen_picture.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "foundation/frame_image.h"

namespace quorvel::testing {
namespace {

// The dump's header is big-endian 32-bit words; these are their indices.
constexpr std::size_t kHeaderSize = 0;
constexpr std::size_t kWidth = 4;
constexpr std::size_t kHeight = 5;
constexpr std::size_t kByteOrder = 7;
constexpr std::size_t kBitsPerPixel = 11;
constexpr std::size_t kBytesPerLine = 12;
constexpr std::size_t kRedMask = 14;
constexpr std::size_t kColourCount = 19;
// The least a dump must hold before its header is read: 25 words, or 100 bytes.
constexpr std::size_t kHeaderWords = 25;
constexpr std::size_t kColourEntryBytes = 12;

// Independent of the byte order of the pixels. Index 4, the width, is read from bytes 16 to 19.
std::uint32_t bigEndianWord(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    const std::size_t at = index * 4;
    return static_cast<std::uint32_t>(bytes.at(at)) << 24 | static_cast<std::uint32_t>(bytes.at(at + 1)) << 16 |
           static_cast<std::uint32_t>(bytes.at(at + 2)) << 8 | bytes.at(at + 3);
}

// The shade a colour shows, or kShadeColours.size() for any other colour.
std::size_t shadeOf(std::uint32_t colour) {
    // A failed find returns the end, so the distance equals the number of shades, which isShade
    // tests for.
    return static_cast<std::size_t>(std::find(kShadeColours.begin(), kShadeColours.end(), colour) -
                                    kShadeColours.begin());
}

bool isShade(std::uint32_t colour) { return shadeOf(colour) < kShadeColours.size(); }

// The longest run of shade-coloured pixels in row `y`: its start and length.
std::pair<int, int> longestShadeRun(const ScreenImage& screen, int y) {
    // A row without shades keeps length 0, and of two equally long runs the left one stays.
    std::pair<int, int> longest{0, 0};
    for (int x = 0; x < screen.width;) {
        if (!isShade(screen.at(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < screen.width && isShade(screen.at(x, y))) ++x;
        if (x - start > longest.second) longest = {start, x - start};
    }
    return longest;
}

bool blocksAreWhole(const ScreenImage& screen, const ScreenPicture& picture) {
    const int s = picture.scale;
    for (int y = 0; y < kFrameHeight * s; ++y) {
        for (int x = 0; x < kFrameWidth * s; ++x) {
            // Integer division rounds down to the block's top left pixel: at scale 3, x = 7 gives
            // 7 / 3 * 3 = 6.
            const std::uint32_t block = screen.at(picture.left + x / s * s, picture.top + y / s * s);
            if (screen.at(picture.left + x, picture.top + y) != block) return false;
        }
    }
    return true;
}

int shadesIn(const ScreenImage& screen, const ScreenPicture& picture) {
    std::array<bool, 4> seen{};
    const int s = picture.scale;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            // One pixel stands for its block, as blocksAreWhole has passed. The index stays in
            // range because the rectangle was built from shade runs; any other colour would index
            // past the array.
            seen[shadeOf(screen.at(picture.left + x * s, picture.top + y * s))] = true;
        }
    }
    return static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

}  // namespace

ScreenImage readWindowDump(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as empty and is reported here as well.
    if (bytes.size() < kHeaderWords * 4) throw std::runtime_error("not a window dump: " + path.string());
    const std::uint32_t bitsPerPixel = bigEndianWord(bytes, kBitsPerPixel);
    const std::uint32_t littleEndian = bigEndianWord(bytes, kByteOrder) == 0;
    if (bitsPerPixel != 32 || bigEndianWord(bytes, kRedMask) != 0xFF0000) {
        throw std::runtime_error("window dump is not 32-bit true colour");
    }
    ScreenImage screen;
    screen.width = static_cast<int>(bigEndianWord(bytes, kWidth));
    screen.height = static_cast<int>(bigEndianWord(bytes, kHeight));
    const std::size_t bytesPerLine = bigEndianWord(bytes, kBytesPerLine);
    // Pixels begin after the header, whose length the dump states itself, and the colour table.
    const std::size_t start =
        bigEndianWord(bytes, kHeaderSize) + bigEndianWord(bytes, kColourCount) * kColourEntryBytes;
    if (start + bytesPerLine * static_cast<std::size_t>(screen.height) > bytes.size()) {
        throw std::runtime_error("window dump is cut short");
    }
    screen.pixels.reserve(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height));
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            // Rows advance by the stored line length, which can be larger than width * 4 when
            // lines are padded.
            const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4;
            std::uint32_t word = 0;
            for (int i = 0; i < 4; ++i) {
                // Takes the most significant byte first: a little-endian pixel stored as 33 22 11
                // 00 becomes 0x00112233.
                const std::uint32_t byte = bytes[at + static_cast<std::size_t>(littleEndian ? 3 - i : i)];
                word = word << 8 | byte;
            }
            // Clears the top byte, which would otherwise keep a pixel from matching a shade
            // colour.
            screen.pixels.push_back(word & 0xFFFFFF);
        }
    }
    return screen;
}

std::optional<ScreenPicture> findScreenPicture(const ScreenImage& screen, std::string& why) {
    // Rows whose longest shade run has the same place and a width of whole
    // pictures; the window's texts in the light shade never run that long.
    why = "no row holds 160 or more pixels of the shade colours";
    for (int y = 0; y < screen.height;) {
        const auto [left, length] = longestShadeRun(screen, y);
        if (length < kFrameWidth) {
            ++y;
            continue;
        }
        // Counts the rows below whose longest run has the same start and length, which makes the
        // band a rectangle.
        int rows = 1;
        while (y + rows < screen.height && longestShadeRun(screen, y + rows) == std::pair{left, length}) ++rows;
        ScreenPicture picture{left, y, length / kFrameWidth, 0};
        // A run of 480 gives scale 3 and needs 432 rows; a run of 500 leaves a remainder of 20 and
        // is refused.
        if (length % kFrameWidth != 0 || rows != kFrameHeight * picture.scale) {
            why = "a shaded area of " + std::to_string(length) + " x " + std::to_string(rows) +
                  " pixels, not the picture at a whole scale";
        } else if (!blocksAreWhole(screen, picture)) {
            why = "a shaded area of the picture's size whose pixels are not whole blocks";
        } else {
            picture.shadesShown = shadesIn(screen, picture);
            // The text in `why` is set even on success, so the returned value tells the outcome.
            return picture;
        }
        // Skips the whole refused band; if no picture follows, `why` keeps the reason for the last
        // band refused.
        y += rows;
    }
    return std::nullopt;
}

}  // namespace quorvel::testing
