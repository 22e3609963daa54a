/*
 * Checks the bitmap writer by saving frames into a scratch directory and comparing the bytes on
 * disk with fixed header values and shade colours. Pixel checks go through storedPixel, which
 * reads one four-byte word by way of littleEndian. The last two tests separate two kinds of
 * failure: a file that cannot be created throws, while a write that fails on an opened device
 * shows in the nonzero return value.
 */
#include "foundation/frame_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "test_support.h"

namespace quorvel {
namespace {

using testing::readFileBytes;
using testing::ScratchDirectory;

std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts it up as the lower ones follow, so the bytes 36 68 01
    // 00 (hex) become 0x16836, which is 92214.
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

// The colour word as stored in the file: blue, green, red, 0.
std::uint32_t storedPixel(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return littleEndian(bytes, offset, 4);
}

TEST(SaveFrameBmp, WritesTheHeaderAndBottomUpPixels) {
    ScratchDirectory scratch;
    FrameImage frame;
    // Opposite corners get different shades, so a flipped row or column order would move them away
    // from the offsets checked below.
    frame.at(0, 143) = 3;
    frame.at(159, 0) = 2;
    frame.at(1, 143) = 7;  // only the low two bits count
    ASSERT_EQ(saveFrameBmp(scratch.root / "frame.bmp", frame), 0);

    const std::vector<std::uint8_t> bytes = readFileBytes(scratch.root / "frame.bmp");
    // 54 header bytes plus 160 * 144 pixels of 4 bytes (92160) make 92214.
    ASSERT_EQ(bytes.size(), 92214u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    struct Field {
        std::size_t offset;
        int width;
        std::uint32_t value;
    };
    for (const Field& field :
         {Field{2, 4, 92214}, Field{6, 2, 0}, Field{8, 2, 0}, Field{10, 4, 54}, Field{14, 4, 40}, Field{18, 4, 160},
          Field{22, 4, 144}, Field{26, 2, 1}, Field{28, 2, 32}, Field{30, 4, 0}, Field{34, 4, 92160},
          Field{38, 4, 2835}, Field{42, 4, 2835}, Field{46, 4, 0}, Field{50, 4, 0}}) {
        EXPECT_EQ(littleEndian(bytes, field.offset, field.width), field.value) << "offset " << field.offset;
    }
    EXPECT_EQ(storedPixel(bytes, 54), kShadeColours[3]) << "first stored pixel is row 143, column 0";
    EXPECT_EQ(storedPixel(bytes, 58), kShadeColours[3]) << "shade 7 is stored as shade 3";
    EXPECT_EQ(storedPixel(bytes, 62), kShadeColours[0]);
    EXPECT_EQ(storedPixel(bytes, bytes.size() - 4), kShadeColours[2]) << "last stored pixel is row 0, column 159";
    EXPECT_EQ(storedPixel(bytes, bytes.size() - 8), kShadeColours[0]);
}

TEST(SaveFrameBmp, AllZeroFrameRepeatsTheLightestColourAndReplacesOldContent) {
    ScratchDirectory scratch;
    const auto path = scratch.root / "frame.bmp";
    // The temporary stream closes at the end of this statement, before the save. Its 100000 bytes
    // outnumber a bitmap's 92214, so a save that did not truncate would leave a longer file.
    std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
    ASSERT_EQ(saveFrameBmp(path, FrameImage{}), 0);

    const std::vector<std::uint8_t> bytes = readFileBytes(path);
    ASSERT_EQ(bytes.size(), 92214u);
    const std::uint8_t lightest[4]{0xCD, 0xEE, 0xE0, 0x00};
    for (std::size_t offset = 54; offset < bytes.size(); ++offset) {
        ASSERT_EQ(bytes[offset], lightest[(offset - 54) % 4]) << "offset " << offset;
    }
}

TEST(SaveFrameBmp, TakesPathsBeyondTheNarrowCodePage) {
    ScratchDirectory scratch;
    const std::filesystem::path path = scratch.root / std::filesystem::path(u8"bild-\u00e4\u4e2d.bmp");
    ASSERT_EQ(saveFrameBmp(path, FrameImage{}), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 92214u);
}

TEST(SaveFrameBmp, ThrowsWhenTheFileCannotBeCreated) {
    ScratchDirectory scratch;
    EXPECT_EQ(testing::thrownText<std::runtime_error>(
                  [&] { saveFrameBmp(scratch.root / "missing-folder" / "frame.bmp", FrameImage{}); }),
              "Bilddatei konnte nicht gespeichert werden.");
}

TEST(SaveFrameBmp, AFullDeviceIsNotReportedAsSaved) {
#ifdef _WIN32
    GTEST_SKIP() << "no full device to write to";
#else
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The device can be opened but takes no data, so the failure belongs in the return value.
    EXPECT_NE(saveFrameBmp("/dev/full", FrameImage{}), 0);
#endif
}

}  // namespace
}  // namespace quorvel
