/*
 * Damages a copy of a valid package at places the layout knows, so that most of the file stays
 * well formed. The fuzzer's input picks the place and the operation, and the same input gives the
 * same result. Offsets refer to the valid file and are not adjusted after a cut or an insertion.
 */
#include "fuzz/package_edits.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quorvel::fuzz {

namespace {

// The values that counts and bounds tend to break at.
constexpr std::array<std::uint16_t, 10> kBoundaryValues{0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF};

enum class Edit : std::uint8_t {
    kSetByte,
    kNudgeByte,  // -8 to +8
    kSetWord,
    kBoundaryWord,
    kFlipBit,
    kCopyFromSibling,  // up to 9 bytes from the same place in another stretch of the group
    kCut,              // the file ends here
    kInsertByte,
    kCount
};

// Low byte first; at the last byte of the file only the low half is written.
void setWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    if (at + 1 < bytes.size()) bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::vector<std::uint8_t> applyEdits(const std::vector<std::uint8_t>& valid, const PackageLayout& layout,
                                     FuzzInput& input) {
    std::vector<std::uint8_t> bytes = valid;
    // A byte of 6 gives 1 + 6 % 4 = 3 edits. The loop ends early if a cut at offset 0 leaves
    // nothing.
    const int edits = 1 + input.byte() % kMostEdits;
    for (int count = 0; count < edits && !bytes.empty(); ++count) {
        // All nine input bytes of an edit are drawn before the bounds check, so a skipped edit
        // does not shift the input of the next.
        const FieldGroup& group = layout.groups[input.below(layout.groups.size(), input.byte())];
        const ByteSpan& span = group.spans[input.below(group.spans.size(), input.u16())];
        const std::size_t within = input.below(span.length, input.u24());
        const auto edit = static_cast<Edit>(input.byte() % static_cast<int>(Edit::kCount));
        const std::uint16_t value = input.u16();
        const std::size_t at = span.offset + within;
        if (at >= bytes.size()) continue;  // an earlier cut ended the file before it
        switch (edit) {
            case Edit::kSetByte:
                bytes[at] = static_cast<std::uint8_t>(value);
                break;
            case Edit::kNudgeByte:
                // A value of 20 gives 20 % 17 - 8 = -5; the cast wraps, so 2 becomes 253.
                bytes[at] = static_cast<std::uint8_t>(bytes[at] + value % 17 - 8);
                break;
            case Edit::kSetWord:
                setWord(bytes, at, value);
                break;
            case Edit::kBoundaryWord:
                setWord(bytes, at, kBoundaryValues[value % kBoundaryValues.size()]);
                break;
            case Edit::kFlipBit:
                bytes[at] ^= static_cast<std::uint8_t>(1u << (value % 8));
                break;
            case Edit::kCopyFromSibling: {
                const ByteSpan& sibling = group.spans[value % group.spans.size()];
                const std::size_t from = sibling.offset + std::min(within, sibling.length - 1);
                // The high byte of `value` asks for 1 to 9 bytes, trimmed to what is left after
                // both places. If a cut put `from` past the end, the length is 0.
                const std::size_t length = std::min({std::size_t{1} + (value >> 8) % 9, bytes.size() - at,
                                                     bytes.size() - std::min(from, bytes.size())});
                for (std::size_t index = 0; index < length; ++index) bytes[at + index] = bytes[from + index];
                break;
            }
            case Edit::kCut:
                bytes.resize(at);
                break;
            case Edit::kInsertByte:
                // Later bytes move up by one, so a further edit behind this point lands one byte
                // early in its field.
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(value));
                break;
            case Edit::kCount:
                break;
        }
    }
    return bytes;
}

}  // namespace quorvel::fuzz
