/*
 * Builds and checks the segment list that addresses a saved document or collection. Each
 * constructor ends in Validate(), which leaves error empty or sets it to the first reason found.
 * Parse(), Child() and Parent() all go through a constructor, so a derived path is checked afresh
 * instead of inheriting its source's verdict. A bad path is reported through IsValid() and
 * Error(), not by an exception.
 */
#include "platform/DocumentPath.h"

#include <cstdio>
#include <utility>

#include "engine/TextFormat.h"
#include "platform/DocumentCodec.h"

namespace Platform {

namespace {

// Takes an unsigned char because plain char may be signed: a UTF-8 byte such as 0xC3 would then be
// negative and pass for a control character.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsControl(static_cast<unsigned char>(c))) {
            // A newline becomes \x0A, four characters and a terminator, so the buffer has room for
            // any byte.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

DocumentPath::DocumentPath() {
    Validate();
}

DocumentPath::DocumentPath(std::initializer_list<std::string_view> list) {
    segments.reserve(list.size());
    for (std::string_view segment : list) segments.emplace_back(segment);
    Validate();
}

DocumentPath::DocumentPath(std::vector<std::string> list) : segments(std::move(list)) {
    Validate();
}

DocumentPath DocumentPath::Parse(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        // The text after the last slash is added even when empty: "a/" gives "a" and "", which
        // Validate() then refuses.
        parts.emplace_back(
            text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return DocumentPath(std::move(parts));
}

// Called on an empty path with a valid segment, this gives a valid collection path; a bad segment
// already in the path keeps the child invalid.
DocumentPath DocumentPath::Child(std::string_view segment) const {
    std::vector<std::string> longer = segments;
    longer.emplace_back(segment);
    return DocumentPath(std::move(longer));
}

// The reason is the tail of a sentence that Validate() completes.
std::optional<std::string> DocumentPath::CheckSegment(std::string_view segment) {
    if (segment.empty()) return "is empty";
    if (segment.size() > MAX_SEGMENT_BYTES) {
        return Engine::TextFormat::Format("is longer than {0} bytes", MAX_SEGMENT_BYTES);
    }
    if (segment == "." || segment == "..") return "is \".\" or \"..\"";
    for (char c : segment) {
        if (c == '/') return "contains '/'";
        if (IsControl(static_cast<unsigned char>(c))) return "contains a control character";
    }
    if (!DocumentCodec::IsValidUtf8(segment)) return "is not valid UTF-8";
    return std::nullopt;
}

bool DocumentPath::IsDocument() const {
    // An empty path has size 0, which is even, so only the validity test keeps it from passing as
    // a document.
    return IsValid() && segments.size() % 2 == 0;
}

bool DocumentPath::IsCollection() const {
    return IsValid() && segments.size() % 2 == 1;
}

std::string DocumentPath::Id() const {
    return segments.empty() ? std::string() : segments.back();
}

DocumentPath DocumentPath::Parent() const {
    // Without this test, end() - 1 would step before the start of an empty list.
    if (segments.empty()) return {};
    return DocumentPath(std::vector<std::string>(segments.begin(), segments.end() - 1));
}

std::string DocumentPath::ToString() const {
    std::string text;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) text += '/';
        text += Escaped(segments[i]);
    }
    return text;
}

void DocumentPath::Validate() {
    error.clear();
    if (segments.empty()) {
        error = "a document path needs at least one segment";
        return;
    }
    if (segments.size() > MAX_SEGMENTS) {
        error = Engine::TextFormat::Format("the document path \"{0}\" has more than {1} segments", ToString(),
                                           MAX_SEGMENTS);
        return;
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        if (auto reason = CheckSegment(segments[i])) {
            // Segments are counted from 1 in the text: "a//b" reports that segment 2 is empty.
            error = Engine::TextFormat::Format("the document path \"{0}\" is invalid: segment {1} {2}",
                                               ToString(), i + 1, *reason);
            return;
        }
    }
}

}  // namespace Platform
