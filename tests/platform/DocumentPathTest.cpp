/*
 * Checks how document paths are built, judged and printed. Collections and documents alternate
 * along a path, so an odd number of segments names a collection and an even number a document.
 * Building a path does not fail on bad input: the path keeps its segments, reports itself invalid
 * and explains why through Error, so callers have to ask IsValid, IsDocument or IsCollection
 * before they use it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DocumentPath.h"

namespace {

using Platform::DocumentPath;

// The segment is a std::string and not a plain C string, so that it can hold a NUL byte.
struct SegmentCase {
    const char* name;
    std::string segment;
    const char* refusal;  // nullptr: accepted
};

TEST(DocumentPathTest, SegmentsAreCheckedOneByOne) {
    // The NUL case passes its length of 3, since a string built from the literal alone would end
    // at the NUL and be the valid segment "a". The overlong case holds no '/' byte, so the search
    // for slashes cannot catch it; only strict UTF-8 checking does.
    const SegmentCase cases[] = {
        {"collection name", "userData", nullptr},
        {"world index", "0", nullptr},
        {"provider uid", "aB3dE5fG7hI9jK1lM3nO5pQ7rS9t", nullptr},
        {"store transaction id", "GPA.3372-1234-5678-90123", nullptr},
        {"space and symbols", "with space+plus=eq%25_", nullptr},
        {"non-latin text", "\xED\x95\x9C\xEA\xB8\x80", nullptr},
        {"quote and SQL stays plain text", "x'); DROP TABLE documents; --", nullptr},
        {"longest allowed", std::string(DocumentPath::MAX_SEGMENT_BYTES, 'a'), nullptr},
        {"empty", "", "is empty"},
        {"slash", "a/b", "contains '/'"},
        {"newline", "uid\n", "control character"},
        {"nul byte", std::string("a\0b", 3), "control character"},
        {"tab", "a\tb", "control character"},
        {"delete", "a\x7F", "control character"},
        {"dot", ".", "\".\" or \"..\""},
        {"dot dot", "..", "\".\" or \"..\""},
        {"one byte too long", std::string(DocumentPath::MAX_SEGMENT_BYTES + 1, 'a'), "longer than 256 bytes"},
        {"broken UTF-8", "\xC3\x28", "not valid UTF-8"},
        {"overlong UTF-8 slash", "\xC0\xAF", "not valid UTF-8"},
        {"UTF-16 surrogate", "\xED\xA0\x80", "not valid UTF-8"},
        {"truncated UTF-8", "ab\xE2\x82", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto refusal = DocumentPath::CheckSegment(c.segment);
        // The tested segment comes second, which makes the path a document if it is valid and lets
        // the error name it as segment 2.
        DocumentPath path{"userData", c.segment};
        if (c.refusal == nullptr) {
            EXPECT_FALSE(refusal.has_value()) << *refusal;
            EXPECT_TRUE(path.IsValid());
            EXPECT_TRUE(path.IsDocument());
            EXPECT_EQ(path.Id(), c.segment);
        } else {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
            EXPECT_FALSE(path.IsValid());
            // An invalid path is neither a document nor a collection, although its two segments
            // would make it a document by count.
            EXPECT_FALSE(path.IsDocument());
            EXPECT_FALSE(path.IsCollection());
            EXPECT_NE(path.Error().find("segment 2"), std::string::npos) << path.Error();
        }
    }
}

TEST(DocumentPathTest, ParseSplitsOnSlashes) {
    struct Case {
        const char* text;
        size_t segments;
        bool document;
        const char* error;  // nullptr: valid
    };
    // Empty pieces are kept and not skipped: "userData/uid/" has three segments with the last one
    // empty, and the empty text has one empty segment. A doubled or trailing slash is thus an
    // error and never quietly names a shorter path.
    const Case cases[] = {
        {"userData/uid/boardData/0", 4, true, nullptr},    {"userData/uid/boardData", 3, false, nullptr},
        {"receiptDatabase/GPA.1", 2, true, nullptr},       {"", 1, false, "segment 1 is empty"},
        {"/userData/uid", 3, false, "segment 1 is empty"}, {"userData//0", 3, false, "segment 2 is empty"},
        {"userData/uid/", 3, false, "segment 3 is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DocumentPath path = DocumentPath::Parse(c.text);
        EXPECT_EQ(path.Segments().size(), c.segments);
        if (c.error == nullptr) {
            EXPECT_TRUE(path.IsValid()) << path.Error();
            EXPECT_EQ(path.IsDocument(), c.document);
            EXPECT_EQ(path.IsCollection(), !c.document);
            EXPECT_EQ(path.ToString(), c.text);
        } else {
            EXPECT_FALSE(path.IsValid());
            EXPECT_NE(path.Error().find(c.error), std::string::npos) << path.Error();
        }
    }
}

// Child and Parent return new paths and leave the one they are called on alone: user is still
// equal to the grandparent of board at the end of the walk.
TEST(DocumentPathTest, ChildAndParentWalkTheTree) {
    DocumentPath user{"userData", "uid"};
    DocumentPath board = user.Child("boardData").Child("2");
    EXPECT_EQ(board.ToString(), "userData/uid/boardData/2");
    EXPECT_EQ(board.Id(), "2");
    EXPECT_EQ(board.Parent().ToString(), "userData/uid/boardData");
    EXPECT_TRUE(board.Parent().IsCollection());
    EXPECT_EQ(board.Parent().Parent(), user);

    // The text "a/b" stays one bad segment. If Child split it, the result would be
    // userData/uid/a/b/0, a valid path to somewhere else.
    DocumentPath bad = user.Child("a/b").Child("0");
    EXPECT_FALSE(bad.IsValid()) << "a bad segment keeps the longer path invalid";
}

TEST(DocumentPathTest, EmptyAndTooDeepPathsAreInvalid) {
    EXPECT_FALSE(DocumentPath().IsValid());
    EXPECT_NE(DocumentPath().Error().find("at least one segment"), std::string::npos);

    // A path of exactly MAX_SEGMENTS is still valid; one more is too many. The 32 in the expected
    // message is written out and has to follow the constant.
    std::vector<std::string> deep(DocumentPath::MAX_SEGMENTS, "s");
    EXPECT_TRUE(DocumentPath(deep).IsValid());
    deep.push_back("s");
    DocumentPath tooDeep(deep);
    EXPECT_FALSE(tooDeep.IsValid());
    EXPECT_NE(tooDeep.Error().find("more than 32 segments"), std::string::npos) << tooDeep.Error();
}

// The newline, byte 0x0A, must appear as the four characters \x0A, so the reason stays on one line
// while still showing what was wrong.
TEST(DocumentPathTest, ErrorTextShowsControlCharactersEscaped) {
    DocumentPath path{"userData", "evil\nline"};
    EXPECT_EQ(path.Error().find('\n'), std::string::npos) << "a log line must not be split by a player id";
    EXPECT_NE(path.Error().find("evil\\x0Aline"), std::string::npos) << path.Error();
}

}  // namespace
