/*
 * Exercises InGameState as the hub of the in-game models: one shared change subject, preparation
 * of a stage from AppState's world boards, and the random tile bonus. StageFixture builds a scene
 * with the stage and its models attached, and publishes the stage in GlobalModel. Tests that need
 * world boards fill them in AppState first, then call StageSetting to choose the world and
 * SetupAllModels to load the models for it. The bonus tests then call InjectRnadomDiceInfomation
 * and compare the quest and dungeon tiles before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SceneDescription.h"
#include "artifacts/model/ArtifactBoardModel.h"
#include "core/CoreSceneFixture.h"
#include "core/InGameState.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "platform/RemoteConfigService.h"
#include "rx/Unit.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace {

using App::InGameState;

// The board page's stage: the in-game models wired into InGameState before its object wakes.
struct StageFixture {
    CoreTest::CoreScene world;
    InGameState* stage = nullptr;
    App::InGameUserModel* hero = nullptr;
    App::DiceTableModel* table = nullptr;
    App::QuestBoardModel* quest = nullptr;
    App::DungeonBoardModel* dungeon = nullptr;
    App::ReinforceBoardModel* reinforce = nullptr;
    App::AdventureBoardModel* adventure = nullptr;
    App::ArtifactBoardModel* artifact = nullptr;

    // The order matters: the config service is registered before the stage object exists, the
    // models are attached while the object is inactive, and GlobalModel points at the stage before
    // activation. Code that runs on waking therefore finds all three in place.
    StageFixture() {
        // The roll list is read by world index, so world 1 gets 6 rolls;
        // SetupAllModelsPreparesAFreshStageOfTheWorld relies on that number.
        world.scene.services().Set<Platform::RemoteConfigService>(
            std::make_shared<Platform::EmbeddedRemoteConfigService>(
                nlohmann::json{{"BASE_ROLL_COUNT_LIST", "[5, 6, 7]"}}, world.scene.dispatcher(), true));
        auto& holder = world.scene.CreateObject("InGame");
        // Inactive during wiring, because AddComponent on an active object could wake InGameState
        // while its model pointers are still null.
        holder.SetActive(false);
        stage = &holder.AddComponent<InGameState>();
        App::SceneDescription::AddStageModels(holder, *stage);
        // These are copies of the stage's pointers. A test that nulls a field of the stage, as
        // MissingModelsAreNamed does, leaves the fixture's own pointer unchanged. The components
        // belong to the scene object, so nothing here deletes them.
        hero = stage->InGameUser;
        table = stage->DiceTable;
        quest = stage->QuestBoard;
        dungeon = stage->DungeonBoard;
        reinforce = stage->ReinforceBoard;
        adventure = stage->AdventureBoard;
        artifact = stage->ArtifactBoard;
        App::GlobalModel::Instance()->inGameState = stage;
        holder.SetActive(true);
    }

    // World w's boards in AppState: quest and dungeon tiles of the given faces, some already played.
    void GiveWorldBoards(int32_t w, std::vector<int32_t> questFaces, std::vector<int32_t> dungeonFaces) {
        // Runs ahead of the lookups below, which hand out pointers to world w's boards to be
        // written through.
        world.app->UpdateWorldSize();
        auto fill = [](std::vector<App::DiceTileInfo>& tiles, const std::vector<int32_t>& faces) {
            tiles.clear();
            for (int32_t face : faces) {
                App::DiceTileInfo tile;
                tile.value = face;
                tile.isConsumed = true;  // a world board never carries play, but a copy must not take it over
                tiles.push_back(tile);
            }
        };
        auto* q = world.app->GetQuestBoard(w);
        fill(q->tileMatrix, questFaces);
        // The pattern holds one flag per tile, so its length has to follow the face list; all
        // false means no tile counts as double.
        q->doubleTilePattern.assign(questFaces.size(), false);
        auto* d = world.app->GetDungeonBoard(w);
        fill(d->tileMatrix, dungeonFaces);
        d->doubleTilePattern.assign(dungeonFaces.size(), false);
        // The two sequences get different lengths, 2 and 3, so a mix-up of the reinforce and
        // adventure boards would show in the size checks.
        world.app->GetReinforceBoard(w)->reinforceSequnce = std::vector<App::DiceTileInfo>(2);
        world.app->GetAdventureBoard(w)->adventureSequnce = std::vector<App::DiceTileInfo>(3);
    }
};

TEST(InGameStateTest, EveryModelSharesTheStoresChangeSubject) {
    StageFixture f;
    ASSERT_NE(f.stage->Subject, nullptr);
    EXPECT_EQ(f.hero->Subject, f.stage->Subject);
    EXPECT_EQ(f.table->Subject, f.stage->Subject);
    EXPECT_EQ(f.quest->Subject, f.stage->Subject);
    EXPECT_EQ(f.dungeon->Subject, f.stage->Subject);
    EXPECT_EQ(f.reinforce->Subject, f.stage->Subject);
    EXPECT_EQ(f.adventure->Subject, f.stage->Subject);
    EXPECT_EQ(f.artifact->Subject, f.stage->Subject);

    int deliveries = 0;
    auto subscription = f.stage->AsObservable().Subscribe([&](InGameState* const&) { ++deliveries; });
    // Three different models change before the loop runs once. If each change were delivered
    // separately the count would be 4; merged into one delivery it is 1 at subscription plus 1,
    // which gives 2.
    f.hero->SetHp(40);
    f.table->CleenUpTable();
    f.artifact->UpdateBoard();
    f.world.loop.Step();
    EXPECT_EQ(deliveries, 2) << "the state at subscription, then one for the three model changes";
}

TEST(InGameStateTest, StageSettingNamesTheHerosWorldAndStage) {
    StageFixture f;
    f.stage->StageSetting(2, 7);
    EXPECT_EQ(f.hero->World(), 2);
    EXPECT_EQ(f.hero->Stage(), 7);
}

TEST(InGameStateTest, SetupAllModelsPreparesAFreshStageOfTheWorld) {
    StageFixture f;
    f.GiveWorldBoards(1, {1, 2, 3}, {4, 5});
    // Everything the setup has to reset is first put in a used state: collected flags set, hit
    // points at 3, a die on the table. Without this the checks below could pass on a new fixture
    // even if the setup did nothing.
    f.stage->isCollectedItemAFromAd = f.stage->isCollectedItemBFromAd = f.stage->isCollectedItemCFromAd =
        true;
    f.hero->SetHp(3);
    f.table->AddDice(4, false);
    f.world.user->SetEquipedArtifact("ARTIFACT_TEXT_SWORD");

    // SetupAllModels receives just the user, so the world whose boards and rolls it loads has to
    // be named by StageSetting beforehand.
    f.stage->StageSetting(1, 4);
    f.stage->SetupAllModels(*f.world.user);

    EXPECT_EQ(f.hero->Hp(), App::InGameUserModel::MAX_HP);
    // World 1 picks the second entry of the configured list [5, 6, 7].
    EXPECT_EQ(f.hero->RemainingCount(), 6) << "the world's rolls";
    EXPECT_FALSE(f.stage->isCollectedItemAFromAd);
    EXPECT_FALSE(f.stage->isCollectedItemBFromAd);
    EXPECT_FALSE(f.stage->isCollectedItemCFromAd);
    for (const auto& die : f.table->diceList) EXPECT_TRUE(die.isConsumed) << "the table is emptied";
    EXPECT_EQ(f.artifact->currentArtifactId, "ARTIFACT_TEXT_SWORD");

    ASSERT_EQ(f.quest->tileMatrix.size(), 3u);
    EXPECT_EQ(f.quest->tileMatrix[2].value, 3);
    // GiveWorldBoards marked the source tiles as consumed, so an open tile here shows that the
    // copy resets play and doesn't take the flag over.
    for (const auto& tile : f.quest->tileMatrix)
        EXPECT_FALSE(tile.isConsumed) << "a working copy starts open";
    ASSERT_EQ(f.dungeon->tileMatrix.size(), 2u);
    EXPECT_EQ(f.dungeon->tileMatrix[0].value, 4);
    EXPECT_EQ(f.reinforce->reinforceSequnce.size(), 2u);
    EXPECT_EQ(f.adventure->adventureSequnce.size(), 3u);
    // The source still holds its consumed mark after the working copy was opened, so the two
    // boards don't share tiles.
    EXPECT_TRUE(f.world.app->GetQuestBoard(1)->tileMatrix[0].isConsumed)
        << "the world's board is left as it was";
}

TEST(InGameStateTest, SetupAllModelsOfAWorldWithoutBoardsIsAProgrammingError) {
    StageFixture f;
    // This fixture never calls GiveWorldBoards, so world 5 has no board to copy. StageSetting
    // accepts the number; the lookup inside SetupAllModels is what throws.
    f.stage->StageSetting(5, 0);
    EXPECT_THROW(f.stage->SetupAllModels(*f.world.user), std::out_of_range);
}

TEST(InGameStateTest, MissingModelsAreNamed) {
    StageFixture f;
    f.stage->InGameUser = nullptr;
    EXPECT_THROW(f.stage->StageSetting(0, 0), std::logic_error);
    // A second fixture is used because the first has lost its hero model. Building it also
    // repoints GlobalModel's inGameState to g's stage.
    StageFixture g;
    g.stage->ArtifactBoard = nullptr;
    EXPECT_THROW(g.stage->SetupAllModels(*g.world.user), std::logic_error);
}

TEST(InGameStateTest, RandomTileBonusUsesUpOneOpenQuestOrDungeonTile) {
    // Each flag list gives one board: its length is the number of tiles and true means open. A
    // used count of -1 says the board can't be predicted, so just the sum of both is checked.
    struct Case {
        const char* name;
        std::vector<bool> questOpen, dungeonOpen;
        int questUsed, dungeonUsed;  // tiles newly used up
    } cases[] = {
        {"nothing open", {false, false}, {false}, 0, 0},
        {"only quest open", {true, false}, {false}, 1, 0},
        {"only dungeon open", {false, false}, {false, true}, 0, 1},
        {"both open", {true, true}, {true}, -1, -1},  // one of the two, by a fair coin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFixture f;
        auto open = [](std::vector<App::DiceTileInfo>& tiles, const std::vector<bool>& flags) {
            tiles.assign(flags.size(), App::DiceTileInfo{});
            for (size_t i = 0; i < flags.size(); ++i) {
                tiles[i].value = 3;
                // The table speaks of open tiles while the model stores consumed ones, hence the
                // negation.
                tiles[i].isConsumed = !flags[i];
            }
        };
        open(f.quest->tileMatrix, c.questOpen);
        f.quest->doubleTilePattern.assign(c.questOpen.size(), false);
        open(f.dungeon->tileMatrix, c.dungeonOpen);
        f.dungeon->doubleTilePattern.assign(c.dungeonOpen.size(), false);
        const auto openCount = [](const std::vector<App::DiceTileInfo>& tiles) {
            int n = 0;
            for (const auto& t : tiles) n += t.isConsumed ? 0 : 1;
            return n;
        };
        // Use is measured as a drop in open tiles: quest {true, false} has 1 open before and 0
        // after, so 1 was used. This doesn't depend on which tile was picked.
        const int questBefore = openCount(f.quest->tileMatrix);
        const int dungeonBefore = openCount(f.dungeon->tileMatrix);
        const int hpBefore = f.hero->Hp();

        f.stage->InjectRnadomDiceInfomation();

        const int questUsed = questBefore - openCount(f.quest->tileMatrix);
        const int dungeonUsed = dungeonBefore - openCount(f.dungeon->tileMatrix);
        // With both boards open, the result is either 1 + 0 or 0 + 1; a sum of 2 would mean both
        // boards paid, and 0 that neither did.
        if (c.questUsed < 0) {
            EXPECT_EQ(questUsed + dungeonUsed, 1);
        } else {
            EXPECT_EQ(questUsed, c.questUsed);
            EXPECT_EQ(dungeonUsed, c.dungeonUsed);
        }
        EXPECT_EQ(f.hero->Hp(), hpBefore) << "no hit-point cost for a bonus tile";
    }
}

// Both boards are open in each round, so the coin decides. A fair coin landing on one side in all
// 40 rounds has a chance of 2 in 2^40, about 2 in a trillion, so the test is stable without a
// fixed seed.
TEST(InGameStateTest, RandomTileBonusCoinPicksBothBoardsOverTime) {
    StageFixture f;
    int quest = 0;
    int dungeon = 0;
    for (int i = 0; i < 40; ++i) {
        // Both boards are refilled each round. The tile used in the previous round would otherwise
        // stay consumed, the choice would no longer be between two open boards, and the total
        // would fall short of 40.
        f.quest->tileMatrix.assign(1, App::DiceTileInfo{});
        f.quest->doubleTilePattern.assign(1, false);
        f.dungeon->tileMatrix.assign(1, App::DiceTileInfo{});
        f.dungeon->doubleTilePattern.assign(1, false);
        f.stage->InjectRnadomDiceInfomation();
        quest += f.quest->tileMatrix[0].isConsumed ? 1 : 0;
        dungeon += f.dungeon->tileMatrix[0].isConsumed ? 1 : 0;
    }
    EXPECT_EQ(quest + dungeon, 40);
    EXPECT_GT(quest, 0);
    EXPECT_GT(dungeon, 0);
}

TEST(InGameStateTest, RandomTileBonusPaysTheCompletedRewards) {
    StageFixture f;
    // With one quest tile and an empty dungeon, the bonus has a single tile it can take, so the
    // outcome doesn't hang on the coin.
    f.GiveWorldBoards(0, {2}, {});
    App::RewardTileInfo coin;
    coin.type = App::RewardType::COIN_1;
    f.world.app->GetQuestBoard(0)->rewardList = {coin};
    // The single reward's layout names tile 0 alone, so using up that tile completes it and pays
    // COIN_1, one credit.
    f.quest->SetRewardLayout({{0}});
    f.stage->StageSetting(0, 0);
    f.stage->SetupAllModels(*f.world.user);
    // Read after the setup, so that whatever the setup does to the credit isn't counted as reward.
    const int32_t credit = f.hero->Credit();

    f.stage->InjectRnadomDiceInfomation();
    EXPECT_TRUE(f.quest->tileMatrix[0].isConsumed);
    EXPECT_EQ(f.hero->Credit(), credit + 1);
}

}  // namespace
