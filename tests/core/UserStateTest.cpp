/*
 * Covers the player's state: starting values, the heart refill timer, gacha counters, world
 * unlocking, restoring the daily race, and which changes are saved. Much of it turns on the
 * initialized flag: while it is false, values are being loaded, so setters store them without
 * counting tickets or issuing writes. Tests therefore set starting values first, raise the flag,
 * make the change under test, and then read the state or GameSaveManager's list of issued writes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreSceneFixture.h"
#include "core/UserState.h"
#include "persistence/GameSaveManager.h"
#include "platform/Document.h"

namespace {

using App::GameSaveManager;
using App::UserState;
using CoreTest::kHeartRefresh;
using CoreTest::kNoon;

class UserStateTest : public ::testing::Test {
protected:
    CoreTest::CoreScene world;
    // Bound to an object reached through world, so world has to stay declared above it.
    UserState& user = *world.user;
};

TEST_F(UserStateTest, StartsWithTheNewPlayersHoldings) {
    EXPECT_EQ(user.Credit(), 900);
    EXPECT_EQ(user.Heart(), 5);
    EXPECT_EQ(user.NextHeartTimeStamp(), -1);
    EXPECT_EQ(user.Diamond(), 30);
    EXPECT_EQ(user.EquipedArtifact(), "ARTIFACT_TEXT_DEFAULT");
    EXPECT_EQ(user.OwnedArtifactList(), std::vector<std::string>{"ARTIFACT_TEXT_DEFAULT"});
    EXPECT_EQ(user.AccumulateGachaList(), (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(user.TryCount(), (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(user.StageCountList(), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(user.DailyRace(), App::DailyRaceData{});
    // New state begins in loading mode; a test that wants counting or saving has to raise the flag
    // itself.
    EXPECT_FALSE(user.initialized);
}

TEST_F(UserStateTest, HeartSetterRunsTheRefillClock) {
    // One call of SetHeart with the heart count and refill time expected right after it; -1 means
    // no refill is running.
    struct Step {
        int32_t value;
        int32_t heart;
        int64_t next;
    };
    // The test clock stands at kNoon and doesn't move here, so a timer wrongly restarted by a
    // later step would still give this same value.
    const int64_t due = kNoon + kHeartRefresh;
    struct Case {
        std::string name;
        std::vector<Step> steps;
    } cases[] = {
        {"dropping below five starts it", {{4, 4, due}}},
        {"a running refill keeps its due time", {{4, 4, due}, {3, 3, due}}},
        {"reaching five stops it", {{4, 4, due}, {3, 3, due}, {5, 5, -1}}},
        {"values are clamped", {{7, 5, -1}, {-2, 0, due}}},
        {"a drop straight to zero starts it too", {{0, 0, due}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hearts and timer carry over between steps but must not carry over between cases, so each
        // case gets its own scene.
        CoreTest::CoreScene fresh;
        for (const auto& step : c.steps) {
            fresh.user->SetHeart(step.value);
            EXPECT_EQ(fresh.user->Heart(), step.heart) << "set " << step.value;
            EXPECT_EQ(fresh.user->NextHeartTimeStamp(), step.next) << "set " << step.value;
        }
    }
}

TEST_F(UserStateTest, HeartRefillStartsFromTheServerClock) {
    // The server time is 5000 and the clock then advances by 30 seconds, so now is 5030. A timer
    // based on the device clock alone would start near kNoon instead.
    world.app->UpdateTimestampData(5000);
    world.clock->Advance(30);
    user.SetHeart(4);
    EXPECT_EQ(user.NextHeartTimeStamp(), 5030 + kHeartRefresh);
}

// Silver and Gold give the two setters one common signature, so the table below can hold either as
// a std::function.
void Silver(UserState& user, int32_t value) {
    user.SetItemGachaSilver(value);
}
void Gold(UserState& user, int32_t value) {
    user.SetItemGachaGold(value);
}

// The slots are silver single, silver ten, gold single, gold ten. A gain of exactly 1 counts as
// single and a gain of 10 or 11 as ten; 3 and 9 count as neither, and a loss counts nothing. From
// 2 to 13 the gain is 11, so it is the difference that counts and not the new amount.
TEST_F(UserStateTest, GachaTicketGainsAreCountedByKind) {
    struct Case {
        std::string name;
        std::function<void(UserState&, int32_t)> set;
        int32_t from, to;
        std::vector<int64_t> counters;
    } cases[] = {
        {"silver +10", Silver, 0, 10, {0, 1, 0, 0}},
        {"silver +11", Silver, 2, 13, {0, 1, 0, 0}},
        {"silver +1", Silver, 0, 1, {1, 0, 0, 0}},
        {"silver +3", Silver, 0, 3, {0, 0, 0, 0}},
        {"silver +9", Silver, 0, 9, {0, 0, 0, 0}},
        {"silver lowered", Silver, 5, 4, {0, 0, 0, 0}},
        {"gold +10", Gold, 0, 10, {0, 0, 0, 1}},
        {"gold +1", Gold, 4, 5, {0, 0, 1, 0}},
        {"gold lowered by ten", Gold, 20, 10, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::CoreScene fresh;
        // The starting amount is set while still loading. Otherwise a start such as 0 to 20 gold
        // would itself be treated as a gain and could disturb the counters.
        c.set(*fresh.user, c.from);
        fresh.user->initialized = true;
        c.set(*fresh.user, c.to);
        EXPECT_EQ(fresh.user->AccumulateGachaList(), c.counters);
    }
}

TEST_F(UserStateTest, GachaTicketsLoadedBeforeInitializationCountNothing) {
    // Gains of 10 silver and 1 gold would each raise a counter once initialized, so zeros here
    // come from the flag and not from the amounts.
    user.SetItemGachaSilver(10);
    user.SetItemGachaGold(1);
    EXPECT_EQ(user.ItemGachaSilver(), 10);
    EXPECT_EQ(user.ItemGachaGold(), 1);
    EXPECT_EQ(user.AccumulateGachaList(), (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_TRUE(GameSaveManager::IssuedWrites().empty());
}

TEST_F(UserStateTest, SettersSaveTheirFieldOnlyOnceInitialized) {
    struct Case {
        std::string name;
        std::function<void(UserState&)> change;
        // Writes expected in this order after initialization. An empty list means the setter
        // leaves saving to its caller, even when initialized.
        std::vector<std::string> writes;
    } cases[] = {
        {"Credit", [](UserState& u) { u.SetCredit(5); }, {"UpdateInventoryCredit"}},
        {"Heart", [](UserState& u) { u.SetHeart(3); }, {"UpdateInventoryHeart"}},
        {"Diamond", [](UserState& u) { u.SetDiamond(1); }, {"UpdateInventoryDiamond"}},
        {"ItemA", [](UserState& u) { u.SetItemA(1); }, {"UpdateInventoryItem(ITEM_A)"}},
        {"ItemB", [](UserState& u) { u.SetItemB(1); }, {"UpdateInventoryItem(ITEM_B)"}},
        {"ItemC", [](UserState& u) { u.SetItemC(1); }, {"UpdateInventoryItem(ITEM_C)"}},
        {"ItemGachaSilver",
         [](UserState& u) { u.SetItemGachaSilver(1); },
         {"UpdateUserAccumulateGachaList", "UpdateInventoryItem(GACHA_SILVER)"}},
        {"ItemGachaGold",
         [](UserState& u) { u.SetItemGachaGold(1); },
         {"UpdateUserAccumulateGachaList", "UpdateInventoryItem(GACHA_GOLD)"}},
        {"EquipedArtifact", [](UserState& u) { u.SetEquipedArtifact("A1"); }, {"UpdateUserEquipedArtifact"}},
        {"IsLastGameWin", [](UserState& u) { u.SetIsLastGameWin(true); }, {"UpdateUserLastGameResult"}},
        {"PurchaseCount", [](UserState& u) { u.SetPurchaseCount(1); }, {"UpdatePurchaseCount"}},
        {"NextHeartTimeStamp", [](UserState& u) { u.SetNextHeartTimeStamp(9); }, {}},
        {"TryCount",
         [](UserState& u) {
             u.SetTryCount({1, 0, 0});
         },
         {}},
        {"StageCountList", [](UserState& u) { u.UpdateStageCountList(0); }, {}},
        {"OwnedArtifactList", [](UserState& u) { u.UpdateOwnedArtifactList("A2"); }, {}},
        {"ContextId", [](UserState& u) { u.SetContextId("ctx"); }, {}},
        {"LtvDict",
         [](UserState& u) {
             u.SetLtvDict({{"USD", 1.99}});
         },
         {}},
        {"DailyRace", [](UserState& u) { u.SetDailyRace(App::DailyRaceData{}); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::CoreScene fresh;
        c.change(*fresh.user);
        EXPECT_TRUE(GameSaveManager::IssuedWrites().empty()) << "while loading";
        fresh.user->initialized = true;
        // The same change is applied a second time, so the value is already in place. Silver goes
        // from 1 to 1 and gains nothing, yet both of its writes are expected: saving doesn't
        // depend on the value having changed.
        c.change(*fresh.user);
        // The whole list is compared, so an extra write fails as well. SetHeart(3), for instance,
        // also concerns the refill timer but issues just the heart write.
        EXPECT_EQ(GameSaveManager::IssuedWrites(), c.writes);
    }
}

TEST_F(UserStateTest, ListOperationsAppendAndCount) {
    // An artifact already owned is appended again; the list isn't kept free of duplicates, so
    // callers have to check beforehand.
    user.UpdateOwnedArtifactList("ARTIFACT_TEXT_DEFAULT");
    EXPECT_EQ(user.OwnedArtifactList(),
              (std::vector<std::string>{"ARTIFACT_TEXT_DEFAULT", "ARTIFACT_TEXT_DEFAULT"}));
    // Each call adds one to the slot of the given world, so two calls give 2.
    user.UpdateStageCountList(2);
    user.UpdateStageCountList(2);
    EXPECT_EQ(user.StageCountList(), (std::vector<int32_t>{0, 0, 2, 0}));
    // There are four slots, 0 to 3, and an index just outside on either side throws instead of
    // growing the list.
    EXPECT_THROW(user.UpdateStageCountList(4), std::out_of_range);
    EXPECT_THROW(user.UpdateStageCountList(-1), std::out_of_range);
}

TEST_F(UserStateTest, WorldOpensWhenEveryConditionHolds) {
    auto& settings = *App::WorldSettingModel::Instance()->settings;
    // Each world has two parallel lists: the worlds to look at, and the number of stages needed in
    // each. World 2 pairs 0 with 10 and 1 with 3.
    settings.WORLD_LEVEL_RESTRICTION = {
        {},                 // world 0: open from the start
        {{0}, {5}},         // world 1: five stages of world 0
        {{0, 1}, {10, 3}},  // world 2: ten of world 0 and three of world 1
    };
    struct Case {
        std::vector<int32_t> stages;
        int32_t world;
        bool opened;
    } cases[] = {
        {{0, 0, 0, 0}, 0, true},  {{4, 0, 0, 0}, 1, false},  {{5, 0, 0, 0}, 1, true},
        {{9, 3, 0, 0}, 2, false}, {{10, 2, 0, 0}, 2, false}, {{10, 3, 0, 0}, 2, true},
        {{0, 0, 0, 0}, 3, true},  // no restriction given for the world
    };
    // All conditions must hold together: {9, 3} fails on world 0 and {10, 2} on world 1, while
    // {10, 3} meets both exactly. World 3 lies past the end of the settings and counts as open.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stages) + " world " + std::to_string(c.world));
        user.SetStageCountList(c.stages);
        EXPECT_EQ(user.IsWorldOpened(c.world), c.opened);
    }
}

TEST_F(UserStateTest, DailyRaceRestoreStartsANewRaceOnANewDay) {
    const int64_t midnight = 1710028800;  // 2024-03-10 00:00 UTC, the day of kNoon
    // Expected records list last clear date, publish date, progress, reward mask and ad reward
    // mask. A race is kept if published at or after today's midnight; otherwise the publish date
    // becomes now and progress and masks return to 0, but the last clear date survives. Missing
    // keys read as -1 for the clear date and 0 for progress and masks.
    struct Case {
        std::string name;
        Platform::Document saved;
        App::DailyRaceData expected;
    } cases[] = {
        {"published today: kept",
         {{"lastClearDate", 100},
          {"publishDate", midnight + 10},
          {"currentProgress", 3},
          {"maskAcceptReward", 5},
          {"maskAcceptRewardAd", 1}},
         {100, midnight + 10, 3, 5, 1}},
        {"published at midnight: kept",
         {{"publishDate", midnight}, {"currentProgress", 2}},
         {-1, midnight, 2, 0, 0}},
        {"published yesterday: renewed",
         {{"lastClearDate", 100},
          {"publishDate", midnight - 1},
          {"currentProgress", 3},
          {"maskAcceptReward", 5},
          {"maskAcceptRewardAd", 1}},
         {100, kNoon, 0, 0, 0}},
        {"never published: renewed", {{"currentProgress", 4}}, {-1, kNoon, 0, 0, 0}},
        {"empty map: renewed", Platform::Document::object(), {-1, kNoon, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::CoreScene fresh;
        // Raised before the restore, so that the absence of writes below is the doing of
        // ParseDailyRaceData itself and not of the loading mode.
        fresh.user->initialized = true;
        int notifications = 0;
        fresh.user->Subject->Subscribe([&](const Rx::Unit&) { ++notifications; });
        fresh.user->ParseDailyRaceData(c.saved);
        EXPECT_EQ(fresh.user->DailyRace(), c.expected);
        // The restore is silent even when it renews the race: it neither notifies subscribers nor
        // saves, so a caller that wants the new race stored has to do that itself.
        EXPECT_EQ(notifications, 0);
        EXPECT_TRUE(GameSaveManager::IssuedWrites().empty());
    }
}

TEST_F(UserStateTest, DailyRaceRestoreOfAMalformedValueKeepsTheRecord) {
    user.SetDailyRace({7, kNoon, 2, 1, 0});
    // The first key is valid and the second has the wrong type. The clear date must still be 7
    // afterwards and not 1, so the values have to be read completely before the record is
    // replaced.
    EXPECT_ANY_THROW(user.ParseDailyRaceData({{"lastClearDate", 1}, {"publishDate", "today"}}));
    EXPECT_EQ(user.DailyRace(), (App::DailyRaceData{7, kNoon, 2, 1, 0}));
}

}  // namespace
