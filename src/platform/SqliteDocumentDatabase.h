#pragma once
// The document database kept in one SQLite file (WAL journal) in a given folder. The calling thread only
// checks an operation and queues it; one worker thread carries the queue out in issue order, committing
// the writes queued together in one small transaction, and posts the completions to the dispatcher,
// where each queued operation counts as work under way until it is carried out. A thread that would
// wait for the queue instead (Flush, or the dispatcher's wait for work under way) carries out what the
// worker has not yet taken, one thread at a time. When every frame waits for the work under way (the
// headless game), the worker is not woken for each operation: the next frame carries them out on the
// main thread, with the same results, and the worker only takes what no frame came for.
// A file that is not a database, is corrupt or holds another schema is refused and left untouched; the
// file is created on the first write, never on opening.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Dispatcher.h"
#include "platform/DocumentDatabase.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqliteDocumentDatabase : public DocumentDatabase {
public:
    static constexpr const char* FILE_NAME = "saves.db";
    // Marks the file as ours (PRAGMA application_id, "DWDB") and names its layout (PRAGMA user_version).
    static constexpr int32_t APPLICATION_ID = 0x44574442;
    static constexpr int32_t SCHEMA_VERSION = 1;
    // Writes committed together at most; a long queue becomes several transactions.
    static constexpr size_t MAX_WRITES_PER_TRANSACTION = 512;
    // An update of at most this many fields is applied inside SQLite (json_set on the stored text)
    // instead of reading, decoding, merging and encoding the whole document.
    static constexpr size_t MAX_FIELDS_SET_IN_PLACE = 16;
    // With a dispatcher waited for before each frame the worker is not woken for each operation (the
    // frame's wait carries them out); it looks this often for operations no frame has come for.
    static constexpr std::chrono::milliseconds UNCLAIMED_WORK_CHECK{50};

    // Opens (or prepares to create) directory/FILE_NAME, checking an existing file on the calling thread
    // (a start-up step). Check OpenStatus(): when it failed, every operation completes with its error and
    // the file is never touched. The dispatcher must outlive the database.
    SqliteDocumentDatabase(std::filesystem::path directory, Engine::Dispatcher& dispatcher);
    // Commits everything queued, then closes.
    ~SqliteDocumentDatabase() override;
    SqliteDocumentDatabase(const SqliteDocumentDatabase&) = delete;
    SqliteDocumentDatabase& operator=(const SqliteDocumentDatabase&) = delete;

    // --- Opening ---
    const DocumentStatus& OpenStatus() const { return openStatus; }
    bool IsOpen() const { return openStatus.ok; }
    const std::filesystem::path& FilePath() const { return filePath; }

    // --- Reads ---
    void ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) override;
    void ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) override;

    // --- Writes ---
    void ReplaceDocument(const DocumentPath& path, Document fields, WriteCompletion completion) override;
    void UpdateFields(const DocumentPath& path, Document fields, WriteCompletion completion,
                      MissingDocument whenMissing) override;
    // Queued at once and committed in one transaction, never split by MAX_WRITES_PER_TRANSACTION.
    void WriteTogether(std::vector<Write> writes) override;

    // --- Shutdown and tests ---
    void Flush() override;
    // Operations issued and not yet carried out.
    size_t QueuedCount() const;
    // Transactions committed so far.
    uint64_t CommitCount() const;

private:
    enum class OperationKind : int32_t { READ_DOCUMENT = 0, READ_COLLECTION = 1, REPLACE = 2, UPDATE = 3 };

    struct Operation {
        OperationKind kind = OperationKind::READ_DOCUMENT;
        DocumentPath path;
        Document fields;
        MissingDocument whenMissing = MissingDocument::FAIL;
        // Writes of one WriteTogether share a group number (0: a write on its own); they sit together
        // in the queue and are committed in one transaction.
        uint64_t group = 0;
        // Set when the operation was refused on issue; carried out as a failure in its turn.
        std::optional<std::string> refusal;
        // Counted as work under way on the dispatcher until its completion is posted.
        bool underWay = false;
        ReadDocumentCompletion readDocumentCompletion;
        ReadCollectionCompletion readCollectionCompletion;
        WriteCompletion writeCompletion;
    };

    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* selectCollection = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
        // "UPDATE ... json_set" for each number of fields set, prepared on first use.
        std::vector<sqlite3_stmt*> fieldUpdates;
    };

    static bool IsWrite(const Operation& operation) {
        return operation.kind == OperationKind::REPLACE || operation.kind == OperationKind::UPDATE;
    }

    // Main thread.
    Operation MakeWrite(const DocumentPath& path, Document fields, bool replace, MissingDocument whenMissing,
                        WriteCompletion completion) const;
    void Enqueue(Operation operation);
    void EnqueueAll(std::vector<Operation> operations);
    void PostRefusal(Operation& operation, const std::string& error);

    // Worker thread.
    void Run();
    // The worker, or a thread that would otherwise wait for it (Flush, the dispatcher's helper).
    void CarryQueued();
    void Carry(std::vector<Operation>& batch);
    void CarryRead(Operation& operation);
    void CarryWrites(std::vector<Operation*>& writes);
    bool CommitTogether(std::vector<Operation*>& writes, std::vector<DocumentStatus>& results);
    DocumentStatus ApplyWrite(Operation& operation, bool& storageFailed);
    // nullopt when the update needs the general path (a missing document, a name a path cannot hold).
    std::optional<DocumentStatus> ApplyFieldUpdate(Operation& operation, bool& storageFailed);
    sqlite3_stmt* FieldUpdateStatement(size_t count);
    static bool IsPlainFieldName(const std::string& key);
    std::optional<std::string> EnsureCreated();
    void Post(Operation& operation, DocumentStatus status, DocumentSnapshot snapshot,
              std::vector<DocumentSnapshot> collection);

    // Either thread, never both at once (the constructor before the worker starts, then the thread
    // carrying the queue).
    DocumentStatus OpenExisting();
    std::optional<std::string> Configure();
    void Close();

    std::filesystem::path directory;
    std::filesystem::path filePath;
    Engine::Dispatcher& dispatcher;
    DocumentStatus openStatus;

    sqlite3* connection = nullptr;
    Statements statements;

    mutable std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable workDone;
    std::vector<Operation> queue;
    uint64_t issuedCount = 0;
    uint64_t doneCount = 0;
    uint64_t commitCount = 0;
    uint64_t groupCount = 0;
    bool stopping = false;
    // Held by whichever thread carries operations out.
    std::mutex carryMutex;
    std::thread worker;
    size_t helper = 0;
};

}  // namespace Platform
