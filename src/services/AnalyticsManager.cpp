/*
 * Turns game events into named records for the current scene's analytics sink. The event methods
 * build their own parameters and pass them to Send, which refreshes the user properties, appends
 * the common parameters and logs the result; ReportTransaction goes to the sink directly. No state
 * is kept between calls: the sink, the player and the signed-in user are looked up each time, so
 * an event describes the holdings at the moment it is sent, and changing the player before or
 * after the call changes what is reported.
 */
#include "services/AnalyticsManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Scene.h"
#include "services/SignedInUser.h"

namespace App {

namespace {

// The user properties and common parameters read a player who has not loaded yet as empty-handed.
const UserState* Player() { return GlobalModel::UserState(); }

// Gives an empty string both when nobody is signed in and when the user has no uid.
std::string SignedInUserId() {
    const SignedInUser* user = SignedInUser::Get();
    return user ? user->Uid().value_or("") : "";
}

// A world past the end of the list counts as 0: with two entries, world 2 gives 0 instead of
// reading out of bounds.
int32_t StageCount(const UserState* player, size_t world) {
    if (!player) return 0;
    const auto& counts = player->StageCountList();
    return world < counts.size() ? counts[world] : 0;
}

Platform::AnalyticsParameters WorldStage(int32_t world, int32_t stage) {
    return {{"world", int64_t{world}}, {"stage", int64_t{stage}}};
}

}  // namespace

// Numbers are sent as text here, while CommonParameters sends the same holdings as integers.
void AnalyticsManager::UpdateUserProperty() {
    auto sink = Sink();
    if (!sink) return;
    const UserState* player = Player();
    // The null check lives here, so the readers passed in can take a reference; without a player
    // they are not called and the result is "0".
    const auto number = [&](auto read) { return player ? std::to_string(read(*player)) : std::string("0"); };
    sink->SetUserProperty("user_id", SignedInUserId());
    sink->SetUserProperty("user_context", player ? player->ContextId() : "");
    sink->SetUserProperty("user_diamond", number([](const UserState& u) { return u.Diamond(); }));
    sink->SetUserProperty("user_credit", number([](const UserState& u) { return u.Credit(); }));
    sink->SetUserProperty("user_item_a", number([](const UserState& u) { return u.ItemA(); }));
    sink->SetUserProperty("user_item_b", number([](const UserState& u) { return u.ItemB(); }));
    sink->SetUserProperty("user_item_c", number([](const UserState& u) { return u.ItemC(); }));
    sink->SetUserProperty("user_gacha_silver", number([](const UserState& u) { return u.ItemGachaSilver(); }));
    sink->SetUserProperty("user_gacha_gold", number([](const UserState& u) { return u.ItemGachaGold(); }));
    sink->SetUserProperty("user_heart", number([](const UserState& u) { return u.Heart(); }));
    // A player who is not loaded is reported as "False", the same as one with an empty LtvDict.
    sink->SetUserProperty("is_payer", player && !player->LtvDict().empty() ? "True" : "False");
    // Covers user_world_0_stage to user_world_2_stage. All three are set even when the player has
    // fewer worlds, and further list entries are not reported.
    for (size_t world = 0; world < 3; ++world) {
        sink->SetUserProperty("user_world_" + std::to_string(world) + "_stage",
                              std::to_string(StageCount(player, world)));
    }
}

// Holds nine entries. The user id goes under user_local_uid here but under user_id in the
// properties, and hearts, the payer flag and stage counts are set only as properties.
Platform::AnalyticsParameters AnalyticsManager::CommonParameters() {
    const UserState* player = Player();
    const auto number = [&](auto read) { return player ? int64_t{read(*player)} : int64_t{0}; };
    // The desktop's game services are the local accounts: the local player is the signed-in account.
    return {
        {"user_local_uid", SignedInUserId()},
        {"user_context", player ? player->ContextId() : std::string()},
        {"user_diamond", number([](const UserState& u) { return u.Diamond(); })},
        {"user_credit", number([](const UserState& u) { return u.Credit(); })},
        {"user_item_a", number([](const UserState& u) { return u.ItemA(); })},
        {"user_item_b", number([](const UserState& u) { return u.ItemB(); })},
        {"user_item_c", number([](const UserState& u) { return u.ItemC(); })},
        {"user_gacha_silver", number([](const UserState& u) { return u.ItemGachaSilver(); })},
        {"user_gacha_gold", number([](const UserState& u) { return u.ItemGachaGold(); })},
    };
}

// Returns null without a current scene too. The shared pointer keeps the sink alive while the
// caller uses it.
std::shared_ptr<Platform::AnalyticsSink> AnalyticsManager::Sink() {
    auto* scene = Engine::Scene::CurrentOrNull();
    return scene ? scene->services().GetShared<Platform::AnalyticsSink>() : nullptr;
}

// Takes the parameters by value so that the common ones can be appended to them. A purchase
// success brings product_id and gains nine more, so ten are logged with product_id first.
void AnalyticsManager::Send(const std::string& name, Platform::AnalyticsParameters parameters) {
    // Runs before LogEvent so that the sink already has the current properties when the event
    // arrives.
    UpdateUserProperty();
    auto sink = Sink();
    if (!sink) return;
    auto common = CommonParameters();
    parameters.reserve(parameters.size() + common.size());
    for (auto& parameter : common) parameters.push_back(std::move(parameter));
    sink->LogEvent(name, parameters);
}

void AnalyticsManager::OnPurchaseSuccessEvent(const std::string& sku) {
    Send(PURCHASE_SUCCESS_EVENT_NAME, {{"product_id", sku}});
}

void AnalyticsManager::ReportTransaction(const std::string& productId, double price, const std::string& currency,
                                         const std::string& transactionId) {
    // The store's own report of money taken: no user properties and no common parameters.
    auto sink = Sink();
    // This path bypasses Send, so it needs its own check for a missing sink; the report is then
    // dropped.
    if (!sink) return;
    sink->LogEvent(TRANSACTION_EVENT_NAME, {{"product_id", productId},
                                            {"price", price},
                                            {"currency", currency},
                                            {"transaction_id", transactionId}});
}

void AnalyticsManager::OnPurchaseFailEvent(const std::string& sku, const std::string& message) {
    Send(PURCHASE_FAIL_EVENT_NAME, {{"product_id", sku}, {"error_message", message}});
}

void AnalyticsManager::OnBuyItemEvent(ShopItemType itemType) {
    Send(BUY_ITEM_EVENT_NAME, {{"item_type", ToString(itemType)}});
}

void AnalyticsManager::OnConsumeItemEvent(ShopItemType itemType) {
    Send(CONSUME_ITEM_EVENT_NAME, {{"item_type", ToString(itemType)}});
}

// The amount goes out as text, unlike the world and stage numbers, which are integers.
void AnalyticsManager::OnBuyGachaItem(ShopItemType type, int32_t amount) {
    Send(BUY_GACHA_ITEMS_NAME, {{"gacha_type", ToString(type)}, {"amount", std::to_string(amount)}});
}

void AnalyticsManager::OnEnterMain() { Send(ENTER_MAIN_EVENT_NAME, {}); }

void AnalyticsManager::OnEnterShop() { Send(ENTER_SHOP_EVENT_NAME, {}); }

void AnalyticsManager::OnEnterInventory() { Send(ENTER_INVENTORY_EVENT_NAME, {}); }

void AnalyticsManager::OnEnterGame(int32_t world, int32_t stage) {
    Send(ENTER_GAME_EVENT_NAME, WorldStage(world, stage));
}

void AnalyticsManager::OnEnterBattle(int32_t world, int32_t stage, const CharacterStatus& heroStatus,
                                     const CharacterStatus& villainStatus) {
    // World and stage come first, then three values for each side: eight parameters before Send
    // adds the common nine.
    auto parameters = WorldStage(world, stage);
    parameters.emplace_back("hero_status_hp", heroStatus.hp);
    parameters.emplace_back("hero_status_attack", int64_t{heroStatus.attack});
    parameters.emplace_back("hero_status_cooltime", heroStatus.cooltime);
    parameters.emplace_back("villain_status_hp", villainStatus.hp);
    parameters.emplace_back("villain_status_attack", int64_t{villainStatus.attack});
    parameters.emplace_back("villain_status_cooltime", villainStatus.cooltime);
    Send(ENTER_BATTLE_EVENT_NAME, std::move(parameters));
}

void AnalyticsManager::OnVictoryGame(int32_t world, int32_t stage) {
    Send(VICTORY_GAME_EVENT_NAME, WorldStage(world, stage));
}

// The two statuses are accepted but not reported; the parameters match those of a victory, and
// only the event name differs.
void AnalyticsManager::OnDefeatGame(int32_t world, int32_t stage, const CharacterStatus&, const CharacterStatus&) {
    Send(DEFEAT_GAME_EVENT_NAME, WorldStage(world, stage));
}

// This button and the back-to-main one share the click event and are told apart by button_type.
void AnalyticsManager::OnClickNextStageButton() { OnClickCommonButton("NEXT_STAGE"); }

void AnalyticsManager::OnClickBack2MainButton() { OnClickCommonButton("BACK_TO_MAIN"); }

void AnalyticsManager::OnClickCommonButton(const std::string& type) {
    Send(CLICK_BUTTON_EVENT_NAME, {{"button_type", type}});
}

void AnalyticsManager::OnOpenLeaderBoard() { Send(OPEN_LEADER_BOARD_NAME, {}); }

void AnalyticsManager::OnOpenAchievement() { Send(OPEN_ACHIEVEMENT_NAME, {}); }

// The popup's name is also part of the event name: a type whose text is X is logged as
// open_mini_event(X). Each distinct text therefore makes a separate event.
void AnalyticsManager::OnOpenMiniPopup(MiniPopupType type) {
    const std::string member = ToString(type);
    Send(std::string(OPEN_MINI_POPUP_NAME) + "(" + member + ")", {{"popup_type", member}});
}

// Both values are sent as text. Without a loaded player they are "0" hearts and a timestamp of
// "-1".
void AnalyticsManager::OnFirstHeartCount() {
    const UserState* player = Player();
    Send(FIRST_HEART_COUNT_NAME, {{"heart", std::to_string(player ? player->Heart() : 0)},
                                  {"nextHeartTimeStamp", std::to_string(player ? player->NextHeartTimeStamp() : -1)}});
}

}  // namespace App
