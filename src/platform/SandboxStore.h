#pragma once
// The desktop store: no money changes hands. A purchase asks the player in the store's own dialog
// (the overlay calls Complete, Cancel or Fail; tests do the same) and a completed one gets a transaction
// id and a receipt like a real store's. Purchases the game has not confirmed yet are kept in the state
// file beside the saves and delivered again at the next initialisation, as a real store replays them.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace Platform {

class SandboxStore : public Store {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "sandbox_store.json";
    static constexpr const char* CURRENCY_CODE = "USD";

    // stateFile: where the unconfirmed purchases and the transaction counter are kept; none keeps them
    // in memory. now: Unix seconds (the system clock when none is given).
    explicit SandboxStore(std::optional<std::filesystem::path> stateFile = std::nullopt,
                          std::function<int64_t()> now = {});

    // --- Store ---
    void Initialize(const std::vector<StoreProductDefinition>& products, StoreListener* listener) override;
    void SetListener(StoreListener* _listener) override { listener = _listener; }
    bool IsInitialized() const override { return initialized; }
    std::optional<StoreProductMetadata> GetMetadata(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // --- Dialog ---
    // The product the dialog asks about; none while no purchase is asked.
    const std::optional<StoreProduct>& AskedProduct() const { return asked; }
    // The player's answers; each does nothing while no purchase is asked.
    void Complete();
    void Cancel();
    void Fail();

    // --- State ---
    std::vector<StorePurchase> PendingPurchases() const { return pending; }
    // The price the sandbox gives the product registered at that place: 0.99, 4.99, 9.99, 19.99,
    // then 49.99 for every later one.
    static double PriceOf(size_t index);

private:
    bool Load(std::string& error);
    void Save() const;
    std::optional<StoreProduct> Find(const std::string& id) const;
    void Deliver(const StorePurchase& purchase);
    void EndAsked(StorePurchaseFailureReason reason);

    std::optional<std::filesystem::path> stateFile;
    std::function<int64_t()> now;
    StoreListener* listener = nullptr;
    bool initialized = false;
    std::vector<StoreProduct> products;
    std::optional<StoreProduct> asked;
    std::vector<StorePurchase> pending;
    int64_t transactionCounter = 0;
};

}  // namespace Platform
