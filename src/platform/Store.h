#pragma once
// The in-app purchase store: consumable products registered by identifier, a purchase started by
// identifier, and the listener's callbacks for a finished initialisation, a completed purchase (with its
// receipt) and a failed one. A completed purchase stays pending at the store until the listener answers
// COMPLETE, at once or later through ConfirmPendingPurchase; pending purchases are delivered again when
// the store next initialises. Injected through the scene's services; PurchaseManager is its only user.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A consumable product: the game's identifier and, per store name ("GooglePlay", "MacAppStore"), the
// identifier that store knows it by.
struct StoreProductDefinition {
    std::string id;
    std::map<std::string, std::string> storeIds;
};

// What the store tells about a product, in the player's currency.
struct StoreProductMetadata {
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
};

struct StoreProduct {
    std::string id;
    StoreProductMetadata metadata;
};

// One entry of a purchase's receipt; the date is Unix seconds.
struct StoreReceiptEntry {
    std::string productId;
    std::string transactionId;
    int64_t purchaseDate = 0;
};

struct StorePurchase {
    StoreProduct product;
    std::string transactionId;
    std::vector<StoreReceiptEntry> receipt;
};

enum class StorePurchaseFailureReason : int32_t {
    USER_CANCELLED = 0,
    PAYMENT_DECLINED = 1,
    PRODUCT_UNAVAILABLE = 2,
    PURCHASING_UNAVAILABLE = 3,
    EXISTING_PURCHASE_PENDING = 4,
    UNKNOWN = 5,
};

std::string ToString(StorePurchaseFailureReason reason);

// COMPLETE: the purchase has been delivered and the store may forget it. PENDING: keep it; the
// listener confirms it later.
enum class StoreProcessingResult : int32_t {
    COMPLETE = 0,
    PENDING = 1,
};

class Store;

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(Store& controller) = 0;
    virtual void OnInitializeFailed(const std::string& error) = 0;
    virtual StoreProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // --- Set-up ---
    // Registers the products and starts the initialisation; the listener hears how it ended. The
    // listener must outlive the store's use of it, or be replaced by SetListener(nullptr).
    virtual void Initialize(const std::vector<StoreProductDefinition>& products, StoreListener* listener) = 0;
    virtual void SetListener(StoreListener* listener) = 0;
    virtual bool IsInitialized() const = 0;

    // --- Products ---
    // None for a product the store does not sell (or before the initialisation).
    virtual std::optional<StoreProductMetadata> GetMetadata(const std::string& id) const = 0;

    // --- Purchases ---
    // The outcome arrives through the listener.
    virtual void InitiatePurchase(const std::string& id) = 0;
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace Platform
