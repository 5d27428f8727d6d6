#include <gtest/gtest.h>

#include <string>

#include "core/InGameState.h"
#include "engine/GameObject.h"
#include "scenarios/PlayedStage.h"
#include "stage/DiceTableModel.h"
#include "stage/QuestBoardModel.h"
#include "stage/ShakeView.h"

namespace {

bool IsShaking(ScenarioTest::PlayedStage& play, const std::string& path) {
    auto* view = play.game.Find(path)->GetComponent<App::ShakeView>();
    return view && view->IsShaking();
}

// A die tapped onto a quest tile that asks for another face.
TEST(RefusalFeedbackScenarioTest, ARefusedPlacementShakesTheTileAndLeavesItWhereItWas) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
    play.Settle();
    ASSERT_TRUE(play.Click("BoardPage/RollButton"));
    play.Settle();

    auto& table = *play.stage().DiceTable;
    const auto& tiles = play.stage().QuestBoard->tileMatrix;
    // The first die and a plain open tile that asks for another face.
    const int32_t face = table.diceList[0].number;
    int wrong = -1;
    for (size_t i = 0; i < tiles.size() && wrong < 0; ++i)
        if (!tiles[i].isConsumed && !tiles[i].isJocker && !table.diceList[0].isJocker && tiles[i].value > 0 &&
            tiles[i].value != face)
            wrong = static_cast<int>(i);
    ASSERT_GE(wrong, 0);
    const std::string tile = "BoardPage/QuestBoard/Tile" + std::to_string(wrong);
    const Engine::Vec2 rest = play.game.Find(tile)->rect.anchoredPosition;

    play.Click(tile);
    EXPECT_FALSE(IsShaking(play, tile)) << "a tap with no die selected is no placement";

    ASSERT_TRUE(play.Click("BoardPage/DiceTable/Dice0"));
    play.Click(tile);
    EXPECT_FALSE(table.diceList[0].isConsumed) << "the rules still refuse it";
    EXPECT_TRUE(IsShaking(play, tile));
    play.game.Step(3);
    EXPECT_NE(play.game.Find(tile)->rect.anchoredPosition.x, rest.x) << "the refusal shows on screen";

    play.game.RunFor(App::ShakeView::DURATION_SECONDS + 0.1);
    EXPECT_FALSE(IsShaking(play, tile));
    EXPECT_EQ(play.game.Find(tile)->rect.anchoredPosition.x, rest.x);
    EXPECT_EQ(play.game.Find(tile)->rect.anchoredPosition.y, rest.y);
}

}  // namespace
