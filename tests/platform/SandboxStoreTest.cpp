/*
 * Plays a shop session against the sandbox store: initialise it with products, ask for a purchase,
 * then answer its dialog with Complete, Cancel or Fail. A RecordingListener collects what the
 * store reports and decides whether a purchase is confirmed. The state lives in a file in the
 * test's folder, so building another store on that file acts as a restart and brings back
 * unconfirmed purchases. Refused requests and an unreadable state file are covered as well.
 */
#include "platform/SandboxStore.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Platform::SandboxStore;
using Platform::StorePurchaseFailureReason;

// Hears everything the store says and answers purchases as told.
class RecordingListener : public Platform::StoreListener {
public:
    void OnInitialized(Platform::Store&) override { ++initialized; }
    void OnInitializeFailed(const std::string& error) override { failedToStart = error; }
    Platform::StoreProcessingResult ProcessPurchase(const Platform::StorePurchase& purchase) override {
        purchases.push_back(purchase);
        // Returned to the store, which keeps the purchase for the next start on PENDING and drops
        // it on COMPLETE.
        return answer;
    }
    void OnPurchaseFailed(const Platform::StoreProduct& product, StorePurchaseFailureReason reason) override {
        failures.push_back({product.id, reason});
    }

    int initialized = 0;
    std::string failedToStart;
    Platform::StoreProcessingResult answer = Platform::StoreProcessingResult::COMPLETE;
    std::vector<Platform::StorePurchase> purchases;
    std::vector<std::pair<std::string, StorePurchaseFailureReason>> failures;
};

// Nothing here carries a price: the $4.99 and 0.99 expected below come from the store itself.
const std::vector<Platform::StoreProductDefinition> kProducts{{"pack.60", {}}, {"pack.330", {}}};

class SandboxStoreTest : public ::testing::Test {
protected:
    SandboxStoreTest() {
        // Seed and test name together keep the folders of different tests apart; clearing the
        // folder first removes what an aborted run left.
        folder = std::filesystem::temp_directory_path() /
                 ("sandbox-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~SandboxStoreTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path File() const { return folder / SandboxStore::DEFAULT_FILE_NAME; }
    // Each call builds a new store over the same file, which is how the tests restart it. The
    // clock is fixed, so the purchase date in a receipt can be compared exactly.
    SandboxStore Store() const { return SandboxStore(File(), [] { return int64_t{1700000000}; }); }

    std::filesystem::path folder;
};

TEST_F(SandboxStoreTest, TheDialogCompletesCancelsOrFailsAPurchase) {
    struct Case {
        const char* name;
        // A pointer to the member function lets one loop body press each of the three buttons.
        void (SandboxStore::*answer)();
        bool purchased;
        StorePurchaseFailureReason reason;
    } cases[] = {
        {"complete", &SandboxStore::Complete, true, {}},
        {"cancel", &SandboxStore::Cancel, false, StorePurchaseFailureReason::USER_CANCELLED},
        {"fail", &SandboxStore::Fail, false, StorePurchaseFailureReason::PAYMENT_DECLINED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the state of the previous case is deleted to let each
        // begin with a new store.
        std::filesystem::remove(File());
        // Declared before the store, so it is destroyed after it: the store holds a plain pointer
        // to it.
        RecordingListener listener;
        SandboxStore store = Store();
        store.Initialize(kProducts, &listener);
        ASSERT_EQ(listener.initialized, 1);
        EXPECT_EQ(store.GetMetadata("pack.330")->localizedPriceString, "$4.99");

        store.InitiatePurchase("pack.330");
        // The purchase now waits as a question. Neither a purchase nor a failure is reported until
        // one of the answers is called.
        ASSERT_TRUE(store.AskedProduct());
        EXPECT_TRUE(listener.purchases.empty()) << "nothing happens before the player answers";
        (store.*c.answer)();
        EXPECT_FALSE(store.AskedProduct());

        ASSERT_EQ(listener.purchases.size(), c.purchased ? 1u : 0u);
        if (c.purchased) {
            const auto& purchase = listener.purchases[0];
            EXPECT_EQ(purchase.product.id, "pack.330");
            EXPECT_EQ(purchase.product.metadata.isoCurrencyCode, "USD");
            EXPECT_EQ(purchase.product.metadata.localizedPrice, 4.99);
            ASSERT_EQ(purchase.receipt.size(), 1u);
            EXPECT_EQ(purchase.receipt[0].transactionId, purchase.transactionId);
            EXPECT_EQ(purchase.receipt[0].purchaseDate, 1700000000);
            EXPECT_FALSE(purchase.transactionId.empty());
            EXPECT_TRUE(store.PendingPurchases().empty()) << "a completed answer confirms it";
        } else {
            ASSERT_EQ(listener.failures.size(), 1u);
            EXPECT_EQ(listener.failures[0].first, "pack.330");
            EXPECT_EQ(listener.failures[0].second, c.reason);
        }
        // An answer with no purchase asked does nothing.
        (store.*c.answer)();
        // Still 1 after the second answer: the question was cleared by the first, so no second
        // report follows.
        EXPECT_EQ(listener.purchases.size() + listener.failures.size(), 1u);
    }
}

TEST_F(SandboxStoreTest, RefusedPurchasesFailAtOnceWithTheirReason) {
    RecordingListener listener;
    SandboxStore store = Store();
    store.InitiatePurchase("pack.60");  // before the store is up
    store.Initialize(kProducts, &listener);
    store.InitiatePurchase("not.sold");
    store.InitiatePurchase("pack.60");
    store.InitiatePurchase("pack.330");  // while the dialog asks about the first
    // Four requests but two failures: the one before Initialize had no listener to tell, and the
    // first "pack.60" after it is waiting in the dialog.
    ASSERT_EQ(listener.failures.size(), 2u);
    EXPECT_EQ(listener.failures[0].second, StorePurchaseFailureReason::PRODUCT_UNAVAILABLE);
    EXPECT_EQ(listener.failures[1].second, StorePurchaseFailureReason::EXISTING_PURCHASE_PENDING);
    // The refused "pack.330" must not replace the question already on screen.
    EXPECT_EQ(store.AskedProduct()->id, "pack.60");
}

// A purchase the game did not confirm (it stopped first, or answered PENDING) comes back at the next
// start, with the same transaction id; a confirmed one never does.
TEST_F(SandboxStoreTest, UnconfirmedPurchasesAreReplayedAtTheNextStart) {
    std::string transaction;
    {
        RecordingListener listener;
        // Leaves the purchase unconfirmed, so it has to be in the file when this store goes away.
        listener.answer = Platform::StoreProcessingResult::PENDING;
        SandboxStore store = Store();
        store.Initialize(kProducts, &listener);
        store.InitiatePurchase("pack.60");
        store.Complete();
        ASSERT_EQ(listener.purchases.size(), 1u);
        transaction = listener.purchases[0].transactionId;
        EXPECT_EQ(store.PendingPurchases().size(), 1u);
    }
    {
        RecordingListener listener;
        SandboxStore store = Store();
        store.Initialize(kProducts, &listener);
        // The replay arrives during Initialize, without a new request. This listener answers
        // COMPLETE by default, which confirms it and empties the pending list.
        ASSERT_EQ(listener.purchases.size(), 1u);
        EXPECT_EQ(listener.purchases[0].transactionId, transaction);
        // The replayed purchase carries full product data again, not just its id.
        EXPECT_EQ(listener.purchases[0].product.metadata.localizedPrice, 0.99);
        EXPECT_TRUE(store.PendingPurchases().empty());

        store.InitiatePurchase("pack.60");
        store.Complete();
        EXPECT_NE(listener.purchases.back().transactionId, transaction) << "every purchase has its own id";
    }
    RecordingListener listener;
    SandboxStore store = Store();
    store.Initialize(kProducts, &listener);
    // The third start stays silent because both earlier purchases, the replayed one and the new
    // one, were confirmed.
    EXPECT_TRUE(listener.purchases.empty());
}

TEST_F(SandboxStoreTest, AStateFileItCannotReadFailsTheInitialisation) {
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the store reads it.
    std::ofstream(File()) << "{ not json";
    RecordingListener listener;
    SandboxStore store = Store();
    store.Initialize(kProducts, &listener);
    EXPECT_EQ(listener.initialized, 0);
    // Failure is reported through the listener with the file's name in the message, and the store
    // then stays unusable: no metadata is given out.
    EXPECT_NE(listener.failedToStart.find("sandbox_store.json"), std::string::npos);
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_FALSE(store.GetMetadata("pack.60"));
}

}  // namespace
