#pragma once
// Reports what the player does (pages, stages, battles, purchases, clicks, popups) to the scene's
// analytics sink. Every event first refreshes the user properties and carries, after its own
// parameters, the common parameters with the player's current holdings.

#include <memory>
#include <string>

#include "battle/model/CharacterStatus.h"
#include "core/MiniPopupType.h"
#include "engine/SceneSingleton.h"
#include "core/model/ShopItemType.h"
#include "platform/AnalyticsSink.h"

namespace App {

class AnalyticsManager : public SceneSingleton<AnalyticsManager> {
public:
    static constexpr const char* PURCHASE_SUCCESS_EVENT_NAME = "purchase_diamon_success_event";
    static constexpr const char* PURCHASE_FAIL_EVENT_NAME = "purchase_diamond_fail_event";
    static constexpr const char* BUY_ITEM_EVENT_NAME = "buy_item_event";
    static constexpr const char* CONSUME_ITEM_EVENT_NAME = "consume_item_event";
    static constexpr const char* CLICK_BUTTON_EVENT_NAME = "click_button_event";
    static constexpr const char* OPEN_LEADER_BOARD_NAME = "open_leader_board_event";
    static constexpr const char* OPEN_ACHIEVEMENT_NAME = "open_achievement_event";
    static constexpr const char* OPEN_MINI_POPUP_NAME = "open_mini_event";
    static constexpr const char* ENTER_MAIN_EVENT_NAME = "enter_main_event";
    static constexpr const char* ENTER_GAME_EVENT_NAME = "enter_game_event";
    static constexpr const char* ENTER_SHOP_EVENT_NAME = "enter_shop_event";
    static constexpr const char* ENTER_INVENTORY_EVENT_NAME = "enter_inventory_event";
    static constexpr const char* ENTER_BATTLE_EVENT_NAME = "enter_battle_event";
    static constexpr const char* VICTORY_GAME_EVENT_NAME = "victory_game_event";
    static constexpr const char* DEFEAT_GAME_EVENT_NAME = "defeat_game_event";
    static constexpr const char* FIRST_HEART_COUNT_NAME = "entry_heart_count_event";
    static constexpr const char* BUY_GACHA_ITEMS_NAME = "buy_gacha_item_event";

    // --- Store ---
    static void OnPurchaseSuccessEvent(const std::string& sku);
    static void OnPurchaseFailEvent(const std::string& sku, const std::string& message);
    static void OnBuyItemEvent(ShopItemType itemType);
    static void OnConsumeItemEvent(ShopItemType itemType);
    static void OnBuyGachaItem(ShopItemType type, int32_t amount);

    // --- Pages ---
    static void OnEnterMain();
    static void OnEnterShop();
    static void OnEnterInventory();
    static void OnEnterGame(int32_t world, int32_t stage);

    // --- Battles ---
    static void OnEnterBattle(int32_t world, int32_t stage, const CharacterStatus& heroStatus,
                              const CharacterStatus& villainStatus);
    static void OnVictoryGame(int32_t world, int32_t stage);
    static void OnDefeatGame(int32_t world, int32_t stage, const CharacterStatus& heroStatus,
                             const CharacterStatus& villainStatus);

    // --- Buttons and popups ---
    static void OnClickNextStageButton();
    static void OnClickBack2MainButton();
    static void OnClickCommonButton(const std::string& type);
    static void OnOpenLeaderBoard();
    static void OnOpenAchievement();
    static void OnOpenMiniPopup(MiniPopupType type);
    static void OnFirstHeartCount();

    // --- Player state ---
    // Sets the user properties from the current player state, in their reporting order.
    static void UpdateUserProperty();
    // The common parameters of every event, from the current player state.
    static Platform::AnalyticsParameters CommonParameters();

    // --- Sink ---
    // The sink registered in the scene's services; null when none is, and events are then dropped
    // (the app registers a JsonLinesAnalyticsSink in the user data folder).
    static std::shared_ptr<Platform::AnalyticsSink> Sink();

private:
    static void Send(const std::string& name, Platform::AnalyticsParameters parameters);
};

}  // namespace App
