#pragma once
// One value of the remote configuration, as the service delivers it: a text, read as text, bool, whole
// number or double. A JSON string is its text; any other JSON value is its JSON text. A key the service
// does not deliver has an empty value: its text is empty and its bool and number views are false and 0,
// logged as an error naming the key, as is a text the bool or number view cannot read.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

class RemoteConfigValue {
public:
    // The empty value of a key the service does not have.
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string key) : valueKey(std::move(key)) {}
    RemoteConfigValue(std::string key, const nlohmann::json& value);
    RemoteConfigValue(std::string key, const nlohmann::ordered_json& value);
    RemoteConfigValue(std::string key, std::string text) : valueKey(std::move(key)), content(std::move(text)) {}

    // Reads a configuration document: one JSON object, key -> value. Nothing, with the reason in
    // `error`, when the text is not a JSON object.
    static std::optional<std::map<std::string, RemoteConfigValue>> ParseSet(std::string_view text,
                                                                              std::string& error);

    // --- Views ---
    const std::string& key() const { return valueKey; }
    bool HasValue() const { return content.has_value(); }
    std::string StringValue() const { return content.value_or(std::string()); }
    // "true", "yes", "on" (any case) and non-zero numbers are true; "false", "no", "off", zero and ""
    // are false.
    bool BooleanValue() const;
    // A whole number; a decimal text is cut toward zero, "true"/"false" read as 1/0.
    int64_t LongValue() const;
    double DoubleValue() const;

    friend bool operator==(const RemoteConfigValue&, const RemoteConfigValue&) = default;

private:
    void ReportUnreadable(std::string_view wanted) const;

    std::string valueKey;
    std::optional<std::string> content;
};

}  // namespace Platform
