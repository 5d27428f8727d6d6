#pragma once
// One document as a read found it: its path, whether it exists, and its fields.

#include <string>

#include "platform/Document.h"
#include "platform/DocumentPath.h"
#include "platform/DocumentReader.h"

namespace Platform {

class DocumentSnapshot {
public:
    DocumentSnapshot();
    // A document that does not exist.
    explicit DocumentSnapshot(DocumentPath path);
    DocumentSnapshot(DocumentPath path, Document data);

    // --- What was found ---
    const DocumentPath& Path() const { return path; }
    std::string Id() const { return path.Id(); }
    bool Exists() const { return exists; }
    // The fields; an empty map when the document does not exist.
    const Document& Data() const { return data; }
    // Typed access to the fields.
    DocumentReader Reader() const { return DocumentReader(data); }

private:
    DocumentPath path;
    bool exists = false;
    Document data;
};

}  // namespace Platform
