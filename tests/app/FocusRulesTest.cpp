#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FocusRules.h"

namespace {

using App::FocusRules;
using App::InputIntent;
using Engine::Rect;

// A board-like screen: a 3x3 grid of tiles, a wide button under it, a small one far right of the
// grid's top row and one a little below the grid's middle row on the left.
//   0 1 2      6
//   3 4 5
// 8 (a bit lower)
//   [   7   ]
const std::vector<Rect> kScreen = {
    {100, 100, 80, 80}, {200, 100, 80, 80}, {300, 100, 80, 80},  // 0 1 2
    {100, 200, 80, 80}, {200, 200, 80, 80}, {300, 200, 80, 80},  // 3 4 5
    {600, 110, 60, 60},                                          // 6
    {100, 320, 280, 90},                                         // 7
    {10, 230, 60, 60},                                           // 8
};

TEST(FocusRulesTest, ADirectionGoesToTheNearestControlThatWayPreferringTheSameRowOrColumn) {
    struct Case {
        int from;
        InputIntent direction;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {0, InputIntent::RIGHT, 1, "the neighbour in the row"},
        {1, InputIntent::RIGHT, 2, "the neighbour in the row"},
        {2, InputIntent::RIGHT, 6, "far away but level with the row"},
        {3, InputIntent::RIGHT, 4, "not the nearer tile of another row"},
        {5, InputIntent::RIGHT, 6, "the only control further right"},
        {6, InputIntent::RIGHT, -1, "nothing lies that way"},
        {2, InputIntent::LEFT, 1, "the neighbour in the row"},
        {0, InputIntent::LEFT, 8, "a control a little off the row"},
        {0, InputIntent::DOWN, 3, "the tile below"},
        {4, InputIntent::DOWN, 7, "the wide button spans the column"},
        {7, InputIntent::UP, 4, "from a wide button to the tile above its middle"},
        {3, InputIntent::UP, 0, "the tile above"},
        {0, InputIntent::UP, -1, "the top row"},
        {7, InputIntent::DOWN, -1, "the bottom"},
        {6, InputIntent::LEFT, 2, "back to the row it is level with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ": " + c.why);
        EXPECT_EQ(FocusRules::Next(kScreen, c.from, c.direction), c.expected);
    }
}

TEST(FocusRulesTest, EveryControlOfTheGridIsReachedAndNothingGoesNowhere) {
    // From the first tile, arrows reach every control; a move never lands on the control it left.
    std::vector<bool> seen(kScreen.size(), false);
    std::vector<int> open = {0};
    seen[0] = true;
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        for (InputIntent d : {InputIntent::UP, InputIntent::DOWN, InputIntent::LEFT, InputIntent::RIGHT}) {
            const int next = FocusRules::Next(kScreen, at, d);
            EXPECT_NE(next, at);
            if (next >= 0 && !seen[next]) {
                seen[next] = true;
                open.push_back(next);
            }
        }
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "control " << i;
}

TEST(FocusRulesTest, OddInputsGiveNoMove) {
    EXPECT_EQ(FocusRules::Next({}, 0, InputIntent::RIGHT), -1);
    EXPECT_EQ(FocusRules::Next(kScreen, -1, InputIntent::RIGHT), -1);
    EXPECT_EQ(FocusRules::Next(kScreen, 99, InputIntent::RIGHT), -1);
    EXPECT_EQ(FocusRules::Next(kScreen, 0, InputIntent::ACTIVATE), -1) << "not a direction";
    // Two controls on top of each other: neither lies any way from the other.
    const std::vector<Rect> stacked = {{0, 0, 50, 50}, {0, 0, 50, 50}};
    EXPECT_EQ(FocusRules::Next(stacked, 0, InputIntent::DOWN), -1);
}

TEST(FocusRulesTest, TheFirstControlIsTheTopLeftInReadingOrder) {
    EXPECT_EQ(FocusRules::First({}), -1);
    EXPECT_EQ(FocusRules::First(kScreen), 0) << "the grid's row starts further left than the control below it";
    const std::vector<Rect> row = {{300, 10, 50, 50}, {100, 14, 50, 50}, {50, 300, 50, 50}};
    EXPECT_EQ(FocusRules::First(row), 1) << "the top row, its leftmost";
}

}  // namespace
