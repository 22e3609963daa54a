/*
 * Mixes the state with its byte-swapped copy and folds the 16-bit outcome into one byte.
 */
#include "foundation/random_byte.h"

namespace quorvel {

std::uint8_t nextRandomByte(std::uint16_t& state) {
    const unsigned s = state;
    const unsigned swapped = ((s & 0xFF) << 8) | (s >> 8);
    const unsigned borrow = s < swapped ? 1 : 0;
    // State 0 gives c = 254, byte 253 and new state 0xFD00.
    const unsigned c = (s - 2 * swapped - borrow + 254) & 0xFFFF;
    const unsigned low = c & 0xFF;
    const unsigned high = c >> 8;
    const auto result = static_cast<std::uint8_t>(low - high - 1 + (low < high ? 1 : 0));
    state = static_cast<std::uint16_t>((result << 8) | (s & 0xFF));
    return result;
}

}  // namespace quorvel
