#pragma once
// The bridge to the in-app purchase store. It registers the diamond packs of the shop settings, starts
// purchases, and delivers completed ones itself: the diamonds, the spend per currency, the purchase count
// and the receipt are granted and saved here, once per transaction id, before the store is told the
// purchase is complete. So a purchase the store replays at start-up (the game stopped before confirming
// it) is granted exactly once, whether or not a button still waits for it. Every outcome is also emitted
// as a (product, success) pair for the buttons that wait.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SceneSingleton.h"
#include "platform/Store.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace App {

class PurchaseManager : public SceneSingleton<PurchaseManager>, public Platform::StoreListener {
public:
    using Outcome = std::pair<Platform::StoreProduct, bool>;

    static constexpr const char* ALERT_TITLE = "Purchase Error";
    static constexpr const char* GOOGLE_STORE = "GooglePlay";
    static constexpr const char* APPLE_STORE = "MacAppStore";

    Rx::Subject<Outcome> subject;
    // The store, once its initialisation succeeded.
    Platform::Store* controller = nullptr;

    // --- Set-up ---
    // Registers every diamond pack and starts the store's initialisation; without a store in the
    // scene's services the purchases fail at once.
    static void BuildAndInit();
    void OnInitialized(Platform::Store& _controller) override;
    // The store stays without a controller, and every purchase fails at once with a message.
    void OnInitializeFailed(const std::string& error) override;
    bool InitializeFailed() const { return initializeFailed; }

    // --- Purchases ---
    // The store's metadata of the product; none before the store is up or for a product it lacks.
    static std::optional<Platform::StoreProductMetadata> GetMetaData(const std::string& _id);
    // Starts buying the product and returns the outcome stream. Subscribe before calling: without a
    // working store the failure is emitted at once.
    static Rx::Observable<Outcome> Purchase(const std::string& _productId);
    static Rx::Observable<Outcome> AsObservable();

    // --- Store callbacks ---
    // Grants the purchase (nothing for a transaction already granted) and answers COMPLETE; a purchase
    // arriving before the saved data is loaded is kept PENDING and granted once it is.
    Platform::StoreProcessingResult ProcessPurchase(const Platform::StorePurchase& purchase) override;
    void OnPurchaseFailed(const Platform::StoreProduct& _product, Platform::StorePurchaseFailureReason reason) override;

    // --- Receipts ---
    // The receipt record of one entry, as saved in "receiptDatabase" (the save adds "author_uid").
    static std::map<std::string, std::any> ReceiptRecord(const Platform::StoreReceiptEntry& entry,
                                                         const Platform::StoreProductMetadata& metadata);

protected:
    void Update() override;
    // Purchases waiting for the player state are delivered as soon as it is there.
    bool UpdateNeedsEveryFrame() const override { return !deferred.empty(); }
    void SingletonDestroyed() override;

private:
    void Deliver(const Platform::StorePurchase& purchase);

    std::shared_ptr<Platform::Store> store;
    bool initializeFailed = false;
    std::vector<Platform::StorePurchase> deferred;
};

}  // namespace App
