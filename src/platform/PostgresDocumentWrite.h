#pragma once
// One write for the PostgreSQL store: a whole-document replace or a field update of one document.

#include <cstdint>

#include "platform/Document.h"
#include "platform/DocumentPath.h"
#include "platform/MissingDocument.h"

namespace Platform {

struct PostgresDocumentWrite {
    enum class Kind : int32_t { REPLACE = 0, UPDATE = 1 };

    Kind kind = Kind::REPLACE;
    DocumentPath path;
    Document fields = Document::object();
    MissingDocument whenMissing = MissingDocument::FAIL;
};

}  // namespace Platform
