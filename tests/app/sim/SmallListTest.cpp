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

// A copy or a move takes only what a list holds; whatever the target held before (in place or on the
// heap) is gone, and a list moved from (or emptied) is empty and fills again from its first place.
TEST(SmallListTest, CopiesAndMovesTakeExactlyWhatIsHeld) {
    using List = App::SmallList<std::pair<int, int>, 4>;
    const auto listOf = [](int count) {
        List list;
        for (int i = 0; i < count; ++i) list.emplace_back(i, -i);
        return list;
    };
    const auto items = [](const List& list) { return Items(list.begin(), list.end()); };
    for (int from : {0, 2, 4, 7}) {
        for (int onto : {0, 3, 9}) {
            SCOPED_TRACE(testing::Message() << from << " items onto " << onto);
            const List source = listOf(from);
            const Items expected = items(source);

            List copied = listOf(onto);
            copied = source;
            EXPECT_EQ(items(copied), expected);

            List moved = listOf(onto);
            List donor = source;
            moved = std::move(donor);
            EXPECT_EQ(items(moved), expected);
            EXPECT_TRUE(donor.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
            donor.emplace_back(99, 99);
            EXPECT_EQ(items(donor), Items({{99, 99}})) << "a list moved from takes new items";

            List built(std::move(moved));
            EXPECT_EQ(items(built), expected);
            EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)

            List refilled = listOf(onto);
            refilled.clear();
            EXPECT_TRUE(refilled.empty());
            for (const auto& item : expected) refilled.push_back(item);
            EXPECT_EQ(items(refilled), expected) << "a list emptied takes items from its first place again";
        }
    }
}

}  // namespace
