/*
 * Keeps each document as encoded text in a sorted map and carries out every operation during the
 * call; only the completion goes through the dispatcher. Writes check the path and the fields
 * before touching the map, so a refused write leaves it unchanged. Reads decode a new copy from
 * the stored text. Failures are logged even when the caller gave no completion.
 */
#include "platform/MemoryDocumentDatabase.h"

#include <utility>

#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "platform/DocumentCodec.h"

namespace Platform {

namespace {

// Document "b" in collection "a" gets the key (a, b). Callers check the path first, so both parts
// can be taken from it.
std::pair<std::string, std::string> KeyOf(const DocumentPath& path) {
    return {path.Parent().ToString(), path.Id()};
}

}  // namespace

MemoryDocumentDatabase::MemoryDocumentDatabase(Engine::Dispatcher& dispatcher) : dispatcher(dispatcher) {}

void MemoryDocumentDatabase::ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) {
    DocumentStatus status;
    // A document that is not found is not turned into a failure: the completion then gets this
    // snapshot, built from the path alone.
    DocumentSnapshot snapshot(path);
    if (auto refusal = DocumentCodec::CheckDocumentPath(path)) {
        status = DocumentStatus::Failure(*refusal);
    } else if (auto found = documents.find(KeyOf(path)); found != documents.end()) {
        // The map is filled only with the output of Encode, which is why the decoded result is
        // used without a check.
        snapshot = DocumentSnapshot(path, *DocumentCodec::Decode(found->second));
    }
    if (!status.ok) Engine::Log::Error("[MemoryDocumentDatabase] " + status.error);
    if (!completion) return;
    dispatcher.Post([completion = std::move(completion), status = std::move(status),
                     snapshot = std::move(snapshot)] { completion(status, snapshot); });
}

void MemoryDocumentDatabase::ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) {
    DocumentStatus status;
    std::vector<DocumentSnapshot> found;
    if (auto refusal = DocumentCodec::CheckCollectionPath(path)) {
        status = DocumentStatus::Failure(*refusal);
    } else {
        std::string collection = path.ToString();
        // An empty id sorts before any other, so the search lands on the collection's first
        // document, and the loop ends at the first key of another collection. With keys (a, 1),
        // (a, 2) and (b, 1), reading "a" visits two entries and stops at the third.
        for (auto it = documents.lower_bound({collection, ""});
             it != documents.end() && it->first.first == collection; ++it) {
            found.emplace_back(path.Child(it->first.second), *DocumentCodec::Decode(it->second));
        }
    }
    if (!status.ok) Engine::Log::Error("[MemoryDocumentDatabase] " + status.error);
    if (!completion) return;
    dispatcher.Post([completion = std::move(completion), status = std::move(status),
                     found = std::move(found)] { completion(status, found); });
}

void MemoryDocumentDatabase::ReplaceDocument(const DocumentPath& path, Document fields,
                                             WriteCompletion completion) {
    if (auto refusal = DocumentCodec::CheckDocumentPath(path)) {
        return Complete(std::move(completion), DocumentStatus::Failure(*refusal));
    }
    if (auto refusal = DocumentCodec::CheckFields(fields)) {
        return Complete(std::move(completion), DocumentStatus::Failure(Engine::TextFormat::Format(
                                                   "cannot write \"{0}\": {1}", path.ToString(), *refusal)));
    }
    // Inserts or overwrites as a whole: fields of an earlier document do not survive, unlike in
    // UpdateFields.
    documents[KeyOf(path)] = DocumentCodec::Encode(fields);
    Complete(std::move(completion), DocumentStatus::Ok());
}

void MemoryDocumentDatabase::UpdateFields(const DocumentPath& path, Document fields,
                                          WriteCompletion completion, MissingDocument whenMissing) {
    if (auto refusal = DocumentCodec::CheckDocumentPath(path)) {
        return Complete(std::move(completion), DocumentStatus::Failure(*refusal));
    }
    if (auto refusal = DocumentCodec::CheckFields(fields)) {
        return Complete(std::move(completion), DocumentStatus::Failure(Engine::TextFormat::Format(
                                                   "cannot update \"{0}\": {1}", path.ToString(), *refusal)));
    }
    auto found = documents.find(KeyOf(path));
    // With CREATE a missing document passes this check and is built from nothing below.
    if (found == documents.end() && whenMissing == MissingDocument::FAIL) {
        return Complete(std::move(completion),
                        DocumentStatus::Failure(Engine::TextFormat::Format(
                            "cannot update \"{0}\": there is no such document", path.ToString())));
    }
    // The merge works on a decoded copy or an empty object; the stored text changes only at the
    // assignment that follows.
    Document merged = found == documents.end() ? Document::object() : *DocumentCodec::Decode(found->second);
    DocumentCodec::Merge(merged, fields);
    documents[KeyOf(path)] = DocumentCodec::Encode(merged);
    Complete(std::move(completion), DocumentStatus::Ok());
}

void MemoryDocumentDatabase::Flush() {}

void MemoryDocumentDatabase::Complete(WriteCompletion completion, DocumentStatus status) {
    if (!status.ok) Engine::Log::Error("[MemoryDocumentDatabase] " + status.error);
    if (!completion) return;
    dispatcher.Post([completion = std::move(completion), status = std::move(status)] { completion(status); });
}

}  // namespace Platform
