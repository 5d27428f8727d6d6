/*
 * Stores JSON documents as rows of one SQLite table, carrying out reads and writes in the order
 * issued. The public calls turn each request into an Operation and queue it; the worker, the
 * dispatcher's helper or Flush then takes the whole queue through CarryQueued, and Post hands each
 * result to the dispatcher. Neighbouring writes share a transaction, which is retried in smaller
 * units when the storage refuses it. carryMutex guards the connection and its statements, while
 * mutex guards the queue and the counters. An existing file is checked at the start; a missing one
 * is made by the first accepted write.
 */
#include "platform/SqliteDocumentDatabase.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "platform/DocumentCodec.h"

namespace Platform {

namespace {

constexpr const char* LOG_TAG = "[SqliteDocumentDatabase] ";

// Builds a new save file. The two numbers are APPLICATION_ID and SCHEMA_VERSION, written out because a
// pragma takes no bound values; opening the file right after creating it checks them.
constexpr const char* CREATE_SCHEMA =
    "BEGIN;"
    " PRAGMA application_id = 1146569794;"
    " PRAGMA user_version = 1;"
    " CREATE TABLE documents ("
    " collection TEXT NOT NULL,"
    " id TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " PRIMARY KEY (collection, id)"
    " ) WITHOUT ROWID;"
    " COMMIT;";

const std::array<std::string, 3> SCHEMA_COLUMNS = {"collection", "id", "body"};

// The first 100 bytes of every SQLite file: the format string, then big-endian header fields.
constexpr size_t HEADER_SIZE = 100;
// Fifteen characters plus the terminating null make the 16 bytes that the format begins with, so
// the comparison uses sizeof and includes the null.
constexpr char HEADER_MAGIC[] = "SQLite format 3";
constexpr size_t APPLICATION_ID_OFFSET = 68;

std::string ErrorOf(sqlite3* connection) {
    return connection == nullptr ? std::string("out of memory") : std::string(sqlite3_errmsg(connection));
}

// Runs a statement that takes no values and returns no rows; the statement is reset for its next use.
bool StepOnce(sqlite3_stmt* statement) {
    int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

// Binds without copying: SQLITE_STATIC makes SQLite read the caller's string during the step, so
// that string must stay alive and unchanged until Release. Parameter indexes start at 1.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Pairs with BindText. The reset ends a read that stopped before its last row, which would
// otherwise stay open, and clearing drops the pointers to strings that are about to go out of
// scope.
void Release(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Copies the column, since SQLite's buffer is valid only until the next step or reset. The text is
// fetched before its length because sqlite3_column_bytes then reports the size of that UTF-8 form;
// a NULL column gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// One integer from a statement returning a single row, such as "PRAGMA user_version".
std::optional<int64_t> QueryInteger(sqlite3* connection, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<int64_t> value;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

bool Execute(sqlite3* connection, const char* sql) {
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Looks at the file's header without SQLite, so a foreign or damaged file is refused before any
// database code (which could roll back a journal or checkpoint a log into it) gets near it.
std::optional<std::string> CheckHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("the file cannot be read");
    std::array<unsigned char, HEADER_SIZE> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    auto got = static_cast<size_t>(in.gcount());
    if (got == 0) return std::string("the file is empty, not a save database");
    if (got < HEADER_SIZE || std::memcmp(header.data(), HEADER_MAGIC, sizeof HEADER_MAGIC) != 0) {
        return std::string("the file is not a database");
    }
    uint32_t applicationId = 0;
    // Joins the four bytes with the highest first: 44 57 44 42 in hexadecimal grows from 0x44 to
    // 0x4457 and on to 0x44574442, which is 1146569794, the id CREATE_SCHEMA writes.
    for (size_t i = 0; i < 4; ++i) applicationId = (applicationId << 8) | header[APPLICATION_ID_OFFSET + i];
    if (static_cast<int32_t>(applicationId) != SqliteDocumentDatabase::APPLICATION_ID) {
        return Engine::TextFormat::Format("the database belongs to another program (application id {0})",
                                          applicationId);
    }
    return std::nullopt;
}

// True when the file system holding the folder has no room left for an ordinary user.
bool NoSpaceLeft(const std::filesystem::path& directory) {
    struct statvfs info{};
    return ::statvfs(directory.c_str(), &info) == 0 && info.f_bavail == 0;
}

// Why a read of the file failed: a full disk (which a start on a full disk runs into as an I/O error)
// is said as such, anything else means the file is damaged.
std::string CorruptOrFull(sqlite3* connection, const std::filesystem::path& directory, const std::string& detail) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff gives 10, SQLITE_IOERR. An I/O or open error counts as a full disk only when the file
    // system confirms that it has no room.
    const int code = sqlite3_extended_errcode(connection) & 0xff;
    if (code == SQLITE_FULL || ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN) && NoSpaceLeft(directory)))
        return "the disk is full (" + detail + ")";
    return "the database is corrupt (" + detail + ")";
}

// Removes what a start killed while it built the first save file left behind: "saves.db.new-PID" and its
// journal, for any process that is no longer running.
void RemoveAbandonedBuilds(const std::filesystem::path& directory) {
    const std::string prefix = std::string(SqliteDocumentDatabase::FILE_NAME) + ".new-";
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(directory, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string pidText = name.substr(prefix.size());
        if (const size_t dash = pidText.find('-'); dash != std::string::npos) pidText.erase(dash);
        // Anything but one to nine digits is no process id. The limit keeps stol from throwing and
        // the value inside pid_t: 999999999 is below 2147483647.
        if (pidText.empty() || !std::all_of(pidText.begin(), pidText.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            pidText.size() > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does,
        // under another user. A leftover carrying this process's own id is skipped here and
        // cleared by EnsureCreated.
        if (pid == ::getpid() || (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        std::error_code ignored;
        if (std::filesystem::remove(it->path(), ignored))
            Engine::Log::Info(std::string(LOG_TAG) + "removed " + it->path().string() + ", left by an interrupted start");
    }
}

// Makes a new directory entry durable, which syncing the file alone does not guarantee on POSIX
// systems. It is best effort: a folder that cannot be opened is passed over.
void SyncDirectory(const std::filesystem::path& directory) {
    int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

SqliteDocumentDatabase::SqliteDocumentDatabase(std::filesystem::path directoryPath,
                                               Engine::Dispatcher& dispatcher)
    : directory(std::move(directoryPath)), filePath(directory / FILE_NAME), dispatcher(dispatcher) {
    RemoveAbandonedBuilds(directory);
    std::error_code error;
    // A missing file is no failure: reads then find nothing and the first write creates it. A file
    // that exists is checked now, and any other error in looking at it counts as a failed open.
    auto status = std::filesystem::status(filePath, error);
    if (std::filesystem::exists(status)) {
        openStatus = OpenExisting();
    } else if (error && error != std::errc::no_such_file_or_directory) {
        openStatus = DocumentStatus::Failure(
            Engine::TextFormat::Format("cannot open {0}: {1}", filePath.string(), error.message()));
    }
    // After a failed open neither the worker nor the helper starts, and EnqueueAll answers each
    // request with this error.
    if (!openStatus.ok) {
        Engine::Log::Error(LOG_TAG + openStatus.error);
        return;
    }
    worker = std::thread([this] { Run(); });
    helper = dispatcher.AddHelper([this] { CarryQueued(); });
}

SqliteDocumentDatabase::~SqliteDocumentDatabase() {
    // The helper goes first, because its callback uses this object. The worker leaves Run only
    // with an empty queue, so operations already issued are still carried out, and the connection
    // is closed after the join, when the worker can no longer use it.
    if (helper != 0) dispatcher.RemoveHelper(helper);
    if (worker.joinable()) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        workAvailable.notify_all();
        worker.join();
    }
    Close();
}

// --- Issuing (main thread) ---

void SqliteDocumentDatabase::ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) {
    Operation operation;
    operation.kind = OperationKind::READ_DOCUMENT;
    operation.path = path;
    // An invalid path does not return early: the refusal travels with the operation through the
    // queue, so its answer keeps its place among the others.
    operation.refusal = DocumentCodec::CheckDocumentPath(path);
    operation.readDocumentCompletion = std::move(completion);
    Enqueue(std::move(operation));
}

void SqliteDocumentDatabase::ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) {
    Operation operation;
    operation.kind = OperationKind::READ_COLLECTION;
    operation.path = path;
    operation.refusal = DocumentCodec::CheckCollectionPath(path);
    operation.readCollectionCompletion = std::move(completion);
    Enqueue(std::move(operation));
}

SqliteDocumentDatabase::Operation SqliteDocumentDatabase::MakeWrite(const DocumentPath& path, Document fields,
                                                                 bool replace, MissingDocument whenMissing,
                                                                 WriteCompletion completion) const {
    Operation operation;
    operation.kind = replace ? OperationKind::REPLACE : OperationKind::UPDATE;
    operation.path = path;
    operation.refusal = DocumentCodec::CheckDocumentPath(path);
    if (!operation.refusal) {
        if (auto refusal = DocumentCodec::CheckFields(fields)) {
            operation.refusal = Engine::TextFormat::Format(replace ? "cannot write \"{0}\": {1}"
                                                                   : "cannot update \"{0}\": {1}",
                                                           path.ToString(), *refusal);
        }
    }
    operation.fields = std::move(fields);
    operation.whenMissing = whenMissing;
    operation.writeCompletion = std::move(completion);
    return operation;
}

void SqliteDocumentDatabase::ReplaceDocument(const DocumentPath& path, Document fields,
                                             WriteCompletion completion) {
    Enqueue(MakeWrite(path, std::move(fields), true, MissingDocument::FAIL, std::move(completion)));
}

void SqliteDocumentDatabase::UpdateFields(const DocumentPath& path, Document fields,
                                          WriteCompletion completion, MissingDocument whenMissing) {
    Enqueue(MakeWrite(path, std::move(fields), false, whenMissing, std::move(completion)));
}

// Gives the writes one group number, so Carry keeps them in one transaction and CarryWrites
// retries them as one unit. Group 0 marks a write issued alone.
void SqliteDocumentDatabase::WriteTogether(std::vector<Write> writes) {
    if (writes.empty()) return;
    std::vector<Operation> operations;
    operations.reserve(writes.size());
    const uint64_t group = ++groupCount;
    for (auto& write : writes) {
        operations.push_back(MakeWrite(write.path, std::move(write.fields), write.replace, write.whenMissing,
                                       std::move(write.completion)));
        operations.back().group = group;
    }
    EnqueueAll(std::move(operations));
}

// Returns once each operation issued before the call has been carried out; its completion may
// still be waiting in the dispatcher. The queue is carried on this thread first, since the worker
// may not have been woken for it. Without a worker the open failed and nothing was queued.
void SqliteDocumentDatabase::Flush() {
    if (!worker.joinable()) return;
    CarryQueued();
    std::unique_lock lock(mutex);
    uint64_t target = issuedCount;
    workDone.wait(lock, [&] { return doneCount >= target; });
}

size_t SqliteDocumentDatabase::QueuedCount() const {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(issuedCount - doneCount);
}

uint64_t SqliteDocumentDatabase::CommitCount() const {
    std::lock_guard lock(mutex);
    return commitCount;
}

void SqliteDocumentDatabase::Enqueue(Operation operation) {
    std::vector<Operation> one;
    one.push_back(std::move(operation));
    EnqueueAll(std::move(one));
}

void SqliteDocumentDatabase::EnqueueAll(std::vector<Operation> operations) {
    if (!openStatus.ok) {
        for (auto& operation : operations) PostRefusal(operation, openStatus.error);
        return;
    }
    for (auto& operation : operations) {
        // BeginWork runs before another thread can see the operation; Post later matches it with
        // one PostCompletion or EndWork. Queueing first would let the work end before it was
        // begun.
        operation.underWay = true;
        dispatcher.BeginWork();
    }
    {
        // One lock for them all: the worker takes the queue whole, so a group is never split.
        std::lock_guard lock(mutex);
        for (auto& operation : operations) queue.push_back(std::move(operation));
        issuedCount += operations.size();
    }
    // A game that waits for the queue before each frame carries it out then, on its own thread.
    if (!dispatcher.WaitedForBeforeEachFrame()) workAvailable.notify_one();
}

void SqliteDocumentDatabase::PostRefusal(Operation& operation, const std::string& error) {
    Post(operation, DocumentStatus::Failure(error), DocumentSnapshot(operation.path), {});
}

// --- Carrying out (the worker, or a thread that would wait for it) ---

void SqliteDocumentDatabase::Run() {
    while (true) {
        {
            // The lock is dropped at the end of this block, since CarryQueued takes mutex itself.
            // When stopping, the loop goes on until it finds the queue empty, so operations
            // already issued are not lost.
            std::unique_lock lock(mutex);
            if (dispatcher.WaitedForBeforeEachFrame()) {
                // Not woken for new work: what no frame has come for is carried out here now and then.
                workAvailable.wait_for(lock, UNCLAIMED_WORK_CHECK, [&] { return stopping; });
            } else {
                workAvailable.wait(lock, [&] { return stopping || !queue.empty(); });
            }
            if (queue.empty()) {
                if (stopping) return;
                continue;
            }
        }
        CarryQueued();
    }
}

void SqliteDocumentDatabase::CarryQueued() {
    // One thread at a time takes the queue whole and carries it out, so the operations keep their order
    // whichever thread carries them.
    std::lock_guard carrying(carryMutex);
    std::vector<Operation> batch;
    {
        std::lock_guard lock(mutex);
        if (queue.empty()) return;
        // Swapping keeps mutex held for a moment only, so new operations can be issued while this
        // batch is carried out. The locks are taken in the order carryMutex, then mutex.
        batch.swap(queue);
    }
    Carry(batch);
    batch.clear();
    workDone.notify_all();
}

// Splits the batch without changing its order: a read runs alone, and each run of writes up to a
// read or the limit shares a transaction. Write, write, read, write becomes two transactions with
// the read between them, so the read sees the first two writes and not the last.
void SqliteDocumentDatabase::Carry(std::vector<Operation>& batch) {
    size_t next = 0;
    while (next < batch.size()) {
        if (!IsWrite(batch[next])) {
            CarryRead(batch[next]);
            ++next;
            continue;
        }
        std::vector<Operation*> writes;
        // Lets a group run past MAX_WRITES_PER_TRANSACTION: if its first write takes the last free
        // place, the others still join the same transaction. The loop condition calls this only
        // after checking that next is inside the batch.
        auto inOpenGroup = [&] {
            return batch[next].group != 0 && !writes.empty() && writes.back()->group == batch[next].group;
        };
        while (next < batch.size() && IsWrite(batch[next]) &&
               (writes.size() < MAX_WRITES_PER_TRANSACTION || inOpenGroup())) {
            writes.push_back(&batch[next]);
            ++next;
        }
        CarryWrites(writes);
    }
}

void SqliteDocumentDatabase::CarryRead(Operation& operation) {
    if (operation.refusal) return PostRefusal(operation, *operation.refusal);
    std::string collection = operation.path.Parent().ToString();
    std::string where = operation.path.ToString();
    if (operation.kind == OperationKind::READ_DOCUMENT) {
        // Until the first write there is no file, and so no document.
        if (connection == nullptr)
            return Post(operation, DocumentStatus::Ok(), DocumentSnapshot(operation.path), {});
        std::string id = operation.path.Id();
        sqlite3_stmt* statement = statements.select;
        BindText(statement, 1, collection);
        BindText(statement, 2, id);
        int result = sqlite3_step(statement);
        DocumentStatus status;
        DocumentSnapshot snapshot(operation.path);
        if (result == SQLITE_ROW) {
            if (auto data = DocumentCodec::Decode(ColumnText(statement, 0))) {
                snapshot = DocumentSnapshot(operation.path, std::move(*data));
            } else {
                status = DocumentStatus::Failure(Engine::TextFormat::Format(
                    "cannot read \"{0}\": the stored document is unreadable", where));
            }
        } else if (result != SQLITE_DONE) {
            status = DocumentStatus::Failure(
                Engine::TextFormat::Format("cannot read \"{0}\": {1}", where, ErrorOf(connection)));
        }
        Release(statement);
        return Post(operation, std::move(status), std::move(snapshot), {});
    }

    if (connection == nullptr) return Post(operation, DocumentStatus::Ok(), DocumentSnapshot(), {});
    sqlite3_stmt* statement = statements.selectCollection;
    BindText(statement, 1, where);
    DocumentStatus status;
    std::vector<DocumentSnapshot> found;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string id = ColumnText(statement, 0);
        auto data = DocumentCodec::Decode(ColumnText(statement, 1));
        DocumentPath path = operation.path.Child(id);
        if (!data || !path.IsValid()) {
            status = DocumentStatus::Failure(Engine::TextFormat::Format(
                "cannot read \"{0}\": the stored document \"{1}\" is unreadable", where, id));
            break;
        }
        found.emplace_back(std::move(path), std::move(*data));
    }
    // A complete read ends with SQLITE_DONE. status.ok is tested first because the break above
    // leaves result at SQLITE_ROW, and the message naming the unreadable document would be
    // replaced.
    if (status.ok && result != SQLITE_DONE) {
        status = DocumentStatus::Failure(
            Engine::TextFormat::Format("cannot read \"{0}\": {1}", where, ErrorOf(connection)));
    }
    Release(statement);
    if (!status.ok) found.clear();
    Post(operation, std::move(status), DocumentSnapshot(), std::move(found));
}

// Answers each write of the run once, after its transaction has been settled. Refused writes get
// their error first and are skipped afterwards; if there are only refusals, neither the file nor a
// transaction is started.
void SqliteDocumentDatabase::CarryWrites(std::vector<Operation*>& writes) {
    std::vector<DocumentStatus> results(writes.size());
    bool anyToWrite = false;
    for (size_t i = 0; i < writes.size(); ++i) {
        if (writes[i]->refusal) {
            results[i] = DocumentStatus::Failure(*writes[i]->refusal);
        } else {
            anyToWrite = true;
        }
    }
    if (anyToWrite) {
        if (auto error = EnsureCreated()) {
            for (size_t i = 0; i < writes.size(); ++i) {
                if (!writes[i]->refusal) results[i] = DocumentStatus::Failure(*error);
            }
        } else if (!CommitTogether(writes, results)) {
            // The storage refused the transaction as a whole (disk full, I/O error): write each one (each
            // group) alone, so a write that cannot be stored takes no other write down with it.
            for (size_t first = 0; first < writes.size();) {
                size_t end = first + 1;
                // Extends a unit over neighbours of the same group; a write in group 0 stays
                // alone. Groups 0, 0, 5, 5 give three units: one write, one write, and two
                // together.
                while (end < writes.size() && writes[first]->group != 0 && writes[end]->group == writes[first]->group)
                    ++end;
                std::vector<Operation*> unit(writes.begin() + static_cast<std::ptrdiff_t>(first),
                                             writes.begin() + static_cast<std::ptrdiff_t>(end));
                std::vector<DocumentStatus> unitResults(unit.size());
                for (size_t i = 0; i < unit.size(); ++i) unitResults[i] = results[first + i];
                if (std::any_of(unit.begin(), unit.end(), [](const Operation* w) { return !w->refusal; }))
                    CommitTogether(unit, unitResults);
                for (size_t i = 0; i < unit.size(); ++i) results[first + i] = unitResults[i];
                first = end;
            }
        }
    }
    for (size_t i = 0; i < writes.size(); ++i)
        Post(*writes[i], std::move(results[i]), DocumentSnapshot(), {});
}

// Applies the writes in order inside one transaction and says whether the storage took it. A write
// that fails for its own sake, such as an update of a missing document, keeps its own error while
// the transaction goes on; storageFailed instead rolls back everything and gives each write that
// was not refused the same reason.
bool SqliteDocumentDatabase::CommitTogether(std::vector<Operation*>& writes,
                                            std::vector<DocumentStatus>& results) {
    auto failAll = [&](const std::string& reason) {
        for (size_t i = 0; i < writes.size(); ++i) {
            if (writes[i]->refusal) continue;
            results[i] = DocumentStatus::Failure(
                Engine::TextFormat::Format("cannot write \"{0}\": {1}", writes[i]->path.ToString(), reason));
        }
    };
    if (!StepOnce(statements.begin)) {
        failAll(ErrorOf(connection));
        return false;
    }
    bool storageFailed = false;
    for (size_t i = 0; i < writes.size() && !storageFailed; ++i) {
        if (writes[i]->refusal) continue;
        results[i] = ApplyWrite(*writes[i], storageFailed);
    }
    std::string reason;
    if (storageFailed) {
        // Taken before the rollback, which would replace the connection's message.
        reason = ErrorOf(connection);
    } else if (!StepOnce(statements.commit)) {
        reason = ErrorOf(connection);
        storageFailed = true;
    }
    if (storageFailed) {
        // SQLite may have rolled back by itself after a full disk or an I/O error; ROLLBACK then
        // only reports that no transaction is open, so its result is not used. Statuses set so far
        // are overwritten, since even the writes that went through are undone.
        StepOnce(statements.rollback);
        failAll(reason);
        return false;
    }
    std::lock_guard lock(mutex);
    ++commitCount;
    return true;
}

// Runs inside the transaction opened by CommitTogether. A returned failure alone concerns this
// document; storageFailed as well means that the whole transaction has to go. An update first
// tries the in-place statement and falls through to reading, merging and storing the body when
// that gives no answer.
DocumentStatus SqliteDocumentDatabase::ApplyWrite(Operation& operation, bool& storageFailed) {
    if (operation.kind == OperationKind::UPDATE) {
        if (auto status = ApplyFieldUpdate(operation, storageFailed)) return std::move(*status);
    }
    std::string collection = operation.path.Parent().ToString();
    std::string id = operation.path.Id();
    std::string where = operation.path.ToString();
    std::string body;
    // An exception from encoding becomes the status of this write; if it left the worker thread it
    // would end the process.
    try {
        if (operation.kind == OperationKind::REPLACE) {
            body = DocumentCodec::Encode(operation.fields);
        } else {
            // The read happens in the same transaction, so it sees earlier writes of this run: two
            // updates of one document merge one after the other.
            sqlite3_stmt* select = statements.select;
            BindText(select, 1, collection);
            BindText(select, 2, id);
            int result = sqlite3_step(select);
            std::optional<std::string> stored;
            if (result == SQLITE_ROW) stored = ColumnText(select, 0);
            Release(select);
            if (result != SQLITE_ROW && result != SQLITE_DONE) {
                storageFailed = true;
                return DocumentStatus::Failure(
                    Engine::TextFormat::Format("cannot update \"{0}\": {1}", where, ErrorOf(connection)));
            }
            if (!stored && operation.whenMissing == MissingDocument::FAIL) {
                return DocumentStatus::Failure(
                    Engine::TextFormat::Format("cannot update \"{0}\": there is no such document", where));
            }
            Document merged = Document::object();
            if (stored) {
                auto decoded = DocumentCodec::Decode(*stored);
                if (!decoded) {
                    return DocumentStatus::Failure(Engine::TextFormat::Format(
                        "cannot update \"{0}\": the stored document is unreadable", where));
                }
                merged = std::move(*decoded);
            }
            DocumentCodec::Merge(merged, operation.fields);
            body = DocumentCodec::Encode(merged);
        }
    } catch (const std::exception& e) {
        return DocumentStatus::Failure(
            Engine::TextFormat::Format("cannot write \"{0}\": {1}", where, e.what()));
    }
    sqlite3_stmt* upsert = statements.upsert;
    BindText(upsert, 1, collection);
    BindText(upsert, 2, id);
    BindText(upsert, 3, body);
    int result = sqlite3_step(upsert);
    Release(upsert);
    if (result != SQLITE_DONE) {
        storageFailed = true;
        return DocumentStatus::Failure(
            Engine::TextFormat::Format("cannot write \"{0}\": {1}", where, ErrorOf(connection)));
    }
    return DocumentStatus::Ok();
}

// Sets the fields inside SQLite without decoding the stored body here. A status settles the write;
// no value sends ApplyWrite down the general path, which happens for zero or too many fields,
// names that cannot serve as labels, a value that cannot be encoded, a statement that cannot be
// prepared, or a row that did not match.
std::optional<DocumentStatus> SqliteDocumentDatabase::ApplyFieldUpdate(Operation& operation, bool& storageFailed) {
    const size_t count = operation.fields.size();
    if (count == 0 || count > MAX_FIELDS_SET_IN_PLACE) return std::nullopt;
    for (const auto& [key, value] : operation.fields.items()) {
        if (!IsPlainFieldName(key)) return std::nullopt;
    }
    sqlite3_stmt* statement = FieldUpdateStatement(count);
    if (statement == nullptr) return std::nullopt;

    std::string collection = operation.path.Parent().ToString();
    std::string id = operation.path.Id();
    // Bound texts must live until the step: one label and one value per field.
    std::vector<std::string> texts;
    texts.reserve(count * 2);
    try {
        for (const auto& [key, value] : operation.fields.items()) {
            // A field named gold gets the label $."gold", followed by its encoded value. The
            // quotes let a name with dots count as one label instead of a path through nested
            // objects.
            texts.push_back("$.\"" + key + "\"");
            texts.push_back(DocumentCodec::Encode(value));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    BindText(statement, 1, collection);
    BindText(statement, 2, id);
    for (size_t i = 0; i < texts.size(); ++i) BindText(statement, static_cast<int>(i) + 3, texts[i]);
    const int result = sqlite3_step(statement);
    // Both are read before another statement runs on the connection. changed has a meaning only
    // when the step is done; after a failure it can still hold the count of an earlier statement.
    const int changed = sqlite3_changes(connection);
    const int code = sqlite3_extended_errcode(connection) & 0xff;
    Release(statement);
    const std::string where = operation.path.ToString();
    if (result == SQLITE_DONE && changed > 0) return DocumentStatus::Ok();
    // SQLITE_ERROR is what json_set raises for a malformed body and concerns this document alone;
    // other codes, such as a full disk, count as the storage's failure and abort the transaction.
    if (result != SQLITE_DONE && code != SQLITE_ERROR) {
        storageFailed = true;
        return DocumentStatus::Failure(
            Engine::TextFormat::Format("cannot update \"{0}\": {1}", where, ErrorOf(connection)));
    }
    if (result != SQLITE_DONE) {
        // json_set refuses a body that is not JSON.
        return DocumentStatus::Failure(
            Engine::TextFormat::Format("cannot update \"{0}\": the stored document is unreadable", where));
    }
    // Nothing changed: the document is missing, or what it holds is no map. The general path tells which.
    return std::nullopt;
}

bool SqliteDocumentDatabase::IsPlainFieldName(const std::string& key) {
    // A JSON path label is compared with the stored key as written, with no escapes: only names that
    // JSON text holds verbatim can be set in place.
    return std::all_of(key.begin(), key.end(), [](char c) {
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 and fail the
        // test against 0x20, though such names are allowed. A tab, 0x09, is refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != '"' && byte != '\\' && byte != 0x7f;
    });
}

// Prepares the statement for a number of fields at its first use and keeps it until Close, with
// the count as its index in the vector. A failed preparation leaves null, so the caller takes the
// general path and the next call tries again.
sqlite3_stmt* SqliteDocumentDatabase::FieldUpdateStatement(size_t count) {
    if (statements.fieldUpdates.size() <= count) statements.fieldUpdates.resize(count + 1, nullptr);
    sqlite3_stmt*& statement = statements.fieldUpdates[count];
    if (statement != nullptr) return statement;
    std::string sql = "UPDATE documents SET body = json_set(body";
    for (size_t i = 0; i < count; ++i) {
        // Parameters 1 and 2 are the row's key, so two fields give json_set(body, ?3, json(?4),
        // ?5, json(?6)). Without json() the bound text would be stored as a string instead of a
        // JSON value.
        sql += ", ?" + std::to_string(3 + 2 * i) + ", json(?" + std::to_string(4 + 2 * i) + ")";
    }
    // A body that is valid JSON but no object matches no row, which the caller sees as zero
    // changes.
    sql += ") WHERE collection = ?1 AND id = ?2 AND json_type(body) = 'object'";
    if (sqlite3_prepare_v3(connection, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        statement = nullptr;
    }
    return statement;
}

// Creates and opens the save file if there is no connection yet; returns the error, or nothing
// once the connection is ready. openStatus is not touched, so a failure here is not lasting and a
// later write tries again.
std::optional<std::string> SqliteDocumentDatabase::EnsureCreated() {
    if (connection != nullptr) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        return Engine::TextFormat::Format("cannot create the folder {0}: {1}", directory.string(),
                                          error.message());
    }
    // The file is built under a temporary name and linked into place complete, so a crash while creating
    // never leaves a half-made file that the next start would refuse.
    std::filesystem::path building =
        directory / (std::string(FILE_NAME) + ".new-" + std::to_string(::getpid()));
    // An earlier process may have had the same id and been killed while building; its table would
    // make CREATE TABLE fail.
    for (const char* suffix : {"", "-journal"}) std::filesystem::remove(building.string() + suffix, error);

    sqlite3* fresh = nullptr;
    std::string failure;
    if (sqlite3_open_v2(building.c_str(), &fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        failure = ErrorOf(fresh);
    } else if (!Execute(fresh, CREATE_SCHEMA)) {
        failure = ErrorOf(fresh);
    }
    // The handle is closed even after a failed open, as SQLite requires, but only once ErrorOf has
    // read it. Closing before the link also means that the final name is given to a finished file.
    sqlite3_close(fresh);
    // link refuses to replace an existing file, so a save file made meanwhile by another process
    // is kept; its EEXIST is no failure and leads on to OpenExisting. errno is read straight after
    // the call, and 0 also covers an earlier failure, for which link is not tried.
    int linkError = failure.empty() && ::link(building.c_str(), filePath.c_str()) != 0 ? errno : 0;
    if (linkError != 0 && linkError != EEXIST) {
        // Some file systems have no hard links; there the file is renamed into place when still absent.
        bool noLinks = linkError == EPERM || linkError == ENOTSUP || linkError == EOPNOTSUPP;
        if (!noLinks || std::filesystem::exists(filePath, error)) {
            failure = std::strerror(linkError);
        } else if (std::filesystem::rename(building, filePath, error); error) {
            failure = error.message();
        }
    }
    std::filesystem::remove(building, error);
    if (!failure.empty()) {
        return Engine::TextFormat::Format("cannot create {0}: {1}", filePath.string(), failure);
    }
    SyncDirectory(directory);

    // Also reached when another program created the file first: it is checked like any existing file.
    DocumentStatus opened = OpenExisting();
    if (!opened.ok) return opened.error;
    return std::nullopt;
}

// Turns a result into a completion for the dispatcher and never runs the caller's callback itself.
// Failures are logged here, except after a failed open, which the constructor has already logged
// once.
void SqliteDocumentDatabase::Post(Operation& operation, DocumentStatus status, DocumentSnapshot snapshot,
                                  std::vector<DocumentSnapshot> collection) {
    if (!status.ok && openStatus.ok) Engine::Log::Error(LOG_TAG + status.error);
    std::function<void()> completion;
    switch (operation.kind) {
        case OperationKind::READ_DOCUMENT:
            if (operation.readDocumentCompletion)
                completion = [completion = std::move(operation.readDocumentCompletion), status = std::move(status),
                              snapshot = std::move(snapshot)] { completion(status, snapshot); };
            break;
        case OperationKind::READ_COLLECTION:
            if (operation.readCollectionCompletion)
                completion = [completion = std::move(operation.readCollectionCompletion), status = std::move(status),
                              collection = std::move(collection)] { completion(status, collection); };
            break;
        case OperationKind::REPLACE:
        case OperationKind::UPDATE:
            if (operation.writeCompletion)
                completion = [completion = std::move(operation.writeCompletion), status = std::move(status)] {
                    completion(status);
                };
            break;
    }
    if (!operation.underWay) {
        if (completion) dispatcher.Post(std::move(completion));
        return;
    }
    {
        // Counted before the dispatcher hears of it, so whoever sees the work ended sees it carried out.
        std::lock_guard lock(mutex);
        ++doneCount;
    }
    // Without a callback the work still has to be ended, to match the BeginWork of EnqueueAll.
    if (completion) {
        dispatcher.PostCompletion(std::move(completion));
    } else {
        dispatcher.EndWork();
    }
}

// --- Opening and closing ---

DocumentStatus SqliteDocumentDatabase::OpenExisting() {
    // The reason is built before Close runs, so a message taken from the connection survives it.
    // Each failure leaves the connection null, which CarryRead and EnsureCreated take to mean that
    // no file is open.
    auto fail = [&](const std::string& reason) {
        Close();
        return DocumentStatus::Failure(
            Engine::TextFormat::Format("cannot open {0}: {1}", filePath.string(), reason));
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) return fail("it is not a file");
    if (auto reason = CheckHeader(filePath)) return fail(*reason);

    // Without SQLITE_OPEN_CREATE a file that vanished since the check is an error instead of a new
    // empty database. NOMUTEX turns off SQLite's own locking of the connection; carryMutex keeps
    // the threads apart.
    if (sqlite3_open_v2(filePath.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        return fail(ErrorOf(connection));
    }
    // The game is the file's only user: holding the lock for the whole session lets the write-ahead log
    // keep its index in memory instead of a memory-mapped "-shm" file, which on a full disk would turn
    // the first read into a crash rather than an error. It must be set before the first read.
    if (!Execute(connection, "PRAGMA locking_mode = EXCLUSIVE")) return fail(ErrorOf(connection));
    // Until the file has passed every check, closing must not fold a leftover log into it. Without one,
    // closing folds nothing and removes the side files that opening made.
    std::filesystem::path log = filePath.string() + "-wal";
    bool leftoverLog = std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) > 0;
    if (leftoverLog) sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(connection, 1);
    // SQLite opens a write-protected file for reading even when writing was asked, so this is
    // tested here instead of showing at the first save.
    if (sqlite3_db_readonly(connection, "main") == 1) return fail("the database is read-only");

    auto version = QueryInteger(connection, "PRAGMA user_version");
    if (!version) return fail(CorruptOrFull(connection, directory, ErrorOf(connection)));
    if (*version != SCHEMA_VERSION) {
        return fail(Engine::TextFormat::Format("unexpected schema version {0} (expected {1})", *version,
                                               SCHEMA_VERSION));
    }
    std::vector<std::string> columns;
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, "SELECT name FROM pragma_table_info('documents') ORDER BY cid", -1,
                               &statement, nullptr) != SQLITE_OK) {
            return fail(CorruptOrFull(connection, directory, ErrorOf(connection)));
        }
        while (sqlite3_step(statement) == SQLITE_ROW) columns.push_back(ColumnText(statement, 0));
        // Finalized before fail can run, since sqlite3_close does not close a connection that
        // still has statements.
        sqlite3_finalize(statement);
    }
    // The four-iterator form compares the lengths too: a missing table yields no rows and is
    // refused, and so is an extra column.
    if (!std::equal(columns.begin(), columns.end(), SCHEMA_COLUMNS.begin(), SCHEMA_COLUMNS.end())) {
        return fail("unexpected schema (the documents table is missing or has other columns)");
    }
    {
        sqlite3_stmt* statement = nullptr;
        std::string verdict;
        if (sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // quick_check gives the single row ok when it finds nothing wrong and descriptions of
            // the damage otherwise; the first line of the first row is enough for the message.
            verdict = ColumnText(statement, 0);
        } else {
            verdict = ErrorOf(connection);
        }
        sqlite3_finalize(statement);
        if (verdict != "ok")
            return fail(CorruptOrFull(connection, directory, verdict.substr(0, verdict.find('\n'))));
    }
    if (auto reason = Configure()) return fail(*reason);
    // The checks have passed, so closing may fold the log into the file again.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return DocumentStatus::Ok();
}

std::optional<std::string> SqliteDocumentDatabase::Configure() {
    // A commit in WAL mode with NORMAL sync survives the process being killed; only the operating
    // system failing can cost the last commits, and never the file's consistency.
    if (!Execute(connection, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;") ||
        sqlite3_busy_timeout(connection, 2000) != SQLITE_OK) {
        return ErrorOf(connection);
    }
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    // The numbers in the SQL are the indexes given to BindText. The conflict clause turns the
    // insert into an overwrite when the key exists. BEGIN IMMEDIATE takes the write lock at once,
    // so a busy file is refused at the start and not in the middle of the writes.
    const Entry entries[] = {
        {&statements.select, "SELECT body FROM documents WHERE collection = ?1 AND id = ?2"},
        {&statements.selectCollection, "SELECT id, body FROM documents WHERE collection = ?1 ORDER BY id"},
        {&statements.upsert,
         "INSERT INTO documents (collection, id, body) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body"},
        {&statements.begin, "BEGIN IMMEDIATE"},
        {&statements.commit, "COMMIT"},
        {&statements.rollback, "ROLLBACK"},
    };
    for (const auto& entry : entries) {
        if (sqlite3_prepare_v3(connection, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement,
                               nullptr) != SQLITE_OK) {
            return ErrorOf(connection);
        }
    }
    return std::nullopt;
}

// Can be called more than once and after a half-finished open: finalizing null does nothing, and
// the pointers are nulled after use. The statements go first, because sqlite3_close fails while
// one is left and the connection would stay open.
void SqliteDocumentDatabase::Close() {
    for (sqlite3_stmt* statement : statements.fieldUpdates) sqlite3_finalize(statement);
    statements.fieldUpdates.clear();
    for (sqlite3_stmt** statement : {&statements.select, &statements.selectCollection, &statements.upsert,
                                     &statements.begin, &statements.commit, &statements.rollback}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (connection != nullptr) sqlite3_close(connection);
    connection = nullptr;
}

}  // namespace Platform
