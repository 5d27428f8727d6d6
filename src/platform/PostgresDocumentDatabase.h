#pragma once
// The document database kept in PostgreSQL (see PostgresDocumentStore for the rows). The calling thread
// only queues an operation; one worker thread with one connection carries the queue out in issue order,
// committing the writes queued together in one transaction, and posts the completions to the dispatcher,
// where each queued operation counts as work under way until it is carried out. A lost connection fails
// the operations of that moment with its reason and is made again for the next ones.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Dispatcher.h"
#include "platform/DocumentDatabase.h"
#include "platform/PostgresDocumentStore.h"

namespace Platform {

class PostgresDocumentDatabase : public DocumentDatabase {
public:
    static constexpr size_t MAX_WRITES_PER_TRANSACTION = 512;

    // url: a libpq connection string or URI. Connecting happens on the worker, at the first operation.
    // The dispatcher must outlive the database.
    PostgresDocumentDatabase(std::string url, Engine::Dispatcher& dispatcher);
    // Carries out everything queued, then closes.
    ~PostgresDocumentDatabase() override;
    PostgresDocumentDatabase(const PostgresDocumentDatabase&) = delete;
    PostgresDocumentDatabase& operator=(const PostgresDocumentDatabase&) = delete;

    // --- Reads ---
    void ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) override;
    void ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) override;

    // --- Writes ---
    void ReplaceDocument(const DocumentPath& path, Document fields, WriteCompletion completion) override;
    void UpdateFields(const DocumentPath& path, Document fields, WriteCompletion completion,
                      MissingDocument whenMissing) override;

    // --- Shutdown and tests ---
    void Flush() override;

private:
    enum class OperationKind : int32_t { READ_DOCUMENT = 0, READ_COLLECTION = 1, WRITE = 2 };

    struct Operation {
        OperationKind kind = OperationKind::READ_DOCUMENT;
        DocumentPath path;
        PostgresDocumentWrite write;
        ReadDocumentCompletion readDocumentCompletion;
        ReadCollectionCompletion readCollectionCompletion;
        WriteCompletion writeCompletion;
    };

    void Enqueue(Operation operation);
    // Worker thread.
    void Run();
    void Carry(std::vector<Operation>& batch);
    void Finish(std::function<void()> completion, const DocumentStatus& status);

    Engine::Dispatcher& dispatcher;
    PostgresDocumentStore store;

    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable workDone;
    std::vector<Operation> queue;
    uint64_t issuedCount = 0;
    uint64_t doneCount = 0;
    bool stopping = false;
    std::thread worker;
};

}  // namespace Platform
