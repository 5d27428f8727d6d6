/*
 * Turns configuration JSON into values held as text, and converts that text only when a view asks
 * for it. ParseSet builds the values through the JSON constructor; the bool, whole-number and
 * double views then share the trimming and parsing helpers above them. A text that no reading
 * accepts is logged and answered with false or 0 rather than an exception.
 */
#include "platform/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace Platform {
namespace {

// The casts to unsigned char matter: isspace is undefined for negative values other than EOF, and
// bytes above 127 are negative where char is signed.
std::string Trimmed(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// nullopt means "not a bool word", which lets BooleanValue try the text as a number next. Blank
// text counts as false.
std::optional<bool> ReadBool(const std::string& text) {
    const std::string word = Lowered(Trimmed(text));
    if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
    if (word == "false" || word == "0" || word == "no" || word == "off" || word.empty()) return false;
    return std::nullopt;
}

std::optional<double> ReadDouble(const std::string& text) {
    const std::string t = Trimmed(text);
    if (t.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12abc". It also accepts "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

// A string is stored without its quotes, so the JSON values "5" and 5 hold the same text and read
// alike in every view.
RemoteConfigValue::RemoteConfigValue(std::string key, const nlohmann::json& value)
    : valueKey(std::move(key)), content(value.is_string() ? value.get<std::string>() : value.dump()) {}

RemoteConfigValue::RemoteConfigValue(std::string key, const nlohmann::ordered_json& value)
    : valueKey(std::move(key)), content(value.is_string() ? value.get<std::string>() : value.dump()) {}

std::optional<std::map<std::string, RemoteConfigValue>> RemoteConfigValue::ParseSet(std::string_view text,
                                                                                     std::string& error) {
    // A number too large for a double ("1e400") is refused as the text is read, like any other malformed
    // JSON (the parser reports it as out of range, not as a syntax error).
    // Order-preserving, so a value given as an inline object keeps the order of its members.
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = std::string("expected a JSON object of key -> value, got ") + document.type_name();
        return std::nullopt;
    }
    // An empty object gives an empty set, not nullopt.
    std::map<std::string, RemoteConfigValue> values;
    for (auto& [key, value] : document.items()) values.emplace(key, RemoteConfigValue(key, value));
    return values;
}

bool RemoteConfigValue::BooleanValue() const {
    if (!content) {
        ReportUnreadable("a bool");
        return false;
    }
    if (auto b = ReadBool(*content)) return *b;
    // Numbers other than "1" and "0" are decided here: "2" is true, "0.0" is false.
    if (auto d = ReadDouble(*content)) return *d != 0;
    ReportUnreadable("a bool");
    return false;
}

int64_t RemoteConfigValue::LongValue() const {
    if (!content) {
        ReportUnreadable("a whole number");
        return 0;
    }
    const std::string t = Trimmed(*content);
    int64_t whole = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), whole);
    // The integer reading goes first because a double holds whole numbers exactly only up to 2^53.
    // "12.9" stops at the point and falls through to the double, giving 12; "1e3" gives 1000. The
    // largest int64_t rounds up to 2^63 as a double, so the strict comparison below keeps the cast
    // in range, and "9223372036854775808" ends as an error and 0.
    if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return whole;
    // A decimal inside the 64-bit range is cut toward zero; anything larger is not a usable count.
    if (auto d = ReadDouble(t);
        d && std::abs(*d) < static_cast<double>(std::numeric_limits<int64_t>::max()))
        return static_cast<int64_t>(*d);
    const std::string word = Lowered(t);
    if (word == "true" || word == "false") return word == "true" ? 1 : 0;
    ReportUnreadable("a whole number");
    return 0;
}

double RemoteConfigValue::DoubleValue() const {
    if (!content) {
        ReportUnreadable("a number");
        return 0;
    }
    if (auto d = ReadDouble(*content)) return *d;
    ReportUnreadable("a number");
    return 0;
}

void RemoteConfigValue::ReportUnreadable(std::string_view wanted) const {
    if (!content) {
        Engine::Log::Error(Engine::TextFormat::Format("[RemoteConfig] \"{0}\" has no value; read as {1}, it is empty",
                                                      valueKey, wanted));
        return;
    }
    Engine::Log::Error(
        Engine::TextFormat::Format("[RemoteConfig] \"{0}\" is not {1}: \"{2}\"", valueKey, wanted, *content));
}

}  // namespace Platform
