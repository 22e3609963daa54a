/*
 * Reads a vector, an array and an unordered_map through checkedAt, then asks each for something it
 * does not hold and compares the std::out_of_range text word for word. For three elements, 3 is
 * the first index past the end, and -1 must throw the same text.
 */
#include "foundation/checked_access.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace quorvel {
namespace {

std::string outOfRangeText(auto access) { return testing::thrownText<std::out_of_range>(access); }

TEST(CheckedAccess, ThrowsTheFixedTextsOutsideAndReadsInside) {
    std::vector<int> vector{1, 2, 3};
    std::array<int, 3> array{4, 5, 6};
    const std::unordered_map<int, int> map{{7, 8}};

    EXPECT_EQ(checkedAt(vector, 2), 3);
    EXPECT_EQ(checkedAt(array, 0), 4);
    EXPECT_EQ(checkedAt(map, 7), 8);

    EXPECT_EQ(outOfRangeText([&] { return checkedAt(vector, 3); }), "vector");
    EXPECT_EQ(outOfRangeText([&] { return checkedAt(vector, -1); }), "vector");
    EXPECT_EQ(outOfRangeText([&] { return checkedAt(array, 3); }), "array::at");
    EXPECT_EQ(outOfRangeText([&] { return checkedAt(array, -1); }), "array::at");
    EXPECT_EQ(outOfRangeText([&] { return checkedAt(map, 9); }), "unordered_map::at: key not found");
}

}  // namespace
}  // namespace quorvel
