/*
 * Checks the typed reads that turn document fields into C++ values. A read returns the value, or
 * nothing when the field is absent or of the wrong type; only the wrong type also records an error
 * in the reader. Nothing is thrown, so a caller can read all the fields it wants and ask HasError
 * once at the end. The large table puts one field "f" through the typed reads and compares the
 * results as JSON text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/DocumentReader.h"

namespace {

using Platform::Document;
using Platform::DocumentReader;

// One row of the table. Results of different C++ types are turned into text, so they all fit the
// same struct; expected is empty when the read must yield nothing.
struct ReadCase {
    const char* name;
    Document value;                                                   // the field "f"
    std::function<std::optional<std::string>(DocumentReader&)> read;  // what was read, as JSON text
    std::optional<std::string> expected;
    const char* error;  // nullptr: no mismatch
};

// Keeps an empty result empty and prints anything else as JSON. The text tells number types apart:
// an integer field read as a double gives "1000.0", not "1000".
template <class T>
std::optional<std::string> Text(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return Document(*value).dump();
}

TEST(DocumentReaderTest, TypedReadsReportMismatchesInsteadOfThrowing) {
    // Each lambda wraps one typed read of the field "f", so a row can choose its read by name.
    auto int32 = [](DocumentReader& r) { return Text(r.Int32("f")); };
    auto int64 = [](DocumentReader& r) { return Text(r.Int64("f")); };
    auto real = [](DocumentReader& r) { return Text(r.Double("f")); };
    auto boolean = [](DocumentReader& r) { return Text(r.Bool("f")); };
    auto string = [](DocumentReader& r) { return Text(r.String("f")); };
    auto int32List = [](DocumentReader& r) { return Text(r.Int32List("f")); };
    auto int64List = [](DocumentReader& r) { return Text(r.Int64List("f")); };
    auto stringList = [](DocumentReader& r) { return Text(r.StringList("f")); };
    auto mapList = [](DocumentReader& r) { return Text(r.MapList("f")); };
    auto doubleMap = [](DocumentReader& r) { return Text(r.DoubleMap("f")); };
    auto int64Map = [](DocumentReader& r) { return Text(r.Int64Map("f")); };
    auto map = [](DocumentReader& r) { return Text(r.Map("f")); };

    const int64_t big = std::numeric_limits<int64_t>::max();
    // Conversions go one way: an integer is accepted as a double, but a double is refused as an
    // integer, even 2.0. For lists and maps a single bad element spoils the whole read, and the
    // error gives its index or key: [0,3,"12"] yields nothing and reports index 2. The double map
    // is written with USD first but expected with KRW first, because the result is ordered by key
    // and not by field position.
    const ReadCase cases[] = {
        {"int32", 7, int32, "7", nullptr},
        {"negative int32", -2147483648LL, int32, "-2147483648", nullptr},
        {"int32 out of range", 3000000000LL, int32, std::nullopt,
         "holds the integer 3000000000, expected an int32"},
        {"int32 from a double", 1.5, int32, std::nullopt, "holds a double, expected an int32"},
        {"int32 from a whole double", 2.0, int32, std::nullopt, "holds a double"},
        {"int32 from text", "7", int32, std::nullopt, "holds a string, expected an int32"},
        {"int32 from null", nullptr, int32, std::nullopt, "holds a null"},
        {"int64 extreme", big, int64, std::to_string(big), nullptr},
        {"int64 from bool", true, int64, std::nullopt, "holds a bool, expected an int64"},
        {"double", 0.25, real, "0.25", nullptr},
        {"double from an integer", 1000, real, "1000.0", nullptr},
        {"double from text", "1.0", real, std::nullopt, "expected a double"},
        {"bool", false, boolean, "false", nullptr},
        {"bool from an integer", 1, boolean, std::nullopt, "holds the integer 1, expected a bool"},
        {"string", "ART_01", string, "\"ART_01\"", nullptr},
        {"int32 list", Document::array({0, 3, 12}), int32List, "[0,3,12]", nullptr},
        {"int32 list with text", Document::array({0, 3, "12"}), int32List, std::nullopt,
         "holds a string at index 2, expected a list of int32"},
        {"int32 list that is a map", Document::object({{"a", 1}}), int32List, std::nullopt,
         "holds a map, expected a list of int32"},
        {"int64 list", Document::array({1, big}), int64List, "[1," + std::to_string(big) + "]", nullptr},
        {"string list", Document::array({"a", "b"}), stringList, "[\"a\",\"b\"]", nullptr},
        {"string list with a number", Document::array({"a", 1}), stringList, std::nullopt, "at index 1"},
        {"map list", Document::array({Document::object({{"type", 1}})}), mapList, "[{\"type\":1}]", nullptr},
        {"map list with a list inside", Document::array({Document::array()}), mapList, std::nullopt,
         "holds a list at index 0, expected a list of map"},
        {"double map", Document::object({{"USD", 1.99}, {"KRW", 1200}}), doubleMap,
         "{\"KRW\":1200.0,\"USD\":1.99}", nullptr},
        {"double map with text", Document::object({{"USD", "1.99"}}), doubleMap, std::nullopt,
         "holds a string at key \"USD\", expected a map of double"},
        {"int64 map", Document::object({{"lastClearDate", -1}, {"publishDate", 1700000000}}), int64Map,
         "{\"lastClearDate\":-1,\"publishDate\":1700000000}", nullptr},
        {"int64 map with a double", Document::object({{"currentProgress", 0.5}}), int64Map, std::nullopt,
         "at key \"currentProgress\""},
        {"map", Document::object({{"a", 1}}), map, "{\"a\":1}", nullptr},
        {"map from a list", Document::array(), map, std::nullopt, "holds a list, expected a map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document fields = Document::object();
        fields["f"] = c.value;
        DocumentReader reader(fields);
        // True for the null row as well: a null field is present, so reading it as an int32 is a
        // mismatch and not an absence.
        EXPECT_TRUE(reader.Has("f"));
        // The read has to happen before the error checks below, since it is the read that records
        // a mismatch.
        EXPECT_EQ(c.read(reader), c.expected);
        if (c.error == nullptr) {
            EXPECT_FALSE(reader.HasError()) << reader.Error();
        } else {
            ASSERT_TRUE(reader.HasError());
            // The message has to name the field as well as the problem, so that a log line is
            // enough to find the bad value.
            EXPECT_NE(reader.Error().find("field \"f\""), std::string::npos) << reader.Error();
            EXPECT_NE(reader.Error().find(c.error), std::string::npos) << reader.Error();
        }
    }
}

// An absent field and a mismatched one both read as nothing; only HasError tells them apart.
// Callers can therefore treat fields as optional and still notice damaged data.
TEST(DocumentReaderTest, AbsentFieldsReadAsNothingWithoutError) {
    Document fields = {{"credit", 10}};
    DocumentReader reader(fields);
    EXPECT_FALSE(reader.Has("tryCount"));
    EXPECT_EQ(reader.Int64List("tryCount"), std::nullopt);
    EXPECT_EQ(reader.Map("dailyRaceData"), std::nullopt);
    EXPECT_EQ(reader.Int64("credit"), 10);
    EXPECT_FALSE(reader.HasError());
}

// A failed read does not stop later ones: heart is still read as 5 between two mismatches. Error
// joins the messages with "; " in the order of the reads, so credit comes first and diamond
// second.
TEST(DocumentReaderTest, MismatchesAccumulateSoTheWholeReadCanFail) {
    Document fields = {{"credit", "lots"}, {"heart", 5}, {"diamond", 2.5}};
    DocumentReader reader(fields);
    EXPECT_EQ(reader.Int64("credit"), std::nullopt);
    EXPECT_EQ(reader.Int32("heart"), 5);
    EXPECT_EQ(reader.Int64("diamond"), std::nullopt);
    ASSERT_EQ(reader.Errors().size(), 2u);
    EXPECT_NE(reader.Error().find("\"credit\""), std::string::npos);
    EXPECT_NE(reader.Error().find("; field \"diamond\""), std::string::npos) << reader.Error();
}

// The error is there as soon as the reader is built, before any field is read. Later reads find
// nothing, and "0" is not taken as an index into the list.
TEST(DocumentReaderTest, AValueThatIsNotAMapIsAnError) {
    Document notMap = Document::array({1, 2});
    DocumentReader reader(notMap);
    EXPECT_TRUE(reader.HasError());
    EXPECT_NE(reader.Error().find("expected a map"), std::string::npos) << reader.Error();
    EXPECT_EQ(reader.Int32("0"), std::nullopt);
}

}  // namespace
