#pragma once
// Reads the player's documents into the stores once at start-up and writes them back as the game changes
// them: each saved value updates only its own fields, a few moments replace whole documents. The writes
// of one frame are gathered: the changes of one document become one write, and the frame's writes go to
// the database together at the start of the next frame (before any read of the manager's, and when the
// manager goes away), committed whole or not at all, so a kill keeps the saves as they stood at the end
// of some frame, never a mix of two. Writes are started and never awaited; without a database in the scene's services or a signed-in user they do
// nothing. Every write also enters the in-memory journal of issued writes (issuedWrites), in call order,
// so callers can be checked for what they save and when.
// A write that fails because the disk is full shows the player a toast (once until saving works again)
// and play goes on: the database keeps its last good commit, and every few seconds the manager writes
// the stores' current state again until the disk has room.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/SceneSingleton.h"
#include "core/model/ShopItemType.h"
#include "platform/Document.h"
#include "platform/DocumentDatabase.h"
#include "platform/DocumentPath.h"
#include "platform/DocumentStatus.h"
#include "persistence/model/SaveData.h"

namespace App {

class AppState;
class UserState;

class GameSaveManager : public SceneSingleton<GameSaveManager> {
public:
    // Told whether the document was found: true to the success callback, false to the fail callback.
    using ReadCallback = std::function<void(bool)>;
    // Ends a read once its result has been applied; a failed status means the stores may not be used
    // as saved data (the read could not be carried out, or a field had the wrong type).
    using ReadCompletion = std::function<void(const Platform::DocumentStatus&)>;

    // The journal keeps at most this many of the latest writes.
    static constexpr size_t MAX_JOURNAL_LENGTH = 4096;
    // The writes issued so far: the operation's name, with its argument in parentheses when it takes one
    // ("UpdateInventoryItem(GACHA_SILVER)", "UpdateBoardData(2)").
    std::vector<std::string> issuedWrites;
    // Set when loading failed: the stores then hold defaults, and writing them would replace the saves.
    bool saveDataRejected = false;

    // The toast shown when a save finds the disk full.
    static constexpr const char* DISK_FULL_TOAST_KEY = "TIP_TOAST_TEXT_DISK_FULL";
    // While saves fail on a full disk, the stores are written again after this many seconds.
    static constexpr double DISK_FULL_RETRY_SECONDS = 5.0;
    // True from a write failing on a full disk until the stores have been written again without one.
    bool IsWaitingForDiskSpace() const { return waitingForSpace; }

    // --- Start-up reads (a field of the wrong type fails the read and applies nothing) ---
    static void ReadUserData(ReadCallback _successCallback, ReadCallback _failCallback, ReadCompletion completion);
    static void ReadInventoryData(ReadCallback _successCallback, ReadCallback _failCallback,
                                  ReadCompletion completion);
    // The success callback is never called.
    static void ReadUserBoardData(ReadCallback _successCallback, ReadCallback _failCallback,
                                  ReadCompletion completion);
    // The three reads one after another, each missing document created from the stores' defaults, then
    // UserState::initialized. The writes the loading itself causes are held back until all three reads
    // succeeded, so a failed read leaves every saved document as it was; later writes are refused then.
    static void LoadSaveData(ReadCompletion completion);

    // --- Inventory document ---
    static void UpdateInventoryState();
    static void UpdateInventoryCredit();
    static void UpdateInventoryHeart();
    static void UpdateInventoryDiamond();
    // The gacha tickets first save the gain counters (UpdateUserAccumulateGachaList).
    static void UpdateInventoryItem(ShopItemType _type);
    static void UpdateInventoryOwnedArtifactList();
    // The store transactions already granted ("grantedTransactionList").
    static void UpdateInventoryGrantedTransactions();

    // --- User document ---
    static void UpdateUserAccumulateGachaList();
    static void UpdateUserEquipedArtifact();
    static void UpdateUserStageCount();
    static void UpdateUserLTV();
    static void UpdateUserDailyRaceData();
    static void UpdateUserLastGameResult();
    static void UpdateTryCount();
    static void UpdatePurchaseCount();
    static void UpdateUserState();

    // --- Board documents ---
    static void UpdateBoardData(int32_t _world);
    // Worlds 0, 1 and 2, and every further world the boards are kept for.
    static void UpdateAllBoardData();

    // --- Receipts ---
    // Saved under the transaction id; an empty id, or one no document id may be, gets a generated one.
    // The record is stamped with the signed-in user's "author_uid" when it carries none.
    static void UpdateReceipt(const std::string& docsPath, const std::map<std::string, std::any>& _data);

    // --- Typed save ---
    // What the stores hold now, as the documents save it: settings, holdings and every world's boards.
    static Core::SaveData CurrentSaveData();

    // --- Paths (of the signed-in user; nullopt when nobody is signed in) ---
    static std::optional<Platform::DocumentPath> UserDataPath();
    static std::optional<Platform::DocumentPath> InventoryPath();
    static std::optional<Platform::DocumentPath> BoardDataPath(int32_t _world);

    // --- Gathered writes ---
    // Hands the writes gathered so far to the database now (each frame does at its start).
    static void FlushPendingWrites();
    // Writes gathered and not yet handed to the database.
    static size_t PendingWriteCount();

    // --- Journal ---
    // The journal of the running scene's manager; empty when there is none.
    static std::vector<std::string> IssuedWrites();
    static void ClearIssuedWrites();

protected:
    void Update() override;
    void SingletonDestroyed() override;
    // Waiting for disk space counts down the retry every frame.
    bool UpdateNeedsEveryFrame() const override { return waitingForSpace; }

private:
    // A write caused by the loading, kept until every read has succeeded.
    struct HeldWrite {
        Platform::DocumentPath path;
        Platform::Document fields;
        bool replace = false;
        Platform::MissingDocument whenMissing = Platform::MissingDocument::FAIL;
    };

    // A write gathered in the running frame; later changes of its document are merged into it.
    using PendingWrite = HeldWrite;

    static void ReleaseHeldWrites();
    void Gather(const Platform::DocumentPath& path, Platform::Document fields, bool replace,
                Platform::MissingDocument whenMissing);
    void HandOver(std::vector<HeldWrite> writes);
    // The completion of every write: notices a full disk.
    static void Written(const Platform::DocumentStatus& status);
    // Writes every saved document again from the stores.
    static void SaveEverything();
    // Makes a write from the stores; the argument is the world or the item type, when there is one.
    using Build = void (*)(int32_t);
    struct PendingBuild {
        Build build = nullptr;
        int32_t argument = 0;
    };
    // Journals the write and, given how to make it, has it made at the hand-over.
    static void Issue(std::string write, Build build = nullptr, int32_t argument = 0);
    static void BuildInventoryState();
    static void BuildInventoryGrantedTransactions();
    static void BuildInventoryCredit();
    static void BuildInventoryHeart();
    static void BuildInventoryDiamond();
    static void BuildInventoryOwnedArtifactList();
    static void BuildUserAccumulateGachaList();
    static void BuildUserEquipedArtifact();
    static void BuildUserStageCount();
    static void BuildUserLTV();
    static void BuildUserDailyRaceData();
    static void BuildUserLastGameResult();
    static void BuildTryCount();
    static void BuildPurchaseCount();
    static void BuildUserState();
    static void BuildInventoryItem(ShopItemType _type);
    static void BuildBoardData(int32_t _world);
    // The manager to write through: the one handing its writes over, else the running scene's.
    static GameSaveManager* Self();
    static inline GameSaveManager* handingOverManager = nullptr;
    // The stores the builds read: GlobalModel's, or the frame's own while the scene closes.
    struct Stores {
        static UserState* User();
        static AppState* App();
    };
    // Notes, at the frame's first write, who is signed in and where the stores are.
    void NoteFrameStores();
    void PostHandOver();
    void HandOverPending();
    static Platform::DocumentDatabase* Database();
    static std::optional<std::string> CurrentUid();
    static void Update(const std::optional<Platform::DocumentPath>& path, Platform::Document fields,
                       Platform::MissingDocument whenMissing = Platform::MissingDocument::FAIL);
    static void Replace(const std::optional<Platform::DocumentPath>& path, Platform::Document fields);

    static std::string GeneratedReceiptId();

    bool holdingWrites = false;
    int64_t generatedReceiptCount = 0;
    std::vector<HeldWrite> heldWrites;
    std::vector<PendingBuild> pendingBuilds;
    std::vector<PendingWrite> pendingWrites;
    // Who was signed in at the frame's first write; the frame's writes are made for that player.
    std::optional<std::string> pendingUid;
    UserState* frameUser = nullptr;
    AppState* frameApp = nullptr;
    bool handOverPosted = false;
    bool handingOver = false;
    bool waitingForSpace = false;
    bool retriedOnce = false;
    bool failedSinceRetry = false;
    double retryInSeconds = 0;
};

}  // namespace App
