/*
 * Checks how the best score of each world is kept: a world number is turned into a board name, and
 * the score stored under that name only goes up. Scores live in the preferences of the current
 * Engine::Scene, so a test that reads or writes scores makes a scene first.
 */
#include "services/LeaderBoardUtils.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "platform/TempDirectory.h"

namespace {

using App::LeaderBoardUtils;

TEST(LeaderBoardUtilsTest, WorldsMapToTheirBoardsAndOthersHaveNone) {
    struct Case {
        int32_t world;
        std::optional<std::string> board;
    };
    const Case cases[] = {{-1, std::nullopt}, {0, "World_1"}, {1, "World_2"}, {2, "World_3"}, {3, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        EXPECT_EQ(LeaderBoardUtils::BoardName(c.world), c.board);
    }
}

TEST(LeaderBoardUtilsTest, BoardKeepsTheHigherScore) {
    Engine::Scene scene;
    EXPECT_EQ(LeaderBoardUtils::BestScore("World_3"), std::nullopt);
    LeaderBoardUtils::UpdateWorldBoardScore(2, 5);
    // A lower score after a higher one must leave the 5 in place.
    LeaderBoardUtils::UpdateWorldBoardScore(2, 3);
    EXPECT_EQ(LeaderBoardUtils::BestScore("World_3"), 5);
    LeaderBoardUtils::UpdateWorldBoardScore(2, 6);
    EXPECT_EQ(LeaderBoardUtils::BestScore("World_3"), 6);
    // A score of 0 still counts as a score, so World_1 then holds 0 while the untouched World_2
    // holds nothing.
    LeaderBoardUtils::UpdateWorldBoardScore(0, 0);
    EXPECT_EQ(LeaderBoardUtils::BestScore("World_1"), 0);
    EXPECT_EQ(LeaderBoardUtils::BestScore("World_2"), std::nullopt);
    LeaderBoardUtils::UpdateWorldBoardScore(3, 9);
    EXPECT_EQ(LeaderBoardUtils::BestScore("World_4"), std::nullopt);
}

TEST(LeaderBoardUtilsTest, ScoresSurviveARestart) {
    TempDirectory dir;
    const auto file = dir.Path() / "preferences.json";
    {
        Engine::Scene scene;
        scene.SetPreferences(std::make_unique<Engine::Preferences>(file));
        LeaderBoardUtils::UpdateWorldBoardScore(1, 4);
    }
    // The block has ended the first scene, so the 4 read below can only come from the file.
    Engine::Scene scene;
    scene.SetPreferences(std::make_unique<Engine::Preferences>(file));
    EXPECT_EQ(LeaderBoardUtils::BestScore("World_2"), 4);
}

}  // namespace
