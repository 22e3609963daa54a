#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvel::fuzz {

// The fuzzer's bytes read front to back; past the end every read gives 0,
// so a short input is still a whole run.
class FuzzInput {
public:
    explicit FuzzInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte() { return position_ < bytes_.size() ? bytes_[position_++] : 0; }
    std::uint16_t u16() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }
    std::uint32_t u24() {
        const std::uint32_t low = u16();
        return low | (static_cast<std::uint32_t>(byte()) << 16);
    }
    // A value below `bound` (which must not be 0).
    std::size_t below(std::size_t bound, std::uint32_t raw) const { return raw % bound; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace quorvel::fuzz
