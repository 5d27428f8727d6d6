/*
 * Turns loosely typed document fields into C++ values and collects a text for each mismatch. A
 * typed read looks the field up with Find(), passes the value to a converter that answers nullopt
 * for a wrong type, and adds to errors only when the field was present but refused. Lists and maps
 * run the same converters over their elements and stop at the first one refused. Errors pile up
 * over the reader's life in the order of the reads, so a caller can read all its fields first and
 * look at HasError() once at the end.
 */
#include "platform/DocumentReader.h"

#include <limits>

#include "engine/TextFormat.h"
#include "platform/DocumentCodec.h"

namespace Platform {

namespace {

// Each converter returns nullopt when the value is not of its type.
std::optional<int64_t> AsInt64(const Document& value) {
    // is_number_integer() is also true for unsigned values, so those are sent to the range check
    // below; converting them directly would turn 9223372036854775808 into a negative number.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

// The range is compared in 64 bits before narrowing, so 2147483648 is refused instead of wrapping
// to a negative number.
std::optional<int32_t> AsInt32(const Document& value) {
    auto number = AsInt64(value);
    if (!number || *number < std::numeric_limits<int32_t>::min() ||
        *number > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*number);
}

std::optional<double> AsDouble(const Document& value) {
    if (value.is_number_float()) return value.get<double>();
    // An integer 5 reads as 5.0. Beyond 2^53 the conversion may round, and an unsigned value too
    // large for int64 is refused here as well.
    if (auto number = AsInt64(value)) return static_cast<double>(*number);
    return std::nullopt;
}

std::optional<bool> AsBool(const Document& value) {
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
}

std::optional<std::string> AsString(const Document& value) {
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

std::optional<Document> AsMap(const Document& value) {
    if (value.is_object()) return value;
    return std::nullopt;
}

// What a value is, for the error text: its type, and the number itself when a number is out of range.
std::string Describe(const Document& value) {
    // Covers signed and unsigned integers, so a value refused only for its size shows up in the
    // error; a double is named by type alone.
    if (value.is_number_integer()) return "the integer " + value.dump();
    return "a " + DocumentCodec::TypeName(value);
}

}  // namespace

// Falling back to an empty map lets the later lookups run as usual. The error is recorded at once,
// so HasError() is true even if no field is ever read.
DocumentReader::DocumentReader(const Document& source)
    : map(source.is_object() ? source : Document::object()) {
    if (!source.is_object()) {
        errors.push_back("the value read holds a " + DocumentCodec::TypeName(source) + ", expected a map");
    }
}

// Tests presence alone: a field that holds null or a value of the wrong type still counts, and
// nothing is recorded.
bool DocumentReader::Has(std::string_view field) const {
    return Find(field) != nullptr;
}

// The pointer leads into the reader's own map, which the read methods leave unchanged, so it stays
// valid through a read. A field stored as null gives a pointer to that null, not nullptr, and a
// typed read then records a mismatch.
const Document* DocumentReader::Find(std::string_view field) const {
    auto found = map.find(field);
    return found == map.end() ? nullptr : &*found;
}

void DocumentReader::Mismatch(std::string_view field, const Document& value, std::string_view expected) {
    errors.push_back(Engine::TextFormat::Format("field \"{0}\" holds {1}, expected {2}", field,
                                                Describe(value), expected));
}

namespace {

template <class T, class Convert>
std::optional<T> ReadOne(const Document* value, Convert convert) {
    // Absent and mistyped both end as nullopt, so callers keep the pointer to tell the two apart.
    if (value == nullptr) return std::nullopt;
    return convert(*value);
}

// An empty list succeeds with an empty vector. badIndex is set only when an element is refused,
// not when the value is no list at all.
template <class T, class Convert>
std::optional<std::vector<T>> ReadList(const Document& value, Convert convert, size_t& badIndex) {
    if (!value.is_array()) return std::nullopt;
    std::vector<T> list;
    list.reserve(value.size());
    for (const auto& element : value) {
        auto converted = convert(element);
        if (!converted) {
            // Each earlier element added one entry, so the size is the index of the refused one:
            // [1, 2, "x"] read as int32 gives 2.
            badIndex = list.size();
            return std::nullopt;
        }
        list.push_back(std::move(*converted));
    }
    return list;
}

// Works as ReadList() does, with the key in place of the index. The result is sorted by key, so
// the field order of the document is not carried over.
template <class T, class Convert>
std::optional<std::map<std::string, T>> ReadMap(const Document& value, Convert convert, std::string& badKey) {
    if (!value.is_object()) return std::nullopt;
    std::map<std::string, T> result;
    for (const auto& [key, element] : value.items()) {
        auto converted = convert(element);
        if (!converted) {
            badKey = key;
            return std::nullopt;
        }
        result.emplace(key, std::move(*converted));
    }
    return result;
}

}  // namespace

std::optional<int32_t> DocumentReader::Int32(std::string_view field) {
    const Document* value = Find(field);
    auto result = ReadOne<int32_t>(value, AsInt32);
    // An absent field stays silent. A field "level" holding 3000000000 is present but refused, and
    // records: field "level" holds the integer 3000000000, expected an int32.
    if (value && !result) Mismatch(field, *value, "an int32");
    return result;
}

std::optional<int64_t> DocumentReader::Int64(std::string_view field) {
    const Document* value = Find(field);
    auto result = ReadOne<int64_t>(value, AsInt64);
    if (value && !result) Mismatch(field, *value, "an int64");
    return result;
}

std::optional<double> DocumentReader::Double(std::string_view field) {
    const Document* value = Find(field);
    auto result = ReadOne<double>(value, AsDouble);
    if (value && !result) Mismatch(field, *value, "a double");
    return result;
}

std::optional<bool> DocumentReader::Bool(std::string_view field) {
    const Document* value = Find(field);
    auto result = ReadOne<bool>(value, AsBool);
    if (value && !result) Mismatch(field, *value, "a bool");
    return result;
}

std::optional<std::string> DocumentReader::String(std::string_view field) {
    const Document* value = Find(field);
    auto result = ReadOne<std::string>(value, AsString);
    if (value && !result) Mismatch(field, *value, "a string");
    return result;
}

namespace {

// Takes errors as a parameter because it is a free function; the member methods pass their own
// list in. What they give as expected names the element type, since the text adds "a list of"
// itself.
template <class T, class Convert>
std::optional<std::vector<T>> ReadListField(const Document* value, Convert convert, std::string_view field,
                                            std::string_view expected, std::vector<std::string>& errors) {
    if (value == nullptr) return std::nullopt;
    size_t badIndex = 0;
    auto list = ReadList<T>(*value, convert, badIndex);
    if (list) return list;
    // ReadList() fails for two reasons, and only for an array does badIndex point at a real
    // element; for any other value the field itself is described.
    if (value->is_array()) {
        errors.push_back(
            Engine::TextFormat::Format("field \"{0}\" holds {1} at index {2}, expected a list of {3}", field,
                                       Describe((*value)[badIndex]), badIndex, expected));
    } else {
        errors.push_back(Engine::TextFormat::Format("field \"{0}\" holds {1}, expected a list of {2}", field,
                                                    Describe(*value), expected));
    }
    return std::nullopt;
}

template <class T, class Convert>
std::optional<std::map<std::string, T>> ReadMapField(const Document* value, Convert convert,
                                                     std::string_view field, std::string_view expected,
                                                     std::vector<std::string>& errors) {
    if (value == nullptr) return std::nullopt;
    std::string badKey;
    auto result = ReadMap<T>(*value, convert, badKey);
    if (result) return result;
    // As with lists, badKey names an existing entry only when the value is a map. That matters
    // because looking up a missing key with [] on a const map is not allowed.
    if (value->is_object()) {
        errors.push_back(
            Engine::TextFormat::Format("field \"{0}\" holds {1} at key \"{2}\", expected a map of {3}", field,
                                       Describe((*value)[badKey]), badKey, expected));
    } else {
        errors.push_back(Engine::TextFormat::Format("field \"{0}\" holds {1}, expected a map of {2}", field,
                                                    Describe(*value), expected));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<int32_t>> DocumentReader::Int32List(std::string_view field) {
    return ReadListField<int32_t>(Find(field), AsInt32, field, "int32", errors);
}

std::optional<std::vector<int64_t>> DocumentReader::Int64List(std::string_view field) {
    return ReadListField<int64_t>(Find(field), AsInt64, field, "int64", errors);
}

std::optional<std::vector<bool>> DocumentReader::BoolList(std::string_view field) {
    return ReadListField<bool>(Find(field), AsBool, field, "bool", errors);
}

std::optional<std::vector<std::string>> DocumentReader::StringList(std::string_view field) {
    return ReadListField<std::string>(Find(field), AsString, field, "string", errors);
}

// Checks only that each element is a map and returns copies; the fields inside need a
// DocumentReader of their own, whose errors are kept apart from these.
std::optional<std::vector<Document>> DocumentReader::MapList(std::string_view field) {
    return ReadListField<Document>(Find(field), AsMap, field, "map", errors);
}

// Integers and doubles may be mixed: {"a": 1, "b": 2.5} gives 1.0 and 2.5.
std::optional<std::map<std::string, double>> DocumentReader::DoubleMap(std::string_view field) {
    return ReadMapField<double>(Find(field), AsDouble, field, "double", errors);
}

std::optional<std::map<std::string, int64_t>> DocumentReader::Int64Map(std::string_view field) {
    return ReadMapField<int64_t>(Find(field), AsInt64, field, "int64", errors);
}

// Returns a copy with its contents unchecked, so a nested map of mixed types can be read field by
// field.
std::optional<Document> DocumentReader::Map(std::string_view field) {
    const Document* value = Find(field);
    if (value == nullptr) return std::nullopt;
    if (value->is_object()) return *value;
    Mismatch(field, *value, "a map");
    return std::nullopt;
}

// The elements may be of different types; the caller has to test each one.
std::optional<Document> DocumentReader::List(std::string_view field) {
    const Document* value = Find(field);
    if (value == nullptr) return std::nullopt;
    if (value->is_array()) return *value;
    Mismatch(field, *value, "a list");
    return std::nullopt;
}

std::string DocumentReader::Error() const {
    std::string text;
    for (const auto& error : errors) {
        if (!text.empty()) text += "; ";
        text += error;
    }
    return text;
}

}  // namespace Platform
