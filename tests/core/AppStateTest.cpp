/*
 * Exercises the AppState store: saved toggles, world count and focus, the server clock, the
 * per-world board lists and the rotation through world board pools. The fixture gives each test a
 * CoreScene with three worlds and helpers that count notifications and register pools. The board
 * lists start empty and must be grown by UpdateWorldSize, CopyFrom or SetupState before a world
 * can be indexed. Setters are checked both by the value read back and by the number of
 * notifications on Subject, which arrive while the setter runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "stage/model/BoardData_V1.h"
#include "core/CoreSceneFixture.h"
#include "engine/Log.h"
#include "rx/Unit.h"
#include "services/NotificationManager.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "worldboards/model/WorldBoardDatabase.h"

namespace {

using App::AppState;
using CoreTest::kNoon;

class AppStateTest : public ::testing::Test {
protected:
    CoreTest::CoreScene world;
    AppState& app = *world.app;

    // Counts the notifications sent while the action runs. Subscribing to Subject delivers nothing
    // by itself, so an ignored change gives 0, and disposing afterwards keeps the lambda from
    // writing to the local counter once the method has returned.
    int CountNotifications(const std::function<void()>& action) {
        int count = 0;
        auto subscription = app.Subject->Subscribe([&](const Rx::Unit&) { ++count; });
        action();
        subscription.Dispose();
        return count;
    }

    // Registers a board table with one pool per size, in world order. Sizes {3, 1} give world 0
    // the boards BOARD_0 to BOARD_2 and world 1 just BOARD_0. Names repeat between pools, which
    // does no harm here because the tests compare positions and not names.
    void GivePools(std::vector<int> sizes) {
        auto table = std::make_shared<App::WorldBoardDatabase>();
        for (int size : sizes) {
            App::WorldBoardList pool;
            for (int i = 0; i < size; ++i) pool.worldBoardList.push_back("BOARD_" + std::to_string(i));
            table->worldBoardListTable.push_back(pool);
        }
        world.scene.resources().Add(table);
    }
};

App::DiceTileInfo Tile(int32_t value, bool consumed = false) {
    App::DiceTileInfo tile;
    tile.value = value;
    tile.isConsumed = consumed;
    return tile;
}

App::RewardTileInfo Reward(App::RewardType type) {
    App::RewardTileInfo reward;
    reward.type = type;
    return reward;
}

TEST_F(AppStateTest, TogglesWriteTheirPreferences) {
    struct Case {
        const char* key;
        std::function<void(AppState&, bool)> set;
        std::function<bool(const AppState&)> get;
    } cases[] = {
        {"BGM_ACTIVE", [](AppState& a, bool v) { a.SetIsBgmActive(v); },
         [](const AppState& a) { return a.IsBgmActive(); }},
        {"SFX_ACTIVE", [](AppState& a, bool v) { a.SetIsSfxActive(v); },
         [](const AppState& a) { return a.IsSfxActive(); }},
        {"PUSH_ACTIVE", [](AppState& a, bool v) { a.SetIsPushActive(v); },
         [](const AppState& a) { return a.IsPushActive(); }},
        {"VIBE_ACTIVE", [](AppState& a, bool v) { a.SetIsVibeActive(v); },
         [](const AppState& a) { return a.IsVibeActive(); }},
    };
    auto& prefs = world.scene.preferences();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // No preference is stored at this point, so the toggle reads as on.
        EXPECT_TRUE(c.get(app));
        EXPECT_EQ(CountNotifications([&] { c.set(app, false); }), 1);
        EXPECT_FALSE(c.get(app));
        // The fallback of -1 tells a stored 0 apart from a key that was not written.
        EXPECT_EQ(prefs.GetInt(c.key, -1), 0);
        c.set(app, true);
        EXPECT_EQ(prefs.GetInt(c.key, -1), 1);
    }
}

TEST_F(AppStateTest, ActivationReadsTheTogglesFromThePreferences) {
    auto& prefs = world.scene.preferences();
    prefs.SetInt("BGM_ACTIVE", 0);
    prefs.SetInt("PUSH_ACTIVE", 0);
    prefs.SetInt("VIBE_ACTIVE", 7);  // anything but 1 is off
    // The fixture's own store was activated before these preferences were set, so a second
    // AppState is added to read them during its activation.
    auto& restarted = world.scene.CreateObject("Restarted").AddComponent<AppState>();
    EXPECT_FALSE(restarted.IsBgmActive());
    EXPECT_TRUE(restarted.IsSfxActive());
    EXPECT_FALSE(restarted.IsPushActive());
    EXPECT_FALSE(restarted.IsVibeActive());
    EXPECT_FALSE(prefs.HasKey("SFX_ACTIVE")) << "a missing preference counts as on and needs no write";
    EXPECT_EQ(prefs.GetInt("VIBE_ACTIVE", -1), 0) << "an odd stored value is rewritten as off";
    EXPECT_FALSE(App::NotificationManager::HasDataPrivacyConsent());
}

TEST_F(AppStateTest, PushToggleGrantsAndRevokesTheNotificationConsent) {
    app.SetIsPushActive(true);
    EXPECT_TRUE(App::NotificationManager::HasDataPrivacyConsent());
    app.SetIsPushActive(false);
    EXPECT_FALSE(App::NotificationManager::HasDataPrivacyConsent());
}

// A focus is accepted from 0 up to, but not including, the larger of the settings' count and the
// stored maximum. With settings 2 and stored 5 the limit is 5, so 4 is taken and 5 refused; with
// settings 4 and stored 3 the limit is 4, so 3 is taken.
TEST_F(AppStateTest, FocusedWorldStaysInsideTheWorldCount) {
    struct Case {
        int32_t settingsCount, storedMax, focus;
        bool taken;
    } cases[] = {
        {3, 3, 0, true},   {3, 3, 2, true}, {3, 3, 3, false},
        {3, 3, -1, false}, {4, 3, 3, true},  // the settings know a fourth world
        {2, 5, 4, true},                     // the stored maximum is larger
        {2, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("settings " + std::to_string(c.settingsCount) + ", stored " +
                     std::to_string(c.storedMax) + ", focus " + std::to_string(c.focus));
        CoreTest::CoreScene fresh(c.settingsCount);
        fresh.app->SetMaxWorldCount(c.storedMax);
        // Counting starts after SetMaxWorldCount, so that call's own notification is not mistaken
        // for one from the focus.
        int count = 0;
        fresh.app->Subject->Subscribe([&](const Rx::Unit&) { ++count; });
        fresh.app->SetFocusedWorld(c.focus);
        // A refused focus leaves the initial 0 in place and notifies nobody. The first case sets 0
        // over 0 and still expects one notification, so an accepted value is announced even when
        // it equals the old one.
        EXPECT_EQ(fresh.app->FocusedWorld(), c.taken ? c.focus : 0);
        EXPECT_EQ(count, c.taken ? 1 : 0);
    }
}

TEST_F(AppStateTest, MaxWorldCountIgnoresNegativeValues) {
    EXPECT_EQ(app.MaxWorldCount(), 3);
    EXPECT_EQ(CountNotifications([&] { app.SetMaxWorldCount(-1); }), 0);
    EXPECT_EQ(app.MaxWorldCount(), 3);
    // The count read back is the larger of the stored value and the settings' 3: storing 7 gives
    // 7, while storing 1 gives 3. A negative value is dropped before it is stored, hence no
    // notification above.
    app.SetMaxWorldCount(7);
    EXPECT_EQ(app.MaxWorldCount(), 7);
    app.SetMaxWorldCount(1);
    EXPECT_EQ(app.MaxWorldCount(), 3) << "never below the settings' count";
}

// The current time is the last server time plus the device time passed since it was received.
// Server time 1000 taken at kNoon, followed by 25 seconds on the device clock, gives 1000 + 25 =
// 1025. Until a server time arrives both stored values are -1 and the device clock is used
// directly.
TEST_F(AppStateTest, ServerClockRunsOnTheDeviceClock) {
    EXPECT_EQ(app.UpdatedServerTime(), -1);
    EXPECT_EQ(app.LocalTimeSnapshot(), -1);
    EXPECT_EQ(app.GetCurrentTimeStamp(), kNoon) << "the device clock before any server time";

    // One call replaces both the server time and the device time snapshot, and two notifications
    // are expected from it.
    EXPECT_EQ(CountNotifications([&] { app.UpdateTimestampData(1000); }), 2);
    EXPECT_EQ(app.UpdatedServerTime(), 1000);
    EXPECT_EQ(app.LocalTimeSnapshot(), kNoon);
    EXPECT_EQ(app.GetCurrentTimeStamp(), 1000);
    world.clock->Advance(25);
    EXPECT_EQ(app.GetCurrentTimeStamp(), 1025);
}

TEST_F(AppStateTest, WorldSizeGrowsEveryListButNeverShrinks) {
    app.UpdateWorldSize();
    ASSERT_EQ(app.QuestBoardList.size(), 3u);
    EXPECT_EQ(app.DungeonBoardList.size(), 3u);
    EXPECT_EQ(app.ReinforceBoardList.size(), 3u);
    EXPECT_EQ(app.AdventureBoardList.size(), 3u);
    EXPECT_EQ(app.worldSkillList, (std::vector<int32_t>{0, 0, 0}));
    for (auto* board : app.QuestBoardList) {
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->gameObject().parent(), &app.gameObject())
            << "each board on its own child of the store";
    }
    EXPECT_NE(&app.QuestBoardList[0]->gameObject(), &app.QuestBoardList[1]->gameObject());
    // The pointer and the changed skill position serve as markers: if growing rebuilt the lists
    // instead of appending to them, the first board would differ or the 2 would be lost.
    auto* first = app.QuestBoardList[0];
    app.worldSkillList[1] = 2;

    App::WorldSettingModel::Instance()->settings->WORLD_MAX_COUNT = 4;
    app.UpdateWorldSize();
    EXPECT_EQ(app.QuestBoardList.size(), 4u);
    EXPECT_EQ(app.AdventureBoardList.size(), 4u);
    EXPECT_EQ(app.QuestBoardList[0], first) << "existing boards are kept";
    EXPECT_EQ(app.worldSkillList, (std::vector<int32_t>{0, 2, 0, 0}));

    // Lowering the count to 2 leaves all four entries, so boards and positions of the higher
    // worlds survive a smaller setting.
    App::WorldSettingModel::Instance()->settings->WORLD_MAX_COUNT = 2;
    app.UpdateWorldSize();
    EXPECT_EQ(app.QuestBoardList.size(), 4u);
    EXPECT_EQ(app.worldSkillList.size(), 4u);
}

// Each call moves the world's position one board forward and wraps at the pool's size. From 0 in a
// pool of three this gives 1, 2, then 3 wrapped to 0, then 1 again. The second argument varies
// between the calls without affecting the expected sequence.
TEST_F(AppStateTest, WorldSkillBoardCyclesThroughThePool) {
    GivePools({3, 1});
    app.UpdateWorldSize();
    std::vector<int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        app.GenerateWorldSkillBoard(0, i);
        seen.push_back(app.worldSkillList[0]);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1}));
    app.GenerateWorldSkillBoard(1, 0);
    EXPECT_EQ(app.worldSkillList[1], 0) << "a pool of one stays on its board";
    // The table has two pools, for worlds 0 and 1, so world 2 falls back to the pool of one and
    // its position stays 0.
    app.GenerateWorldSkillBoard(2, 0);
    EXPECT_EQ(app.worldSkillList[2], 0) << "a world beyond the table uses the last pool";
}

// An empty pool has no next board and needs a case of its own, since wrapping by a size of zero
// would be a division by zero.
TEST_F(AppStateTest, WorldSkillBoardWithAnEmptyPoolStaysAtTheFirst) {
    GivePools({0});
    app.UpdateWorldSize();
    app.GenerateWorldSkillBoard(0, 0);
    EXPECT_EQ(app.worldSkillList[0], 0);
}

TEST_F(AppStateTest, WorldIndexesOutsideTheListsAreProgrammingErrors) {
    GivePools({2});
    EXPECT_THROW(app.GetQuestBoard(0), std::out_of_range) << "before the lists were grown";
    app.UpdateWorldSize();
    // With three worlds the valid indexes are 0 to 2, so these are the nearest values outside on
    // both sides.
    for (int32_t w : {-1, 3}) {
        SCOPED_TRACE(w);
        EXPECT_THROW(app.GetQuestBoard(w), std::out_of_range);
        EXPECT_THROW(app.GetDungeonBoard(w), std::out_of_range);
        EXPECT_THROW(app.GetReinforceBoard(w), std::out_of_range);
        EXPECT_THROW(app.GetAdventureBoard(w), std::out_of_range);
        EXPECT_THROW(app.GenerateQuestBoard(w, 0), std::out_of_range);
        EXPECT_THROW(app.GenerateWorldSkillBoard(w, 0), std::out_of_range);
        App::QuestBoardModel other;
        // CopyFrom grows the lists to the world count before it uses the index, but not up to the
        // index asked for, so 3 is still outside.
        EXPECT_THROW(app.CopyFrom(w, other), std::out_of_range);
    }
}

TEST_F(AppStateTest, CopyFromTakesOverTheContentWithoutTyingTheBoards) {
    auto& holder = world.scene.CreateObject("Source");
    auto& quest = holder.AddComponent<App::QuestBoardModel>();
    // The second tile is already consumed, so a copy that reset the play flags would show up in
    // the comparison below.
    quest.tileMatrix = {Tile(3), Tile(4, true)};
    quest.doubleTilePattern = {true, false};
    quest.rewardList = {Reward(App::RewardType::COIN_1)};
    auto& reinforce = holder.AddComponent<App::ReinforceBoardModel>();
    reinforce.reinforceSequnce = {Tile(-1)};
    reinforce.rewardList = {Reward(App::RewardType::HEART_1)};

    app.CopyFrom(1, quest);
    app.CopyFrom(2, reinforce);
    ASSERT_EQ(app.QuestBoardList.size(), 3u) << "CopyFrom grows the lists first";
    auto* stored = app.GetQuestBoard(1);
    EXPECT_EQ(stored->tileMatrix, quest.tileMatrix) << "tiles taken as they stand, flags included";
    EXPECT_EQ(stored->doubleTilePattern, quest.doubleTilePattern);
    ASSERT_EQ(stored->rewardList.size(), 1u);
    EXPECT_EQ(stored->rewardList[0].type, App::RewardType::COIN_1);
    EXPECT_EQ(app.GetReinforceBoard(2)->reinforceSequnce, reinforce.reinforceSequnce);
    EXPECT_EQ(app.GetReinforceBoard(2)->rewardList[0].type, App::RewardType::HEART_1);

    // The source is changed after the copy to prove that the stored board holds its own tiles
    // rather than sharing the source's.
    quest.tileMatrix[0].isConsumed = true;
    EXPECT_FALSE(stored->tileMatrix[0].isConsumed) << "playing the source does not touch the world's board";
}

TEST_F(AppStateTest, SetupStateRestoresEveryWorldFromItsRecord) {
    // Pools of four make the saved positions 1, 2 and 3 all valid; with pools of three, the last
    // world's 3 would lie outside and be set back to 0.
    GivePools({4, 4, 4});
    std::vector<Core::BoardData_V1> records(3);
    for (int w = 0; w < 3; ++w) {
        // Tile values depend on the world and on the kind of board, so a swap shows up. World 0
        // gets quest tile 1, dungeon tile 2 and adventure tile 3, and each kind of board has its
        // own reward type.
        records[w].questBoardTileMatrix = {Tile(w + 1)};
        records[w].questDoubleTilePattern = {w == 1};
        records[w].questRewardList = {Reward(App::RewardType::COIN_1)};
        records[w].dungeonBoardTileMatrix = {Tile(w + 2), Tile(6)};
        records[w].dungeonDoubleTilePattern = {false, true};
        records[w].dungeonRewardList = {Reward(App::RewardType::DIAMOND_1)};
        records[w].reinforceBoardSequnce = {Tile(-1), Tile(-1)};
        records[w].reinforceRewardList = {Reward(App::RewardType::ATTACK_1)};
        records[w].adventureBoardSequnce = {Tile(w + 3)};
        records[w].adventureRewardList = {Reward(App::RewardType::LEVEL_UP_1)};
        records[w].worldSkilIndex = w + 1;
    }
    app.SetupState(records);
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(app.GetQuestBoard(w)->tileMatrix, records[w].questBoardTileMatrix);
        EXPECT_EQ(app.GetQuestBoard(w)->doubleTilePattern, records[w].questDoubleTilePattern);
        EXPECT_EQ(app.GetQuestBoard(w)->rewardList.at(0).type, App::RewardType::COIN_1);
        EXPECT_EQ(app.GetDungeonBoard(w)->tileMatrix, records[w].dungeonBoardTileMatrix);
        EXPECT_EQ(app.GetDungeonBoard(w)->doubleTilePattern, records[w].dungeonDoubleTilePattern);
        EXPECT_EQ(app.GetDungeonBoard(w)->rewardList.at(0).type, App::RewardType::DIAMOND_1);
        EXPECT_EQ(app.GetReinforceBoard(w)->reinforceSequnce, records[w].reinforceBoardSequnce);
        EXPECT_EQ(app.GetReinforceBoard(w)->rewardList.at(0).type, App::RewardType::ATTACK_1);
        EXPECT_EQ(app.GetAdventureBoard(w)->adventureSequnce, records[w].adventureBoardSequnce);
        EXPECT_EQ(app.GetAdventureBoard(w)->rewardList.at(0).type, App::RewardType::LEVEL_UP_1);
    }
    EXPECT_EQ(app.worldSkillList, (std::vector<int32_t>{1, 2, 3}));
}

// The world count is three but there are just two records, so restoring the third world must throw
// rather than leave it with an empty board.
TEST_F(AppStateTest, SetupStateNeedsOneRecordPerWorld) {
    GivePools({2});
    std::vector<Core::BoardData_V1> records(2);
    EXPECT_THROW(app.SetupState(records), std::out_of_range);
}

// In pools of two the valid positions are 0 and 1. World 0 keeps its 1; world 1's 2 equals the
// size and world 2's -4 is negative, so both start over at 0.
TEST_F(AppStateTest, SetupStateStartsAPoolOverWhenTheSavedPositionIsOutsideIt) {
    GivePools({2, 2, 2});
    std::vector<Core::BoardData_V1> records(3);
    records[0].worldSkilIndex = 1;
    records[1].worldSkilIndex = 2;
    records[2].worldSkilIndex = -4;
    Engine::LogCapture log;
    app.SetupState(records);
    EXPECT_EQ(app.worldSkillList, (std::vector<int32_t>{1, 0, 0}));
    // One warning for each of the two positions set back, and none for the valid one.
    EXPECT_EQ(log.Texts(Engine::LogLevel::WARNING).size(), 2u);
}

}  // namespace
