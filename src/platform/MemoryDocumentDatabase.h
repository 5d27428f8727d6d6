#pragma once
// The document database held in memory, for tests and the headless runner: the same rules, checks, storage
// form and completion order as the SQLite database, with nothing kept after it is gone.

#include <map>
#include <string>
#include <utility>

#include "engine/Dispatcher.h"
#include "platform/DocumentDatabase.h"

namespace Platform {

class MemoryDocumentDatabase : public DocumentDatabase {
public:
    // The dispatcher must outlive the database.
    explicit MemoryDocumentDatabase(Engine::Dispatcher& dispatcher);

    // --- Reads ---
    void ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) override;
    void ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) override;

    // --- Writes ---
    void ReplaceDocument(const DocumentPath& path, Document fields, WriteCompletion completion) override;
    void UpdateFields(const DocumentPath& path, Document fields, WriteCompletion completion,
                      MissingDocument whenMissing) override;

    // --- Shutdown and tests ---
    // Operations take effect as they are issued, so there is nothing to wait for.
    void Flush() override;
    size_t DocumentCount() const { return documents.size(); }

private:
    void Complete(WriteCompletion completion, DocumentStatus status);

    Engine::Dispatcher& dispatcher;
    // Keyed by (collection path, id): a collection's documents sit together in id order.
    std::map<std::pair<std::string, std::string>, std::string> documents;
};

}  // namespace Platform
