/*
 * Checks what the analytics manager hands to its sink: the name of an event, its own parameters,
 * the common player parameters after them, and the user properties set beforehand. A recording
 * sink is registered in the scene, a test changes the user state and calls a static method of the
 * manager, then compares the recorded lists. Order counts in these comparisons, since parameters
 * and properties are kept as sequences. Further tests run without a sink or player, and with a
 * signed-in account.
 */
#include "services/AnalyticsManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreSceneFixture.h"
#include "core/UserState.h"
#include "engine/Scene.h"
#include "persistence/SignInManager.h"
#include "platform/MemoryAuthService.h"
#include "services/AnalyticsRecorder.h"

namespace {

using App::AnalyticsManager;
using Platform::AnalyticsParameters;
using Platform::AnalyticsValue;

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // The holdings all get different values, so two fields swapped in a report would show up as a
    // mismatch.
    AnalyticsManagerTest() {
        core.scene.services().Set<Platform::AnalyticsSink>(sink);
        user->SetContextId("ctx-7");
        user->SetDiamond(120);
        user->SetCredit(3400);
        user->SetItemA(1);
        user->SetItemB(2);
        user->SetItemC(3);
        user->SetItemGachaSilver(4);
        user->SetItemGachaGold(5);
        user->SetHeart(2);
    }

    // The parameters that every event carries after its own, for the player above.
    static AnalyticsParameters Common() {
        // The uid is empty because nobody is signed in on this fixture. The list is compared as a
        // sequence, so a new common parameter must be added here at the place where the manager
        // sends it.
        return {{"user_local_uid", std::string()}, {"user_context", std::string("ctx-7")},
                {"user_diamond", int64_t{120}},    {"user_credit", int64_t{3400}},
                {"user_item_a", int64_t{1}},       {"user_item_b", int64_t{2}},
                {"user_item_c", int64_t{3}},       {"user_gacha_silver", int64_t{4}},
                {"user_gacha_gold", int64_t{5}}};
    }

    CoreTest::CoreScene core;
    std::shared_ptr<ServicesTest::AnalyticsRecorder> sink = std::make_shared<ServicesTest::AnalyticsRecorder>();
    // Initialised from core, which therefore has to stay declared above it.
    App::UserState* user = core.user;
};

TEST_F(AnalyticsManagerTest, EachEventHasItsNameOwnParametersThenCommonOnes) {
    // The first three values of a status reach the battle event as hp, attack and cooltime. The
    // fourth does not appear among the expected parameters.
    const App::CharacterStatus hero{10.5, 3, 1.25, 0};
    const App::CharacterStatus villain{20.0, 4, 2.5, 0};
    struct Case {
        const char* label;
        // The call is stored rather than made here, so that it runs inside the loop after the sink
        // has been cleared.
        std::function<void()> send;
        std::string name;
        AnalyticsParameters own;
    };
    // Value types are part of the comparison: world and stage are integers, while the gacha amount
    // and the heart count are sent as text. The battle and defeat calls capture hero and villain
    // by reference, which works because both live until the test ends. With 2 hearts held, the
    // next heart is due one refresh period after the fixture's noon.
    const std::vector<Case> cases = {
        {"purchase success", [] { AnalyticsManager::OnPurchaseSuccessEvent("diamond_100"); },
         "purchase_diamon_success_event", {{"product_id", std::string("diamond_100")}}},
        {"purchase fail", [] { AnalyticsManager::OnPurchaseFailEvent("diamond_100", ""); },
         "purchase_diamond_fail_event",
         {{"product_id", std::string("diamond_100")}, {"error_message", std::string()}}},
        {"buy item", [] { AnalyticsManager::OnBuyItemEvent(App::ShopItemType::ITEM_B); }, "buy_item_event",
         {{"item_type", std::string("ITEM_B")}}},
        {"consume item", [] { AnalyticsManager::OnConsumeItemEvent(App::ShopItemType::HEART); },
         "consume_item_event", {{"item_type", std::string("HEART")}}},
        {"gacha", [] { AnalyticsManager::OnBuyGachaItem(App::ShopItemType::GACHA_GOLD, 10); },
         "buy_gacha_item_event", {{"gacha_type", std::string("GACHA_GOLD")}, {"amount", std::string("10")}}},
        {"main", [] { AnalyticsManager::OnEnterMain(); }, "enter_main_event", {}},
        {"shop", [] { AnalyticsManager::OnEnterShop(); }, "enter_shop_event", {}},
        {"inventory", [] { AnalyticsManager::OnEnterInventory(); }, "enter_inventory_event", {}},
        {"game", [] { AnalyticsManager::OnEnterGame(1, 7); }, "enter_game_event",
         {{"world", int64_t{1}}, {"stage", int64_t{7}}}},
        {"battle", [&] { AnalyticsManager::OnEnterBattle(2, 3, hero, villain); }, "enter_battle_event",
         {{"world", int64_t{2}},
          {"stage", int64_t{3}},
          {"hero_status_hp", 10.5},
          {"hero_status_attack", int64_t{3}},
          {"hero_status_cooltime", 1.25},
          {"villain_status_hp", 20.0},
          {"villain_status_attack", int64_t{4}},
          {"villain_status_cooltime", 2.5}}},
        {"victory", [] { AnalyticsManager::OnVictoryGame(0, 4); }, "victory_game_event",
         {{"world", int64_t{0}}, {"stage", int64_t{4}}}},
        {"defeat leaves the statuses out", [&] { AnalyticsManager::OnDefeatGame(0, 5, hero, villain); },
         "defeat_game_event", {{"world", int64_t{0}}, {"stage", int64_t{5}}}},
        {"next stage", [] { AnalyticsManager::OnClickNextStageButton(); }, "click_button_event",
         {{"button_type", std::string("NEXT_STAGE")}}},
        {"back to main", [] { AnalyticsManager::OnClickBack2MainButton(); }, "click_button_event",
         {{"button_type", std::string("BACK_TO_MAIN")}}},
        {"common button", [] { AnalyticsManager::OnClickCommonButton("OPEN_CS_MAIL"); }, "click_button_event",
         {{"button_type", std::string("OPEN_CS_MAIL")}}},
        {"leader board", [] { AnalyticsManager::OnOpenLeaderBoard(); }, "open_leader_board_event", {}},
        {"achievement", [] { AnalyticsManager::OnOpenAchievement(); }, "open_achievement_event", {}},
        {"heart popup", [] { AnalyticsManager::OnOpenMiniPopup(App::MiniPopupType::HEART); },
         "open_mini_event(HEART)", {{"popup_type", std::string("HEART")}}},
        {"confirm popup", [] { AnalyticsManager::OnOpenMiniPopup(App::MiniPopupType::CONFIRM); },
         "open_mini_event(CONFIRM)", {{"popup_type", std::string("CONFIRM")}}},
        {"first heart count", [] { AnalyticsManager::OnFirstHeartCount(); }, "entry_heart_count_event",
         {{"heart", std::string("2")}, {"nextHeartTimeStamp", std::to_string(CoreTest::kNoon + CoreTest::kHeartRefresh)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing the list lets the size check below prove that one call sends exactly one event.
        sink->events.clear();
        c.send();
        ASSERT_EQ(sink->events.size(), 1u);
        EXPECT_EQ(sink->events[0].name, c.name);
        // The enter game case, for example, expects its 2 own parameters followed by the 9 common
        // ones, 11 in all.
        AnalyticsParameters expected = c.own;
        for (auto& common : Common()) expected.push_back(common);
        EXPECT_EQ(sink->events[0].parameters, expected);
    }
}

TEST_F(AnalyticsManagerTest, UserPropertiesAreRefreshedInOrderBeforeTheEvent) {
    // The position in the list is the world number, so 4, 1, 0 become the stage properties of
    // worlds 0, 1 and 2.
    user->SetStageCountList({4, 1, 0});
    AnalyticsManager::OnEnterMain();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"user_id", ""},
        {"user_context", "ctx-7"},
        {"user_diamond", "120"},
        {"user_credit", "3400"},
        {"user_item_a", "1"},
        {"user_item_b", "2"},
        {"user_item_c", "3"},
        {"user_gacha_silver", "4"},
        {"user_gacha_gold", "5"},
        {"user_heart", "2"},
        {"is_payer", "False"},
        {"user_world_0_stage", "4"},
        {"user_world_1_stage", "1"},
        {"user_world_2_stage", "0"},
    };
    // The recorder appends each value it is given without merging repeats, so equality also proves
    // that none of the 14 properties was set twice. Numbers arrive as text here, and the heart
    // count is a property although it is not among the common event parameters.
    EXPECT_EQ(sink->properties, expected);
}

TEST_F(AnalyticsManagerTest, PlayerBecomesPayerAfterFirstPurchaseAndHoldingsFollowTheState) {
    AnalyticsManager::OnEnterShop();
    EXPECT_EQ(sink->Property("is_payer"), "False");

    // An entry in this dictionary is what turns the player into a payer; the purchase event alone
    // is not shown to do so. Both changes come before the event, because the properties are
    // refreshed when an event is sent.
    user->SetLtvDict({{"diamond_100", 1.99}});
    user->SetDiamond(220);
    AnalyticsManager::OnPurchaseSuccessEvent("diamond_100");
    // The recorder looks from the newest value back, so this reads the refresh made by the second
    // event and not the earlier False.
    EXPECT_EQ(sink->Property("is_payer"), "True");
    EXPECT_EQ(sink->Property("user_diamond"), "220");
    const auto& parameters = sink->events.back().parameters;
    // Index 3 follows from the order: the product id is the event's own parameter at 0, then come
    // the uid, the context and the diamonds.
    EXPECT_EQ(parameters[3], (std::pair<std::string, AnalyticsValue>{"user_diamond", int64_t{220}}));
}

TEST_F(AnalyticsManagerTest, ShortStageListReportsZeroForMissingWorlds) {
    // One entry covers world 0 alone, yet a property for world 2 is still reported, with zero in
    // place of the absent count.
    user->SetStageCountList({2});
    AnalyticsManager::OnEnterMain();
    EXPECT_EQ(sink->Property("user_world_0_stage"), "2");
    EXPECT_EQ(sink->Property("user_world_2_stage"), "0");
}

TEST(AnalyticsManagerWithoutServices, EventsAreDroppedWithoutSinkOrPlayer) {
    Engine::Scene scene;
    // The scene has neither a sink nor a player at this point, and the call must still return
    // quietly.
    EXPECT_NO_THROW(AnalyticsManager::OnEnterMain());

    auto sink = std::make_shared<ServicesTest::AnalyticsRecorder>();
    scene.services().Set<Platform::AnalyticsSink>(sink);
    // A sink without a player still receives the event, and the player's values fall back to zero
    // hearts and no payer.
    AnalyticsManager::OnOpenMiniPopup(App::MiniPopupType::ITEM_AD);
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0].name, "open_mini_event(ITEM_AD)");
    EXPECT_EQ(sink->Property("user_heart"), "0");
    EXPECT_EQ(sink->Property("is_payer"), "False");
}

TEST_F(AnalyticsManagerTest, EveryEventNamesTheSignedInLocalAccount) {
    Platform::AuthUser account;
    account.uid = "local-42";
    // The service has to be registered before Init, which starts the sign-in with it.
    core.scene.services().Set<Platform::AuthService>(
        std::make_shared<Platform::MemoryAuthService>(core.scene.dispatcher(), account));
    App::SignInManager::Instance()->Init();
    // The sign-in result travels through the dispatcher, so the uid is there once the queue has
    // been drained. The check on the uid stops the test here if that did not happen.
    core.scene.dispatcher().Drain();
    ASSERT_EQ(App::SignInManager::Instance()->uid(), "local-42");
    AnalyticsManager::OnEnterMain();
    ASSERT_EQ(sink->events.size(), 1u);
    const auto& parameters = sink->events[0].parameters;
    ASSERT_FALSE(parameters.empty());
    // The enter main event has no parameters of its own, so the first common one stands at index
    // 0.
    EXPECT_EQ(parameters[0], (std::pair<std::string, AnalyticsValue>{"user_local_uid", std::string("local-42")}));
    // The same uid is reported a second way, as a user property next to the event parameter.
    EXPECT_EQ(sink->Property("user_id"), "local-42");
}

}  // namespace
