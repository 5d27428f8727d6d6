/*
 * Runs the save manager against a real SQLite file in a temporary folder and checks what reaches
 * the disk and what a later start reads back. A Start stands for one run of the game; many tests
 * open one, change its stores, let it close and open a second on the same folder. Changes travel
 * from the stores to the manager, through RecordingDatabase into SQLite, and completions return
 * over the scene's dispatcher, so a test settles before it looks at the file. Edits and reads made
 * on the SQLite database directly bypass the recorder and stand for a save changed from outside.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "config/WorldPrecondition.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/CoreSceneFixture.h"
#include "core/GlobalEventStream.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "persistence/GameSaveManager.h"
#include "persistence/SignInManager.h"
#include "platform/AuthService.h"
#include "platform/DocumentDatabase.h"
#include "platform/SqliteDocumentDatabase.h"
#include "platform/SmallFilesystem.h"
#include "services/LeaderBoardUtils.h"
#include "stage/model/QuestBoardModel.h"

namespace {

using App::GameSaveManager;
using Platform::Document;
using Platform::DocumentPath;
using Platform::DocumentStatus;

// Part of the path of the user, inventory and board documents, and the text that RecordingDatabase
// shortens to "ID". Each Start signs in with it, which is why a second Start on the same folder
// finds the documents of the first.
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
    // Calls the handler inside the registration and does not keep it, so whoever registers learns
    // of the user at once, without waiting for the dispatcher. No later state change is ever
    // reported.
    void SetStateChangedHandler(Platform::AuthStateHandler handler) override { handler(); }
    // The completion is dropped without being run, here and in the two methods below, so code that
    // waits for a sign-in or a link to finish would wait forever. The tests get by because
    // CurrentUser already has an answer.
    void SignInAnonymously(Platform::AuthCompletion) override {}
    void SignInWithCredential(const std::string&, const std::string&, const std::string&,
                              Platform::AuthCompletion) override {}
    void LinkWithCredential(const std::string&, const std::string&, Platform::AuthCompletion) override {}
    void SignOut() override {}
};

// Owns one folder on disk for its lifetime: emptied and created in the constructor, removed with
// its contents in the destructor. Whatever has files open in it must be closed before then, so a
// Start belongs in a scope inside that of its folder.
class TempDir {
public:
    TempDir() {
        // Built from the run's random seed and the test's name, so tests of one run do not share
        // saves. Two of these alive in the same test get the same path, and the second constructor
        // empties the folder of the first.
        path = std::filesystem::temp_directory_path() /
               ("dw-saves-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was stopped before its destructor may have left a folder of this name; its
        // saves would make a first start look like a second one.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Reads the whole file in binary mode, so that no byte is translated before two states are
// compared. A file that cannot be opened gives an empty string and no error, so callers check that
// the result is not empty.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Passes everything on to the save file and notes each write handed to it, a group of writes committed
// together as one entry: "userInventory/ID update credit,heart", "receiptDatabase/T replace".
class RecordingDatabase : public Platform::DocumentDatabase {
public:
    // Both the reference and the member are set from the same parameter, and this works because
    // inner is declared before kept: members are initialized in declaration order, so the
    // reference is bound before the pointer is moved from. With the declarations swapped, inner
    // would be made from an empty pointer.
    explicit RecordingDatabase(std::shared_ptr<Platform::DocumentDatabase> kept) : inner(*kept), kept(std::move(kept)) {}

    void ReadDocument(const DocumentPath& path, Platform::ReadDocumentCompletion completion) override {
        inner.ReadDocument(path, std::move(completion));
    }
    void ReadCollection(const DocumentPath& path, Platform::ReadCollectionCompletion completion) override {
        inner.ReadCollection(path, std::move(completion));
    }
    void ReplaceDocument(const DocumentPath& path, Document fields, Platform::WriteCompletion completion) override {
        // Described before the next line moves the fields away; afterwards their names could no
        // longer be read. A single write is noted as a group of one, so that it compares in the
        // same form as writes committed together.
        groups.push_back({Describe(path, fields, true)});
        inner.ReplaceDocument(path, std::move(fields), std::move(completion));
    }
    void UpdateFields(const DocumentPath& path, Document fields, Platform::WriteCompletion completion,
                      Platform::MissingDocument whenMissing) override {
        // The policy for a missing document is passed on but not noted, so two updates that differ
        // in nothing else look the same in the record.
        groups.push_back({Describe(path, fields, false)});
        inner.UpdateFields(path, std::move(fields), std::move(completion), whenMissing);
    }
    // Keeps the writes of one call in one entry and in the order given, which lets a test tell one
    // shared commit from several single ones. The description has to be finished before the vector
    // is moved on.
    void WriteTogether(std::vector<Write> writes) override {
        std::vector<std::string> group;
        for (const auto& write : writes) group.push_back(Describe(write.path, write.fields, write.replace));
        groups.push_back(std::move(group));
        inner.WriteTogether(std::move(writes));
    }
    void Flush() override { inner.Flush(); }

    // The writes since the last call, the uid shortened to "ID".
    std::vector<std::vector<std::string>> Take() { return std::exchange(groups, {}); }

private:
    // Turns a write into one comparable line. Updating credit and heart in the user's inventory
    // gives "userInventory/ID update credit,heart", while a replacement ends after the word and
    // lists no fields. Names follow the document's own key order, and since tests compare the text
    // exactly, that order is part of what they check.
    static std::string Describe(const DocumentPath& path, const Document& fields, bool replace) {
        std::string where = path.ToString();
        // A path without the uid, such as a receipt's, is left as it is.
        if (auto at = where.find(kUid); at != std::string::npos) where.replace(at, std::string(kUid).size(), "ID");
        std::string text = where + (replace ? " replace" : " update");
        if (replace) return text;
        std::string names;
        // The first name is led by a space and later ones by a comma, so credit and heart become "
        // credit,heart" and can be appended to the word "update" directly. An update without
        // fields ends in that word.
        for (const auto& [key, value] : fields.items()) names += (names.empty() ? " " : ",") + key;
        return text + names;
    }

    Platform::DocumentDatabase& inner;
    std::shared_ptr<Platform::DocumentDatabase> kept;
    std::vector<std::vector<std::string>> groups;
};

// One app start on the save folder: the stores, the database and a signed-in user.
struct Start {
    // Builds a run in the order it depends on: the database needs the scene's dispatcher, and both
    // services are registered before the sign-in manager's Init. Loading is left to the test, so
    // that it can prepare or damage the file first.
    explicit Start(const std::filesystem::path& folder) {
        database = std::make_shared<Platform::SqliteDocumentDatabase>(folder, world.scene.dispatcher());
        recorder = std::make_shared<RecordingDatabase>(database);
        // The game gets the recorder, while the tests keep the SQLite database behind it for their
        // own edits and reads. Those never appear in Take, which therefore shows the game's writes
        // alone.
        world.scene.services().Set<Platform::DocumentDatabase>(recorder);
        world.scene.services().Set<Platform::AuthService>(std::make_shared<SignedInAuth>());
        App::SignInManager::Instance()->Init();
        // Fixed faces and rewards, so fresh boards can be made without the bundled settings.
        App::WorldPrecondition fixed;
        // A 3 by 3 matrix without any double, and below it twelve empty rewards. The same lists
        // serve the quest, dungeon, reinforce and adventure settings, since the tests care about
        // saving boards and not about what is on them.
        const App::WorldPrecondition::Matrix noDoubles(3, std::vector<bool>(3, false));
        const App::WorldPrecondition::RewardList rewards(12, App::RewardType::NONE);
        fixed.PREDEFINE_QUEST_DOUBLE_MATRIX = noDoubles;
        fixed.PREDEFINE_DUNGEON_DOUBLE_MATRIX = noDoubles;
        fixed.PREDEFINE_QUEST_REWARD_LIST = rewards;
        fixed.PREDEFINE_DUNGEON_REWARD_LIST = rewards;
        fixed.PREDEFINE_REINFORCE_REWARD_LIST = rewards;
        fixed.PREDEFINE_ADVENTURE_REWARD_LIST = rewards;
        // Three equal worlds, numbered 0 to 2, which is where the tests get their three board
        // documents from. The list has to be filled before UpdateWorldSize is called on the next
        // line.
        App::WorldSettingModel::Instance()->settings->WORLD_PRECONDITION_LIST.assign(3, fixed);
        world.app->UpdateWorldSize();
    }
    ~Start() {
        // Lets a test change a store and simply close the scope, with the change on disk for the
        // next Start. A test that wants to know what closing alone saves turns this off.
        if (settleOnClose) Settle();
    }

    // A completion run by Drain may ask for further reads or writes, and these need another Flush
    // before their own completions can run, so the two alternate. Eight rounds bound the chain: a
    // load that needs more is reported by Load as never ended instead of hanging the test.
    void Settle() {
        for (int round = 0; round < 8; ++round) {
            database->Flush();
            world.scene.dispatcher().Drain();
        }
    }

    // Starts loading, settles, and returns the status handed to the callback. If the callback
    // never ran, the test is marked as failed and a failure status is returned, so the caller
    // still has something to look at and no empty optional is read.
    DocumentStatus Load() {
        std::optional<DocumentStatus> result;
        GameSaveManager::LoadSaveData([&](const DocumentStatus& status) { result = status; });
        Settle();
        EXPECT_TRUE(result.has_value()) << "loading never ended";
        return result.value_or(DocumentStatus::Failure("never ended"));
    }

    // Reads a document from the SQLite database itself, past the manager and the recorder. An
    // absent document gives nullopt, while a failed read fails the test. The read is issued before
    // Settle runs, so a test that has just changed a store settles first if it wants the change to
    // be seen.
    std::optional<Document> Read(const DocumentPath& path) {
        std::optional<Document> found;
        database->ReadDocument(path, [&](const DocumentStatus& status, const Platform::DocumentSnapshot& snapshot) {
            ASSERT_TRUE(status.ok) << status.error;
            if (snapshot.Exists()) found = snapshot.Data();
        });
        Settle();
        return found;
    }

    // Off: the scene closes with whatever its last frame left, as the game's window does.
    bool settleOnClose = true;
    CoreTest::CoreScene world;
    std::shared_ptr<Platform::SqliteDocumentDatabase> database;
    std::shared_ptr<RecordingDatabase> recorder;
};

// Gives each test an empty folder of its own. The folder is a member and outlives the Starts in
// the test body, so it is removed after their databases are closed.
class GameSaveManagerTest : public ::testing::Test {
protected:
    TempDir folder;
    std::filesystem::path File() const { return folder.path / Platform::SqliteDocumentDatabase::FILE_NAME; }
};

// Loads from an empty folder and then reads the file, not the stores, so it checks that the
// defaults were really written. Three kinds of documents must appear: the user, the inventory, and
// one board document for each of the three worlds set up by Start.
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
    EXPECT_EQ((*user)["purchaseCount"], 0);
    const auto& race = (*user)["dailyRaceData"];
    EXPECT_EQ(race["lastClearDate"], -1);
    EXPECT_TRUE(race.contains("publishDate"));
    // Goes through whatever keys the race has, so a field added later must be stored as an integer
    // too or this names it.
    for (const auto& [key, value] : race.items()) EXPECT_TRUE(value.is_number_integer()) << key;

    auto inventory = start.Read({"userInventory", kUid});
    ASSERT_TRUE(inventory);
    EXPECT_EQ((*inventory)["credit"], 900);
    // Hearts start full, so no refill is running, and the time of the next one is stored as -1.
    EXPECT_EQ((*inventory)["heart"], App::UserState::MAX_HEART);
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
        // The key must be present and hold null: at() throws when it is missing, so leaving the
        // key out would not pass.
        for (const auto& reward : (*board)["questRewardList"]) EXPECT_TRUE(reward.at("extraData").is_null());
    }
}

// Changes fields of the user, inventory and board documents in one run and expects them in the
// next. The inner scope matters: closing it settles the saves and releases the first database
// before the second opens the same file.
TEST_F(GameSaveManagerTest, SecondStartRestoresWhatTheFirstSaved) {
    std::vector<App::DiceTileInfo> savedTiles;
    {
        Start first(folder.path);
        ASSERT_TRUE(first.Load().ok);
        auto& user = *first.world.user;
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
        // Set on purpose to show what is not restored: the tile must come back with its value 6
        // but without this flag, which is why the expected list is built separately and not copied
        // from the board.
        tile.isCollected = true;
        quest->tileMatrix = {tile, App::DiceTileInfo{}};
        GameSaveManager::UpdateBoardData(1);
        savedTiles = {App::DiceTileInfo(tile, true), App::DiceTileInfo{}};
    }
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

// The leaderboards write a new best score only with the next preference written, so a process that
// ends at once loses it: the saved stage counts report it again when they load.
TEST_F(GameSaveManagerTest, ABestScoreLostWithTheProcessComesBackWithTheSavedStageCounts) {
    {
        Start first(folder.path);
        ASSERT_TRUE(first.Load().ok);
        for (int won = 0; won < 3; ++won) first.world.user->UpdateStageCountList(0);
        GameSaveManager::UpdateUserStageCount();
        App::LeaderBoardUtils::UpdateWorldBoardScore(0, 3);  // kept by this start's preferences only
    }
    Start second(folder.path);
    // Checked before loading, to prove that the score did not simply survive in the preferences.
    // The boards count from one, so world 0 reports to "World_1"; its three wins must come back as
    // a best score of 3 once the stage counts are loaded.
    EXPECT_EQ(App::LeaderBoardUtils::BestScore("World_1"), std::nullopt);
    ASSERT_TRUE(second.Load().ok);
    EXPECT_EQ(App::LeaderBoardUtils::BestScore("World_1"), 3);
    EXPECT_EQ(App::LeaderBoardUtils::BestScore("World_2"), std::nullopt) << "a world not yet played has no score";
}

// The gap in the middle is the point. If boards were handed out by their position in the
// collection, the second document found, "2", would land in world 1; the values 4 and 6 show which
// document each world received.
TEST_F(GameSaveManagerTest, EachWorldRestoresFromTheDocumentNamedAfterIt) {
    // Board documents "0" and "2" only: world 1 never saved its boards.
    const auto board = [](int32_t value, int32_t skill) {
        // The nested braces make a list holding one tile object. A board of size one is therefore
        // a stored board, and one of nine tiles is a fresh board.
        return Document{{"questBoardTileMatrix", {{{"type", 0}, {"value", value}}}}, {"worldSkilIndex", skill}};
    };
    {
        Start first(folder.path);
        first.database->ReplaceDocument({"userData", kUid, "boardData", "0"}, board(4, 0), nullptr);
        first.database->ReplaceDocument({"userData", kUid, "boardData", "2"}, board(6, 0), nullptr);
    }
    Start start(folder.path);
    ASSERT_TRUE(start.Load().ok);
    auto& app = *start.world.app;
    const auto valuesOf = [&](int32_t world) {
        std::vector<int32_t> values;
        for (const auto& tile : app.GetQuestBoard(world)->tileMatrix) values.push_back(tile.value);
        return values;
    };
    EXPECT_EQ(valuesOf(0), std::vector<int32_t>{4});
    EXPECT_EQ(valuesOf(2), std::vector<int32_t>{6}) << "document \"2\" belongs to world 2, not world 1";
    EXPECT_EQ(valuesOf(1).size(), 9u) << "world 1 gets the boards of a first start";
    EXPECT_EQ(start.world.user->StageCountList().at(1), 0);

    auto saved = start.Read({"userData", kUid, "boardData", "1"});
    ASSERT_TRUE(saved) << "the fresh boards are saved, so the next start finds the same ones";
    std::vector<int32_t> savedValues;
    // Compares the values in the file with those on the board in play. Fresh boards that were made
    // but not saved, or made a second time for the save, would differ or be absent.
    for (const auto& tile : (*saved)["questBoardTileMatrix"]) savedValues.push_back(tile["value"].get<int32_t>());
    EXPECT_EQ(savedValues, valuesOf(1));
    EXPECT_EQ((*start.Read({"userData", kUid, "boardData", "2"}))["questBoardTileMatrix"].size(), 1u)
        << "the stored documents stay as they were";
}

// No settling happens between the changes and the call, so the values must come from the stores as
// they stand and not from the file.
TEST_F(GameSaveManagerTest, TheTypedSaveMirrorsTheStores) {
    Start start(folder.path);
    ASSERT_TRUE(start.Load().ok);
    auto& user = *start.world.user;
    user.SetCredit(321);
    user.SetItemC(2);
    start.world.app->SetIsPushActive(false);
    const Core::SaveData save = GameSaveManager::CurrentSaveData();
    EXPECT_EQ(save.v1.credit, 321);
    EXPECT_EQ(save.v1.item_C, 2);
    EXPECT_EQ(save.v1.ownedArtifactList, user.OwnedArtifactList());
    EXPECT_EQ(save.v1.stageCountList, user.StageCountList());
    EXPECT_FALSE(save.appData.IsPushActive);
    ASSERT_EQ(save.boardDataList_v1.size(), 3u);
    EXPECT_EQ(save.boardDataList_v1[1].questBoardTileMatrix, start.world.app->GetQuestBoard(1)->tileMatrix);
    EXPECT_TRUE(save.boardDataList_v1[1].reinforceDoubleTilePattern.empty());
}

// Setting a heart count below the full one starts a refill time of its own. Loading has to apply
// the stored 42 so that it wins; applied before the hearts, it would be replaced by the setter's
// time, and the player's wait would begin anew at each start.
TEST_F(GameSaveManagerTest, StoredNextHeartTimeWinsOverTheOneTheHeartSetterStarts) {
    {
        Start first(folder.path);
        ASSERT_TRUE(first.Load().ok);
        first.database->UpdateFields({"userInventory", kUid}, Document{{"heart", 1}, {"nextHeartTimeStamp", 42}},
                                     nullptr, Platform::MissingDocument::FAIL);
    }
    Start second(folder.path);
    ASSERT_TRUE(second.Load().ok);
    EXPECT_EQ(second.world.user->Heart(), 1);
    EXPECT_EQ(second.world.user->NextHeartTimeStamp(), 42);
}

// The count survives whole rewrites of the user document and the next start, so only the very first
// purchase ever takes the snapshot.
TEST_F(GameSaveManagerTest, PurchaseCountTakesTheFirstPurchaseSnapshotAndIsKeptAcrossStarts) {
    {
        Start start(folder.path);
        ASSERT_TRUE(start.Load().ok);
        start.world.user->SetPurchaseCount(1);
        start.Settle();
        auto dump = start.Read({"userData", kUid, "duump", "firstPurchaseDump"});
        ASSERT_TRUE(dump);
        // 900 is the credit of a first start, so the snapshot shows the holdings at the time of
        // the first purchase.
        EXPECT_EQ((*dump)["credit"], 900);
        EXPECT_EQ((*dump)["author_uid"], kUid);
        EXPECT_EQ(start.Read({"userData", kUid})->value("purchaseCount", -1), 1);

        // Replaces the whole user document. A count missing from that full form would be wiped
        // here, and the read below would give its fallback of -1.
        GameSaveManager::UpdateUserState();
        start.Settle();
        EXPECT_EQ(start.Read({"userData", kUid})->value("purchaseCount", -1), 1);
    }
    Start second(folder.path);
    ASSERT_TRUE(second.Load().ok);
    EXPECT_EQ(second.world.user->PurchaseCount(), 1);
    // Moves the credit away from 900 before the second purchase; a snapshot taken again would hold
    // 5 and be noticed.
    second.world.user->SetCredit(5);
    second.world.user->SetPurchaseCount(2);
    second.Settle();
    EXPECT_EQ((*second.Read({"userData", kUid, "duump", "firstPurchaseDump"}))["credit"], 900)
        << "the second purchase leaves the first purchase's snapshot alone";
    EXPECT_EQ(second.Read({"userData", kUid})->value("purchaseCount", -1), 2);
}

// The stored user has an artifact and nothing else. The load must add a new race and write the
// document back while keeping "A7", and the keys that were absent must take the defaults of a
// first start.
TEST_F(GameSaveManagerTest, UserDocumentWithoutDailyRaceIsRewrittenWithANewRace) {
    {
        Start first(folder.path);
        first.database->ReplaceDocument({"userData", kUid}, Document{{"equipedArtifact", "A7"}}, nullptr);
    }
    Start second(folder.path);
    ASSERT_TRUE(second.Load().ok);
    auto user = second.Read({"userData", kUid});
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)["equipedArtifact"], "A7");
    EXPECT_EQ((*user)["dailyRaceData"]["lastClearDate"], -1);
    EXPECT_EQ(second.world.user->TryCount(), (std::vector<int64_t>{0, 0, 0})) << "absent keys keep defaults";
}

// Saves edited by hand (or left by a broken clock) load as the nearest state the game can reach, and the
// mended fields are written back, so the next start reads them as they are now.
TEST_F(GameSaveManagerTest, HandEditedSavesAreClampedOnLoadAndWrittenBack) {
    constexpr int64_t kNow = CoreTest::kNoon;
    // The due time expected whenever the stored one cannot be kept: one refresh interval from now,
    // as if the refill had just begun.
    constexpr int64_t kNextCharge = kNow + CoreTest::kHeartRefresh;
    const std::vector<int32_t> fresh{0, 0, 0, 0};  // what a first start saves
    // An edit to one document and the state expected after loading. Stage lists are raised to zero
    // and filled up to the three worlds, so {4, -1} becomes {4, 0, 0}. With 5 hearts the count is
    // full and a due time becomes -1. Below that, a due time up to five intervals ahead is kept
    // even when four hearts are missing, and a later one becomes a single interval from now.
    struct Case {
        const char* name;
        const char* collection;
        Document edit;
        std::vector<int32_t> stages;
        int32_t heart;
        int64_t next;
        int64_t credit;
    } cases[] = {
        {"a negative stage count", "userData", Document{{"stageCountList", {-5}}}, {0, 0, 0}, 5, -1, 1000},
        {"no stage counts", "userData", Document{{"stageCountList", Document::array()}}, {0, 0, 0}, 5, -1, 1000},
        {"some worlds missing", "userData", Document{{"stageCountList", {4, -1}}}, {4, 0, 0}, 5, -1, 1000},
        {"negative hearts", "userInventory", Document{{"heart", -5}, {"nextHeartTimeStamp", -1}}, fresh, 0,
         kNextCharge, 1000},
        {"a refill due in a hundred years", "userInventory",
         Document{{"heart", 2}, {"nextHeartTimeStamp", 4951723888}}, fresh, 2, kNextCharge, 1000},
        {"the largest due time", "userInventory",
         Document{{"heart", 0}, {"nextHeartTimeStamp", INT64_MAX}}, fresh, 0, kNextCharge, 1000},
        {"a refill while full", "userInventory", Document{{"heart", 5}, {"nextHeartTimeStamp", kNow + 60}},
         fresh, 5, -1, 1000},
        {"a due time within a full refill", "userInventory",
         Document{{"heart", 1}, {"nextHeartTimeStamp", kNow + 5 * CoreTest::kHeartRefresh}}, fresh, 1,
         kNow + 5 * CoreTest::kHeartRefresh, 1000},
        {"negative credit", "userInventory", Document{{"credit", -7}}, fresh, 5, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, because an edit left by the case before would mix
        // with the next one. The Starts of that case are closed by now, so no database has the
        // file open.
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        {
            Start first(folder.path);
            ASSERT_TRUE(first.Load().ok);
            // Differs from the default of 900, so a load that repaired the save by putting back a
            // fresh inventory would show in the cases that expect 1000.
            first.world.user->SetCredit(1000);
            // The frame ends (its saves are handed over) before the file is edited by hand.
            first.Settle();
            first.database->UpdateFields({c.collection, kUid}, c.edit, nullptr, Platform::MissingDocument::FAIL);
        }
        // The second pass reads the file as the first left it. Mending must settle at once: a
        // value that moved again on the next load, or was written back in part, would fail here.
        for (const char* start : {"loaded", "loaded again"}) {
            SCOPED_TRACE(start);
            Start next(folder.path);
            ASSERT_TRUE(next.Load().ok);
            const App::UserState& user = *next.world.user;
            EXPECT_EQ(user.StageCountList(), c.stages);
            EXPECT_EQ(user.Heart(), c.heart);
            EXPECT_EQ(user.NextHeartTimeStamp(), c.next);
            EXPECT_EQ(user.Credit(), c.credit);
        }
    }
}

TEST_F(GameSaveManagerTest, BoardTileNumbersAreRangeCheckedBeforeTheyAreUsed) {
    struct Case {
        const char* name;
        Document tile;
        bool loads;
    } cases[] = {
        {"a whole number written as a decimal", Document{{"value", 6.0}}, true},
        {"a decimal far beyond any int", Document{{"value", 1e300}}, false},
        {"a fraction", Document{{"threshold", 2.5}}, false},
        {"an integer beyond 32 bits", Document{{"type", int64_t{1} << 40}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        {
            Start first(folder.path);
            ASSERT_TRUE(first.Load().ok);
            first.database->UpdateFields({"userData", kUid, "boardData", "1"},
                                         Document{{"questBoardTileMatrix", {c.tile}}}, nullptr,
                                         Platform::MissingDocument::FAIL);
        }
        Engine::LogCapture log;
        Start next(folder.path);
        const auto status = next.Load();
        EXPECT_EQ(status.ok, c.loads) << status.error;
        if (!c.loads) {
            EXPECT_NE(status.error.find("malformed tile"), std::string::npos) << status.error;
        }
    }
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path);
    {
        Start first(folder.path);
        ASSERT_TRUE(first.Load().ok);
        // The same rule for a list inside a reward: the 1 is fine and 1e12 is not. One bad entry
        // refuses the load, and the error must name the list it was found in.
        first.database->UpdateFields({"userData", kUid, "boardData", "0"},
                                     Document{{"questRewardList", {Document{{"connectedBoardList", {1, 1e12}}}}}},
                                     nullptr, Platform::MissingDocument::FAIL);
    }
    Start next(folder.path);
    const auto status = next.Load();
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find("connectedBoardList"), std::string::npos) << status.error;
}

// A save the game cannot read must stop loading and stay exactly as it was, never replaced by defaults.
TEST_F(GameSaveManagerTest, UnreadableSavesStopLoadingAndStayUntouched) {
    // Each case builds a folder with a save that cannot be read, and closes every handle to it
    // before returning, since the bytes of the file are compared from then on.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& folder)> make;
    } cases[] = {
        {"not a database",
         [](const std::filesystem::path& folder) {
             // The stream is a temporary, so the file is written and closed at the end of this
             // statement.
             std::ofstream(folder / Platform::SqliteDocumentDatabase::FILE_NAME, std::ios::binary)
                 << "these are not the saves you are looking for\n";
         }},
        {"another program's database",
         [](const std::filesystem::path& folder) {
             sqlite3* db = nullptr;
             const auto file = (folder / Platform::SqliteDocumentDatabase::FILE_NAME).string();
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             // A valid SQLite file whose table is not one of the game's. Opening it works, so the
             // refusal has to come from looking at what it contains.
             sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hello');", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a field of the wrong type",
         [](const std::filesystem::path& folder) {
             {
                 // Closed at the end of the inner block, before the file is opened a second time
                 // below to fold in its log.
                 Start first(folder);
                 ASSERT_TRUE(first.Load().ok);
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
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        c.make(folder.path);
        const std::string before = Bytes(File());
        // An ASSERT inside make leaves make alone and not this test, and Bytes gives an empty
        // string for a missing file. Without this check, a case that was never set up could pass
        // by comparing nothing with nothing.
        ASSERT_FALSE(before.empty());
        {
            Engine::LogCapture log;
            Start start(folder.path);
            const auto status = start.Load();
            EXPECT_FALSE(status.ok);
            EXPECT_FALSE(status.error.empty());
            EXPECT_TRUE(log.Contains(status.error));
            EXPECT_FALSE(start.world.user->initialized);
            // Asks for a full inventory save although loading failed and the stores hold defaults.
            // Closing the Start settles whatever this issued, so the comparison below shows that
            // nothing reached the file.
            GameSaveManager::UpdateInventoryState();
        }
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
            // This document exists but its heart is a text, so the load has to fail. In both cases
            // the user document alone would give the loading a reason to write, which is what must
            // not happen.
            setup.database->ReplaceDocument({"userInventory", kUid}, Document{{"heart", "full"}}, nullptr);
        }
        Start start(folder.path);
        EXPECT_FALSE(start.Load().ok);
        auto user = start.Read({"userData", kUid});
        if (c.user.is_null()) {
            EXPECT_FALSE(user.has_value()) << "no user document was made";
        } else {
            ASSERT_TRUE(user.has_value());
            EXPECT_EQ(*user, c.user) << "the user document was not rewritten";
        }
        // Board documents are missing as well, and a load that succeeds would create them; after a
        // failed one they must still be absent.
        EXPECT_FALSE(start.Read({"userData", kUid, "boardData", "0"}).has_value());
    }
}

}  // namespace

namespace {

// Play goes on while the disk is full: the player is told once, the last good save stays readable, and
// the game saves everything again once the disk has room.
TEST(GameSaveManagerDiskFullTest, AFullDiskIsToldToThePlayerAndSavedAgainOnceThereIsRoom) {
    SmallFilesystem disk(1024);
    // A disk of limited size cannot be set up on every machine, so the test is skipped with the
    // reason and not failed.
    if (!disk.Available()) GTEST_SKIP() << disk.Reason();
    {
        Start first(disk.Path());
        ASSERT_TRUE(first.Load().ok);
        first.world.user->SetCredit(500);
        first.Settle();
    }
    Start playing(disk.Path());
    ASSERT_TRUE(playing.Load().ok);
    std::vector<std::string> toasts;
    // Listens to the events the game sends to its views and keeps the toast texts. The value is
    // cast after the name is checked, because any_cast throws if an event carries another type.
    auto listening = Mirel_Utils::GlobalEventStream::OnAsObservable().Subscribe([&](const Mirel_Utils::EventData& e) {
        if (e.eventName == "OnToastEvent") toasts.push_back(std::any_cast<std::string>(e.value));
    });
    auto* manager = GameSaveManager::Instance();
    disk.Fill();
    auto& user = *playing.world.user;
    // Each round changes the credit and saves all boards again, so writes keep being tried against
    // the full disk. The last credit set is 540, which is the number looked for at the end.
    for (int i = 1; i <= 40; ++i) {
        user.SetCredit(500 + i);
        GameSaveManager::UpdateAllBoardData();
        playing.Settle();
    }
    EXPECT_TRUE(manager->IsWaitingForDiskSpace());
    EXPECT_EQ(toasts, std::vector<std::string>{GameSaveManager::DISK_FULL_TOAST_KEY}) << "one toast, not one per save";

    disk.Free();
    // The next frames after the retry interval write everything again, with no change from the player.
    for (int frame = 0; frame < 20 && manager->IsWaitingForDiskSpace(); ++frame) {
        playing.world.loop.Step(GameSaveManager::DISK_FULL_RETRY_SECONDS / 4);
        playing.Settle();
    }
    EXPECT_FALSE(manager->IsWaitingForDiskSpace());
    // The subscription writes into a local vector through a reference, so it is ended while that
    // vector still exists.
    listening.Dispose();
    // 540 was set while the disk was full and not again afterwards, so finding it shows that the
    // retry wrote the current state.
    EXPECT_EQ(playing.Read(*GameSaveManager::InventoryPath()).value_or(Document{})["credit"], 540);
}

// The store's transaction id names the receipt's document: an id the path rules refuse, or none, never
// reaches the database as it is; the receipt is kept under a generated id instead.
TEST_F(GameSaveManagerTest, ReceiptsAreSavedUnderTheirTransactionOrAGeneratedId) {
    Start start(folder.path);
    ASSERT_TRUE(start.Load().ok);
    struct Case {
        const char* name;
        std::string id;
        bool kept;
    } cases[] = {
        {"a store's id", "GPA.3344-5566-7788-99001", true},
        {"no id", "", false},
        {"a path", "../userInventory/someone", false},
        {"a dot", ".", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loading and the cases before this one issued writes too; without clearing them, the
        // count of one below would not hold.
        GameSaveManager::ClearIssuedWrites();
        GameSaveManager::UpdateReceipt(c.id, {{"transaction_id", c.id}, {"product_id", std::string("pack.60")}});
        start.Settle();
        const auto writes = GameSaveManager::IssuedWrites();
        ASSERT_EQ(writes.size(), 1u);
        // Cuts out what stands between the brackets. For "UpdateReceipt(T-1)", 18 characters long,
        // it starts at 14 and takes 18 - 15 = 3, which gives "T-1". A generated id cannot be known
        // beforehand, so the issued write is where the test learns it.
        const std::string saved = writes[0].substr(std::string("UpdateReceipt(").size(),
                                                   writes[0].size() - std::string("UpdateReceipt()").size());
        EXPECT_EQ(saved == c.id, c.kept) << saved;
        const auto receipt = start.Read({"receiptDatabase", saved});
        ASSERT_TRUE(receipt) << saved;
        EXPECT_EQ((*receipt)["transaction_id"], c.id) << "the record keeps what the store said";
        EXPECT_EQ((*receipt)["product_id"], "pack.60");
    }
    // This is the document that the path case would have named had its id been joined to the
    // receipts' path unchanged.
    EXPECT_FALSE(start.Read({"userInventory", "someone"})) << "nothing was written outside the receipts";
}

}  // namespace

namespace {

// A race saved on an earlier day is renewed by the loading, and the saves learn of it at once; today's
// race is loaded as it was and not rewritten.
TEST_F(GameSaveManagerTest, ARaceOfAnEarlierDayIsRenewedAndSavedWhenLoaded) {
    // Whether a race is from an earlier day depends on the local calendar, so the zone is fixed
    // and the result does not change with the machine.
    CoreTest::TimeZone zone("UTC0");
    struct Case {
        const char* name;
        int64_t publishedAgo;
        int64_t progress;
    } cases[] = {{"yesterday's race", 2 * 86400, 0}, {"a race of a minute ago", 60, 3}};
    // Two whole days back is an earlier date at any hour, and its progress of 3 becomes 0. A
    // minute back is still today, because the scene's clock stands at noon, and the 3 is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has the same path as the fixture's folder, since both are named after this test. That
        // causes no conflict because the test saves nothing in the other one.
        TempDir here;
        int64_t now = 0;
        {
            Start first(here.path);
            // Taken from the app's clock and not the machine's, since it is the app's clock that
            // decides the age of the race.
            now = first.world.app->GetCurrentTimeStamp();
            first.database->ReplaceDocument(
                {"userData", kUid},
                Document{{"dailyRaceData", {{"publishDate", now - c.publishedAgo}, {"currentProgress", 3},
                                            {"lastClearDate", -1}, {"maskAcceptReward", 1}, {"maskAcceptRewardAd", 0}}}},
                nullptr);
        }
        Start second(here.path);
        ASSERT_TRUE(second.Load().ok);
        EXPECT_EQ(second.world.user->DailyRace().currentProgress, c.progress);
        const auto user = second.Read({"userData", kUid});
        ASSERT_TRUE(user);
        EXPECT_EQ((*user)["dailyRaceData"]["currentProgress"], c.progress);
        EXPECT_EQ(user->contains("equipedArtifact"), c.progress == 0) << "renewal rewrites the whole user document";
    }
}

}  // namespace

namespace {

// The saves of one frame are gathered: each document's changes become one write, made at the start of
// the next frame, and the frame's writes are handed over together.
TEST_F(GameSaveManagerTest, TheChangesOfAFrameBecomeOneWritePerDocument) {
    Start start(folder.path);
    ASSERT_TRUE(start.Load().ok);
    auto& user = *start.world.user;
    using Groups = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        std::function<void()> frame;
        Groups writes;
        int64_t credit;
    };
    // The cases run one after another on the same stores, so their order counts: 900 is the credit
    // of a first start and holds for the first case alone. Each list of writes is the one group
    // expected when the next frame begins.
    const Case cases[] = {
        {"no change", [] {}, {}, 900},
        {"one change", [&] { user.SetCredit(5); }, {{"userInventory/ID update credit"}}, 5},
        {"a hundred changes of one field",
         [&] {
             for (int i = 1; i <= 100; ++i) user.SetCredit(i);
         },
         {{"userInventory/ID update credit"}}, 100},
        {"three fields of one document",
         [&] {
             // Setting the hearts below full also starts the refill, so its time joins the update
             // unasked. Credit is changed twice but keeps the place of its first change and the
             // value of its last, 9.
             user.SetCredit(7);
             user.SetHeart(2);
             user.SetDiamond(8);
             user.SetCredit(9);
         },
         {{"userInventory/ID update credit,heart,nextHeartTimeStamp,diamond"}}, 9},
        {"two documents, interleaved",
         [&] {
             user.SetCredit(10);
             user.SetEquipedArtifact("B");
             user.SetCredit(11);
         },
         {{"userInventory/ID update credit", "userData/ID update equipedArtifact"}}, 11},
        {"a change, then the whole document",
         [&] {
             // The replacement holds every field, so the pending credit change is absorbed and no
             // separate update may follow it.
             user.SetCredit(12);
             GameSaveManager::UpdateInventoryState();
         },
         {{"userInventory/ID replace"}}, 12},
        {"the whole document, then a change",
         [&] {
             GameSaveManager::UpdateInventoryState();
             // Comes after the replacement was asked for, yet must be contained in it: the file
             // has to hold 13 and not the 12 of that moment.
             user.SetCredit(13);
         },
         {{"userInventory/ID replace"}}, 13},
        {"a receipt among the changes",
         [&] {
             // The receipt stands first in the group although the credit changed before it, and
             // the two credit changes around it still become one update with the value 15.
             user.SetCredit(14);
             GameSaveManager::UpdateReceipt("T-1", {{"product_id", std::string("pack.60")}});
             user.SetCredit(15);
         },
         {{"receiptDatabase/T-1 replace", "userInventory/ID update credit"}}, 15},
    };
    // Gets the writes of the loading out and forgets them; otherwise the case without changes
    // would find them.
    start.Settle();
    start.recorder->Take();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.frame();
        // Checked before the loop steps, so a setter that wrote at once would be caught even if
        // the final result were right.
        EXPECT_TRUE(start.recorder->Take().empty()) << "nothing is written during the frame";
        start.world.loop.Step();
        EXPECT_EQ(start.recorder->Take(), c.writes);
        start.Settle();
        // A second frame without changes; a manager that did not clear what it had gathered would
        // write the same fields again here.
        start.world.loop.Step();
        EXPECT_TRUE(start.recorder->Take().empty()) << "a frame without changes writes nothing";
        EXPECT_EQ(start.Read(*GameSaveManager::InventoryPath()).value_or(Document{})["credit"], c.credit);
    }
}

TEST_F(GameSaveManagerTest, FramesAreWrittenInTheirOrderAndPendingWritesGoOutBeforeAReadOrTheEnd) {
    {
        Start start(folder.path);
        ASSERT_TRUE(start.Load().ok);
        auto& user = *start.world.user;
        start.recorder->Take();
        user.SetCredit(1);
        start.world.loop.Step();
        user.SetEquipedArtifact("C");
        user.SetCredit(2);
        start.world.loop.Step();
        EXPECT_EQ(start.recorder->Take(),
                  (std::vector<std::vector<std::string>>{
                      {"userInventory/ID update credit"},
                      {"userData/ID update equipedArtifact", "userInventory/ID update credit"}}))
            << "each frame one group, its documents in the order of their first change";
        start.Settle();
        EXPECT_EQ(start.Read(*GameSaveManager::InventoryPath()).value_or(Document{})["credit"], 2);

        // A read of the manager's sees the frame's changes; so does the next start after a close.
        user.SetCredit(3);
        EXPECT_EQ(GameSaveManager::PendingWriteCount(), 1u);
        // What the read returns does not matter here, so no callbacks are given. The point is that
        // the waiting change is handed over within the call: the count is already 0 on the next
        // line, before anything is settled.
        GameSaveManager::ReadInventoryData(nullptr, nullptr, nullptr);
        EXPECT_EQ(GameSaveManager::PendingWriteCount(), 0u);
        start.Settle();
        EXPECT_EQ(start.Read(*GameSaveManager::InventoryPath()).value_or(Document{})["credit"], 3);
        user.SetCredit(4);
        user.SetEquipedArtifact("D");
        // No step and no Settle follow the last two changes, so the next start can find them only
        // if closing the scene hands them over by itself.
        start.settleOnClose = false;
    }
    Start next(folder.path);
    ASSERT_TRUE(next.Load().ok);
    EXPECT_EQ(next.world.user->Credit(), 4) << "the last frame's change is saved as the game closes";
    EXPECT_EQ(next.world.user->EquipedArtifact(), "D");
}

// The game is killed at any moment: the saves hold the stores as they stood at the end of one frame,
// never older than the last frame whose writes were acknowledged, and never a mix of two frames.
TEST_F(GameSaveManagerTest, AKillLosesNoAcknowledgedFrameAndNeverMixesTwo) {
    // The child plays a number of frames and tells the parent after each one that is committed.
    // With 30 frames and one unacknowledged, the parent hears of 29 and may find 29 or 30 in the
    // file; with 60 and 40 it hears of 20 and accepts anything from 20 to 60.
    struct Case {
        const char* name;
        int frames;
        // Frames left unacknowledged before the kill; the last one's changes are handed over unless
        // killedMidFrame.
        int unacknowledged;
        bool killedMidFrame;
    };
    const Case cases[] = {
        {"between frames, the last one handed over", 30, 1, false},
        {"in a frame, its changes not yet handed over", 30, 1, true},
        {"many frames handed over and not yet committed", 60, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // No Start is alive in the parent at this point, so the child inherits no open database;
        // SQLite connections must not be carried across a fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
            // Never destroyed: the process dies with it.
            auto* start = new Start(folder.path);
            // The child leaves through _exit on its error paths, never by returning, as it would
            // otherwise run the destructors and the rest of the tests as a second copy. The codes
            // 2, 3 and 4 tell the parent whether loading, the kill or the pipe failed.
            if (!start->Load().ok) _exit(2);
            auto& user = *start->world.user;
            for (int frame = 1; frame <= c.frames; ++frame) {
                // The frame's number goes into two fields of the inventory and one of the user
                // document, so one look at the file shows which frame each part came from.
                user.SetCredit(frame);
                user.SetEquipedArtifact("frame-" + std::to_string(frame));
                user.SetDiamond(frame);
                // Leaves before the step, so the last frame's changes are still with the manager
                // when the process dies.
                if (frame == c.frames && c.killedMidFrame) break;
                start->world.loop.Step();
                if (frame <= c.frames - c.unacknowledged) {
                    // Committed and told so: the completions of the frame's writes have run.
                    start->Settle();
                    if (::write(pipeEnds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
                }
            }
            // SIGKILL cannot be caught, so no destructor runs and nothing is settled on the way
            // out, unlike the other tests, where closing a Start completes its saves.
            std::raise(SIGKILL);
            _exit(3);
        }
        ::close(pipeEnds[1]);
        int acknowledged = 0;
        // Reads until the pipe ends and keeps the last number. The end comes when no write end is
        // open any more, which is why the parent closes its own copy first; with that still open,
        // the last read would wait forever.
        for (int frame = 0; ::read(pipeEnds[0], &frame, sizeof frame) == sizeof frame;) acknowledged = frame;
        ::close(pipeEnds[0]);
        int waitStatus = 0;
        ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
        ASSERT_TRUE(WIFSIGNALED(waitStatus)) << "child exited with " << WEXITSTATUS(waitStatus);
        // Makes sure that the kill fell where the case wants it; a child that died earlier would
        // make the bounds below too easy to meet.
        ASSERT_EQ(acknowledged, c.frames - c.unacknowledged);

        // Load is not called, because loading mends and creates documents; the test wants the file
        // as the kill left it.
        Start after(folder.path);
        auto inventory = after.Read({"userInventory", kUid}).value_or(Document{});
        auto user = after.Read({"userData", kUid}).value_or(Document{});
        // A missing document or field gives -1, which is below any acknowledged frame and so
        // counts as a loss.
        const int64_t credit = inventory.value("credit", int64_t{-1});
        EXPECT_GE(credit, acknowledged) << "an acknowledged frame was lost";
        EXPECT_LE(credit, c.frames);
        EXPECT_EQ(inventory.value("diamond", int64_t{-1}), credit) << "one document holds one frame";
        EXPECT_EQ(user.value("equipedArtifact", std::string()), "frame-" + std::to_string(credit))
            << "the two documents hold the same frame";
    }
}

}  // namespace
