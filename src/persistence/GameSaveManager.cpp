/*
 * Mirrors the player's stores into documents of a database and restores them at start. A save
 * request enters a journal and queues a build function; once per batch the queued builds read the
 * stores, their writes are merged per document, and the batch goes to the database in one call.
 * Loading reads user, inventory and boards in that order and holds the writes it causes until the
 * whole load has succeeded; a failed load drops them and closes the database to this manager.
 * Reads flush queued writes first, and a full disk starts a timed retry.
 */
#include "persistence/GameSaveManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "config/MetaSettingModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/GameSaves.h"
#include "core/GlobalEventStream.h"
#include "stage/model/BoardData_V1.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "persistence/SaveDataClamp.h"
#include "persistence/SignInManager.h"
#include "persistence/model/SaveData.h"
#include "services/LeaderBoardUtils.h"
#include "platform/DocumentCodec.h"
#include "platform/DocumentReader.h"
#include "platform/DocumentSnapshot.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace App {

namespace {

// The refresh time of the meta settings, or their default while none are loaded.
int32_t HeartRefreshSeconds() {
    const auto* meta = MetaSettingModel::Instance();
    return meta && meta->settings ? MetaSettingModel::GetHeartRefreshTime() : MetaSetting{}.HEART_RFRESH_TIME;
}

using Platform::Document;
using Platform::DocumentStatus;

// A lower bound for UpdateAllBoardData, not a limit: with five worlds in the state, five are
// saved. A world below this count that has no boards is skipped by BuildBoardData with a warning.
constexpr int32_t SAVED_WORLD_COUNT = 3;

// SQLite says "database or disk is full" (SQLITE_FULL); the database creating its file says "disk is full".
bool IsDiskFull(const DocumentStatus& status) {
    // The match is on the message text, so rewording the database's full-disk error would stop
    // Written() from starting the retry wait.
    return !status.ok && status.error.find("disk is full") != std::string::npos;
}

void Call(const GameSaveManager::ReadCallback& callback, bool value) {
    if (callback) callback(value);
}

// The reads end through here on failure and success alike, because LoadSaveData starts the next
// read from the completion of the one before; a path that returned without it would leave the load
// hanging with its writes held. Failures are logged before the caller hears of them.
void Complete(const GameSaveManager::ReadCompletion& completion, const DocumentStatus& status) {
    if (!status.ok) Engine::Log::Error(status.error);
    if (completion) completion(status);
}

DocumentStatus ReadFailure(const char* tag, const Platform::DocumentPath& path, const std::string& why) {
    return DocumentStatus::Failure(Engine::TextFormat::Format("{0} {1}: {2}", tag, path.ToString(), why));
}

// Copies each tile before turning it into a dictionary, so the lists passed in stay as they are.
// Starting from an explicit array makes an empty list save as [] rather than null.
template <class Tile>
Document TileList(const std::vector<Tile>& tiles) {
    Document list = Document::array();
    for (const auto& tile : tiles) list.push_back(Tile(tile, true).ToDictionary());
    return list;
}

// These keys must match the ones ReadInventoryData asks for, since a key it does not find is taken
// as absent and keeps the player's current value. The first-purchase dump uses the same fields.
// The granted transactions and the writer's uid are not here; BuildInventoryState adds them to the
// whole document.
Document InventoryFields(const Core::UserData_V1& data) {
    return Document{{"credit", data.credit},
                    {"heart", data.heart},
                    {"nextHeartTimeStamp", data.nextHeartTimeStamp},
                    {"diamond", data.diamond},
                    {"item_A", data.item_A},
                    {"item_B", data.item_B},
                    {"item_C", data.item_C},
                    {"itemGachaSilver", data.itemGachaSilver},
                    {"itemGachaGold", data.itemGachaGold},
                    {"ownedArtifactList", data.ownedArtifactList}};
}

// A plain copy of the store, used for whole-document saves, for the typed save and as the starting
// point of ReadInventoryData, where it supplies the values of absent fields.
Core::UserData_V1 UserDataOf(const UserState& user) {
    Core::UserData_V1 data;
    data.credit = user.Credit();
    data.heart = user.Heart();
    data.nextHeartTimeStamp = user.NextHeartTimeStamp();
    data.diamond = user.Diamond();
    data.item_A = user.ItemA();
    data.item_B = user.ItemB();
    data.item_C = user.ItemC();
    data.itemGachaSilver = user.ItemGachaSilver();
    data.itemGachaGold = user.ItemGachaGold();
    data.equipedArtifact = user.EquipedArtifact();
    data.ownedArtifactList = user.OwnedArtifactList();
    data.stageCountList = user.StageCountList();
    return data;
}

// The inventory document's fields applied in their order: the heart count may set the next-heart time
// itself, so the stored time, applied after it, is the one in force.
void ApplyInventory(UserState& user, const Core::UserData_V1& data) {
    user.SetCredit(data.credit);
    user.SetHeart(data.heart);
    user.SetNextHeartTimeStamp(data.nextHeartTimeStamp);
    user.SetDiamond(data.diamond);
    user.SetItemA(data.item_A);
    user.SetItemB(data.item_B);
    user.SetItemC(data.item_C);
    user.SetItemGachaSilver(data.itemGachaSilver);
    user.SetItemGachaGold(data.itemGachaGold);
    user.SetOwnedArtifactList(data.ownedArtifactList);
}

Document LtvFields(const UserState& user) {
    Document map = Document::object();
    for (const auto& [currency, spend] : user.LtvDict()) map[currency] = spend;
    return map;
}

// Goes through the race's JSON form and copies its fields as 64-bit integers, because ReadUserData
// reads them back with Int64Map. A field added to the race therefore has to convert to an integer,
// or get() throws here.
Document DailyRaceFields(const UserState& user) {
    const nlohmann::json written = user.DailyRace();
    Document map = Document::object();
    for (const auto& [key, value] : written.items()) map[key] = value.get<int64_t>();
    return map;
}

// A collection's ids sort as text; the worlds go by number.
std::optional<int64_t> WorldIndexOf(const std::string& id) {
    // The whole id has to be a number: "12a" stops at the 'a' before the end and an empty id gives
    // an error, so both yield nothing. "7" and "07" both give 7, which is how two documents can
    // name one world. Negative numbers pass and are left to the caller's range check.
    int64_t value = 0;
    const auto* end = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(id.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Replaces the list as a whole or not at all. One malformed tile records an error and returns with
// `into` untouched, and a field the reader yields no list for keeps what `into` already holds.
template <class Tile>
void ReadTiles(Platform::DocumentReader& reader, const char* field, std::vector<Tile>& into,
               std::vector<std::string>& errors) {
    auto maps = reader.MapList(field);
    if (!maps) return;
    std::vector<Tile> tiles;
    tiles.reserve(maps->size());
    for (const auto& map : *maps) {
        try {
            tiles.push_back(Tile::FromDictionary(nlohmann::json::parse(map.dump())));
        } catch (const nlohmann::json::exception& e) {
            errors.push_back(Engine::TextFormat::Format("field \"{0}\" holds a malformed tile ({1})", field,
                                                        e.what()));
            return;
        }
    }
    into = std::move(tiles);
}

template <class Value>
void ReadPresent(std::optional<Value> value, Value& into) {
    if (value) into = std::move(*value);
}

// The boards of one world as they stand in the state.
Core::BoardData_V1 BoardDataOf(AppState& app, int32_t world) {
    // The board pointers and the skill list are used unchecked, so the world has to exist in each
    // list. The callers see to that: BuildBoardData checks the range, CurrentSaveData stops at the
    // shortest list, and ReadUserBoardData updates the world size first and skips indexes outside
    // the world count. A new board field needs its line here and in ReadBoard, ApplyBoard and
    // BoardDocument.
    Core::BoardData_V1 data;
    const auto* quest = app.GetQuestBoard(world);
    data.questBoardTileMatrix = quest->tileMatrix;
    data.questRewardList = quest->rewardList;
    data.questDoubleTilePattern = quest->doubleTilePattern;
    const auto* dungeon = app.GetDungeonBoard(world);
    data.dungeonBoardTileMatrix = dungeon->tileMatrix;
    data.dungeonRewardList = dungeon->rewardList;
    data.dungeonDoubleTilePattern = dungeon->doubleTilePattern;
    const auto* reinforce = app.GetReinforceBoard(world);
    data.reinforceBoardSequnce = reinforce->reinforceSequnce;
    data.reinforceRewardList = reinforce->rewardList;
    const auto* adventure = app.GetAdventureBoard(world);
    data.adventureBoardSequnce = adventure->adventureSequnce;
    data.adventureRewardList = adventure->rewardList;
    data.worldSkilIndex = app.worldSkillList[world];
    return data;
}

// The present fields of a board document over the world's boards; absent ones keep what the world has.
void ReadBoard(const Platform::DocumentSnapshot& snapshot, Core::BoardData_V1& board,
               std::vector<std::string>& errors) {
    // Each field is tried even after an earlier one failed, so the final message can name several
    // faults at once. The caller must not apply the board once `errors` has grown.
    auto reader = snapshot.Reader();
    ReadTiles(reader, "questBoardTileMatrix", board.questBoardTileMatrix, errors);
    ReadTiles(reader, "questRewardList", board.questRewardList, errors);
    ReadPresent(reader.BoolList("questDoubleTilePattern"), board.questDoubleTilePattern);
    ReadTiles(reader, "dungeonBoardTileMatrix", board.dungeonBoardTileMatrix, errors);
    ReadTiles(reader, "dungeonRewardList", board.dungeonRewardList, errors);
    ReadPresent(reader.BoolList("dungeonDoubleTilePattern"), board.dungeonDoubleTilePattern);
    ReadTiles(reader, "reinforceBoardSequnce", board.reinforceBoardSequnce, errors);
    ReadTiles(reader, "reinforceRewardList", board.reinforceRewardList, errors);
    ReadTiles(reader, "adventureBoardSequnce", board.adventureBoardSequnce, errors);
    ReadTiles(reader, "adventureRewardList", board.adventureRewardList, errors);
    ReadPresent(reader.Int32("worldSkilIndex"), board.worldSkilIndex);
    for (const auto& error : reader.Errors()) errors.push_back(error);
}

// The counterpart of BoardDataOf. It moves the lists out of `saved`, which is spent afterwards,
// and is called once the whole collection was read without error.
void ApplyBoard(AppState& app, int32_t world, Core::BoardData_V1&& saved) {
    auto* quest = app.GetQuestBoard(world);
    quest->tileMatrix = std::move(saved.questBoardTileMatrix);
    quest->rewardList = std::move(saved.questRewardList);
    quest->doubleTilePattern = std::move(saved.questDoubleTilePattern);
    auto* dungeon = app.GetDungeonBoard(world);
    dungeon->tileMatrix = std::move(saved.dungeonBoardTileMatrix);
    dungeon->rewardList = std::move(saved.dungeonRewardList);
    dungeon->doubleTilePattern = std::move(saved.dungeonDoubleTilePattern);
    auto* reinforce = app.GetReinforceBoard(world);
    reinforce->reinforceSequnce = std::move(saved.reinforceBoardSequnce);
    reinforce->rewardList = std::move(saved.reinforceRewardList);
    auto* adventure = app.GetAdventureBoard(world);
    adventure->adventureSequnce = std::move(saved.adventureBoardSequnce);
    adventure->rewardList = std::move(saved.adventureRewardList);
    app.worldSkillList[world] = saved.worldSkilIndex;
}

// Key spellings such as "reinforceBoardSequnce" and "worldSkilIndex" are the stored format.
// ReadBoard asks for the same strings, and changing one side would make boards already saved read
// as absent.
Document BoardDocument(const Core::BoardData_V1& data, const std::string& uid) {
    return Document{{"questBoardTileMatrix", TileList(data.questBoardTileMatrix)},
                    {"questRewardList", TileList(data.questRewardList)},
                    {"questDoubleTilePattern", data.questDoubleTilePattern},
                    {"dungeonBoardTileMatrix", TileList(data.dungeonBoardTileMatrix)},
                    {"dungeonRewardList", TileList(data.dungeonRewardList)},
                    {"dungeonDoubleTilePattern", data.dungeonDoubleTilePattern},
                    {"reinforceBoardSequnce", TileList(data.reinforceBoardSequnce)},
                    {"reinforceRewardList", TileList(data.reinforceRewardList)},
                    {"adventureBoardSequnce", TileList(data.adventureBoardSequnce)},
                    {"adventureRewardList", TileList(data.adventureRewardList)},
                    {"worldSkilIndex", data.worldSkilIndex},
                    {"author_uid", uid}};
}


// The stores' and rules' saves, handed to the layers below as they start.
class ManagerSaves final : public GameSaves {
public:
    void SaveInventoryState() override { GameSaveManager::UpdateInventoryState(); }
    void SaveInventoryCredit() override { GameSaveManager::UpdateInventoryCredit(); }
    void SaveInventoryHeart() override { GameSaveManager::UpdateInventoryHeart(); }
    void SaveInventoryDiamond() override { GameSaveManager::UpdateInventoryDiamond(); }
    void SaveInventoryItem(ShopItemType _type) override { GameSaveManager::UpdateInventoryItem(_type); }
    void SaveInventoryOwnedArtifactList() override { GameSaveManager::UpdateInventoryOwnedArtifactList(); }
    void SaveInventoryGrantedTransactions() override { GameSaveManager::UpdateInventoryGrantedTransactions(); }
    void SaveUserAccumulateGachaList() override { GameSaveManager::UpdateUserAccumulateGachaList(); }
    void SaveUserLTV() override { GameSaveManager::UpdateUserLTV(); }
    void SaveUserState() override { GameSaveManager::UpdateUserState(); }
    void SaveUserEquipedArtifact() override { GameSaveManager::UpdateUserEquipedArtifact(); }
    void SaveUserStageCount() override { GameSaveManager::UpdateUserStageCount(); }
    void SaveUserDailyRaceData() override { GameSaveManager::UpdateUserDailyRaceData(); }
    void SaveUserLastGameResult() override { GameSaveManager::UpdateUserLastGameResult(); }
    void SaveTryCount() override { GameSaveManager::UpdateTryCount(); }
    void SavePurchaseCount() override { GameSaveManager::UpdatePurchaseCount(); }
    void SaveBoardData(int32_t _world) override { GameSaveManager::UpdateBoardData(_world); }
    void SaveAllBoardData() override { GameSaveManager::UpdateAllBoardData(); }
    void SaveReceipt(const std::string& docsPath, const std::map<std::string, std::any>& _data) override {
        GameSaveManager::UpdateReceipt(docsPath, _data);
    }
};

ManagerSaves managerSaves;
// The call runs during static initialisation, and the comma expression gives the constant its
// value. managerSaves has to stand above it, since such objects in one source file are initialised
// in the order they are declared.
const bool kSavesProvided = (GameSaves::Provide(managerSaves), true);

}  // namespace

// --- Reads ---

void GameSaveManager::ReadUserData(ReadCallback _successCallback, ReadCallback _failCallback,
                                   ReadCompletion completion) {
    // The fail callback means the document does not exist yet, which is normal on a first start:
    // the completion still gets Ok. Real failures reach the completion alone. Flushing first hands
    // queued saves to the database before the read is asked for, so that the read does not put
    // older values over newer ones in the stores.
    Engine::Log::Info("[ReadUserData]");
    FlushPendingWrites();
    auto* database = Database();
    auto path = UserDataPath();
    if (!database || !path) {
        Complete(completion, DocumentStatus::Failure("[ReadUserData] no database or no signed-in user"));
        return;
    }
    database->ReadDocument(*path, [=](const DocumentStatus& status, const Platform::DocumentSnapshot& snapshot) {
        if (!status.ok) return Complete(completion, ReadFailure("[ReadUserData]", *path, status.error));
        if (!snapshot.Exists()) {
            Call(_failCallback, false);
            return Complete(completion, DocumentStatus::Ok());
        }
        auto reader = snapshot.Reader();
        auto equipedArtifact = reader.String("equipedArtifact");
        auto stageCountList = reader.Int32List("stageCountList");
        auto tryCount = reader.Int64List("tryCount");
        auto accumulateGachaList = reader.Int64List("accumulateGachaList");
        auto ltvDict = reader.DoubleMap("ltvDict");
        auto isLastGameResult = reader.Bool("isLastGameResult");
        auto dailyRaceData = reader.Int64Map("dailyRaceData");
        auto purchaseCount = reader.Int64("purchaseCount");
        // Checked after the last field was read and before the first setter, so a document with
        // one malformed field changes nothing in the stores.
        if (reader.HasError()) return Complete(completion, ReadFailure("[ReadUserData]", *path, reader.Error()));

        auto* user = GlobalModel::UserState();
        auto* app = GlobalModel::AppState();
        if (!user || !app) return Complete(completion, DocumentStatus::Failure("[ReadUserData] no state stores"));
        if (equipedArtifact) user->SetEquipedArtifact(*equipedArtifact);
        if (stageCountList) user->SetStageCountList(*stageCountList);
        const auto* worlds = WorldSettingModel::Instance();
        // Without loaded world settings the clamp is told of zero worlds. It must come before the
        // counts are reported to the leaderboard, so that a count out of reach is not sent as a
        // score.
        const bool stagesMended = SaveDataClamp::ClampStageCounts(
            *user, worlds && worlds->settings ? WorldSettingModel::GetWorldCount() : 0);
        // A best score the leaderboard had not yet written when the game last stopped comes back.
        LeaderBoardUtils::ReportStageCounts(user->StageCountList());
        if (tryCount) user->SetTryCount(*tryCount);
        if (accumulateGachaList) user->SetAccumulateGachaList(*accumulateGachaList);
        if (ltvDict) user->SetLtvDict(*ltvDict);
        if (isLastGameResult) user->SetIsLastGameWin(*isLastGameResult);
        // Read back, so that a later run's first purchase does not pass for the first one ever.
        if (purchaseCount) user->SetPurchaseCount(*purchaseCount);
        if (dailyRaceData) {
            Document race = Document::object();
            for (const auto& [key, value] : *dailyRaceData) race[key] = value;
            user->ParseDailyRaceData(race);
            if (stagesMended) {
                Engine::Log::Warning("[ReadUserData] stage counts out of reach were mended: " + path->ToString());
                UpdateUserStageCount();
            }
            // A race of an earlier day was renewed while loading: the document gets today's.
            const auto saved = dailyRaceData->find("publishDate");
            if (saved == dailyRaceData->end() || saved->second != user->DailyRace().publishDate) UpdateUserState();
        } else {
            // A document without a race gets a new one, published at the app's current time with
            // zero progress and empty reward masks. Saving the whole document means the next load
            // finds this race instead of starting another.
            DailyRaceData race;
            race.currentProgress = 0;
            race.lastClearDate = -1;
            race.publishDate = app->GetCurrentTimeStamp();
            race.maskAcceptReward = 0;
            race.maskAcceptRewardAd = 0;
            user->SetDailyRace(race);
            UpdateUserState();
        }
        Call(_successCallback, true);
        Complete(completion, DocumentStatus::Ok());
    });
}

void GameSaveManager::ReadInventoryData(ReadCallback _successCallback, ReadCallback _failCallback,
                                        ReadCompletion completion) {
    Engine::Log::Info("[ReadInventoryData]");
    FlushPendingWrites();
    auto* database = Database();
    auto path = InventoryPath();
    if (!database || !path) {
        Complete(completion, DocumentStatus::Failure("[ReadInventoryData] no database or no signed-in user"));
        return;
    }
    database->ReadDocument(*path, [=](const DocumentStatus& status, const Platform::DocumentSnapshot& snapshot) {
        if (!status.ok) return Complete(completion, ReadFailure("[ReadInventoryData]", *path, status.error));
        if (!snapshot.Exists()) {
            Call(_failCallback, false);
            return Complete(completion, DocumentStatus::Ok());
        }
        auto* user = GlobalModel::UserState();
        if (!user) return Complete(completion, DocumentStatus::Failure("[ReadInventoryData] no state stores"));
        // Absent fields keep the values the player has.
        Core::UserData_V1 saved = UserDataOf(*user);
        auto reader = snapshot.Reader();
        ReadPresent(reader.Int64("credit"), saved.credit);
        // Kept apart from `saved`, because the code below has to know whether the document held a
        // heart count and a time at all, which the merged values no longer tell.
        const auto heart = reader.Int32("heart");
        ReadPresent(heart, saved.heart);
        const auto nextHeartTimeStamp = reader.Int64("nextHeartTimeStamp");
        ReadPresent(reader.Int64("diamond"), saved.diamond);
        ReadPresent(reader.Int32("item_A"), saved.item_A);
        ReadPresent(reader.Int32("item_B"), saved.item_B);
        ReadPresent(reader.Int32("item_C"), saved.item_C);
        ReadPresent(reader.Int32("itemGachaSilver"), saved.itemGachaSilver);
        ReadPresent(reader.Int32("itemGachaGold"), saved.itemGachaGold);
        ReadPresent(reader.StringList("ownedArtifactList"), saved.ownedArtifactList);
        const auto grantedTransactionList = reader.StringList("grantedTransactionList");
        if (reader.HasError()) {
            return Complete(completion, ReadFailure("[ReadInventoryData]", *path, reader.Error()));
        }
        // Without a stored time, the one the stored heart count leads to stays.
        if (nextHeartTimeStamp) {
            saved.nextHeartTimeStamp = *nextHeartTimeStamp;
        } else if (heart) {
            // Setting the heart count first lets the store work out its own next-heart time, which
            // is then copied into `saved`. Otherwise ApplyInventory would put back the time taken
            // from the store before the load, which may belong to another heart count.
            user->SetHeart(saved.heart);
            saved.nextHeartTimeStamp = user->NextHeartTimeStamp();
        }
        ApplyInventory(*user, saved);
        if (grantedTransactionList) user->SetGrantedTransactionList(*grantedTransactionList);
        // The two clamps are separate statements so that mending one does not skip the other.
        // Hearts need the app's clock and are left as read when there is no app state.
        const bool holdingsMended = SaveDataClamp::ClampHoldings(*user);
        const auto* app = GlobalModel::AppState();
        const bool heartsMended =
            app && SaveDataClamp::ClampHearts(*user, app->GetCurrentTimeStamp(), HeartRefreshSeconds());
        if (holdingsMended || heartsMended) {
            Engine::Log::Warning("[ReadInventoryData] holdings out of reach were mended: " + path->ToString());
            UpdateInventoryState();
        }
        Call(_successCallback, true);
        Complete(completion, DocumentStatus::Ok());
    });
}

void GameSaveManager::ReadUserBoardData(ReadCallback, ReadCallback _failCallback, ReadCompletion completion) {
    // The first callback is unnamed and not called, so success is told through the completion. An
    // empty collection is a first start and runs the fail callback, which in LoadSaveData sets up
    // the state and saves its boards.
    Engine::Log::Info("[ReadUserBoardData]");
    FlushPendingWrites();
    auto* database = Database();
    auto user = UserDataPath();
    if (!database || !user) {
        Complete(completion, DocumentStatus::Failure("[ReadUserBoardData] no database or no signed-in user"));
        return;
    }
    const auto path = user->Child("boardData");
    database->ReadCollection(path, [=](const DocumentStatus& status,
                                       const std::vector<Platform::DocumentSnapshot>& documents) {
        if (!status.ok) return Complete(completion, ReadFailure("[ReadUserBoardData]", path, status.error));
        if (documents.empty()) {
            // Fresh boards come from the settings; settings that cannot make them end the read, not the app.
            try {
                Call(_failCallback, false);
            } catch (const std::exception& e) {
                return Complete(completion, ReadFailure("[ReadUserBoardData]", path, e.what()));
            }
            return Complete(completion, DocumentStatus::Ok());
        }

        auto* app = GlobalModel::AppState();
        auto* userState = GlobalModel::UserState();
        if (!app || !userState) {
            return Complete(completion, DocumentStatus::Failure("[ReadUserBoardData] no state stores"));
        }
        app->UpdateWorldSize();
        const int32_t worldCount = WorldSettingModel::GetWorldCount();

        // Each world restores from the document named after it; everything is read and checked before
        // any board changes, so a bad document leaves them all.
        std::map<int32_t, Core::BoardData_V1> boards;
        std::vector<std::string> errors;
        for (const auto& snapshot : documents) {
            auto index = WorldIndexOf(snapshot.Id());
            if (!index) {
                errors.push_back(Engine::TextFormat::Format("board document \"{0}\" is not a world number",
                                                            snapshot.Id()));
                continue;
            }
            // The boards of a world the settings no longer have stay stored, untouched.
            if (*index < 0 || *index >= worldCount) continue;
            const auto world = static_cast<int32_t>(*index);
            // The entry starts as a copy of the world's current boards, so fields missing from the
            // document keep them. A second document for the same number, such as "07" beside "7",
            // finds the entry taken and is an error, since nothing tells which one should win.
            auto [entry, fresh] = boards.try_emplace(world, BoardDataOf(*app, world));
            if (!fresh) {
                errors.push_back(Engine::TextFormat::Format("two board documents name world {0}", world));
                continue;
            }
            ReadBoard(snapshot, entry->second, errors);
        }
        if (!errors.empty()) {
            std::string joined;
            for (const auto& error : errors) joined += (joined.empty() ? "" : "; ") + error;
            return Complete(completion, ReadFailure("[ReadUserBoardData]", path, joined));
        }

        // Walks the settings' worlds rather than the documents, so a world added since the last
        // save is found by its missing document and gets boards now.
        for (int32_t world = 0; world < worldCount; ++world) {
            auto saved = boards.find(world);
            if (saved != boards.end()) {
                ApplyBoard(*app, world, std::move(saved->second));
                continue;
            }
            // A world without a document gets the boards of a first start at its current stage.
            auto stages = userState->StageCountList();
            if (stages.size() <= static_cast<size_t>(world)) {
                // With counts for two worlds and world 3 to fill, the list grows to four entries,
                // the new ones 0, so stages[3] below is valid and the world starts at stage 0.
                stages.resize(world + 1, 0);
                userState->SetStageCountList(stages);
            }
            try {
                app->GenerateAllBoard(world, stages[world]);
            } catch (const std::exception& e) {
                return Complete(completion, ReadFailure("[ReadUserBoardData]", path, e.what()));
            }
            // Saved as on a first start, or the world would get other boards at every start.
            UpdateBoardData(world);
        }
        Complete(completion, DocumentStatus::Ok());
    });
}

void GameSaveManager::LoadSaveData(ReadCompletion completion) {
    // Saves queued before the load are flushed first, because they have to reach the database on
    // their own and not be mixed with, or dropped with, the writes that the loading itself causes.
    FlushPendingWrites();
    if (auto* self = Instance()) {
        self->holdingWrites = true;
        self->heldWrites.clear();
    }
    // Answers true when the load has to stop. The held writes are dropped and saveDataRejected is
    // set, after which Database() gives null, so documents that could not be read are not
    // overwritten by the half-loaded state.
    auto stopOn = [completion](const DocumentStatus& status) {
        if (status.ok) return false;
        if (auto* self = Instance()) {
            self->holdingWrites = false;
            self->heldWrites.clear();
            self->saveDataRejected = true;
        }
        if (completion) completion(status);
        return true;
    };
    // The reads are nested because each may start when the one before has completed. The boards
    // come last, since a world without a document is generated from the stage counts in the user
    // document. A missing user or inventory document is answered by saving the store as it stands,
    // held like the other writes.
    ReadUserData(nullptr, [](bool) { UpdateUserState(); }, [=](const DocumentStatus& userStatus) {
        if (stopOn(userStatus)) return;
        ReadInventoryData(nullptr, [](bool) { UpdateInventoryState(); }, [=](const DocumentStatus& inventoryStatus) {
            if (stopOn(inventoryStatus)) return;
            ReadUserBoardData(
                nullptr,
                [](bool) {
                    if (auto* app = GlobalModel::AppState()) app->SetupState(std::nullopt);
                    UpdateAllBoardData();
                },
                [=](const DocumentStatus& boardStatus) {
                    if (stopOn(boardStatus)) return;
                    ReleaseHeldWrites();
                    if (auto* user = GlobalModel::UserState()) user->initialized = true;
                    if (completion) completion(DocumentStatus::Ok());
                });
        });
    });
}

void GameSaveManager::ReleaseHeldWrites() {
    auto* self = Instance();
    if (!self) return;
    self->holdingWrites = false;
    auto held = std::move(self->heldWrites);
    self->heldWrites.clear();
    // The loading's writes are one change of the saves: committed together.
    self->HandOver(std::move(held));
}

// --- Inventory document ---

void GameSaveManager::UpdateInventoryState() {
    // The pattern of the Update methods: name the write for the journal and pass a function
    // without captures. Outside a load it reads the store when the batch is handed over, so ten
    // changes in one batch cost one build and store the last values.
    Issue("UpdateInventoryState", [](int32_t) { BuildInventoryState(); });
}

void GameSaveManager::BuildInventoryState() {
    // Database() is null without a database and after a rejected load, and then the store is not
    // even asked for. The uid is checked because a whole document must name its writer.
    auto* user = Database() ? Stores::User() : nullptr;
    auto uid = user ? CurrentUid() : std::nullopt;
    if (!user || !uid) return;
    Document fields = InventoryFields(UserDataOf(*user));
    fields["grantedTransactionList"] = user->GrantedTransactionList();
    fields["author_uid"] = *uid;
    Replace(InventoryPath(), std::move(fields));
}

void GameSaveManager::UpdateInventoryGrantedTransactions() {
    Issue("UpdateInventoryGrantedTransactions", [](int32_t) { BuildInventoryGrantedTransactions(); });
}

void GameSaveManager::BuildInventoryGrantedTransactions() {
    // No uid check is needed for a single field: without a signed-in player InventoryPath() is
    // empty and Update() returns.
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(InventoryPath(), Document{{"grantedTransactionList", user->GrantedTransactionList()}});
}

void GameSaveManager::UpdateInventoryCredit() {
    Issue("UpdateInventoryCredit", [](int32_t) { BuildInventoryCredit(); });
}

void GameSaveManager::BuildInventoryCredit() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(InventoryPath(), Document{{"credit", user->Credit()}});
}

void GameSaveManager::UpdateInventoryHeart() {
    Issue("UpdateInventoryHeart", [](int32_t) { BuildInventoryHeart(); });
}

void GameSaveManager::BuildInventoryHeart() {
    // The count and its time are saved together: a new count beside an old time would give the
    // player a wrong wait after the next load.
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(InventoryPath(),
               Document{{"heart", user->Heart()}, {"nextHeartTimeStamp", user->NextHeartTimeStamp()}});
}

void GameSaveManager::UpdateInventoryDiamond() {
    Issue("UpdateInventoryDiamond", [](int32_t) { BuildInventoryDiamond(); });
}

void GameSaveManager::BuildInventoryDiamond() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(InventoryPath(), Document{{"diamond", user->Diamond()}});
}

void GameSaveManager::UpdateInventoryItem(ShopItemType _type) {
    // Saving a gacha item also saves the accumulated gacha list, which lives in the user document.
    // Both requests are made together, so the two documents change in the same batch.
    if (_type == ShopItemType::GACHA_SILVER || _type == ShopItemType::GACHA_GOLD)
        UpdateUserAccumulateGachaList();
    // The type travels as the integer argument because a build has no captures. Issue() compares
    // build and argument, so ITEM_A asked for twice is built once, while ITEM_A and ITEM_B are
    // built separately.
    Issue("UpdateInventoryItem(" + ToString(_type) + ")", [](int32_t type) { BuildInventoryItem(static_cast<ShopItemType>(type)); },
          static_cast<int32_t>(_type));
}

void GameSaveManager::BuildInventoryItem(ShopItemType _type) {
    auto* user = Database() ? Stores::User() : nullptr;
    if (!user) return;
    Document fields = Document::object();
    switch (_type) {
        case ShopItemType::ITEM_A:
            fields["item_A"] = user->ItemA();
            break;
        case ShopItemType::ITEM_B:
            fields["item_B"] = user->ItemB();
            break;
        case ShopItemType::ITEM_C:
            fields["item_C"] = user->ItemC();
            break;
        case ShopItemType::GACHA_SILVER:
            fields["itemGachaSilver"] = user->ItemGachaSilver();
            break;
        case ShopItemType::GACHA_GOLD:
            fields["itemGachaGold"] = user->ItemGachaGold();
            break;
        default:
            break;
    }
    Update(InventoryPath(), std::move(fields));
}

void GameSaveManager::UpdateInventoryOwnedArtifactList() {
    Issue("UpdateInventoryOwnedArtifactList", [](int32_t) { BuildInventoryOwnedArtifactList(); });
}

void GameSaveManager::BuildInventoryOwnedArtifactList() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(InventoryPath(), Document{{"ownedArtifactList", user->OwnedArtifactList()}});
}

// --- User document ---

void GameSaveManager::UpdateUserAccumulateGachaList() {
    Issue("UpdateUserAccumulateGachaList", [](int32_t) { BuildUserAccumulateGachaList(); });
}

void GameSaveManager::BuildUserAccumulateGachaList() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(UserDataPath(), Document{{"accumulateGachaList", user->AccumulateGachaList()}});
}

void GameSaveManager::UpdateUserEquipedArtifact() {
    Issue("UpdateUserEquipedArtifact", [](int32_t) { BuildUserEquipedArtifact(); });
}

void GameSaveManager::BuildUserEquipedArtifact() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(UserDataPath(), Document{{"equipedArtifact", user->EquipedArtifact()}});
}

void GameSaveManager::UpdateUserStageCount() {
    Issue("UpdateUserStageCount", [](int32_t) { BuildUserStageCount(); });
}

void GameSaveManager::BuildUserStageCount() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(UserDataPath(), Document{{"stageCountList", user->StageCountList()}});
}

void GameSaveManager::UpdateUserLTV() {
    Issue("UpdateUserLTV", [](int32_t) { BuildUserLTV(); });
}

void GameSaveManager::BuildUserLTV() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(UserDataPath(), Document{{"ltvDict", LtvFields(*user)}});
}

void GameSaveManager::UpdateUserDailyRaceData() {
    Issue("UpdateUserDailyRaceData", [](int32_t) { BuildUserDailyRaceData(); });
}

void GameSaveManager::BuildUserDailyRaceData() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(UserDataPath(), Document{{"dailyRaceData", DailyRaceFields(*user)}});
}

void GameSaveManager::UpdateUserLastGameResult() {
    Issue("UpdateUserLastGameResult", [](int32_t) { BuildUserLastGameResult(); });
}

void GameSaveManager::BuildUserLastGameResult() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(UserDataPath(), Document{{"isLastGameResult", user->IsLastGameWin()}});
}

void GameSaveManager::UpdateTryCount() {
    Issue("UpdateTryCount", [](int32_t) { BuildTryCount(); });
}

void GameSaveManager::BuildTryCount() {
    if (auto* user = Database() ? Stores::User() : nullptr)
        Update(UserDataPath(), Document{{"tryCount", user->TryCount()}});
}

void GameSaveManager::UpdatePurchaseCount() {
    Issue("UpdatePurchaseCount", [](int32_t) { BuildPurchaseCount(); });
}

void GameSaveManager::BuildPurchaseCount() {
    // May produce writes for two documents: the count in the user document and, while it is 1 or
    // lower, a dump of the holdings, stages and tries. From the second purchase on the dump is
    // left alone, so it keeps the state around the first.
    auto* user = Database() ? Stores::User() : nullptr;
    auto uid = user ? CurrentUid() : std::nullopt;
    if (!user || !uid) return;
    if (user->PurchaseCount() <= 1) {
        const Core::UserData_V1 data = UserDataOf(*user);
        Document snapshot{{"stageCountList", data.stageCountList}, {"tryCount", user->TryCount()}};
        const Document inventory = InventoryFields(data);
        for (const auto& [key, value] : inventory.items()) snapshot[key] = value;
        snapshot["author_uid"] = *uid;
        // Only ever written by updates, so its first update has to create it.
        Update(UserDataPath()->Child("duump").Child("firstPurchaseDump"), std::move(snapshot),
               Platform::MissingDocument::CREATE);
    }
    Update(UserDataPath(), Document{{"purchaseCount", user->PurchaseCount()}});
}

void GameSaveManager::UpdateUserState() {
    Issue("UpdateUserState", [](int32_t) { BuildUserState(); });
}

void GameSaveManager::BuildUserState() {
    auto* user = Database() ? Stores::User() : nullptr;
    auto uid = user ? CurrentUid() : std::nullopt;
    if (!user || !uid) return;
    const Core::UserData_V1 data = UserDataOf(*user);
    // Replaces the whole document, so a field with its own update elsewhere has to be listed here
    // too, or the next full save drops it. The keys are the ones ReadUserData looks for, apart
    // from the writer's uid.
    Replace(UserDataPath(), Document{{"equipedArtifact", data.equipedArtifact},
                                     {"stageCountList", data.stageCountList},
                                     {"ltvDict", LtvFields(*user)},
                                     {"tryCount", user->TryCount()},
                                     {"accumulateGachaList", user->AccumulateGachaList()},
                                     {"isLastGameResult", user->IsLastGameWin()},
                                     {"author_uid", *uid},
                                     {"dailyRaceData", DailyRaceFields(*user)},
                                     // Kept, or every rewrite of the user document would forget how many
                                     // purchases were made.
                                     {"purchaseCount", user->PurchaseCount()}});
}

// --- Board documents ---

void GameSaveManager::UpdateBoardData(int32_t _world) {
    Issue("UpdateBoardData(" + std::to_string(_world) + ")", [](int32_t world) { BuildBoardData(world); }, _world);
}

void GameSaveManager::BuildBoardData(int32_t _world) {
    auto* app = Database() ? Stores::App() : nullptr;
    auto uid = app ? CurrentUid() : std::nullopt;
    if (!app || !uid) return;
    const auto size = static_cast<size_t>(_world);
    // BoardDataOf indexes the lists unchecked, so the world is tested against each of the five. A
    // world can be missing when UpdateAllBoardData asks for three and the state holds two: world 2
    // ends in the warning and the others are saved.
    if (_world < 0 || size >= app->QuestBoardList.size() || size >= app->DungeonBoardList.size() ||
        size >= app->ReinforceBoardList.size() || size >= app->AdventureBoardList.size() ||
        size >= app->worldSkillList.size()) {
        Engine::Log::Warning(Engine::TextFormat::Format("[GameSaveManager] world {0} has no boards to save", _world));
        return;
    }
    Replace(BoardDataPath(_world), BoardDocument(BoardDataOf(*app, _world), *uid));
}

void GameSaveManager::UpdateAllBoardData() {
    // At least the three first worlds; a configuration with more saves theirs too, or their boards
    // would be made anew at every start until first won.
    auto* app = GlobalModel::AppState();
    const auto worlds = app ? static_cast<int32_t>(app->QuestBoardList.size()) : 0;
    for (int32_t world = 0; world < std::max(SAVED_WORLD_COUNT, worlds); ++world) UpdateBoardData(world);
}

// --- Receipts ---

void GameSaveManager::UpdateReceipt(const std::string& docsPath, const std::map<std::string, std::any>& _data) {
    // The store's transaction id becomes the document's id: one the path rules refuse, or none, is
    // replaced by a generated id (the record keeps the store's own under "transaction_id").
    std::string id = docsPath;
    if (const auto refused = Platform::DocumentPath::CheckSegment(id)) {
        id = GeneratedReceiptId();
        Engine::Log::Warning(Engine::TextFormat::Format(
            "[GameSaveManager] the receipt id is refused ({0}); saved as {1}", *refused, id));
    }
    // A journal entry with no build: the fields come from the caller's map, not from a store, so
    // they have to be copied now and cannot be read again when the batch is handed over.
    Issue("UpdateReceipt(" + id + ")");
    if (!Database()) return;
    Document fields = Document::object();
    for (const auto& [key, value] : _data) {
        // any_cast by pointer matches the exact type and gives null otherwise, so a float is not
        // taken for a double and falls through to the warning, which leaves that field out. A new
        // kind of value needs its own branch.
        if (const auto* text = std::any_cast<std::string>(&value)) {
            fields[key] = *text;
        } else if (const auto* chars = std::any_cast<const char*>(&value)) {
            fields[key] = std::string(*chars);
        } else if (const auto* number = std::any_cast<double>(&value)) {
            fields[key] = *number;
        } else if (const auto* whole = std::any_cast<int64_t>(&value)) {
            fields[key] = *whole;
        } else if (const auto* small = std::any_cast<int32_t>(&value)) {
            fields[key] = *small;
        } else if (const auto* flag = std::any_cast<bool>(&value)) {
            fields[key] = *flag;
        } else if (const auto* json = std::any_cast<Document>(&value)) {
            fields[key] = *json;
        } else {
            Engine::Log::Warning(
                Engine::TextFormat::Format("[GameSaveManager] receipt field \"{0}\" has no saved form", key));
        }
    }
    // Every whole document names its writer.
    if (!fields.contains("author_uid")) fields["author_uid"] = CurrentUid().value_or("");
    Replace(Platform::DocumentPath{"receiptDatabase", id}, std::move(fields));
}

std::string GameSaveManager::GeneratedReceiptId() {
    auto* self = Instance();
    // The serial counts up within one manager and keeps two ids made at the same timestamp apart.
    // Without manager, app state or player the id reads GENERATED-nouser-0-0.
    const int64_t serial = self ? ++self->generatedReceiptCount : 0;
    auto* app = GlobalModel::AppState();
    const int64_t now = app ? app->GetCurrentTimeStamp() : 0;
    return Engine::TextFormat::Format("GENERATED-{0}-{1}-{2}", CurrentUid().value_or("nouser"), now, serial);
}

// --- Typed save ---

Core::SaveData GameSaveManager::CurrentSaveData() {
    Core::SaveData save;
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    if (app) {
        save.appData.IsBgmActive = app->IsBgmActive();
        save.appData.IsSfxActive = app->IsSfxActive();
        save.appData.IsPushActive = app->IsPushActive();
        // The shortest list sets the count: with sizes 3, 3, 2, 3 and 3, two worlds are copied,
        // because BoardDataOf needs the world in each list.
        const auto worlds = std::min({app->QuestBoardList.size(), app->DungeonBoardList.size(),
                                      app->ReinforceBoardList.size(), app->AdventureBoardList.size(),
                                      app->worldSkillList.size()});
        for (size_t world = 0; world < worlds; ++world)
            save.boardDataList_v1.push_back(BoardDataOf(*app, static_cast<int32_t>(world)));
    }
    if (user) save.v1 = UserDataOf(*user);
    return save;
}

// --- Paths ---

std::optional<Platform::DocumentPath> GameSaveManager::UserDataPath() {
    auto uid = CurrentUid();
    if (!uid) return std::nullopt;
    return Platform::DocumentPath{"userData", *uid};
}

std::optional<Platform::DocumentPath> GameSaveManager::InventoryPath() {
    auto uid = CurrentUid();
    if (!uid) return std::nullopt;
    return Platform::DocumentPath{"userInventory", *uid};
}

std::optional<Platform::DocumentPath> GameSaveManager::BoardDataPath(int32_t _world) {
    auto path = UserDataPath();
    if (!path) return std::nullopt;
    // World 2 of player u1 is userData / u1 / boardData / 2, the last part being what WorldIndexOf
    // reads back as the world's number.
    return path->Child("boardData").Child(std::to_string(_world));
}

// --- Journal ---

std::vector<std::string> GameSaveManager::IssuedWrites() {
    auto* self = Instance();
    return self ? self->issuedWrites : std::vector<std::string>{};
}

void GameSaveManager::ClearIssuedWrites() {
    if (auto* self = Instance()) self->issuedWrites.clear();
}

// Records the request, then decides when its build runs: at once without a manager, while loading
// or inside a hand-over, and otherwise later with the batch.
void GameSaveManager::Issue(std::string write, Build build, int32_t argument) {
    auto* self = Self();
    if (!self) {
        if (build) build(argument);
        return;
    }
    // Every saved setter enters the journal, so a long run keeps only its latest writes.
    if (self->issuedWrites.size() >= MAX_JOURNAL_LENGTH)
        self->issuedWrites.erase(self->issuedWrites.begin(),
                                 self->issuedWrites.begin() + MAX_JOURNAL_LENGTH / 2);
    // The journal lists requests, not writes: a repeated request gets its own entry even when its
    // build is already queued.
    self->issuedWrites.push_back(std::move(write));
    if (!build) return;
    // While loading, the write is held as it is; otherwise it is made from the stores when the frame's
    // writes are handed over, once however often it was asked for.
    if (self->holdingWrites || self->handingOver) return build(argument);
    for (const auto& pending : self->pendingBuilds) {
        if (pending.build == build && pending.argument == argument) return;
    }
    // The first entry of a batch records the player and the stores. Later entries must not, or a
    // change of player in between would send the earlier changes to the wrong documents.
    if (self->pendingBuilds.empty() && self->pendingWrites.empty()) self->NoteFrameStores();
    self->pendingBuilds.push_back(PendingBuild{build, argument});
    self->PostHandOver();
}

// The single gate for this manager's reads and for the builds, Update() and Replace(): they stop
// on null. After a rejected load it closes even though the service is still registered.
Platform::DocumentDatabase* GameSaveManager::Database() {
    auto* scene = Engine::Scene::CurrentOrNull();
    auto* database = scene ? scene->services().Get<Platform::DocumentDatabase>() : nullptr;
    if (!database) return nullptr;
    auto* self = Self();
    return self && self->saveDataRejected ? nullptr : database;
}

std::optional<std::string> GameSaveManager::CurrentUid() {
    // The frame's writes are made for the player who was signed in when they were asked for.
    if (auto* self = Self(); self && self->handingOver) return self->pendingUid;
    auto* manager = SignInManager::Instance();
    return manager ? manager->uid() : std::nullopt;
}

// Takes one of three routes: straight to the database without a manager, into heldWrites while
// loading, else into the batch through Gather(). A missing path or a closed database drops the
// write without an error.
void GameSaveManager::Update(const std::optional<Platform::DocumentPath>& path, Document fields,
                             Platform::MissingDocument whenMissing) {
    auto* database = Database();
    if (!database || !path) return;
    auto* self = Self();
    if (!self) return database->UpdateFields(*path, std::move(fields), Written, whenMissing);
    if (self->holdingWrites) {
        self->heldWrites.push_back(HeldWrite{*path, std::move(fields), false, whenMissing});
        return;
    }
    self->Gather(*path, std::move(fields), false, whenMissing);
}

void GameSaveManager::Replace(const std::optional<Platform::DocumentPath>& path, Document fields) {
    auto* database = Database();
    if (!database || !path) return;
    auto* self = Self();
    if (!self) return database->ReplaceDocument(*path, std::move(fields), Written);
    if (self->holdingWrites) {
        self->heldWrites.push_back(HeldWrite{*path, std::move(fields), true});
        return;
    }
    self->Gather(*path, std::move(fields), true, Platform::MissingDocument::FAIL);
}

// Folds a write into the batch. A credit change followed by a diamond change of one inventory
// becomes one update holding both fields, and a change after a replacement is merged into the
// replacement.
void GameSaveManager::Gather(const Platform::DocumentPath& path, Document fields, bool replace,
                             Platform::MissingDocument whenMissing) {
    // Searches from the back, because when a document has more than one pending write, the latest
    // is the one whose result the new fields change.
    auto same = std::find_if(pendingWrites.rbegin(), pendingWrites.rend(),
                             [&](const PendingWrite& write) { return write.path == path; });
    if (same != pendingWrites.rend()) {
        if (replace) {
            // The whole document written now supersedes the frame's earlier changes of it.
            same->fields = std::move(fields);
            same->replace = true;
            return;
        }
        // An update after a write of the same kind (or after a whole document) changes what that write
        // stores; one that may create where the earlier may not, or the reverse, follows it instead.
        if (same->replace || same->whenMissing == whenMissing) {
            Platform::DocumentCodec::Merge(same->fields, fields);
            return;
        }
    }
    // A receipt can reach this point with nothing queued, as its Issue() call has no build, so the
    // batch's player and stores are noted here too. During a hand-over they are noted already.
    if (pendingBuilds.empty() && pendingWrites.empty() && !handingOver) NoteFrameStores();
    pendingWrites.push_back(PendingWrite{path, std::move(fields), replace, whenMissing});
    PostHandOver();
}

// The store pointers are borrowed, and Stores turns to them when GlobalModel no longer answers.
// The uid is copied, so a later sign-out does not affect the batch.
void GameSaveManager::NoteFrameStores() {
    pendingUid = CurrentUid();
    frameUser = GlobalModel::UserState();
    frameApp = GlobalModel::AppState();
}

// One task covers the batch: the flag stays set until HandOverPending() clears it. Writes gathered
// during a hand-over need no task, since that hand-over takes them along.
void GameSaveManager::PostHandOver() {
    if (handOverPosted || handingOver) return;
    handOverPosted = true;
    Engine::Component::scene().dispatcher().Post([] { FlushPendingWrites(); });
}

void GameSaveManager::FlushPendingWrites() {
    auto* scene = Engine::Scene::CurrentOrNull();
    if (!scene || IsDestroyed()) return;
    if (auto* self = Instance()) self->HandOverPending();
}

App::UserState* GameSaveManager::Stores::User() {
    auto* user = GlobalModel::UserState();
    // While the scene closes, the stores may be gone from GlobalModel but still there.
    if (!user && handingOverManager) user = handingOverManager->frameUser;
    return user;
}

App::AppState* GameSaveManager::Stores::App() {
    auto* app = GlobalModel::AppState();
    if (!app && handingOverManager) app = handingOverManager->frameApp;
    return app;
}

GameSaveManager* GameSaveManager::Self() {
    // During a hand-over the manager doing it answers for itself, so the builds do not depend on
    // Instance() while the singleton is being destroyed.
    return handingOverManager ? handingOverManager : Instance();
}

void GameSaveManager::HandOverPending() {
    handOverPosted = false;
    if (pendingBuilds.empty() && pendingWrites.empty()) return;
    auto builds = std::move(pendingBuilds);
    pendingBuilds.clear();
    if (saveDataRejected) {
        pendingWrites.clear();
        return;
    }
    // The writes are made through this manager even while it is being destroyed.
    handingOver = true;
    // The former value is put back afterwards, so a hand-over started inside another leaves the
    // outer one its manager.
    GameSaveManager* outer = handingOverManager;
    handingOverManager = this;
    for (const auto& pending : builds) pending.build(pending.argument);
    handingOverManager = outer;
    handingOver = false;
    pendingUid.reset();
    // Taken after the builds, so the batch holds both the writes gathered directly, such as
    // receipts, and those just built. Emptying the list lets the next write open a new batch.
    auto writes = std::move(pendingWrites);
    pendingWrites.clear();
    HandOver(std::move(writes));
}

size_t GameSaveManager::PendingWriteCount() {
    auto* scene = Engine::Scene::CurrentOrNull();
    if (!scene || IsDestroyed()) return 0;
    auto* self = Instance();
    // Counts queued builds, not documents: a purchase count adds 1 although its build may write
    // two documents, and two builds may merge into one write.
    return self ? self->pendingBuilds.size() + self->pendingWrites.size() : 0;
}

void GameSaveManager::HandOver(std::vector<HeldWrite> writes) {
    if (writes.empty() || saveDataRejected) return;
    auto* database = Engine::Component::scene().services().Get<Platform::DocumentDatabase>();
    if (!database) return;
    std::vector<Platform::DocumentDatabase::Write> together;
    together.reserve(writes.size());
    for (auto& write : writes) {
        together.push_back(Platform::DocumentDatabase::Write{write.path, std::move(write.fields), write.replace,
                                                             write.whenMissing, Written});
    }
    // One call for the list, so the changes of a batch or of a load reach the database as a group;
    // each write still reports its own result to Written().
    database->WriteTogether(std::move(together));
}

// Calls HandOverPending() directly because FlushPendingWrites() gives up once IsDestroyed() holds.
// The stores may already be gone from GlobalModel, which is what frameUser and frameApp are for.
void GameSaveManager::SingletonDestroyed() {
    // The last frame's changes are saved as the game closes.
    HandOverPending();
}

void GameSaveManager::Written(const DocumentStatus& status) {
    auto* self = Instance();
    if (!self || !IsDiskFull(status)) return;
    // Set before the early return, because a failure during the wait must be seen by the next
    // check in Update().
    self->failedSinceRetry = true;
    if (self->waitingForSpace) return;
    self->waitingForSpace = true;
    self->retriedOnce = false;
    self->retryInSeconds = DISK_FULL_RETRY_SECONDS;
    Engine::Log::Warning("[GameSaveManager] the disk is full: the game goes on and saves again once there is room");
    // Reached when a wait begins, so the player gets one toast for it and not one for each failed
    // write.
    Mirel_Utils::GlobalEventStream::DispatchEvent("OnToastEvent", std::string(DISK_FULL_TOAST_KEY));
}

// While the disk is full, every few seconds: a full rewrite that no full-disk failure followed ends the
// wait, otherwise the stores are written again. Writes that happen to fit meanwhile prove nothing, as
// others may still have failed.
void GameSaveManager::Update() {
    if (!waitingForSpace) return;
    // Counted in unscaled time, so a changed battle speed does not shift the retries.
    retryInSeconds -= Engine::Component::scene().time().unscaledDeltaTime;
    if (retryInSeconds > 0) return;
    retryInSeconds = DISK_FULL_RETRY_SECONDS;
    // Take a failure at 0 and a period P: at P the stores are rewritten, and at 2P the wait ends
    // if no full-disk failure came in between. Otherwise the rewrite is repeated at 2P and judged
    // at 3P.
    if (retriedOnce && !failedSinceRetry) {
        waitingForSpace = false;
        Engine::Log::Info("[GameSaveManager] the disk has room again; the game is saved");
        return;
    }
    // Cleared before the rewrite is asked for, so the next check sees the failures that came after
    // this point.
    failedSinceRetry = false;
    retriedOnce = true;
    SaveEverything();
}

void GameSaveManager::SaveEverything() {
    // Rebuilds from the stores rather than repeating the failed writes, so the newest values are
    // saved. The purchase count is asked for besides the user document that contains it, because
    // its build can also write the first-purchase dump.
    UpdateInventoryState();
    UpdateUserState();
    UpdatePurchaseCount();
    UpdateAllBoardData();
}

}  // namespace App
