#pragma once
// Where a saved document or collection lives: a list of segments such as "userData", uid, "boardData", "0".
// Every segment is checked when the path is built (non-empty, no '/', no control characters, valid UTF-8,
// bounded length, not "." or ".."), so a player id or a store's transaction id can never reshape a path.
// A path that fails the check stays invalid and carries the reason; the databases answer every operation
// on it with that reason instead of touching storage.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class DocumentPath {
public:
    static constexpr size_t MAX_SEGMENT_BYTES = 256;
    static constexpr size_t MAX_SEGMENTS = 32;

    // --- Building ---
    // An empty path, which is invalid.
    DocumentPath();
    DocumentPath(std::initializer_list<std::string_view> segments);
    explicit DocumentPath(std::vector<std::string> segments);
    // Splits on '/'; "a//b" holds an empty segment and is invalid.
    static DocumentPath Parse(std::string_view text);
    DocumentPath Child(std::string_view segment) const;

    // --- Validity ---
    bool IsValid() const { return error.empty(); }
    // Why the path is invalid; empty when it is valid.
    const std::string& Error() const { return error; }
    // The reason a single segment is refused, or nullopt when it is acceptable.
    static std::optional<std::string> CheckSegment(std::string_view segment);

    // --- Shape ---
    // Documents sit at an even depth ("userData/{uid}"), collections at an odd one
    // ("userData/{uid}/boardData").
    bool IsDocument() const;
    bool IsCollection() const;
    const std::vector<std::string>& Segments() const { return segments; }
    // The last segment: a document's id within its collection.
    std::string Id() const;
    DocumentPath Parent() const;
    // Segments joined with '/'; unambiguous because no segment holds a '/'. Control characters of an
    // invalid path are shown escaped so the text is safe to log.
    std::string ToString() const;

    friend bool operator==(const DocumentPath& a, const DocumentPath& b) { return a.segments == b.segments; }

private:
    void Validate();

    std::vector<std::string> segments;
    std::string error;
};

}  // namespace Platform
