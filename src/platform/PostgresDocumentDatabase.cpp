/*
 * Public calls pack their arguments into an Operation for Enqueue; Run on the worker takes the
 * whole queue as one batch, Carry turns it into store calls, and Finish passes each outcome to the
 * dispatcher. The mutex guards the queue, both counters and the stopping flag, while reads and
 * writes on the store happen on the worker alone and need no lock. The counters never go down, so
 * Flush can wait for a number instead of an empty queue.
 */
#include "platform/PostgresDocumentDatabase.h"

#include <utility>

#include "engine/Log.h"

namespace Platform {

namespace {

constexpr const char* LOG_TAG = "[PostgresDocumentDatabase] ";

}  // namespace

PostgresDocumentDatabase::PostgresDocumentDatabase(std::string url, Engine::Dispatcher& dispatcher)
    : dispatcher(dispatcher), store(std::move(url)) {
    // Started once the store, mutex and conditions exist, because Run uses them straight away.
    worker = std::thread([this] { Run(); });
}

PostgresDocumentDatabase::~PostgresDocumentDatabase() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex: changed between Run's test and its sleep, the flag would go
        // unnoticed and join would wait forever.
        stopping = true;
    }
    workAvailable.notify_all();
    worker.join();
}

void PostgresDocumentDatabase::ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) {
    Operation operation;
    operation.kind = OperationKind::READ_DOCUMENT;
    operation.path = path;
    operation.readDocumentCompletion = std::move(completion);
    Enqueue(std::move(operation));
}

void PostgresDocumentDatabase::ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) {
    Operation operation;
    operation.kind = OperationKind::READ_COLLECTION;
    operation.path = path;
    operation.readCollectionCompletion = std::move(completion);
    Enqueue(std::move(operation));
}

void PostgresDocumentDatabase::ReplaceDocument(const DocumentPath& path, Document fields,
                                               WriteCompletion completion) {
    Operation operation;
    operation.kind = OperationKind::WRITE;
    operation.path = path;
    operation.write = {PostgresDocumentWrite::Kind::REPLACE, path, std::move(fields), MissingDocument::FAIL};
    operation.writeCompletion = std::move(completion);
    Enqueue(std::move(operation));
}

void PostgresDocumentDatabase::UpdateFields(const DocumentPath& path, Document fields, WriteCompletion completion,
                                            MissingDocument whenMissing) {
    Operation operation;
    operation.kind = OperationKind::WRITE;
    operation.path = path;
    operation.write = {PostgresDocumentWrite::Kind::UPDATE, path, std::move(fields), whenMissing};
    operation.writeCompletion = std::move(completion);
    Enqueue(std::move(operation));
}

void PostgresDocumentDatabase::Flush() {
    std::unique_lock lock(mutex);
    // Later operations do not raise this target. With 7 issued and 4 done, the wait ends once
    // doneCount is at least 7; the completions have then been posted, but not necessarily run.
    uint64_t target = issuedCount;
    workDone.wait(lock, [&] { return doneCount >= target; });
}

void PostgresDocumentDatabase::Enqueue(Operation operation) {
    // Counted before the worker can see the operation, which could otherwise be finished before it
    // was counted.
    dispatcher.BeginWork();
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(operation));
        ++issuedCount;
    }
    workAvailable.notify_one();
}

void PostgresDocumentDatabase::Run() {
    std::vector<Operation> batch;
    while (true) {
        {
            std::unique_lock lock(mutex);
            workAvailable.wait(lock, [&] { return stopping || !queue.empty(); });
            // After the wait, an empty queue means stopping is set, so operations queued before
            // shutdown are still carried out.
            if (queue.empty()) return;
            batch.swap(queue);
        }
        Carry(batch);
        {
            std::lock_guard lock(mutex);
            // Added after Carry has handed over every outcome, and before clear() resets the size.
            doneCount += batch.size();
        }
        batch.clear();
        workDone.notify_all();
    }
}

// Keeps issue order, so a read sees the writes queued before it. A read or the size limit ends a
// group of writes: write, write, read, write becomes an Apply of two, a read and an Apply of one,
// and 1000 writes in a row become 512 and 488.
void PostgresDocumentDatabase::Carry(std::vector<Operation>& batch) {
    size_t next = 0;
    while (next < batch.size()) {
        Operation& operation = batch[next];
        if (operation.kind == OperationKind::READ_DOCUMENT) {
            auto read = store.ReadDocument(operation.path);
            std::function<void()> completion;
            if (operation.readDocumentCompletion)
                completion = [completion = std::move(operation.readDocumentCompletion), read] {
                    completion(read.status, read.snapshot);
                };
            Finish(std::move(completion), read.status);
            ++next;
            continue;
        }
        if (operation.kind == OperationKind::READ_COLLECTION) {
            auto read = store.ReadCollection(operation.path);
            std::function<void()> completion;
            if (operation.readCollectionCompletion)
                completion = [completion = std::move(operation.readCollectionCompletion), read] {
                    completion(read.status, read.documents);
                };
            Finish(std::move(completion), read.status);
            ++next;
            continue;
        }
        std::vector<Operation*> writes;
        std::vector<const PostgresDocumentWrite*> carried;
        while (next < batch.size() && batch[next].kind == OperationKind::WRITE &&
               writes.size() < MAX_WRITES_PER_TRANSACTION) {
            writes.push_back(&batch[next]);
            carried.push_back(&batch[next].write);
            ++next;
        }
        auto results = store.Apply(carried);
        for (size_t i = 0; i < writes.size(); ++i) {
            std::function<void()> completion;
            if (writes[i]->writeCompletion)
                completion = [completion = std::move(writes[i]->writeCompletion), status = results[i]] {
                    completion(status);
                };
            Finish(std::move(completion), results[i]);
        }
    }
}

// Answers Enqueue's BeginWork with exactly one call. Without a completion there is nothing to
// post, so the work is ended directly.
void PostgresDocumentDatabase::Finish(std::function<void()> completion, const DocumentStatus& status) {
    if (!status.ok) Engine::Log::Error(LOG_TAG + status.error);
    if (completion) {
        dispatcher.PostCompletion(std::move(completion));
    } else {
        dispatcher.EndWork();
    }
}

}  // namespace Platform
