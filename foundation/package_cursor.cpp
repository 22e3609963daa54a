/*
 * Reads a package file whole into memory and decodes it from front to back through a cursor.
 * openPackage loads the bytes and checks the magic; the read methods then take values in file
 * order, each passing require before it touches the bytes and moves the position. A loader calls
 * requireEnd after its last block. Faults leave through throwPackageFault with a text from the
 * package's own table.
 */
#include "foundation/package_cursor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "foundation/file_io.h"

namespace quorvel {

void throwPackageFault(std::string_view text) { throw std::runtime_error(std::string(text)); }

bool allShades(std::span<const std::uint8_t> pixels) {
    // An empty span passes.
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t shade) { return shade <= kLastShade; });
}

void PackageCursor::require(std::size_t count) const {
    // Compared with what is left, not as position + count, which could overflow for a huge count.
    // Position never passes the end, so remaining() cannot wrap.
    if (count > remaining()) throwPackageFault(texts->truncation);
}

std::uint8_t PackageCursor::readU8() {
    require(1);
    return bytes[position++];
}

std::int8_t PackageCursor::readS8() { return static_cast<std::int8_t>(readU8()); }

std::uint16_t PackageCursor::readU16() {
    require(2);
    // Bytes 34 12 give 0x1234.
    const auto value = static_cast<std::uint16_t>(bytes[position] | (bytes[position + 1] << 8));
    position += 2;
    return value;
}

// The bits are kept: 0xFFFE becomes -2.
std::int16_t PackageCursor::readS16() { return static_cast<std::int16_t>(readU16()); }

void PackageCursor::readBytes(std::span<std::uint8_t> destination) {
    // Checked before copying, so a failed read leaves both destination and position as they were.
    require(destination.size());
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), destination.size(), destination.begin());
    position += destination.size();
}

void PackageCursor::readMagic() {
    require(8);
    if (!std::equal(texts->magic.begin(), texts->magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position))) {
        throwPackageFault(texts->format);
    }
    position += 8;
}

void PackageCursor::requireEnd() const {
    if (remaining() != 0) throwPackageFault(texts->trailing);
}

std::vector<std::uint8_t> readPackageFile(const std::filesystem::path& path, const PackageTexts& texts) {
    const FileHandle file(openFile(path, "rb"));
    if (!file) throwPackageFault(texts.missing);
    // A size that cannot be taken counts as out of bounds.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) throwPackageFault(texts.size);
    const long size = std::ftell(file.get());
    // The bounds are checked before the vector is sized, so an oversized file is refused without
    // allocating for it.
    if (size < 0 || static_cast<std::uint64_t>(size) < texts.minimumSize ||
        static_cast<std::uint64_t>(size) > texts.maximumSize) {
        throwPackageFault(texts.size);
    }
    std::rewind(file.get());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) throwPackageFault(texts.read);
    return bytes;
}

PackageCursor openPackage(const std::filesystem::path& path, const PackageTexts& texts) {
    // The cursor keeps only a pointer to texts, which must outlive it.
    PackageCursor cursor{readPackageFile(path, texts), 0, &texts};
    cursor.readMagic();
    return cursor;
}

}  // namespace quorvel
