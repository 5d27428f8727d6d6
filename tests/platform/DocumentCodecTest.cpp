/*
 * Checks the rules for which documents may be stored and how they survive being turned into text
 * and back. CheckFields is tested through a table that pairs each document with a piece of the
 * expected refusal, or with nullptr when it must be accepted. Decode is given text that must yield
 * no document, and an Encode and Decode round trip checks that number types come back as the store
 * promises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/DocumentCodec.h"

namespace {

using Platform::Document;
using Platform::DocumentCodec;

// Wraps the number 1 in depth lists, so Nested(2) is [[1]] and Nested(0) is the bare number.
Document Nested(size_t depth) {
    Document value = 1;
    for (size_t i = 0; i < depth; ++i) value = Document::array({value});
    return value;
}

TEST(DocumentCodecTest, RefusesWhatCannotBeStoredFaithfully) {
    struct Case {
        const char* name;
        Document fields;
        const char* refusal;  // nullptr: accepted
    };
    // A braced list of name and value pairs builds a map, so lists are spelled Document::array.
    // The map holding "f" counts as a level itself: MAX_DEPTH - 1 lists below it are accepted, and
    // one more is refused.
    const Case cases[] = {
        {"a board-like document",
         {{"questRewardList", Document::array({{{"type", 3}, {"extraData", nullptr}}})}},
         nullptr},
        {"empty document", Document::object(), nullptr},
        {"deepest allowed", {{"f", Nested(DocumentCodec::MAX_DEPTH - 1)}}, nullptr},
        {"a list at the top", Document::array({1}), "must be a map, not list"},
        {"a number at the top", 5, "must be a map, not integer"},
        {"a field without a name", {{"", 1}}, "needs a name"},
        {"not a number",
         {{"ltvDict", {{"USD", std::nan("")}}}},
         "\"ltvDict.USD\" holds a double that is not finite"},
        {"infinity", {{"f", std::numeric_limits<double>::infinity()}}, "not finite"},
        {"unsigned beyond int64",
         {{"f", std::numeric_limits<uint64_t>::max()}},
         "beyond the signed 64-bit range"},
        {"broken UTF-8 in a list",
         {{"ownedArtifactList", Document::array({"ok", "\xC3\x28"})}},
         "\"ownedArtifactList[1]\" holds a string that is not valid UTF-8"},
        {"broken UTF-8 in a key", {{"m", {{"\xFF", 1}}}}, "a key inside \"m\" is not valid UTF-8"},
        {"deep inside maps and lists, after good siblings",
         {{"boards", Document::array({{{"ok", Document::array({1, 2})}},
                                      {{"tiles", Document::array({1, {{"a", 1}, {"x", std::nan("")}}})}}})}},
         "\"boards[1].tiles[1].x\" holds a double that is not finite"},
        {"binary", {{"f", Document::binary({1, 2})}}, "binary data"},
        {"too deep", {{"f", Nested(DocumentCodec::MAX_DEPTH)}}, "nested more than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto refusal = DocumentCodec::CheckFields(c.fields);
        if (c.refusal == nullptr) {
            // The message after << is evaluated only when the check fails, so an accepted document
            // never dereferences the empty optional.
            EXPECT_FALSE(refusal.has_value()) << *refusal;
        } else {
            // ASSERT leaves the test at once, which keeps the next line from reading an empty
            // optional.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        }
    }
}

TEST(DocumentCodecTest, DecodeRefusesTextThatIsNotADocument) {
    // The last ones parse, but hold what no stored document may (found by fuzzing): a field without a name,
    // an integer past 64 signed bits.
    for (const char* text : {"", "{", "[1,2]", "42", "{\"a\":1} trailing", "null", "{\"\":0}",
                             "{\"a\":18446744073709551615}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DocumentCodec::Decode(text), std::nullopt);
    }
}

TEST(DocumentCodecTest, StoredIntegersComeBackSignedAndDoublesStayDoubles) {
    Document fields = {{"small", 5u}, {"whole", 5.0}, {"list", Document::array({1u, -1})}};
    auto decoded = DocumentCodec::Decode(DocumentCodec::Encode(fields));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE((*decoded)["small"].is_number_integer());
    EXPECT_FALSE((*decoded)["small"].is_number_unsigned());
    EXPECT_FALSE((*decoded)["list"][0].is_number_unsigned());
    EXPECT_TRUE((*decoded)["whole"].is_number_float());
    // Signed and unsigned 5 print alike, so this comparison cannot replace the type checks above;
    // it does tell 5.0 from 5 and covers field order.
    EXPECT_EQ(decoded->dump(), fields.dump());
}

}  // namespace
