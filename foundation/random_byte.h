#pragma once

#include <cstdint>

namespace quorvel {

// The handheld's random step over a 16-bit state: returns the next byte and
// stores it in the state's high byte; the low byte never changes. Shared by
// the stunts that draw random numbers and the front end's celebration.
std::uint8_t nextRandomByte(std::uint16_t& state);

}  // namespace quorvel
