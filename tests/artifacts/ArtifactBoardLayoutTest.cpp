/*
 * Checks the positions computed for an artifact board's tiles and reward places. Board makes a
 * minimal artifact from an axis and its lines of tiles, Compute turns it into lists of points
 * around the centre, and PlaceOf finds the point for one reward. The expected points show that x
 * grows to the right and y upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artifacts/ArtifactBoardLayout.h"

namespace {

using App::ArtifactBoardLayout;
using App::ArtifactBoardPoint;
using Points = std::vector<ArtifactBoardPoint>;

// Makes an artifact without rewards, since only the axis and the shape of the lines matter to
// these tests.
App::ArtifactInfo Board(const std::string& axis, std::vector<std::vector<int32_t>> tiles) {
    App::ArtifactInfo info;
    info.id = "A";
    info.axis = axis;
    info.diceTiles = std::move(tiles);
    return info;
}

// Pw = Ph = 62 and the offset 57, as the stage draws them.
TEST(ArtifactBoardLayoutTest, TilesStandAroundTheCentreLineByLine) {
    struct Case {
        const char* what;
        App::ArtifactInfo board;
        std::vector<Points> tiles;
    };
    // Neighbours are 62 apart and centred on 0: three columns stand at -62, 0 and 62, two at -31
    // and 31. With VERTICAL each inner list is a row, centred by its own length, so the single
    // tile of the second row stands at x 0.
    const Case cases[] = {
        {"three columns", Board("HORIZONTAL", {{1}, {1}, {1}}), {{{-62, 0}}, {{0, 0}}, {{62, 0}}}},
        {"two columns", Board("HORIZONTAL", {{1}, {1}}), {{{-31, 0}}, {{31, 0}}}},
        {"a column from the bottom up", Board("HORIZONTAL", {{1, 2, 3}}), {{{0, -62}, {0, 0}, {0, 62}}}},
        {"rows from the top, each centred", Board("VERTICAL", {{1, 2}, {3}}), {{{-31, 31}, {31, 31}}, {{0, -31}}}},
        {"an unknown axis draws nothing", Board("DIAGONAL", {{1}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = ArtifactBoardLayout::Compute(c.board, {});
        // Has to stop the test on a mismatch, because the loop below indexes both lists.
        ASSERT_EQ(layout.tilePositions.size(), c.tiles.size());
        for (size_t x = 0; x < c.tiles.size(); ++x) EXPECT_EQ(layout.tilePositions[x], c.tiles[x]);
    }
}

TEST(ArtifactBoardLayoutTest, EdgeTilesAddTheirRewardPlaces) {
    const auto single = ArtifactBoardLayout::Compute(Board("VERTICAL", {{4}}), {});
    // The only tile stands at 0,0 and is an edge on all four sides, so each side gets one place 57
    // away.
    EXPECT_EQ(single.topRewardPositionList, (Points{{0, 57}}));
    EXPECT_EQ(single.bottomRewardPositionList, (Points{{0, -57}}));
    EXPECT_EQ(single.leftRewardPositionList, (Points{{-57, 0}}));
    EXPECT_EQ(single.rightRewardPositionList, (Points{{57, 0}}));
    EXPECT_EQ(single.cornerRewardPositionList, (Points{{-57, 57}, {57, 57}, {-57, -57}, {57, -57}}));

    // A horizontal board of two columns of two: left and right run from the bottom tile up, the corners
    // go bottom-left, top-left, bottom-right, top-right.
    const auto grid = ArtifactBoardLayout::Compute(Board("HORIZONTAL", {{1, 2}, {3, 4}}), {});
    // The left column stands at -31, and 57 further out gives -88. The same sum on the other sides
    // gives 88.
    EXPECT_EQ(grid.leftRewardPositionList, (Points{{-88, -31}, {-88, 31}}));
    EXPECT_EQ(grid.rightRewardPositionList, (Points{{88, -31}, {88, 31}}));
    EXPECT_EQ(grid.topRewardPositionList, (Points{{-31, 88}, {31, 88}}));
    EXPECT_EQ(grid.bottomRewardPositionList, (Points{{-31, -88}, {31, -88}}));
    EXPECT_EQ(grid.cornerRewardPositionList, (Points{{-88, -88}, {-88, 88}, {88, -88}, {88, 88}}));
}

TEST(ArtifactBoardLayoutTest, RewardPlacesAreLookedUpBySideAndIndex) {
    // One row of three tiles at x -62, 0 and 62.
    const auto layout = ArtifactBoardLayout::Compute(Board("VERTICAL", {{1, 2, 3}}), {});
    App::ArtifactReward reward;
    struct Case {
        const char* position;
        int32_t index;
        std::optional<ArtifactBoardPoint> place;
    };
    // TOP 2 is above the last tile, at 62. RIGHT 0 is 62 + 57 = 119, and CORNER 3 is the bottom
    // right one at the same x. An index outside the list on either end has no place, and neither
    // does a side in lower case, as the names must match exactly.
    const Case cases[] = {{"TOP", 2, ArtifactBoardPoint{62, 57}}, {"TOP", 3, std::nullopt},
                          {"RIGHT", 0, ArtifactBoardPoint{119, 0}}, {"CORNER", 3, ArtifactBoardPoint{119, -57}},
                          {"LEFT", -1, std::nullopt},            {"top", 0, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + std::to_string(c.index));
        reward.position = c.position;
        reward.index = c.index;
        EXPECT_EQ(layout.PlaceOf(reward), c.place);
    }
}

}  // namespace
