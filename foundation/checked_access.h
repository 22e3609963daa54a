/*
 * Turns an index of any integer type, or a map key, into a reference to the element, or throws
 * std::out_of_range. The vector and array overloads ask indexInside first and cast to std::size_t
 * only once it has passed, so the cast cannot change the value. The references point into the
 * caller's container and live no longer than its element.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// Checked indexing with fixed texts. The standard libraries disagree on the
// messages of their own at(), and reports and tests compare these texts.
namespace quorvel {

template <std::integral Index>
[[nodiscard]] constexpr bool indexInside(Index index, std::size_t size) {
    // Compares by mathematical value: with a plain `<`, an int of -1 would convert to the largest
    // size_t. An index equal to size is outside, so an empty container admits none.
    return std::cmp_greater_equal(index, 0) && std::cmp_less(index, size);
}

template <class T, class Allocator, std::integral Index>
T& checkedAt(std::vector<T, Allocator>& values, Index index) {
    if (!indexInside(index, values.size())) throw std::out_of_range("vector");
    return values[static_cast<std::size_t>(index)];
}

template <class T, class Allocator, std::integral Index>
const T& checkedAt(const std::vector<T, Allocator>& values, Index index) {
    if (!indexInside(index, values.size())) throw std::out_of_range("vector");
    return values[static_cast<std::size_t>(index)];
}

template <class T, std::size_t N, std::integral Index>
constexpr T& checkedAt(std::array<T, N>& values, Index index) {
    if (!indexInside(index, N)) throw std::out_of_range("array::at");
    return values[static_cast<std::size_t>(index)];
}

template <class T, std::size_t N, std::integral Index>
constexpr const T& checkedAt(const std::array<T, N>& values, Index index) {
    if (!indexInside(index, N)) throw std::out_of_range("array::at");
    return values[static_cast<std::size_t>(index)];
}

template <class Key, class T, class Hash, class Equal, class Allocator>
const T& checkedAt(const std::unordered_map<Key, T, Hash, Equal, Allocator>& values, const Key& key) {
    const auto found = values.find(key);
    // A missing key throws and is not inserted.
    if (found == values.end()) throw std::out_of_range("unordered_map::at: key not found");
    return found->second;
}

}  // namespace quorvel
