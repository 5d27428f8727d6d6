/*
 * Tests saving and loading against a real SQLite file in a temporary folder. Each Start stands for
 * one launch of the app: it opens the database, signs in a fixed user and prepares three worlds,
 * and its destructor finishes pending writes so that the next Start on the same folder finds them.
 * Tests change user state or write documents directly, then load and compare the restored state or
 * stored documents. The later tests check that a load that fails leaves the stored data alone.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/WorldPrecondition.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/CoreSceneFixture.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "persistence/GameSaveManager.h"
#include "persistence/SignInManager.h"
#include "platform/AuthService.h"
#include "platform/DocumentDatabase.h"
#include "platform/SqliteDocumentDatabase.h"
#include "stage/model/QuestBoardModel.h"

namespace {

using App::GameSaveManager;
using Platform::Document;
using Platform::DocumentPath;
using Platform::DocumentStatus;

constexpr const char* kUid = "PlayerOne0000000000000000000";

// A sign-in service with one user already signed in, as at a start after an earlier sign-in.
class SignedInAuth : public Platform::AuthService {
public:
    std::optional<Platform::AuthUser> CurrentUser() const override {
        return Platform::AuthUser{.uid = kUid,
                                  .isAnonymous = true,
                                  .providerId = "",
                                  .displayName = "",
                                  .email = "",
                                  .photoUrl = ""};
    }
    // Reports at once, so whoever registers the handler learns of the signed-in user without a
    // sign-in call. The completions of the calls below are never invoked, so no test may wait for
    // one.
    void SetStateChangedHandler(Platform::AuthStateHandler handler) override { handler(); }
    void SignInAnonymously(Platform::AuthCompletion) override {}
    void SignInWithCredential(const std::string&, const std::string&, const std::string&,
                              Platform::AuthCompletion) override {}
    void LinkWithCredential(const std::string&, const std::string&, Platform::AuthCompletion) override {}
    void SignOut() override {}
};

class TempDir {
public:
    TempDir() {
        // The test name keeps the folders of different tests apart. A folder left behind by an
        // interrupted run is deleted first, because old saves would change what a first start
        // sees.
        path = std::filesystem::temp_directory_path() /
               ("dw-saves-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

std::string Bytes(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
    // string, so a caller comparing two results must rule that out.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One app start on the save folder: the stores, the database and a signed-in user.
struct Start {
    explicit Start(const std::filesystem::path& folder) {
        database = std::make_shared<Platform::SqliteDocumentDatabase>(folder, world.scene.dispatcher());
        // Both services are registered before Init, so the sign-in manager starts with the user
        // already available.
        world.scene.services().Set<Platform::DocumentDatabase>(database);
        world.scene.services().Set<Platform::AuthService>(std::make_shared<SignedInAuth>());
        App::SignInManager::Instance()->Init();
        // Fixed faces and rewards, so fresh boards can be made without the bundled settings.
        App::WorldPrecondition fixed;
        const App::WorldPrecondition::Matrix noDoubles(3, std::vector<bool>(3, false));
        const App::WorldPrecondition::RewardList rewards(12, App::RewardType::NONE);
        fixed.PREDEFINE_QUEST_DOUBLE_MATRIX = noDoubles;
        fixed.PREDEFINE_DUNGEON_DOUBLE_MATRIX = noDoubles;
        fixed.PREDEFINE_QUEST_REWARD_LIST = rewards;
        fixed.PREDEFINE_DUNGEON_REWARD_LIST = rewards;
        fixed.PREDEFINE_REINFORCE_REWARD_LIST = rewards;
        fixed.PREDEFINE_ADVENTURE_REWARD_LIST = rewards;
        // Three worlds are configured before UpdateWorldSize, which sizes the app state to match;
        // the tests rely on this when they expect three try counts and boards 0 to 2.
        App::WorldSettingModel::Instance()->settings->WORLD_PRECONDITION_LIST.assign(3, fixed);
        world.app->UpdateWorldSize();
    }
    // Saves are often issued without waiting for them, so they are carried through here, before
    // the next Start reads the folder.
    ~Start() { Settle(); }

    void Settle() {
        // Flush finishes the database work and Drain runs the resulting callbacks, which may issue
        // further reads or writes. One pass is therefore not enough for a chained load; a chain
        // needing more than eight rounds would show up as "loading never ended".
        for (int round = 0; round < 8; ++round) {
            database->Flush();
            world.scene.dispatcher().Drain();
        }
    }

    // Turns the asynchronous load into a plain call by settling before it returns. If the callback
    // never came, the test is marked as failed and a failure status is returned, so callers need
    // not handle a missing result.
    DocumentStatus Load() {
        std::optional<DocumentStatus> result;
        GameSaveManager::LoadSaveData([&](const DocumentStatus& status) { result = status; });
        Settle();
        EXPECT_TRUE(result.has_value()) << "loading never ended";
        return result.value_or(DocumentStatus::Failure("never ended"));
    }

    // Returns nothing for a document that does not exist. A read error also fails the test, but
    // the assertion leaves only the callback, so the caller still gets an empty result.
    std::optional<Document> Read(const DocumentPath& path) {
        std::optional<Document> found;
        database->ReadDocument(path, [&](const DocumentStatus& status, const Platform::DocumentSnapshot& snapshot) {
            ASSERT_TRUE(status.ok) << status.error;
            if (snapshot.Exists()) found = snapshot.Data();
        });
        Settle();
        return found;
    }

    // Declared before the database, which is built on this scene's dispatcher.
    CoreTest::CoreScene world;
    std::shared_ptr<Platform::SqliteDocumentDatabase> database;
};

class GameSaveManagerTest : public ::testing::Test {
protected:
    TempDir folder;
    std::filesystem::path File() const { return folder.path / Platform::SqliteDocumentDatabase::FILE_NAME; }
};

TEST_F(GameSaveManagerTest, FirstStartCreatesEveryDocumentFromTheDefaults) {
    Start start(folder.path);
    ASSERT_TRUE(start.Load().ok);
    EXPECT_TRUE(start.world.user->initialized);

    auto user = start.Read({"userData", kUid});
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)["equipedArtifact"], App::UserState::DEFAULT_ARTIFACT);
    EXPECT_TRUE((*user)["stageCountList"].is_array());
    EXPECT_EQ((*user)["tryCount"], (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ((*user)["accumulateGachaList"], (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_TRUE((*user)["ltvDict"].is_object());
    EXPECT_EQ((*user)["isLastGameResult"], false);
    EXPECT_EQ((*user)["author_uid"], kUid);
    // Asked with contains because the bracket operator on a mutable JSON object would add the
    // missing key as null.
    EXPECT_FALSE(user->contains("purchaseCount"));
    const auto& race = (*user)["dailyRaceData"];
    EXPECT_EQ(race["lastClearDate"], -1);
    EXPECT_TRUE(race.contains("publishDate"));
    for (const auto& [key, value] : race.items()) EXPECT_TRUE(value.is_number_integer()) << key;

    auto inventory = start.Read({"userInventory", kUid});
    ASSERT_TRUE(inventory);
    EXPECT_EQ((*inventory)["credit"], 900);
    EXPECT_EQ((*inventory)["heart"], App::UserState::MAX_HEART);
    // Hearts start at the maximum, and the time of the next heart is then stored as -1.
    EXPECT_EQ((*inventory)["nextHeartTimeStamp"], -1);
    EXPECT_EQ((*inventory)["diamond"], 30);
    for (const char* item : {"item_A", "item_B", "item_C", "itemGachaSilver", "itemGachaGold"})
        EXPECT_EQ((*inventory)[item], 0) << item;
    EXPECT_EQ((*inventory)["ownedArtifactList"], (std::vector<std::string>{App::UserState::DEFAULT_ARTIFACT}));
    EXPECT_EQ((*inventory)["author_uid"], kUid);

    for (const char* id : {"0", "1", "2"}) {
        SCOPED_TRACE(id);
        auto board = start.Read({"userData", kUid, "boardData", id});
        ASSERT_TRUE(board);
        for (const char* list : {"questBoardTileMatrix", "questRewardList", "questDoubleTilePattern",
                                 "dungeonBoardTileMatrix", "dungeonRewardList", "dungeonDoubleTilePattern",
                                 "reinforceBoardSequnce", "reinforceRewardList", "adventureBoardSequnce",
                                 "adventureRewardList"})
            EXPECT_TRUE((*board)[list].is_array()) << list;
        EXPECT_TRUE((*board)["worldSkilIndex"].is_number_integer());
        // Using at makes a missing key throw, so extraData has to be stored explicitly as null,
        // not left out.
        for (const auto& reward : (*board)["questRewardList"]) EXPECT_TRUE(reward.at("extraData").is_null());
    }
}

TEST_F(GameSaveManagerTest, SecondStartRestoresWhatTheFirstSaved) {
    std::vector<App::DiceTileInfo> savedTiles;
    {
        Start first(folder.path);
        ASSERT_TRUE(first.Load().ok);
        auto& user = *first.world.user;
        // No inventory save is called after these setters, yet the second start expects the
        // values, so a change must reach the store without one.
        user.SetCredit(1234);
        user.SetDiamond(77);
        user.SetItemB(3);
        user.SetHeart(2);
        user.UpdateStageCountList(1);
        GameSaveManager::UpdateUserStageCount();
        user.SetIsLastGameWin(true);

        auto* quest = first.world.app->GetQuestBoard(1);
        App::DiceTileInfo tile;
        tile.value = 6;
        tile.isCollected = true;
        quest->tileMatrix = {tile, App::DiceTileInfo{}};
        GameSaveManager::UpdateBoardData(1);
        // The original tile has isCollected set, and that flag does not survive a save. The
        // expected tile is therefore built with the two-argument constructor instead of being a
        // plain copy; the value 6 does survive.
        savedTiles = {App::DiceTileInfo(tile, true), App::DiceTileInfo{}};
    }
    // The first start has gone out of scope by now, so everything checked below comes from the
    // folder and not from shared memory.
    Start second(folder.path);
    ASSERT_TRUE(second.Load().ok);
    const auto& user = *second.world.user;
    EXPECT_EQ(user.Credit(), 1234);
    EXPECT_EQ(user.Diamond(), 77);
    EXPECT_EQ(user.ItemB(), 3);
    EXPECT_EQ(user.Heart(), 2);
    EXPECT_EQ(user.StageCountList().at(1), 1);
    EXPECT_TRUE(user.IsLastGameWin());
    EXPECT_EQ(second.world.app->GetQuestBoard(1)->tileMatrix, savedTiles) << "collected flags are not saved";
}

TEST_F(GameSaveManagerTest, StoredNextHeartTimeWinsOverTheOneTheHeartSetterStarts) {
    {
        Start first(folder.path);
        ASSERT_TRUE(first.Load().ok);
        // Writes straight to the database, bypassing the user state, to get a heart count below
        // the maximum together with a recognisable time. While loading, setting one heart starts a
        // countdown with a time of its own, so the stored 42 must be applied after it. FAIL keeps
        // the update from creating a document if none exists.
        first.database->UpdateFields({"userInventory", kUid}, Document{{"heart", 1}, {"nextHeartTimeStamp", 42}},
                                     nullptr, Platform::MissingDocument::FAIL);
    }
    Start second(folder.path);
    ASSERT_TRUE(second.Load().ok);
    EXPECT_EQ(second.world.user->Heart(), 1);
    EXPECT_EQ(second.world.user->NextHeartTimeStamp(), 42);
}

TEST_F(GameSaveManagerTest, PurchaseCountTakesTheFirstPurchaseSnapshotAndUserStateDropsIt) {
    Start start(folder.path);
    ASSERT_TRUE(start.Load().ok);
    // The first purchase does two things: it stores a snapshot of the inventory, still with the
    // starting 900 credits, and writes the count into the user document.
    start.world.user->SetPurchaseCount(1);
    start.Settle();
    auto dump = start.Read({"userData", kUid, "duump", "firstPurchaseDump"});
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["credit"], 900);
    EXPECT_EQ((*dump)["author_uid"], kUid);
    // The fallback of -1 tells a missing key from a stored count.
    EXPECT_EQ(start.Read({"userData", kUid})->value("purchaseCount", -1), 1);

    GameSaveManager::UpdateUserState();
    // Saving the user state replaces the whole document, so a field it does not include, such as
    // purchaseCount, is lost.
    EXPECT_FALSE(start.Read({"userData", kUid})->contains("purchaseCount"));
}

TEST_F(GameSaveManagerTest, UserDocumentWithoutDailyRaceIsRewrittenWithANewRace) {
    {
        Start first(folder.path);
        // This start never loads, so the folder holds a user document with a single field and no
        // inventory or boards.
        first.database->ReplaceDocument({"userData", kUid}, Document{{"equipedArtifact", "A7"}}, nullptr);
    }
    Start second(folder.path);
    ASSERT_TRUE(second.Load().ok);
    auto user = second.Read({"userData", kUid});
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)["equipedArtifact"], "A7");
    // The race missing from the stored document was created during loading and written back, while
    // the artifact already there was kept.
    EXPECT_EQ((*user)["dailyRaceData"]["lastClearDate"], -1);
    EXPECT_EQ(second.world.user->TryCount(), (std::vector<int64_t>{0, 0, 0})) << "absent keys keep defaults";
}

// A save the game cannot read must stop loading and stay exactly as it was, never replaced by defaults.
TEST_F(GameSaveManagerTest, UnreadableSavesStopLoadingAndStayUntouched) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& folder)> make;
    } cases[] = {
        {"not a database",
         [](const std::filesystem::path& folder) {
             std::ofstream(folder / Platform::SqliteDocumentDatabase::FILE_NAME, std::ios::binary)
                 << "these are not the saves you are looking for\n";
         }},
        {"another program's database",
         [](const std::filesystem::path& folder) {
             sqlite3* db = nullptr;
             const auto file = (folder / Platform::SqliteDocumentDatabase::FILE_NAME).string();
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             // The file is a valid SQLite database but holds only a foreign table, so opening it
             // succeeds and the game has to notice the wrong contents itself.
             sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hello');", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a field of the wrong type",
         [](const std::filesystem::path& folder) {
             {
                 Start first(folder);
                 ASSERT_TRUE(first.Load().ok);
                 // The document is complete apart from one value of the wrong type, so the load
                 // fails on reading a field and not on opening the file.
                 first.database->UpdateFields({"userInventory", kUid}, Document{{"credit", "a lot"}}, nullptr,
                                              Platform::MissingDocument::FAIL);
             }
             // Fold the write-ahead log into the file, so the bytes compared below hold every save.
             sqlite3* db = nullptr;
             const auto file = (folder / Platform::SqliteDocumentDatabase::FILE_NAME).string();
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a malformed board tile",
         [](const std::filesystem::path& folder) {
             Start first(folder);
             ASSERT_TRUE(first.Load().ok);
             first.database->UpdateFields({"userData", kUid, "boardData", "1"},
                                          Document{{"questBoardTileMatrix", {{{"value", "six"}}}}}, nullptr,
                                          Platform::MissingDocument::FAIL);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture makes one folder per test, so it is emptied here to keep the cases apart.
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        c.make(folder.path);
        const std::string before = Bytes(File());
        // An assertion inside make leaves only that function. Without this check, a file that was
        // never written would compare equal as empty before and after.
        ASSERT_FALSE(before.empty());
        {
            // The capture begins before the start, so that errors logged while opening the
            // database are caught too.
            Engine::LogCapture log;
            Start start(folder.path);
            const auto status = start.Load();
            EXPECT_FALSE(status.ok);
            EXPECT_FALSE(status.error.empty());
            EXPECT_TRUE(log.Contains(status.error));
            EXPECT_FALSE(start.world.user->initialized);
            // An explicit save after the failed load must also write nothing; otherwise the
            // defaults in memory would replace the player's inventory.
            GameSaveManager::UpdateInventoryState();
        }
        // Read after the inner scope has ended, when the destructor has carried out any write
        // still waiting.
        const std::string after = Bytes(File());
        EXPECT_EQ(after, before);
    }
}

// Loading creates what is missing, but only once every read has succeeded: a save that fails half-way
// must not gain a user document made from defaults.
TEST_F(GameSaveManagerTest, WritesOfAFailedLoadAreNeverIssued) {
    struct Case {
        const char* name;
        Document user;  // null: no user document
    } cases[] = {
        {"a fresh user whose inventory cannot be read", nullptr},
        {"a user document without a daily race", Document{{"equipedArtifact", "A7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        {
            Start setup(folder.path);
            if (!c.user.is_null()) setup.database->ReplaceDocument({"userData", kUid}, c.user, nullptr);
            // The heart count is text, so reading the inventory fails although the user document,
            // or its absence, is no obstacle. Both cases would normally make the load write a user
            // document, which is what must not happen.
            setup.database->ReplaceDocument({"userInventory", kUid}, Document{{"heart", "full"}}, nullptr);
        }
        Start start(folder.path);
        EXPECT_FALSE(start.Load().ok);
        // Load and Read both settle the database, so a write issued by the failed load would be
        // visible here.
        auto user = start.Read({"userData", kUid});
        if (c.user.is_null()) {
            EXPECT_FALSE(user.has_value()) << "no user document was made";
        } else {
            ASSERT_TRUE(user.has_value());
            // The whole document is compared, so an added daily race would be noticed as well as a
            // changed artifact.
            EXPECT_EQ(*user, c.user) << "the user document was not rewritten";
        }
        // Boards are created by a successful first load too, and here not even the first may
        // exist.
        EXPECT_FALSE(start.Read({"userData", kUid, "boardData", "0"}).has_value());
    }
}

}  // namespace
