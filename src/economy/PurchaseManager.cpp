/*
 * Connects the platform store to the player's saved state. BuildAndInit registers the packs and
 * hands this object to the store as listener; OnInitialized then sets the controller that Purchase
 * and GetMetaData depend on. A completed purchase comes back through ProcessPurchase, which
 * delivers it at once or, before the user data is loaded, queues it for Update to deliver and
 * confirm. Successful deliveries and failures end in the same subject, which the waiting buttons
 * filter by product id.
 */
#include "economy/PurchaseManager.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "config/ShopSettingModel.h"
#include "core/GlobalEventStream.h"
#include "core/GameSaves.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/AnalyticsManager.h"

namespace App {

namespace {

// Looks a pack up by its own ID, the one it is registered under in BuildAndInit, and not by its
// Google or Apple id.
std::optional<PurchaseProduct> FindPack(const std::string& id) {
    auto* shop = ShopSettingModel::Instance();
    if (!shop || !shop->settings) return std::nullopt;
    for (const auto& pack : ShopSettingModel::GetDiamondProductList())
        if (pack.ID == id) return pack;
    return std::nullopt;
}

// The purchase day as a short date text (month/day/year, local).
std::string ShortDate(int64_t stamp) {
    const std::time_t instant = static_cast<std::time_t>(stamp);
    std::tm parts{};
    // If the local conversion fails, UTC is used. In the result tm_mon counts from 0 and tm_year
    // from 1900, so stored values of 2 and 100 print as 3 and 2000.
    if (!localtime_r(&instant, &parts)) gmtime_r(&instant, &parts);
    return fmt::format("{}/{}/{}", parts.tm_mon + 1, parts.tm_mday, parts.tm_year + 1900);
}

}  // namespace

// --- Set-up ---

void PurchaseManager::BuildAndInit() {
    auto* manager = Instance();
    if (!manager) return;
    std::vector<Platform::StoreProductDefinition> products;
    for (const auto& pack : ShopSettingModel::GetDiamondProductList())
        products.push_back({pack.ID, {{GOOGLE_STORE, pack.GOOGLE_ID}, {APPLE_STORE, pack.IOS_ID}}});
    auto* scene = Engine::Scene::CurrentOrNull();
    // Having a store object does not mean it can sell: purchases go by the controller, which stays
    // null until OnInitialized.
    manager->store = scene ? scene->services().GetShared<Platform::Store>() : nullptr;
    if (!manager->store) {
        manager->OnInitializeFailed("[PurchaseManager] the game has no store");
        return;
    }
    manager->store->Initialize(products, manager);
}

void PurchaseManager::OnInitialized(Platform::Store& _controller) {
    controller = &_controller;
    initializeFailed = false;
}

void PurchaseManager::OnInitializeFailed(const std::string& error) {
    controller = nullptr;
    initializeFailed = true;
    Engine::Log::Error("[PurchaseManager] the store could not start: " + error);
}

void PurchaseManager::SingletonDestroyed() {
    // The store holds this object as its listener and is shared, so it can outlive it. Detaching
    // prevents a callback into a destroyed manager.
    if (store) store->SetListener(nullptr);
    controller = nullptr;
}

// --- Purchases ---

std::optional<Platform::StoreProductMetadata> PurchaseManager::GetMetaData(const std::string& _id) {
    auto* manager = Instance();
    if (!manager || !manager->controller) return std::nullopt;
    return manager->controller->GetMetadata(_id);
}

Rx::Observable<PurchaseManager::Outcome> PurchaseManager::Purchase(const std::string& _productId) {
    auto* manager = Instance();
    if (!manager) return Rx::Observable<Outcome>();
    if (!manager->controller) {
        // No outcome would ever come from a store that is not there: the purchase fails now.
        manager->OnPurchaseFailed(Platform::StoreProduct{_productId, {}},
                                  Platform::StorePurchaseFailureReason::PURCHASING_UNAVAILABLE);
        return manager->subject.AsObservable();
    }
    manager->controller->InitiatePurchase(_productId);
    return manager->subject.AsObservable();
}

Rx::Observable<PurchaseManager::Outcome> PurchaseManager::AsObservable() {
    auto* manager = Instance();
    return manager ? manager->subject.AsObservable() : Rx::Observable<Outcome>();
}

// --- Store callbacks ---

Platform::StoreProcessingResult PurchaseManager::ProcessPurchase(const Platform::StorePurchase& purchase) {
    auto* user = GlobalModel::UserState();
    if (!user || !user->initialized) {
        // Granted now, the diamonds would be overwritten by the saved data still to come.
        deferred.push_back(purchase);
        // PENDING leaves the transaction open on the store's side; Update confirms it by
        // transaction id after delivery.
        return Platform::StoreProcessingResult::PENDING;
    }
    Deliver(purchase);
    return Platform::StoreProcessingResult::COMPLETE;
}

void PurchaseManager::Update() {
    if (deferred.empty()) return;
    auto* user = GlobalModel::UserState();
    if (!user || !user->initialized) return;
    // The queue is moved out before anything is delivered. Deliver notifies subscribers, and a
    // purchase deferred during that time lands in the emptied member without disturbing this loop.
    const auto waiting = std::move(deferred);
    deferred.clear();
    for (const auto& purchase : waiting) {
        Deliver(purchase);
        // Confirmation follows delivery. If the game stops between the two, the store can replay
        // the purchase and the granted list recognises it; in the opposite order the diamonds
        // could be lost.
        if (store) store->ConfirmPendingPurchase(purchase.transactionId);
    }
}

void PurchaseManager::Deliver(const Platform::StorePurchase& purchase) {
    auto* user = GlobalModel::UserState();
    if (!user) return;
    const auto& granted = user->GrantedTransactionList();
    const std::string& transactionId = purchase.transactionId;
    // Only a non-empty transaction id can be recognised as a repeat, and only such an id is
    // recorded further down.
    if (!transactionId.empty() && std::find(granted.begin(), granted.end(), transactionId) != granted.end()) {
        Engine::Log::Info("[PurchaseManager] transaction " + transactionId + " was granted before; nothing is paid again");
        return;
    }
    const auto& metadata = purchase.product.metadata;
    // Entries bring their own product id, transaction id and date, but price and currency come
    // from the purchased product's metadata, so all entries of one receipt are reported with the
    // same price.
    for (const auto& entry : purchase.receipt) {
        AnalyticsManager::ReportTransaction(entry.productId, metadata.localizedPrice, metadata.isoCurrencyCode,
                                            entry.transactionId);
        GameSaves::Current().SaveReceipt(entry.transactionId, ReceiptRecord(entry, metadata));
    }

    if (auto pack = FindPack(purchase.product.id)) {
        user->SetDiamond(user->Diamond() + pack->AMOUNT);
    } else {
        Engine::Log::Error("[PurchaseManager] no diamond pack is sold as " + purchase.product.id);
    }
    if (!metadata.isoCurrencyCode.empty()) {
        auto ltv = user->LtvDict();
        // A currency seen for the first time starts at zero, and currencies are never added
        // together: two purchases at 5 in one and a single one at 3 in another leave 10 and 3.
        ltv[metadata.isoCurrencyCode] += metadata.localizedPrice;
        user->SetLtvDict(ltv);
        GameSaves::Current().SaveUserLTV();
    }
    if (!transactionId.empty()) {
        // The setter takes the whole list, so the new id is appended to a copy. This id is what
        // makes a replay of the same transaction stop at the check above.
        auto list = granted;
        list.push_back(transactionId);
        user->SetGrantedTransactionList(list);
        GameSaves::Current().SaveInventoryGrantedTransactions();
    }
    user->SetPurchaseCount(user->PurchaseCount() + 1);

    AnalyticsManager::OnPurchaseSuccessEvent(purchase.product.id);
    // The outcome goes out last, so a subscriber that reads the user state already sees the new
    // balance and purchase count.
    subject.OnNext({purchase.product, true});
}

void PurchaseManager::OnPurchaseFailed(const Platform::StoreProduct& _product,
                                       Platform::StorePurchaseFailureReason reason) {
    AnalyticsManager::OnPurchaseFailEvent(_product.id, "");
    // A failure raised by Purchase without a controller carries empty metadata, so its message
    // names the product id instead of a title.
    const std::string title = _product.metadata.localizedTitle.empty() ? _product.id : _product.metadata.localizedTitle;
    const std::string message = "Can not purchase " + title + " :(";
    Engine::Log::Warning(fmt::format("[PurchaseManager] {}: {} ({})", ALERT_TITLE, message, Platform::ToString(reason)));
    // The desktop has no native alert: the game's tip toast shows the message.
    Mirel_Utils::GlobalEventStream::DispatchEvent("OnToastEvent", message);
    // This also ends the wait of the button that asked for the product: it filters by id and does
    // not look at the success flag.
    subject.OnNext({_product, false});
}

// --- Receipts ---

std::map<std::string, std::any> PurchaseManager::ReceiptRecord(const Platform::StoreReceiptEntry& entry,
                                                               const Platform::StoreProductMetadata& metadata) {
    // "author_uid" is the signed-in user's, filled in by the save.
    return {{"product_id", entry.productId},
            {"purchase_price", fmt::format("{}", metadata.localizedPrice)},
            {"purchase_date", ShortDate(entry.purchaseDate)},
            {"transaction_id", entry.transactionId},
            {"currency_code", metadata.isoCurrencyCode}};
}

}  // namespace App
