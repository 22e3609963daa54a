/*
 * Turns a frame into the bytes of a BMP file in memory, then writes them with a single call. The
 * headers are appended field by field in file order, so the order and width of the putLittleEndian
 * calls are the format itself. The pixels follow, with each shade looked up in the colour table.
 */
#include "foundation/frame_image.h"

#include <stdexcept>
#include <vector>

#include "foundation/file_io.h"

namespace quorvel {

namespace {

constexpr std::uint32_t kBmpHeaderBytes = 54;
constexpr std::uint32_t kBmpInfoHeaderBytes = 40;
// 160 * 144 * 4 = 92160 bytes; with the 54 header bytes that makes the 92214 of kFrameBmpFileSize.
constexpr std::uint32_t kBmpPixelBytes = kFrameWidth * kFrameHeight * 4;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
    // Lowest byte first whatever the machine's own order: 2835 is 0x0B13, so width 4 appends 13 0B
    // 00 00.
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> encodeFrameBmp(const FrameImage& frame) {
    std::vector<std::uint8_t> out;
    out.reserve(kFrameBmpFileSize);
    out.push_back('B');
    out.push_back('M');
    putLittleEndian(out, kFrameBmpFileSize, 4);
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, kBmpHeaderBytes, 4);
    // The 14 bytes of the file header end here; the info header's 40 start with their own size.
    putLittleEndian(out, kBmpInfoHeaderBytes, 4);
    putLittleEndian(out, kFrameWidth, 4);
    putLittleEndian(out, kFrameHeight, 4);  // positive: rows stored bottom-up
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 32, 2);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, kBmpPixelBytes, 4);
    putLittleEndian(out, kPixelsPerMetre, 4);
    putLittleEndian(out, kPixelsPerMetre, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    for (int y = kFrameHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            // Shade bytes above 3 show as their low two bits, as on the window.
            const std::uint32_t colour = kShadeColours[frame.at(x, y) & 3];
            // Blue, green, red, then an unused byte: shade 0, 0xE0EECD, is stored as CD EE E0 00.
            out.push_back(static_cast<std::uint8_t>(colour));
            out.push_back(static_cast<std::uint8_t>(colour >> 8));
            out.push_back(static_cast<std::uint8_t>(colour >> 16));
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace

int saveFrameBmp(const std::filesystem::path& path, const FrameImage& frame) {
    const std::vector<std::uint8_t> bytes = encodeFrameBmp(frame);
    std::FILE* file = openFile(path, "wb");
    if (file == nullptr) throw std::runtime_error(kFrameBmpNotSaved);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed even after a short write, so the handle is not leaked. Buffered bytes may reach the
    // disk only now, so the result of the close counts as well.
    const int closed = std::fclose(file);
    if (!written) return EOF;
    return closed;
}

}  // namespace quorvel
