/*
 * Buys a diamond pack by clicks in a headless game whose data lives in a temporary folder, then
 * starts further games on that folder to check that one transaction is granted once. Runs share
 * nothing but the folder, which holds the saved documents and the sandbox store's JSON file. A
 * game is therefore destroyed before its files are read or edited, and the next one has to rebuild
 * its state from them. The second test breaks the store file before start-up and checks how a
 * purchase then ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/Dispatcher.h"
#include "persistence/SignInManager.h"
#include "persistence/StartUpGame.h"
#include "platform/SandboxStore.h"
#include "platform/SqliteDocumentDatabase.h"
#include "platform/TempDirectory.h"

namespace {

using Platform::Document;
using StartUpTest::StartUpGame;

// Balances are checked as the starting amount plus multiples of this: +60 after the real purchase,
// +120 after the unknown replay.
constexpr int64_t kPouch = 60;  // the bundled first pack

// Opens a database of its own on the folder, apart from any game. A missing document gives an
// empty optional; a failed read also marks the test as failed but lets it run on.
std::optional<Document> ReadSaved(const std::filesystem::path& folder, const Platform::DocumentPath& path) {
    Engine::Dispatcher dispatcher;
    Platform::SqliteDocumentDatabase database(folder, dispatcher);
    std::optional<Document> found;
    database.ReadDocument(path, [&](const Platform::DocumentStatus& status, const Platform::DocumentSnapshot& snapshot) {
        EXPECT_TRUE(status.ok) << status.error;
        if (snapshot.Exists()) found = snapshot.Data();
    });
    // The callback writes to a local by reference, so it must have run before the return. Draining
    // after the flush lets completions that the flush leaves on the dispatcher run here.
    database.Flush();
    dispatcher.Drain();
    return found;
}

StartUpTest::Options OnDisk(const std::filesystem::path& folder) {
    StartUpTest::Options options;
    options.dataDir = folder;
    return options;
}

// Clicks as soon as the view takes a click (after its page or popup has come in).
bool ClickWhenReady(App::HeadlessGame& game, const std::string& path) {
    // The click itself is the condition, so the first click that is taken also ends the wait and
    // no second one follows. False means that none was taken within the limit.
    return game.StepUntil([&] { return game.Click(path); }, 300);
}

// Goes to the shop through the state instead of by clicks, and clears the current popup first so
// that none is left over the page.
void OpenShop(App::HeadlessGame& game) {
    game.core().appState->SetCurrentPopup(App::MiniPopupType::NONE);
    game.core().appState->SetCurrentPage(App::PageType::SHOP);
}

// A purchase the store delivered but the game never confirmed, as a stop between the two leaves it.
void LeavePending(const std::filesystem::path& folder, const std::string& transactionId) {
    const auto file = folder / Platform::SandboxStore::DEFAULT_FILE_NAME;
    // An existing file is extended, so two calls in a row leave two pending purchases; without a
    // file the state starts with an empty list.
    nlohmann::json state = std::filesystem::exists(file)
                               ? nlohmann::json::parse(TempDirectory::ReadBytes(file))
                               : nlohmann::json{{"transactionCounter", 0}, {"pending", nlohmann::json::array()}};
    // The extra braces make the receipt a list holding one object, which repeats the product and
    // transaction ids of the entry around it.
    state["pending"].push_back({{"productId", "diceworlds.diamond.60"},
                                {"transactionId", transactionId},
                                {"receipt", {{{"productId", "diceworlds.diamond.60"},
                                              {"transactionId", transactionId},
                                              {"purchaseDate", StartUpTest::kNoon}}}}});
    TempDirectory::WriteBytes(file, state.dump());
}

// A pack bought in the store's dialog is granted and saved with its receipt; the game stopping and
// starting again grants nothing more, and a purchase the store replays is granted once, whether the
// game had granted it before it stopped or not.
TEST(ShopScenarioTest, APurchaseIsGrantedOnceAcrossStopsAndReplays) {
    // Declared before the games, so it is destroyed after them and the folder outlasts each run.
    TempDirectory folder;
    std::string uid;
    std::string transaction;
    int64_t diamonds = 0;
    {
        StartUpGame first(OnDisk(folder.Path()));
        ASSERT_TRUE(first.game->StartUp());
        uid = App::SignInManager::Instance()->uid().value();
        auto& user = *first.game->core().userState;
        auto& app = *first.game->core().appState;
        // The starting balance is read, not assumed to be zero; later checks compare against it.
        diamonds = user.Diamond();
        OpenShop(*first.game);
        ASSERT_TRUE(ClickWhenReady(*first.game, "ShopPage/Diamonds/Pack0/Buy"));
        EXPECT_TRUE(app.IsLoadingPopupOpened());
        ASSERT_TRUE(ClickWhenReady(*first.game, "SandboxStorePopup/Card/CompleteButton"));
        EXPECT_FALSE(app.IsLoadingPopupOpened());
        EXPECT_EQ(user.Diamond(), diamonds + kPouch);
        EXPECT_EQ(user.PurchaseCount(), 1);
        EXPECT_DOUBLE_EQ(user.LtvDict().at("USD"), 0.99);
        ASSERT_EQ(user.GrantedTransactionList().size(), 1u);
        // The store chooses this id, so it is taken from the game here; it names the receipt
        // document and is replayed later.
        transaction = user.GrantedTransactionList()[0];
        first.game->Step(2);
    }
    const auto receipt = ReadSaved(folder.Path(), {"receiptDatabase", transaction});
    ASSERT_TRUE(receipt);
    EXPECT_EQ((*receipt)["product_id"], "diceworlds.diamond.60");
    EXPECT_EQ((*receipt)["purchase_price"], "0.99");
    EXPECT_EQ((*receipt)["currency_code"], "USD");
    EXPECT_EQ((*receipt)["transaction_id"], transaction);
    EXPECT_EQ((*receipt)["author_uid"], uid);
    EXPECT_TRUE(ReadSaved(folder.Path(), {"userData", uid, "duump", "firstPurchaseDump"}));
    EXPECT_EQ((*ReadSaved(folder.Path(), {"userInventory", uid}))["diamond"], diamonds + kPouch);

    {
        // This run has no pending purchase planted, so the balance and count must come back from
        // the saved data alone.
        StartUpGame second(OnDisk(folder.Path()));
        ASSERT_TRUE(second.game->StartUp());
        second.game->Step(3);
        EXPECT_EQ(second.game->core().userState->Diamond(), diamonds + kPouch);
        EXPECT_EQ(second.game->core().userState->PurchaseCount(), 1);
    }

    // The store replays the granted purchase and one the game never heard of.
    LeavePending(folder.Path(), transaction);
    // Of the two entries now pending, the first has an id already in the granted list and adds 0,
    // while this one is new and adds 60. The third run thus ends at +120 with two purchases and
    // two granted ids.
    LeavePending(folder.Path(), "SANDBOX-REPLAYED-000099");
    {
        StartUpGame third(OnDisk(folder.Path()));
        ASSERT_TRUE(third.game->StartUp());
        third.game->Step(3);
        auto& user = *third.game->core().userState;
        EXPECT_EQ(user.Diamond(), diamonds + 2 * kPouch);
        EXPECT_EQ(user.PurchaseCount(), 2);
        EXPECT_EQ(user.GrantedTransactionList().size(), 2u);
        third.game->Step(2);
    }
    const auto store = nlohmann::json::parse(
        TempDirectory::ReadBytes(folder.Path() / Platform::SandboxStore::DEFAULT_FILE_NAME));
    // The duplicate must leave the list too, although it granted nothing; otherwise the store
    // would offer it again at each start.
    EXPECT_TRUE(store["pending"].empty()) << "both replays were confirmed";
    StartUpGame fourth(OnDisk(folder.Path()));
    ASSERT_TRUE(fourth.game->StartUp());
    fourth.game->Step(3);
    EXPECT_EQ(fourth.game->core().userState->Diamond(), diamonds + 2 * kPouch);
}

// A store that could not start delivers nothing: the purchase fails at once and the loading popup goes.
TEST(ShopScenarioTest, AStoreThatFailedToStartFailsThePurchaseAtOnce) {
    TempDirectory folder;
    // Written before the game is built, so the store meets text that is not valid JSON when it
    // starts. The game itself must still start up.
    TempDirectory::WriteBytes(folder.Path() / Platform::SandboxStore::DEFAULT_FILE_NAME, "{ broken");
    StartUpGame game(OnDisk(folder.Path()));
    ASSERT_TRUE(game.game->StartUp());
    auto& user = *game.game->core().userState;
    auto& app = *game.game->core().appState;
    const int64_t diamonds = user.Diamond();
    OpenShop(*game.game);
    ASSERT_TRUE(ClickWhenReady(*game.game, "ShopPage/Diamonds/Pack0/Buy"));
    // Checked right after the click, with no store dialog to complete and no further wait.
    EXPECT_FALSE(app.IsLoadingPopupOpened());
    EXPECT_EQ(user.Diamond(), diamonds);
    EXPECT_EQ(user.PurchaseCount(), 0);
}

}  // namespace
