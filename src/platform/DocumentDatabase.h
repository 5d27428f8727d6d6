#pragma once
// The player's saved documents, addressed by path ("userData/{uid}/boardData/0"). Every operation returns
// at once; its completion runs later on the main thread, through the scene's dispatcher, never from a
// worker thread and never before the next drain. Operations take effect in the order they are issued:
// a read sees every write issued before it. Completions run in issue order too. A completion may be
// empty when the caller does not care about the outcome.

#include <functional>
#include <utility>
#include <vector>

#include "platform/Document.h"
#include "platform/DocumentPath.h"
#include "platform/DocumentSnapshot.h"
#include "platform/DocumentStatus.h"
#include "platform/MissingDocument.h"

namespace Platform {

using ReadDocumentCompletion = std::function<void(const DocumentStatus&, const DocumentSnapshot&)>;
using ReadCollectionCompletion =
    std::function<void(const DocumentStatus&, const std::vector<DocumentSnapshot>&)>;
using WriteCompletion = std::function<void(const DocumentStatus&)>;

class DocumentDatabase {
public:
    // One write of WriteTogether: the whole document (replace), or the named fields as UpdateFields sets
    // them.
    struct Write {
        DocumentPath path;
        Document fields;
        bool replace = false;
        MissingDocument whenMissing = MissingDocument::FAIL;
        WriteCompletion completion;
    };

    virtual ~DocumentDatabase() = default;

    // --- Reads ---
    // A document that does not exist is a success with a snapshot whose Exists() is false.
    virtual void ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) = 0;
    // The documents directly under a collection path, ordered by id; none is a success with an empty list.
    virtual void ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) = 0;

    // --- Writes ---
    // Writes the whole document with exactly these fields, creating it when absent.
    virtual void ReplaceDocument(const DocumentPath& path, Document fields, WriteCompletion completion) = 0;
    // Sets the named top-level fields and leaves the others; a field's new value replaces its old one
    // whole (a map or list is not merged). An update with no field changes nothing. When the document is
    // absent, FAIL completes with an error and writes nothing; CREATE makes it from these fields.
    virtual void UpdateFields(const DocumentPath& path, Document fields, WriteCompletion completion,
                              MissingDocument whenMissing) = 0;
    // The writes in order, as if issued one by one, kept whole together: a kill or a failing disk stores
    // all of them or none, never a part. A write refused on its own (its fields, a missing document)
    // still fails alone. A database whose writes take effect as they are issued needs nothing more.
    virtual void WriteTogether(std::vector<Write> writes) {
        for (auto& write : writes) {
            if (write.replace) {
                ReplaceDocument(write.path, std::move(write.fields), std::move(write.completion));
            } else {
                UpdateFields(write.path, std::move(write.fields), std::move(write.completion), write.whenMissing);
            }
        }
    }

    // --- Shutdown and tests ---
    // Waits until every operation issued so far has been carried out and its writes committed; their
    // completions are posted by then but run at the next drain.
    virtual void Flush() = 0;
};

}  // namespace Platform
