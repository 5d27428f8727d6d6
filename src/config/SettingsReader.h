#pragma once
// Reads the typed fields of a settings JSON text and names the exact place of anything malformed, so
// the error of a bad remote value says which key and which field ("WORLD_SETTINGS:
// WORLD_VILLAIN_STATUS_LIST[1].statusScale[0].baseHp: expected an integer, got string"). A missing or
// null member reads as its fallback; a present member of the wrong type fails with RemoteConfigError.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/RemoteConfigError.h"

namespace App {

class SettingsReader {
public:
    SettingsReader(std::string sourceKey, const nlohmann::json& node, std::string path = "");

    // Parses the text of a remote value; fails naming the key when it is empty or not JSON.
    static nlohmann::json Parse(const std::string& sourceKey, std::string_view text);

    // --- This node ---
    const nlohmann::json& node() const { return *value; }
    const std::string& path() const { return where; }
    const std::string& sourceKey() const { return source; }
    void ExpectObject() const;
    void ExpectArray() const;
    int32_t AsInt() const;
    double AsDouble() const;
    bool AsBool() const;
    std::string AsString() const;
    // The elements of this array, each read by `read(const SettingsReader&)`.
    template <class F>
    auto AsList(F read) const -> std::vector<std::invoke_result_t<F, const SettingsReader&>> {
        ExpectArray();
        std::vector<std::invoke_result_t<F, const SettingsReader&>> list;
        list.reserve(value->size());
        for (size_t i = 0; i < value->size(); ++i) list.push_back(read(Element(i)));
        return list;
    }
    SettingsReader Element(size_t index) const;

    // --- Members of this object ---
    bool Has(std::string_view key) const;
    SettingsReader Member(std::string_view key) const;
    int32_t Int(std::string_view key, int32_t fallback = 0) const;
    double Double(std::string_view key, double fallback = 0) const;
    std::optional<std::string> String(std::string_view key) const;
    template <class F>
    auto List(std::string_view key, F read) const
        -> std::optional<std::vector<std::invoke_result_t<F, const SettingsReader&>>> {
        if (!Has(key)) return std::nullopt;
        return Member(key).AsList(read);
    }
    // Fails when the member is missing or null.
    void Require(std::string_view key) const;

    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::string source;
    const nlohmann::json* value;
    std::string where;
};

}  // namespace App
