/*
 * Fills in the three kinds of snapshot; without data the fields start as an empty map, because
 * DocumentReader would record a null as an error.
 */
#include "platform/DocumentSnapshot.h"

#include <utility>

namespace Platform {

DocumentSnapshot::DocumentSnapshot() : data(Document::object()) {}

DocumentSnapshot::DocumentSnapshot(DocumentPath path) : path(std::move(path)), data(Document::object()) {}

DocumentSnapshot::DocumentSnapshot(DocumentPath path, Document data)
    : path(std::move(path)), exists(true), data(std::move(data)) {}

}  // namespace Platform
