#pragma once
// The rules both databases share for what a document may hold and how it is kept: a map at the top with
// named fields, finite doubles, integers that fit 64 signed bits, valid UTF-8, bounded nesting. Documents
// are kept as JSON text, which keeps integers and doubles apart ("5" and "5.0") and keeps field order.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Document.h"
#include "platform/DocumentPath.h"

namespace Platform {

class DocumentCodec {
public:
    static constexpr size_t MAX_DEPTH = 64;

    // --- Checking ---
    // Why the fields cannot be stored, or nullopt when they can.
    static std::optional<std::string> CheckFields(const Document& fields);

    // Why the path cannot name a document (or a collection), or nullopt when it can.
    static std::optional<std::string> CheckDocumentPath(const DocumentPath& path);
    static std::optional<std::string> CheckCollectionPath(const DocumentPath& path);

    // --- Storage form ---
    // Fields must have passed CheckFields.
    static std::string Encode(const Document& fields);
    // nullopt when the text is not a stored document. Integers come back as signed 64-bit values.
    static std::optional<Document> Decode(std::string_view text);

    // --- Merging ---
    // Sets each named field of target to the given value, replacing a whole map or list; other fields stay.
    static void Merge(Document& target, const Document& fields);

    // Whether the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsValidUtf8(std::string_view text);

    // A short name of a value's type for error texts: "integer", "double", "string", "bool", "null",
    // "list", "map".
    static std::string TypeName(const Document& value);
};

}  // namespace Platform
