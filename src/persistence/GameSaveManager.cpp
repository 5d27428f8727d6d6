/*
 * Carries the player's progress between the state stores and the document database: a user
 * document, an inventory document and a boardData collection with a document per world. Reads copy
 * the fields they find into the stores; saves take the current store values and go out through
 * Update or Replace. LoadSaveData chains the reads in the order user, inventory, boards and holds
 * writes back meanwhile, so they reach the database once the whole load has succeeded. A failed
 * load marks the save data rejected, after which Database() gives null and saves go nowhere.
 */
#include "persistence/GameSaveManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/GameSaves.h"
#include "stage/model/BoardData_V1.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "persistence/SignInManager.h"
#include "platform/DocumentReader.h"
#include "platform/DocumentSnapshot.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace App {

namespace {

using Platform::Document;
using Platform::DocumentStatus;

constexpr int32_t SAVED_WORLD_COUNT = 3;

// Callbacks are optional: LoadSaveData passes nullptr for the success ones, so an empty one has to
// be skipped here.
void Call(const GameSaveManager::ReadCallback& callback, bool value) {
    if (callback) callback(value);
}

// Ends a read. A failure is logged here whether or not a completion was given, so the readers
// return through this instead of logging for themselves.
void Complete(const GameSaveManager::ReadCompletion& completion, const DocumentStatus& status) {
    if (!status.ok) Engine::Log::Error(status.error);
    if (completion) completion(status);
}

// Builds the one-line reason of a failed read, the tag first, then the document's path, then the
// cause, so the log tells which document was at fault.
DocumentStatus ReadFailure(const char* tag, const Platform::DocumentPath& path, const std::string& why) {
    return DocumentStatus::Failure(Engine::TextFormat::Format("{0} {1}: {2}", tag, path.ToString(), why));
}

template <class Tile>
Document TileList(const std::vector<Tile>& tiles) {
    // Starting from an array makes a board without tiles save as an empty list rather than as
    // null.
    Document list = Document::array();
    for (const auto& tile : tiles) list.push_back(Tile(tile, true).ToDictionary());
    return list;
}

// Shared by the full inventory save and the first-purchase dump. The keys have to match those
// ReadInventoryData asks for. The author_uid is left out, so both callers add it themselves.
Document InventoryFields(const UserState& user) {
    return Document{{"credit", user.Credit()},
                    {"heart", user.Heart()},
                    {"nextHeartTimeStamp", user.NextHeartTimeStamp()},
                    {"diamond", user.Diamond()},
                    {"item_A", user.ItemA()},
                    {"item_B", user.ItemB()},
                    {"item_C", user.ItemC()},
                    {"itemGachaSilver", user.ItemGachaSilver()},
                    {"itemGachaGold", user.ItemGachaGold()},
                    {"ownedArtifactList", user.OwnedArtifactList()}};
}

Document LtvFields(const UserState& user) {
    // Starting from an object makes a player without any spending save as an empty map rather than
    // as null.
    Document map = Document::object();
    for (const auto& [currency, spend] : user.LtvDict()) map[currency] = spend;
    return map;
}

Document DailyRaceFields(const UserState& user) {
    const nlohmann::json written = user.DailyRace();
    Document map = Document::object();
    // The values are forced to whole numbers because ReadUserData reads this map back with
    // Int64Map. A race field that serialises to text would make get throw here.
    for (const auto& [key, value] : written.items()) map[key] = value.get<int64_t>();
    return map;
}

// A collection's ids sort as text; the worlds go by number.
std::optional<int64_t> WorldIndexOf(const std::string& id) {
    int64_t value = 0;
    const auto* end = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(id.data(), end, value);
    // The whole id has to be digits, with an optional minus: "12" gives 12, while "2a" stops at
    // the "a" with ptr short of the end and is refused. An empty id is refused by ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The present fields of one board document; absent ones leave the world's boards as they are.
struct SavedBoard {
    // Each field is optional so that "not in the document" differs from "saved as an empty list":
    // the first keeps the current tiles, the second clears them.
    std::optional<std::vector<DiceTileInfo>> questBoardTileMatrix;
    std::optional<std::vector<RewardTileInfo>> questRewardList;
    std::optional<std::vector<bool>> questDoubleTilePattern;
    std::optional<std::vector<DiceTileInfo>> dungeonBoardTileMatrix;
    std::optional<std::vector<RewardTileInfo>> dungeonRewardList;
    std::optional<std::vector<bool>> dungeonDoubleTilePattern;
    std::optional<std::vector<DiceTileInfo>> reinforceBoardSequnce;
    std::optional<std::vector<RewardTileInfo>> reinforceRewardList;
    std::optional<std::vector<DiceTileInfo>> adventureBoardSequnce;
    std::optional<std::vector<RewardTileInfo>> adventureRewardList;
    std::optional<int32_t> worldSkilIndex;
};

template <class Tile>
std::optional<std::vector<Tile>> ReadTiles(Platform::DocumentReader& reader, const char* field,
                                           std::vector<std::string>& errors) {
    // An absent field and a malformed one both come back as nullopt; what tells them apart is
    // whether an error was added, either here or by the reader. The caller therefore has to look
    // at the errors before using the result.
    auto maps = reader.MapList(field);
    if (!maps) return std::nullopt;
    std::vector<Tile> tiles;
    tiles.reserve(maps->size());
    for (const auto& map : *maps) {
        try {
            // Writing the map out and parsing it again gives FromDictionary a plain
            // nlohmann::json. The catch below covers a parsing error and a json error thrown while
            // the tile is built, such as a missing key or a wrong type.
            tiles.push_back(Tile::FromDictionary(nlohmann::json::parse(map.dump())));
        } catch (const nlohmann::json::exception& e) {
            errors.push_back(Engine::TextFormat::Format("field \"{0}\" holds a malformed tile ({1})", field,
                                                        e.what()));
            // One bad tile drops the whole list, since a board with a tile missing in the middle
            // would shift those after it.
            return std::nullopt;
        }
    }
    return tiles;
}

// Reads the whole document even after an error, so that one failed load reports the faults of its
// fields together. The keys, odd spellings included, have to equal those UpdateBoardData writes; a
// key changed on one side would read as absent.
SavedBoard ReadBoard(const Platform::DocumentSnapshot& snapshot, std::vector<std::string>& errors) {
    auto reader = snapshot.Reader();
    SavedBoard board;
    board.questBoardTileMatrix = ReadTiles<DiceTileInfo>(reader, "questBoardTileMatrix", errors);
    board.questRewardList = ReadTiles<RewardTileInfo>(reader, "questRewardList", errors);
    board.questDoubleTilePattern = reader.BoolList("questDoubleTilePattern");
    board.dungeonBoardTileMatrix = ReadTiles<DiceTileInfo>(reader, "dungeonBoardTileMatrix", errors);
    board.dungeonRewardList = ReadTiles<RewardTileInfo>(reader, "dungeonRewardList", errors);
    board.dungeonDoubleTilePattern = reader.BoolList("dungeonDoubleTilePattern");
    board.reinforceBoardSequnce = ReadTiles<DiceTileInfo>(reader, "reinforceBoardSequnce", errors);
    board.reinforceRewardList = ReadTiles<RewardTileInfo>(reader, "reinforceRewardList", errors);
    board.adventureBoardSequnce = ReadTiles<DiceTileInfo>(reader, "adventureBoardSequnce", errors);
    board.adventureRewardList = ReadTiles<RewardTileInfo>(reader, "adventureRewardList", errors);
    board.worldSkilIndex = reader.Int32("worldSkilIndex");
    // The reader gathers its own errors apart from those of ReadTiles, so they are joined here.
    // Without this step a field the reader refused would pass for an absent one.
    for (const auto& error : reader.Errors()) errors.push_back(error);
    return board;
}

// Moves the saved lists into the world's boards. The board pointers and the skill entry are used
// without a check, so the world must already have its boards and a place in worldSkillList.
void ApplyBoard(AppState& app, int32_t world, SavedBoard&& saved) {
    auto* quest = app.GetQuestBoard(world);
    if (saved.questBoardTileMatrix) quest->tileMatrix = std::move(*saved.questBoardTileMatrix);
    if (saved.questRewardList) quest->rewardList = std::move(*saved.questRewardList);
    if (saved.questDoubleTilePattern) quest->doubleTilePattern = std::move(*saved.questDoubleTilePattern);
    auto* dungeon = app.GetDungeonBoard(world);
    if (saved.dungeonBoardTileMatrix) dungeon->tileMatrix = std::move(*saved.dungeonBoardTileMatrix);
    if (saved.dungeonRewardList) dungeon->rewardList = std::move(*saved.dungeonRewardList);
    if (saved.dungeonDoubleTilePattern) dungeon->doubleTilePattern = std::move(*saved.dungeonDoubleTilePattern);
    auto* reinforce = app.GetReinforceBoard(world);
    if (saved.reinforceBoardSequnce) reinforce->reinforceSequnce = std::move(*saved.reinforceBoardSequnce);
    if (saved.reinforceRewardList) reinforce->rewardList = std::move(*saved.reinforceRewardList);
    auto* adventure = app.GetAdventureBoard(world);
    if (saved.adventureBoardSequnce) adventure->adventureSequnce = std::move(*saved.adventureBoardSequnce);
    if (saved.adventureRewardList) adventure->rewardList = std::move(*saved.adventureRewardList);
    if (saved.worldSkilIndex) app.worldSkillList[world] = *saved.worldSkilIndex;
}


// The stores' and rules' saves, handed to the layers below as they start.
class ManagerSaves final : public GameSaves {
public:
    // These overrides hold no state and forward to the static methods, so the layers below can ask
    // for a save through GameSaves without including the manager.
    void SaveInventoryState() override { GameSaveManager::UpdateInventoryState(); }
    void SaveInventoryCredit() override { GameSaveManager::UpdateInventoryCredit(); }
    void SaveInventoryHeart() override { GameSaveManager::UpdateInventoryHeart(); }
    void SaveInventoryDiamond() override { GameSaveManager::UpdateInventoryDiamond(); }
    void SaveInventoryItem(ShopItemType _type) override { GameSaveManager::UpdateInventoryItem(_type); }
    void SaveInventoryOwnedArtifactList() override { GameSaveManager::UpdateInventoryOwnedArtifactList(); }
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

// Has to stand before kSavesProvided: objects at namespace scope in one source file are
// initialised in the order they are written, and the next line hands this one out.
ManagerSaves managerSaves;
// The comma expression is there for its side effect: initialising the constant runs Provide, and
// the value true is just something to store.
const bool kSavesProvided = (GameSaves::Provide(managerSaves), true);

}  // namespace

// --- Reads ---

void GameSaveManager::ReadUserData(ReadCallback _successCallback, ReadCallback _failCallback,
                                   ReadCompletion completion) {
    Engine::Log::Info("[ReadUserData]");
    // Without a database or a signed-in user the completion is called with a failure before this
    // method returns, so a caller must be ready for it at once.
    auto* database = Database();
    auto path = UserDataPath();
    if (!database || !path) {
        Complete(completion, DocumentStatus::Failure("[ReadUserData] no database or no signed-in user"));
        return;
    }
    // The lambda captures by value, so the path and the callbacks are still there when the
    // database answers, even if this method has already returned.
    database->ReadDocument(*path, [=](const DocumentStatus& status, const Platform::DocumentSnapshot& snapshot) {
        if (!status.ok) return Complete(completion, ReadFailure("[ReadUserData]", *path, status.error));
        // A missing document is not an error: the fail callback gets false and the completion
        // still gets Ok. That lets LoadSaveData write a first document from the fail callback and
        // carry on with the next read.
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
        // The check comes after the reads and before the first setter, so one field of the wrong
        // type leaves the stores as they were instead of half loaded.
        if (reader.HasError()) return Complete(completion, ReadFailure("[ReadUserData]", *path, reader.Error()));

        auto* user = GlobalModel::UserState();
        auto* app = GlobalModel::AppState();
        if (!user || !app) return Complete(completion, DocumentStatus::Failure("[ReadUserData] no state stores"));
        // An absent field keeps the value the store already has, so a document saved before a
        // field existed still loads.
        if (equipedArtifact) user->SetEquipedArtifact(*equipedArtifact);
        if (stageCountList) user->SetStageCountList(*stageCountList);
        if (tryCount) user->SetTryCount(*tryCount);
        if (accumulateGachaList) user->SetAccumulateGachaList(*accumulateGachaList);
        if (ltvDict) user->SetLtvDict(*ltvDict);
        if (isLastGameResult) user->SetIsLastGameWin(*isLastGameResult);
        // The race is turned back into a document, the form ParseDailyRaceData takes.
        if (dailyRaceData) {
            Document race = Document::object();
            for (const auto& [key, value] : *dailyRaceData) race[key] = value;
            user->ParseDailyRaceData(race);
        } else {
            // Without saved race data a new race starts now, with no progress, nothing accepted,
            // and -1 as the last clear date.
            DailyRaceData race;
            race.currentProgress = 0;
            race.lastClearDate = -1;
            race.publishDate = app->GetCurrentTimeStamp();
            race.maskAcceptReward = 0;
            race.maskAcceptRewardAd = 0;
            user->SetDailyRace(race);
            // Replaces the whole user document, so it has to come after the setters above; run
            // earlier, it would save the store's old values over the ones just read. During
            // LoadSaveData the write is held back with the others.
            UpdateUserState();
        }
        Call(_successCallback, true);
        Complete(completion, DocumentStatus::Ok());
    });
}

// Works in the same steps as ReadUserData: read the fields, check for errors, then touch the
// store. It needs the user state alone, not the application state.
void GameSaveManager::ReadInventoryData(ReadCallback _successCallback, ReadCallback _failCallback,
                                        ReadCompletion completion) {
    Engine::Log::Info("[ReadInventoryData]");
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
        auto reader = snapshot.Reader();
        auto credit = reader.Int64("credit");
        auto heart = reader.Int32("heart");
        auto nextHeartTimeStamp = reader.Int64("nextHeartTimeStamp");
        auto diamond = reader.Int64("diamond");
        auto itemA = reader.Int32("item_A");
        auto itemB = reader.Int32("item_B");
        auto itemC = reader.Int32("item_C");
        auto itemGachaSilver = reader.Int32("itemGachaSilver");
        auto itemGachaGold = reader.Int32("itemGachaGold");
        auto ownedArtifactList = reader.StringList("ownedArtifactList");
        // One unreadable field refuses the whole inventory, so a balance is not loaded beside
        // items that could not be read.
        if (reader.HasError()) {
            return Complete(completion, ReadFailure("[ReadInventoryData]", *path, reader.Error()));
        }

        auto* user = GlobalModel::UserState();
        if (!user) return Complete(completion, DocumentStatus::Failure("[ReadInventoryData] no state stores"));
        if (credit) user->SetCredit(*credit);
        if (heart) user->SetHeart(*heart);
        if (nextHeartTimeStamp) user->SetNextHeartTimeStamp(*nextHeartTimeStamp);
        if (diamond) user->SetDiamond(*diamond);
        if (itemA) user->SetItemA(*itemA);
        if (itemB) user->SetItemB(*itemB);
        if (itemC) user->SetItemC(*itemC);
        if (itemGachaSilver) user->SetItemGachaSilver(*itemGachaSilver);
        if (itemGachaGold) user->SetItemGachaGold(*itemGachaGold);
        if (ownedArtifactList) user->SetOwnedArtifactList(*ownedArtifactList);
        Call(_successCallback, true);
        Complete(completion, DocumentStatus::Ok());
    });
}

// Reads the worlds' boards from the collection under the user document. Three outcomes are
// possible: no documents, which goes to the fail callback; a bad document, which refuses them
// together; or boards applied world by world, with new ones generated for worlds that have none
// saved.
void GameSaveManager::ReadUserBoardData(ReadCallback, ReadCallback _failCallback, ReadCompletion completion) {
    Engine::Log::Info("[ReadUserBoardData]");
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
                // In LoadSaveData this callback sets up the state and saves the new boards, which
                // is why it can throw.
                Call(_failCallback, false);
            } catch (const std::exception& e) {
                return Complete(completion, ReadFailure("[ReadUserBoardData]", path, e.what()));
            }
            return Complete(completion, DocumentStatus::Ok());
        }

        // Everything is read and checked before any board changes, so a bad document leaves them all.
        std::vector<std::pair<int64_t, SavedBoard>> boards;
        std::vector<std::string> errors;
        for (const auto& snapshot : documents) {
            auto index = WorldIndexOf(snapshot.Id());
            if (!index) {
                errors.push_back(Engine::TextFormat::Format("board document \"{0}\" is not a world number",
                                                            snapshot.Id()));
                // Goes on to the next document rather than stopping, so the failure below can list
                // the faults of the whole collection.
                continue;
            }
            boards.emplace_back(*index, ReadBoard(snapshot, errors));
        }
        if (!errors.empty()) {
            std::string joined;
            // Puts "; " between messages but not before the first: errors A and B give "A; B".
            for (const auto& error : errors) joined += (joined.empty() ? "" : "; ") + error;
            return Complete(completion, ReadFailure("[ReadUserBoardData]", path, joined));
        }
        // Sorting by number puts 2 before 10, where text order has "10" before "2". The sort is
        // stable, so ids with the same number, such as "1" and "01", keep the order they came in.
        std::stable_sort(boards.begin(), boards.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });

        auto* app = GlobalModel::AppState();
        auto* userState = GlobalModel::UserState();
        if (!app || !userState) {
            return Complete(completion, DocumentStatus::Failure("[ReadUserBoardData] no state stores"));
        }
        app->UpdateWorldSize();
        const int32_t worldCount = WorldSettingModel::GetWorldCount();
        for (int32_t world = 0; world < worldCount; ++world) {
            // With four configured worlds and three saved boards, worlds 0 to 2 are filled from
            // the documents and world 3 is generated. Saved boards beyond the configured count are
            // not applied.
            if (static_cast<size_t>(world) >= boards.size()) {
                auto stages = userState->StageCountList();
                if (stages.size() <= static_cast<size_t>(world)) {
                    // World 3 with a stage list of three entries grows the list to four with a 0
                    // at the end. This also makes stages[world] below a valid index, and the
                    // longer list goes back to the store.
                    stages.resize(world + 1, 0);
                    userState->SetStageCountList(stages);
                }
                try {
                    app->GenerateAllBoard(world, stages[world]);
                } catch (const std::exception& e) {
                    // A generation error ends the read as a failure, so the exception does not
                    // escape into the database's callback.
                    return Complete(completion, ReadFailure("[ReadUserBoardData]", path, e.what()));
                }
                continue;
            }
            ApplyBoard(*app, world, std::move(boards[world].second));
        }
        Complete(completion, DocumentStatus::Ok());
    });
}

// Runs the three reads one inside the completion of another, so the next starts after the former
// succeeded. The completion is called once, with the first failure or with Ok at the end.
void GameSaveManager::LoadSaveData(ReadCompletion completion) {
    if (auto* self = Instance()) {
        // The reads can themselves ask for saves, for a missing document or a missing race.
        // Holding those until the end means a later failure leaves the stored documents untouched.
        // Writes left from an earlier load are dropped.
        self->holdingWrites = true;
        self->heldWrites.clear();
    }
    // Returns true when the load has to stop. It throws the held writes away and sets
    // saveDataRejected, so values from a partly loaded state cannot replace the player's saved
    // progress. The completion is told after these flags are set, so a save it asks for is already
    // blocked.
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
    // For a player without a user document the fail callback saves the store's present values as
    // the first one; the inventory read below does the same for its document.
    ReadUserData(nullptr, [](bool) { UpdateUserState(); }, [=](const DocumentStatus& userStatus) {
        if (stopOn(userStatus)) return;
        ReadInventoryData(nullptr, [](bool) { UpdateInventoryState(); }, [=](const DocumentStatus& inventoryStatus) {
            if (stopOn(inventoryStatus)) return;
            ReadUserBoardData(
                nullptr,
                [](bool) {
                    // The state is set up before the boards are saved, because UpdateBoardData
                    // skips a world that has no boards yet.
                    if (auto* app = GlobalModel::AppState()) app->SetupState(std::nullopt);
                    UpdateAllBoardData();
                },
                [=](const DocumentStatus& boardStatus) {
                    if (stopOn(boardStatus)) return;
                    // Held writes go out before the user state is marked initialized and before
                    // the completion runs, so a save made by the completion follows them instead
                    // of being overtaken.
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
    // Cleared before sending, so a save asked for from now on goes straight to the database.
    self->holdingWrites = false;
    // The list is moved to a local one and then cleared, as a moved-from vector has no promised
    // content. A write held during the loop would otherwise change the list being walked.
    auto held = std::move(self->heldWrites);
    self->heldWrites.clear();
    auto* database = Database();
    // Without a database the held writes are dropped, since they have already left the list.
    if (!database) return;
    // Sent in the order they were asked for, so of two writes to the same document the later one
    // has the last word.
    for (auto& write : held) {
        if (write.replace) {
            database->ReplaceDocument(write.path, std::move(write.fields), nullptr);
        } else {
            database->UpdateFields(write.path, std::move(write.fields), nullptr, write.whenMissing);
        }
    }
}

// --- Inventory document ---

void GameSaveManager::UpdateInventoryState() {
    // The journal entry comes before the checks, so it records that a save was asked for, even
    // when there is no database or user and nothing is sent.
    Issue("UpdateInventoryState");
    auto* user = Database() ? GlobalModel::UserState() : nullptr;
    auto uid = user ? CurrentUid() : std::nullopt;
    if (!user || !uid) return;
    Document fields = InventoryFields(*user);
    // Replace overwrites the whole document, so the owner's id has to be put in again each time;
    // the single-field updates below leave it alone.
    fields["author_uid"] = *uid;
    Replace(InventoryPath(), std::move(fields));
}

void GameSaveManager::UpdateInventoryCredit() {
    Issue("UpdateInventoryCredit");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(InventoryPath(), Document{{"credit", user->Credit()}});
}

// The heart count and the time of the next heart go out in one update, so a reload does not pair a
// new count with an old time.
void GameSaveManager::UpdateInventoryHeart() {
    Issue("UpdateInventoryHeart");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(InventoryPath(),
               Document{{"heart", user->Heart()}, {"nextHeartTimeStamp", user->NextHeartTimeStamp()}});
}

void GameSaveManager::UpdateInventoryDiamond() {
    Issue("UpdateInventoryDiamond");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(InventoryPath(), Document{{"diamond", user->Diamond()}});
}

void GameSaveManager::UpdateInventoryItem(ShopItemType _type) {
    // A gacha item also changes the accumulated list, which lives in the user document rather than
    // the inventory. It is saved first, so the journal shows UpdateUserAccumulateGachaList before
    // UpdateInventoryItem.
    if (_type == ShopItemType::GACHA_SILVER || _type == ShopItemType::GACHA_GOLD)
        UpdateUserAccumulateGachaList();
    Issue("UpdateInventoryItem(" + ToString(_type) + ")");
    auto* user = Database() ? GlobalModel::UserState() : nullptr;
    if (!user) return;
    // Just the key of the given item type is filled in, so the other items in the saved document
    // stay as they are.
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
    Issue("UpdateInventoryOwnedArtifactList");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(InventoryPath(), Document{{"ownedArtifactList", user->OwnedArtifactList()}});
}

// --- User document ---

void GameSaveManager::UpdateUserAccumulateGachaList() {
    // Like the other single-field saves of this group, it touches one key of the user document.
    // The key has to be spelled as in ReadUserData, or the value would not be found at the next
    // load.
    Issue("UpdateUserAccumulateGachaList");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(UserDataPath(), Document{{"accumulateGachaList", user->AccumulateGachaList()}});
}

void GameSaveManager::UpdateUserEquipedArtifact() {
    Issue("UpdateUserEquipedArtifact");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(UserDataPath(), Document{{"equipedArtifact", user->EquipedArtifact()}});
}

void GameSaveManager::UpdateUserStageCount() {
    Issue("UpdateUserStageCount");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(UserDataPath(), Document{{"stageCountList", user->StageCountList()}});
}

// The spending map is sent whole under one key, so a change in one currency saves the others again
// as well.
void GameSaveManager::UpdateUserLTV() {
    Issue("UpdateUserLTV");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(UserDataPath(), Document{{"ltvDict", LtvFields(*user)}});
}

void GameSaveManager::UpdateUserDailyRaceData() {
    Issue("UpdateUserDailyRaceData");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(UserDataPath(), Document{{"dailyRaceData", DailyRaceFields(*user)}});
}

// The stored key is isLastGameResult although the store calls the value IsLastGameWin;
// ReadUserData makes the same crossing on the way back.
void GameSaveManager::UpdateUserLastGameResult() {
    Issue("UpdateUserLastGameResult");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(UserDataPath(), Document{{"isLastGameResult", user->IsLastGameWin()}});
}

void GameSaveManager::UpdateTryCount() {
    Issue("UpdateTryCount");
    if (auto* user = Database() ? GlobalModel::UserState() : nullptr)
        Update(UserDataPath(), Document{{"tryCount", user->TryCount()}});
}

void GameSaveManager::UpdatePurchaseCount() {
    Issue("UpdatePurchaseCount");
    auto* user = Database() ? GlobalModel::UserState() : nullptr;
    auto uid = user ? CurrentUid() : std::nullopt;
    // This check is also what allows UserDataPath() to be dereferenced below, as that path is null
    // exactly when there is no uid.
    if (!user || !uid) return;
    // The count is expected to be raised before this call: at 1 the dump and the count are both
    // written, at 2 the count alone. A count of 0 also writes the dump.
    if (user->PurchaseCount() <= 1) {
        Document snapshot{{"stageCountList", user->StageCountList()}, {"tryCount", user->TryCount()}};
        const Document inventory = InventoryFields(*user);
        // The inventory fields are laid flat beside the stage and try counts, so the dump is one
        // level deep and a key used in both would take the inventory's value.
        for (const auto& [key, value] : inventory.items()) snapshot[key] = value;
        snapshot["author_uid"] = *uid;
        // Only ever written by updates, so its first update has to create it.
        Update(UserDataPath()->Child("duump").Child("firstPurchaseDump"), std::move(snapshot),
               Platform::MissingDocument::CREATE);
    }
    // Runs for any count, after the dump, so the first purchase issues two writes to two
    // documents.
    Update(UserDataPath(), Document{{"purchaseCount", user->PurchaseCount()}});
}

// Writes the user document as a whole from the store. LoadSaveData uses it to create the document
// for a new player, and ReadUserData uses it when the race data was absent.
void GameSaveManager::UpdateUserState() {
    Issue("UpdateUserState");
    auto* user = Database() ? GlobalModel::UserState() : nullptr;
    auto uid = user ? CurrentUid() : std::nullopt;
    if (!user || !uid) return;
    Replace(UserDataPath(), Document{{"equipedArtifact", user->EquipedArtifact()},
                                     {"stageCountList", user->StageCountList()},
                                     {"ltvDict", LtvFields(*user)},
                                     {"tryCount", user->TryCount()},
                                     {"accumulateGachaList", user->AccumulateGachaList()},
                                     {"isLastGameResult", user->IsLastGameWin()},
                                     {"author_uid", *uid},
                                     {"dailyRaceData", DailyRaceFields(*user)}});
}

// --- Board documents ---

void GameSaveManager::UpdateBoardData(int32_t _world) {
    Issue("UpdateBoardData(" + std::to_string(_world) + ")");
    auto* app = Database() ? GlobalModel::AppState() : nullptr;
    auto uid = app ? CurrentUid() : std::nullopt;
    if (!app || !uid) return;
    const auto size = static_cast<size_t>(_world);
    // The sign is tested on _world itself, since -1 cast to size_t becomes a huge number. The five
    // lists are each checked because they are each used below: with three worlds, index 2 passes
    // and index 3 logs the warning and saves nothing.
    if (_world < 0 || size >= app->QuestBoardList.size() || size >= app->DungeonBoardList.size() ||
        size >= app->ReinforceBoardList.size() || size >= app->AdventureBoardList.size() ||
        size >= app->worldSkillList.size()) {
        Engine::Log::Warning(Engine::TextFormat::Format("[GameSaveManager] world {0} has no boards to save", _world));
        return;
    }
    const auto* quest = app->GetQuestBoard(_world);
    const auto* dungeon = app->GetDungeonBoard(_world);
    const auto* reinforce = app->GetReinforceBoard(_world);
    const auto* adventure = app->GetAdventureBoard(_world);
    // The board is written whole rather than field by field, so the tiles, rewards and patterns of
    // one save stay together. The path ends in the world's number, which WorldIndexOf turns back
    // into a number on reading.
    Replace(BoardDataPath(_world), Document{{"questBoardTileMatrix", TileList(quest->tileMatrix)},
                                            {"questRewardList", TileList(quest->rewardList)},
                                            {"questDoubleTilePattern", quest->doubleTilePattern},
                                            {"dungeonBoardTileMatrix", TileList(dungeon->tileMatrix)},
                                            {"dungeonRewardList", TileList(dungeon->rewardList)},
                                            {"dungeonDoubleTilePattern", dungeon->doubleTilePattern},
                                            {"reinforceBoardSequnce", TileList(reinforce->reinforceSequnce)},
                                            {"reinforceRewardList", TileList(reinforce->rewardList)},
                                            {"adventureBoardSequnce", TileList(adventure->adventureSequnce)},
                                            {"adventureRewardList", TileList(adventure->rewardList)},
                                            {"worldSkilIndex", app->worldSkillList[_world]},
                                            {"author_uid", *uid}});
}

void GameSaveManager::UpdateAllBoardData() {
    // At least the three first worlds; a configuration with more saves theirs too, or their boards
    // would be made anew at every start until first won.
    auto* app = GlobalModel::AppState();
    // Without an application state the count is 0, and the calls below then return without
    // writing.
    const auto worlds = app ? static_cast<int32_t>(app->QuestBoardList.size()) : 0;
    // Five boards save worlds 0 to 4. One board still tries worlds 0 to 2, where 1 and 2 end in
    // the warning of UpdateBoardData.
    for (int32_t world = 0; world < std::max(SAVED_WORLD_COUNT, worlds); ++world) UpdateBoardData(world);
}

// --- Receipts ---

void GameSaveManager::UpdateReceipt(const std::string& docsPath, const std::map<std::string, std::any>& _data) {
    Issue("UpdateReceipt(" + docsPath + ")");
    // A receipt needs a database but no signed-in user, as its path is built from docsPath and not
    // from the uid.
    if (!Database()) return;
    Document fields = Document::object();
    for (const auto& [key, value] : _data) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing, which lets
        // the branches be tried in turn. It matches the exact type: an int32_t does not pass for
        // an int64_t, and a string literal arrives as const char*, so each has its own branch.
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
            // A value of another type, a float for example, is left out with a warning, and the
            // receipt is still saved with its other fields.
            Engine::Log::Warning(
                Engine::TextFormat::Format("[GameSaveManager] receipt field \"{0}\" has no saved form", key));
        }
    }
    Replace(Platform::DocumentPath{"receiptDatabase", docsPath}, std::move(fields));
}

// --- Paths ---

std::optional<Platform::DocumentPath> GameSaveManager::UserDataPath() {
    // No uid gives no path, and Update and Replace take a missing path as nothing to do, so
    // callers can pass the result on without checking it.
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
    // World 2 of a player is stored at userData, the uid, boardData, 2. ReadUserBoardData reads
    // the same boardData collection.
    return path->Child("boardData").Child(std::to_string(_world));
}

// --- Journal ---

std::vector<std::string> GameSaveManager::IssuedWrites() {
    // Returns a copy, so the caller's list does not change when further saves are recorded or the
    // journal is cleared.
    auto* self = Instance();
    return self ? self->issuedWrites : std::vector<std::string>{};
}

void GameSaveManager::ClearIssuedWrites() {
    if (auto* self = Instance()) self->issuedWrites.clear();
}

void GameSaveManager::Issue(std::string write) {
    auto* self = Instance();
    if (!self) return;
    // Every saved setter enters the journal, so a long run keeps only its latest writes.
    if (self->issuedWrites.size() >= MAX_JOURNAL_LENGTH)
        self->issuedWrites.erase(self->issuedWrites.begin(),
                                 self->issuedWrites.begin() + MAX_JOURNAL_LENGTH / 2);
    // A full journal loses its older half in one step before this line, so the newest write stays
    // last and the trimming is not repeated at each save.
    self->issuedWrites.push_back(std::move(write));
}

// The single gate to the database: it gives null without a running scene, without a registered
// database, or after a rejected load. Reads and saves ask here first, which is how one flag stops
// them together.
Platform::DocumentDatabase* GameSaveManager::Database() {
    auto* scene = Engine::Scene::CurrentOrNull();
    auto* database = scene ? scene->services().Get<Platform::DocumentDatabase>() : nullptr;
    if (!database) return nullptr;
    auto* self = Instance();
    // The condition groups as "self and rejected", so when there is no manager instance the
    // database is still returned.
    return self && self->saveDataRejected ? nullptr : database;
}

// Asked again at each use and not kept, so a path follows whoever is signed in at the time of the
// save.
std::optional<std::string> GameSaveManager::CurrentUid() {
    auto* manager = SignInManager::Instance();
    return manager ? manager->uid() : std::nullopt;
}

// Sends just the given fields of a document, or queues them while a load is running. The fields
// were built by the caller, so a held write carries the values from the moment it was asked for,
// not from the moment it is released.
void GameSaveManager::Update(const std::optional<Platform::DocumentPath>& path, Document fields,
                             Platform::MissingDocument whenMissing) {
    auto* database = Database();
    if (!database || !path) return;
    if (auto* self = Instance(); self && self->holdingWrites) {
        // whenMissing is kept with the write, so releasing it later treats an absent document as
        // an immediate update would have.
        self->heldWrites.push_back(HeldWrite{*path, std::move(fields), false, whenMissing});
        return;
    }
    database->UpdateFields(*path, std::move(fields), nullptr, whenMissing);
}

// Swaps the whole document for the given fields, so whatever is not in them is gone afterwards;
// callers pass a complete document, while partial saves go through Update.
void GameSaveManager::Replace(const std::optional<Platform::DocumentPath>& path, Document fields) {
    auto* database = Database();
    if (!database || !path) return;
    if (auto* self = Instance(); self && self->holdingWrites) {
        // The true marks a replacement, which ReleaseHeldWrites uses to choose the database call.
        // whenMissing stays at its default, as it is not used for replacements.
        self->heldWrites.push_back(HeldWrite{*path, std::move(fields), true});
        return;
    }
    database->ReplaceDocument(*path, std::move(fields), nullptr);
}

}  // namespace App
