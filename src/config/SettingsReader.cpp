/*
 * Walks a parsed JSON document through small cursor objects: Parse makes the document, Member and
 * Element step down to a child and extend its path, and the As... methods convert the node
 * reached. Type and range mismatches end in Fail, which puts the source key and path into a
 * RemoteConfigError. The cursors only point into the document, so it has to be kept alive while
 * they are used.
 */
#include "config/SettingsReader.h"

#include <cmath>
#include <limits>

namespace App {
namespace {

// Floats are tested first because is_number is also true for them; the split lets a message tell
// 2.5 from 2.
std::string Describe(const nlohmann::ordered_json& value) {
    if (value.is_number_float()) return "a decimal number";
    if (value.is_number()) return "a whole number";
    return value.type_name();
}

}  // namespace

// Stores the address of the node, not a copy: passing the result of Parse directly as a temporary
// would leave the pointer dangling.
SettingsReader::SettingsReader(std::string sourceKey, const nlohmann::ordered_json& node, std::string path)
    : source(std::move(sourceKey)), value(&node), where(std::move(path)) {}

nlohmann::ordered_json SettingsReader::Parse(const std::string& sourceKey, std::string_view text) {
    // Blank text gets its own message, as the parser would report it only as a syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw Mirel_Utils::RemoteConfigError(sourceKey, sourceKey + ": has no value");
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        throw Mirel_Utils::RemoteConfigError(sourceKey, sourceKey + ": not valid JSON (" + e.what() + ")");
    }
}

void SettingsReader::ExpectObject() const {
    if (!value->is_object()) Fail("expected an object, got " + Describe(*value));
}

void SettingsReader::ExpectArray() const {
    if (!value->is_array()) Fail("expected an array, got " + Describe(*value));
}

// A decimal notation of a whole number is accepted: 3.0 gives 3, while 2.5 fails. Nothing is
// rounded or wrapped.
int32_t SettingsReader::AsInt() const {
    if (!value->is_number()) Fail("expected an integer, got " + Describe(*value));
    if (value->is_number_float()) {
        const double d = value->get<double>();
        if (d != std::trunc(d)) Fail("expected an integer, got " + value->dump());
        // Checked before the cast, since converting a double outside the int32_t range is
        // undefined behaviour.
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            Fail("integer out of the 32-bit range: " + value->dump());
        return static_cast<int32_t>(d);
    }
    // Unsigned values are compared as uint64_t: read as int64_t, 18446744073709551615 would turn
    // into -1 and pass the range test.
    if (value->is_number_unsigned()) {
        if (value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail("integer out of the 32-bit range: " + value->dump());
        return static_cast<int32_t>(value->get<uint64_t>());
    }
    const int64_t n = value->get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        Fail("integer out of the 32-bit range: " + value->dump());
    return static_cast<int32_t>(n);
}

double SettingsReader::AsDouble() const {
    if (!value->is_number()) Fail("expected a number, got " + Describe(*value));
    return value->get<double>();
}

bool SettingsReader::AsBool() const {
    if (!value->is_boolean()) Fail("expected true or false, got " + Describe(*value));
    return value->get<bool>();
}

std::string SettingsReader::AsString() const {
    if (!value->is_string()) Fail("expected a string, got " + Describe(*value));
    return value->get<std::string>();
}

// AsList stays within the size; an index past the end throws the JSON library's own out_of_range,
// not RemoteConfigError.
SettingsReader SettingsReader::Element(size_t index) const {
    ExpectArray();
    return SettingsReader(source, value->at(index), where + "[" + std::to_string(index) + "]");
}

// Null counts as absent, but asking a node that is no object fails instead of answering false.
bool SettingsReader::Has(std::string_view key) const {
    ExpectObject();
    auto it = value->find(key);
    return it != value->end() && !it->is_null();
}

// Require runs first, so a missing or null member is reported with its full path. From "list[1]",
// the member "hp" gets the path "list[1].hp"; from the root it is just "hp".
SettingsReader SettingsReader::Member(std::string_view key) const {
    Require(key);
    const std::string name(key);
    return SettingsReader(source, value->at(name), where.empty() ? name : where + "." + name);
}

// The fallback covers absence only; a present value of the wrong type still throws.
int32_t SettingsReader::Int(std::string_view key, int32_t fallback) const {
    return Has(key) ? Member(key).AsInt() : fallback;
}

double SettingsReader::Double(std::string_view key, double fallback) const {
    return Has(key) ? Member(key).AsDouble() : fallback;
}

std::optional<std::string> SettingsReader::String(std::string_view key) const {
    if (!Has(key)) return std::nullopt;
    return Member(key).AsString();
}

// Builds the error itself because Fail would name this node, not the member that is missing from
// it.
void SettingsReader::Require(std::string_view key) const {
    if (!Has(key)) {
        const std::string name(key);
        throw Mirel_Utils::RemoteConfigError(
            source, source + ": " + (where.empty() ? name : where + "." + name) + ": is missing");
    }
}

void SettingsReader::Fail(const std::string& what) const {
    throw Mirel_Utils::RemoteConfigError(source, source + ": " + (where.empty() ? "(root)" : where) + ": " + what);
}

}  // namespace App
