/*
 * Follows the saves from one start to the next through the real SQLite file. The first test
 * changes the stores, lets the game go, reads the documents directly with ReadSaved and then
 * checks that a second start restores the same values. The others cover a file that cannot be
 * read, which must stop start-up and stay untouched byte for byte, and a game without a data
 * folder, which must write nothing. Blocks matter throughout: the game has to be destroyed before
 * its file or folder is inspected.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "config/MetaSettingModel.h"
#include "platform/RemoteConfigAccess.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/UserState.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "persistence/GameSaveManager.h"
#include "persistence/SignInManager.h"
#include "persistence/SplashButtonPresenter.h"
#include "persistence/StartUpGame.h"
#include "platform/LocalAuthService.h"
#include "platform/SqliteDocumentDatabase.h"
#include "platform/TempDirectory.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceTileInfo.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "stage/model/RewardTileInfo.h"

namespace {

using Platform::Document;
using StartUpTest::StartUpGame;

// The saves as another program would find them once the game has gone.
std::optional<Document> ReadSaved(const std::filesystem::path& folder, const Platform::DocumentPath& path) {
    // The dispatcher is declared before the database that uses it, so it is destroyed after it.
    Engine::Dispatcher dispatcher;
    Platform::SqliteDocumentDatabase database(folder, dispatcher);
    std::optional<Document> found;
    // The callback writes to a local by reference, so it has to run before this function returns.
    // A document that does not exist leaves the result empty.
    database.ReadDocument(path, [&](const Platform::DocumentStatus& status, const Platform::DocumentSnapshot& snapshot) {
        EXPECT_TRUE(status.ok) << status.error;
        if (snapshot.Exists()) found = snapshot.Data();
    });
    // The order counts: Flush lets the read finish, and Drain then delivers its answer on this
    // thread.
    database.Flush();
    dispatcher.Drain();
    return found;
}

StartUpTest::Options OnDisk(const std::filesystem::path& folder) {
    StartUpTest::Options options;
    options.dataDir = folder;
    return options;
}

// What a won battle does to the stores and the saves.
void WinStage(App::HeadlessGame& game, int32_t world) {
    auto& user = *game.core().userState;
    auto& app = *game.core().appState;
    user.SetCredit(user.Credit() + Mirel_Utils::RemoteConfigAccess::GetValue("REWARD_COIN_AMOUNT").LongValue());
    user.SetIsLastGameWin(true);
    // The count goes up before the boards are made, because they are generated for the new count;
    // saving the boards comes after that, or the old ones would be stored.
    user.UpdateStageCountList(world);
    App::GameSaveManager::UpdateUserStageCount();
    app.GenerateAllBoard(world, user.StageCountList().at(world));
    App::GameSaveManager::UpdateBoardData(world);
    App::GameSaveManager::UpdateUserLastGameResult();
    App::GameSaveManager::UpdateUserDailyRaceData();
}

// A copy of one world's boards, kept by value so that it outlives the game it was taken from and
// can be compared with the restored one.
struct Boards {
    std::vector<App::DiceTileInfo> quest, dungeon, reinforce, adventure;
    std::vector<App::RewardTileInfo> questRewards;
    int32_t skill = 0;
    static Boards Of(const App::AppState& app, int32_t world) {
        // The values fill the members in the order they are declared. The first four share one
        // type, so swapping two of them would still compile and mix up the boards. The world must
        // exist, since at() throws for an unknown one.
        return {app.GetQuestBoard(world)->tileMatrix, app.GetDungeonBoard(world)->tileMatrix,
                app.GetReinforceBoard(world)->reinforceSequnce, app.GetAdventureBoard(world)->adventureSequnce,
                app.GetQuestBoard(world)->rewardList, app.worldSkillList.at(world)};
    }
};

TEST(SaveAndRestartScenarioTest, FirstStartCreatesTheSavesAndTheSecondRestoresThem) {
    TempDirectory folder;
    std::string uid;
    int64_t credit = 0;
    std::vector<int32_t> stages;
    Boards won;
    // Seconds for one heart to come back. It is checked against the loaded setting below, because
    // the time sums in this test rest on it.
    const int32_t refresh = 1200;
    {
        StartUpGame first(OnDisk(folder.Path()));
        ASSERT_TRUE(first.game->StartUp());
        EXPECT_EQ(first.panel.shown, 1) << "nobody was signed in on this machine";
        uid = App::SignInManager::Instance()->uid().value();
        ASSERT_EQ(App::MetaSettingModel::GetHeartRefreshTime(), refresh);

        auto& user = *first.game->core().userState;
        // World 1 is won, not world 0, so a save that mixed up the worlds would show in the list.
        WinStage(*first.game, 1);
        // Going down to 2 hearts starts the refill: the next heart is due at noon + 1200 s, which
        // the inventory is checked for below.
        user.SetHeart(2);
        user.SetDiamond(55);
        credit = user.Credit();
        stages = user.StageCountList();
        ASSERT_GE(stages.size(), 3u);
        EXPECT_EQ(stages[1], 1);
        won = Boards::Of(*first.game->core().appState, 1);
        // Lets the changes reach the game's own save handling before the block ends and the game
        // goes.
        first.game->Step(2);
    }

    // The first game is gone by now, so this reads what was really written and not what was still
    // in memory.
    const auto userDoc = ReadSaved(folder.Path(), {"userData", uid});
    ASSERT_TRUE(userDoc);
    EXPECT_EQ((*userDoc)["stageCountList"], stages);
    EXPECT_EQ((*userDoc)["isLastGameResult"], true);
    EXPECT_TRUE((*userDoc)["tryCount"].is_array());
    EXPECT_TRUE((*userDoc)["dailyRaceData"]["publishDate"].is_number_integer());
    EXPECT_EQ((*userDoc)["author_uid"], uid);
    const auto inventory = ReadSaved(folder.Path(), {"userInventory", uid});
    ASSERT_TRUE(inventory);
    EXPECT_EQ((*inventory)["heart"], 2);
    EXPECT_EQ((*inventory)["nextHeartTimeStamp"], StartUpTest::kNoon + refresh);
    EXPECT_EQ((*inventory)["credit"], credit);
    EXPECT_EQ((*inventory)["diamond"], 55);
    EXPECT_TRUE((*inventory)["ownedArtifactList"].is_array());
    for (const char* id : {"0", "1", "2"}) {
        SCOPED_TRACE(id);
        // Boards are nested documents: collection, player, inner collection, then the world's
        // number as text.
        const auto board = ReadSaved(folder.Path(), {"userData", uid, "boardData", id});
        ASSERT_TRUE(board);
        EXPECT_TRUE((*board)["questBoardTileMatrix"].is_array());
        EXPECT_FALSE((*board)["questBoardTileMatrix"].empty());
        EXPECT_TRUE((*board)["questBoardTileMatrix"][0]["type"].is_number_integer());
        EXPECT_TRUE((*board)["questRewardList"][0]["extraData"].is_null());
        EXPECT_TRUE((*board)["worldSkilIndex"].is_number_integer());
        EXPECT_EQ((*board)["author_uid"], uid);
    }

    // The player comes back 1300 s later: one heart has come in the meantime.
    StartUpGame second(OnDisk(folder.Path()));
    second.clock->Set(StartUpTest::kNoon + 1300);
    // The time service answers with the same moment as the local clock, so both sources agree that
    // 1300 s have passed.
    second.time->script = {StartUpTest::Answer(StartUpTest::kNoon + 1300)};
    ASSERT_TRUE(second.game->StartUp());
    second.game->RunFor(1.5);
    EXPECT_EQ(second.panel.shown, 0) << "the same player is taken over without the panel";
    EXPECT_EQ(App::SignInManager::Instance()->uid(), uid);
    const auto& user = *second.game->core().userState;
    EXPECT_EQ(user.Credit(), credit);
    EXPECT_EQ(user.Diamond(), 55);
    EXPECT_EQ(user.StageCountList(), stages);
    EXPECT_TRUE(user.IsLastGameWin()) << "the winning bonus waits on the next board";
    EXPECT_EQ(user.Heart(), 3);
    // The heart due at noon + 1200 has come, taking 2 to 3. The next is due one full step after
    // that, at noon + 2400, not 1200 s after the return at noon + 1300.
    EXPECT_EQ(user.NextHeartTimeStamp(), StartUpTest::kNoon + 2 * refresh);
    const auto restored = Boards::Of(*second.game->core().appState, 1);
    EXPECT_EQ(restored.quest, won.quest);
    EXPECT_EQ(restored.dungeon, won.dungeon);
    EXPECT_EQ(restored.reinforce, won.reinforce);
    EXPECT_EQ(restored.adventure, won.adventure);
    EXPECT_EQ(restored.questRewards.size(), won.questRewards.size());
    EXPECT_EQ(restored.skill, won.skill);
}

TEST(SaveAndRestartScenarioTest, SavesThatCannotBeReadStopStartUpAndStayAsTheyWere) {
    // Each case puts a file under the game's own database name before the start: one that is not
    // SQLite at all, and one that is valid SQLite with a foreign table.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) { TempDirectory::WriteBytes(file, "my holiday photos\n"); }},
        {"another program's database",
         [](const std::filesystem::path& file) {
             sqlite3* db = nullptr;
             // A failed assertion in here leaves the lambda only, and the test goes on.
             ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hi');", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory folder;
        const auto file = folder.Path() / Platform::SqliteDocumentDatabase::FILE_NAME;
        c.make(file);
        // Taken after the file is made and before the game sees it, as the reference for the
        // comparison at the end.
        const auto before = TempDirectory::ReadBytes(file);
        {
            // Declared before the game so that it is listening from the first log line to the
            // last.
            Engine::LogCapture log;
            StartUpGame start(OnDisk(folder.Path()));
            EXPECT_FALSE(start.game->StartUp());
            EXPECT_TRUE(start.Has(App::LoadingState::LOAD_SAVE_DATA));
            EXPECT_FALSE(start.Has(App::LoadingState::FINISH_LOADING));
            // This flag staying false is what separates a failed load from an empty save, which
            // would begin a new player.
            EXPECT_FALSE(start.game->core().appPreSetupState->isSaveDataReady.Value());
            EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "the saved data could not be loaded"));
            start.game->Step(2);
            EXPECT_EQ(start.game->Text("SplashPage/LoadingText"), App::SplashButtonPresenter::TEXT_SAVES_UNREADABLE);
            // The click must lead nowhere: with the saves unread, the player stays on the splash
            // page.
            start.game->Click("SplashPage/SplashButton");
            EXPECT_EQ(start.game->core().appState->CurrentPage(), App::PageType::SPLASH);
            // A change made after the failed load, to show that neither it nor the shutdown writes
            // over the file.
            start.game->core().userState->SetCredit(1);
        }
        EXPECT_EQ(TempDirectory::ReadBytes(file), before);
    }
}

TEST(SaveAndRestartScenarioTest, WithoutADataFolderNothingIsWrittenAnywhere) {
    TempDirectory work;
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process. It points to an empty folder here so
    // that a file written to a relative path would turn up in the listing.
    std::filesystem::current_path(work.Path());
    {
        App::HeadlessGame game(App::HeadlessGame::Setup{});
        EXPECT_TRUE(game.StartUp()) << "the local clock, a guest in memory and saves in memory";
        game.core().userState->SetCredit(5);
        game.Step(2);
    }
    // Put back before the temporary folder goes, so later tests do not run in a directory that no
    // longer exists.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(work.Listing().empty());
}

}  // namespace
