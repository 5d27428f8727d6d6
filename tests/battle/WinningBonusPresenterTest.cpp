/*
 * Tests the bonus after a victory: opening the board page shows a banner, and when the banner
 * goes, one tile of the quest or dungeon board is used up. BonusScene generates the boards and
 * counts used tiles, so a test compares the count before and after. The win flag in the user state
 * records that the bonus is owed and is cleared when it is granted.
 */
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/WinningBonusPresenter.h"
#include "core/InGameState.h"
#include "engine/GameObject.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"

namespace {

// The board page's bonus banner over a stage whose quest and dungeon boards are generated.
class BonusScene : public BattleTest::BattleScene {
public:
    Engine::GameObject* view = nullptr;
    App::WinningBonusPresenter* bonus = nullptr;

    // The boards must be generated before the stage is chosen and its models are set up, and the
    // view stays inactive until a test opens it.
    BonusScene() {
        userState->SetStageCountList({0, 0});
        appState->UpdateWorldSize();
        appState->GenerateAllBoard();
        inGame->StageSetting(0, 0);
        inGame->SetupAllModels(*userState);
        view = &scene.CreateObject("Bonus");
        view->SetActive(false);
        bonus = &view->AddComponent<App::WinningBonusPresenter>();
        bonus->anchor = &view->CreateChild("Banner");
        bonus->anchor->SetActive(false);
    }

    int UsedTiles() const {
        int used = 0;
        // The casts to the common base give both entries one type, which the braced list needs.
        for (const auto* board : {static_cast<const App::GridBoardModel*>(quest),
                                  static_cast<const App::GridBoardModel*>(dungeon)})
            for (const auto& tile : board->tileMatrix) used += tile.isConsumed ? 1 : 0;
        return used;
    }
};

TEST(WinningBonusPresenterTest, AfterAVictoryOneTileIsUsedOnce) {
    BonusScene f;
    f.userState->SetIsLastGameWin(true);
    const int before = f.UsedTiles();
    f.view->SetActive(true);
    // The banner is hidden at 2.4 seconds, visible at 2.6 and gone again at 4.1.
    f.loop.RunFor(2.4);
    EXPECT_FALSE(f.bonus->anchor->activeSelf());
    f.loop.RunFor(0.2);
    EXPECT_TRUE(f.bonus->anchor->activeSelf());
    // Showing the banner does not yet use the tile; that happens by the time it is hidden.
    EXPECT_EQ(f.UsedTiles(), before);
    f.loop.RunFor(1.5);
    EXPECT_FALSE(f.bonus->anchor->activeSelf());
    EXPECT_EQ(f.UsedTiles(), before + 1);
    EXPECT_FALSE(f.userState->IsLastGameWin());

    // The next opening of the board page grants nothing more.
    f.view->SetActive(false);
    f.view->SetActive(true);
    // Well past the 4.1 seconds the first round took, so a second bonus would have shown up.
    f.loop.RunFor(5);
    EXPECT_EQ(f.UsedTiles(), before + 1);
}

// Closing the page early cancels the bonus but keeps the flag, so it remains owed; after a defeat
// nothing was owed.
TEST(WinningBonusPresenterTest, NothingAfterADefeatOrWhenThePageClosesFirst) {
    struct Case {
        const char* name;
        bool won;
        double openSeconds;
        bool stillOwed;
    } cases[] = {
        {"after a defeat", false, 5, false},
        {"page left before the banner", true, 1, true},
        {"page left while the banner shows", true, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BonusScene f;
        f.userState->SetIsLastGameWin(c.won);
        const int before = f.UsedTiles();
        f.view->SetActive(true);
        f.loop.RunFor(c.openSeconds);
        f.view->SetActive(false);
        // Time goes on after closing, to show that no delayed step still fires: closing at 3
        // seconds and waiting 3 more passes the point where the tile would be used.
        f.loop.RunFor(3);
        EXPECT_EQ(f.UsedTiles(), before);
        EXPECT_FALSE(f.bonus->anchor->activeSelf());
        EXPECT_EQ(f.userState->IsLastGameWin(), c.stillOwed);
    }
}

}  // namespace
