/*
 * Plays a store's purchase cycle on the desktop. Initialize loads the saved state, builds the
 * product list and delivers unconfirmed purchases again. InitiatePurchase only records the product
 * asked about; the purchase goes no further until Complete, Cancel or Fail answers. Complete adds
 * the purchase to pending, saves and delivers it, and it stays pending until the listener returns
 * COMPLETE or ConfirmPendingPurchase is called with its transaction id.
 */
#include "platform/SandboxStore.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Of the product only the id is written; Initialize fills in the metadata again from the current
// definitions.
nlohmann::json ToJson(const StorePurchase& purchase) {
    nlohmann::json receipt = nlohmann::json::array();
    for (const auto& entry : purchase.receipt)
        receipt.push_back({{"productId", entry.productId},
                           {"transactionId", entry.transactionId},
                           {"purchaseDate", entry.purchaseDate}});
    return {{"productId", purchase.product.id}, {"transactionId", purchase.transactionId}, {"receipt", receipt}};
}

StorePurchase FromJson(const nlohmann::json& json) {
    StorePurchase purchase;
    // at() throws on a missing field, which Load catches and turns into a failed initialisation.
    purchase.product.id = json.at("productId").get<std::string>();
    purchase.transactionId = json.at("transactionId").get<std::string>();
    for (const auto& entry : json.at("receipt"))
        purchase.receipt.push_back({entry.at("productId").get<std::string>(),
                                    entry.at("transactionId").get<std::string>(),
                                    entry.at("purchaseDate").get<int64_t>()});
    return purchase;
}

}  // namespace

SandboxStore::SandboxStore(std::optional<std::filesystem::path> _stateFile, std::function<int64_t()> _now)
    : stateFile(std::move(_stateFile)), now(std::move(_now)) {
    if (!now) {
        now = [] {
            using namespace std::chrono;
            return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        };
    }
}

double SandboxStore::PriceOf(size_t index) {
    static constexpr double PRICES[] = {0.99, 4.99, 9.99, 19.99};
    return index < std::size(PRICES) ? PRICES[index] : 49.99;
}

void SandboxStore::Initialize(const std::vector<StoreProductDefinition>& definitions, StoreListener* _listener) {
    listener = _listener;
    std::string error;
    // Loading comes before the products are built, so a state file that cannot be read leaves the
    // store uninitialised, and InitiatePurchase then answers PURCHASING_UNAVAILABLE.
    if (!Load(error)) {
        initialized = false;
        if (listener) listener->OnInitializeFailed(error);
        return;
    }
    products.clear();
    for (size_t i = 0; i < definitions.size(); ++i) {
        StoreProductMetadata metadata;
        // The price follows the place in the list, so reordering the definitions changes it: the
        // second product costs 4.99, shown as "$4.99".
        metadata.localizedPrice = PriceOf(i);
        metadata.localizedPriceString = fmt::format("${:.2f}", metadata.localizedPrice);
        metadata.isoCurrencyCode = CURRENCY_CODE;
        metadata.localizedTitle = definitions[i].id;
        products.push_back({definitions[i].id, metadata});
    }
    initialized = true;
    // Without a listener nothing is replayed, and the purchases stay in pending.
    if (!listener) return;
    listener->OnInitialized(*this);
    // What the game had not confirmed before it stopped is delivered again.
    const auto replay = pending;
    for (const auto& purchase : replay) {
        StorePurchase delivered = purchase;
        // A purchase read from the state file has only its product id; if that product is no
        // longer defined, it is delivered with the id alone.
        if (auto product = Find(purchase.product.id)) delivered.product = *product;
        Deliver(delivered);
    }
}

std::optional<StoreProductMetadata> SandboxStore::GetMetadata(const std::string& id) const {
    auto product = Find(id);
    if (!product) return std::nullopt;
    return product->metadata;
}

void SandboxStore::InitiatePurchase(const std::string& id) {
    auto product = Find(id);
    if (!initialized || !product) {
        // An unknown id is reported in a product made up of that id and empty metadata, so the
        // listener can still tell which one failed.
        if (listener) listener->OnPurchaseFailed(product ? *product : StoreProduct{id, {}},
                                                 initialized ? StorePurchaseFailureReason::PRODUCT_UNAVAILABLE
                                                             : StorePurchaseFailureReason::PURCHASING_UNAVAILABLE);
        return;
    }
    // One purchase is asked at a time; a second request fails and leaves the first one open.
    if (asked) {
        if (listener) listener->OnPurchaseFailed(*product, StorePurchaseFailureReason::EXISTING_PURCHASE_PENDING);
        return;
    }
    asked = product;
}

void SandboxStore::Complete() {
    if (!asked) return;
    StorePurchase purchase;
    purchase.product = *asked;
    // Cleared before delivery, so the listener can ask for the next purchase from within
    // ProcessPurchase.
    asked.reset();
    ++transactionCounter;
    const int64_t date = now();
    // The counter tells apart purchases made in the same second and is saved with the state: date
    // 1000 and counter 7 give "SANDBOX-1000-000007".
    purchase.transactionId = fmt::format("SANDBOX-{}-{:06}", date, transactionCounter);
    purchase.receipt.push_back({purchase.product.id, purchase.transactionId, date});
    // Kept before the game hears of it, so a purchase is never lost between the two.
    pending.push_back(purchase);
    Save();
    Deliver(purchase);
}

void SandboxStore::Cancel() { EndAsked(StorePurchaseFailureReason::USER_CANCELLED); }

void SandboxStore::Fail() { EndAsked(StorePurchaseFailureReason::PAYMENT_DECLINED); }

void SandboxStore::EndAsked(StorePurchaseFailureReason reason) {
    if (!asked) return;
    // Copied first because the reset destroys the asked product; the reset precedes the call so
    // the listener may start another purchase at once.
    const StoreProduct product = *asked;
    asked.reset();
    if (listener) listener->OnPurchaseFailed(product, reason);
}

void SandboxStore::Deliver(const StorePurchase& purchase) {
    if (!listener) return;
    // Any other result leaves the purchase in pending, to be confirmed later by its transaction id
    // or replayed by a later Initialize.
    if (listener->ProcessPurchase(purchase) == StoreProcessingResult::COMPLETE)
        ConfirmPendingPurchase(purchase.transactionId);
}

void SandboxStore::ConfirmPendingPurchase(const std::string& transactionId) {
    const auto before = pending.size();
    std::erase_if(pending, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    // An unknown or already confirmed id removes nothing, so the file is not written again.
    if (pending.size() != before) Save();
}

std::optional<StoreProduct> SandboxStore::Find(const std::string& id) const {
    for (const auto& product : products)
        if (product.id == id) return product;
    return std::nullopt;
}

bool SandboxStore::Load(std::string& error) {
    if (!stateFile) return true;
    std::error_code code;
    // A file that does not exist yet is a normal first start: the counter and pending list stay as
    // they are.
    if (!std::filesystem::exists(*stateFile, code)) return true;
    try {
        std::ifstream in(*stateFile);
        const nlohmann::json state = nlohmann::json::parse(in);
        // A missing counter or list falls back to 0 or empty, whereas one of the wrong type throws
        // and fails the load.
        transactionCounter = state.value("transactionCounter", int64_t{0});
        pending.clear();
        for (const auto& purchase : state.value("pending", nlohmann::json::array())) pending.push_back(FromJson(purchase));
        return true;
    } catch (const std::exception& e) {
        error = "[SandboxStore] the state file " + stateFile->string() + " cannot be read: " + e.what();
        return false;
    }
}

void SandboxStore::Save() const {
    if (!stateFile) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& purchase : pending) list.push_back(ToJson(purchase));
    const nlohmann::json state{{"transactionCounter", transactionCounter}, {"pending", list}};
    std::error_code code;
    std::filesystem::create_directories(stateFile->parent_path(), code);
    // Written beside and renamed over, so a stop halfway leaves the last whole state.
    const auto temporary = std::filesystem::path(stateFile->string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << state.dump(2);
    }
    // The stream's own scope has ended by here, so the file is flushed and closed before it takes
    // the real name.
    std::filesystem::rename(temporary, *stateFile, code);
}

}  // namespace Platform
