#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/sim/SmallList.h"

namespace {

using Items = std::vector<std::pair<int, int>>;

// A placement's rewards are few, but a list never drops or reorders one: past its places it moves to
// the heap with everything it held.
TEST(SmallListTest, KeepsEveryItemInOrderBeyondItsPlaces) {
    for (int count : {0, 1, 3, 4, 5, 9, 40}) {
        SCOPED_TRACE(count);
        App::SmallList<std::pair<int, int>, 4> list;
        Items expected;
        for (int i = 0; i < count; ++i) {
            list.emplace_back(i, i * i);
            expected.emplace_back(i, i * i);
        }
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_EQ(list.empty(), expected.empty());
        EXPECT_EQ(Items(list.begin(), list.end()), expected);
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i], expected[i]);
        const auto copy = list;
        EXPECT_EQ(Items(copy.begin(), copy.end()), expected) << "a copy holds the same";
    }
}

}  // namespace
