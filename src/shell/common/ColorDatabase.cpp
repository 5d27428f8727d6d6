/*
 * Reads a table of named colours from JSON and looks them up by key. Load reads the file and hands
 * the object to FromJson, which checks each entry through ReadColor and keeps the good ones in
 * file order. Bad entries are logged and dropped, so one mistake does not cost the whole table.
 */
#include "shell/common/ColorDatabase.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/AssetFile.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

constexpr const char* kTag = "ColorDatabase";

bool IsHexColor(const std::string& text) {
    // The '#' plus 6 digits, or 8 with alpha.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
std::optional<Engine::Color> ReadColor(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (!IsHexColor(text)) return std::nullopt;
        return Engine::Color::FromHex(text);
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    // Alpha stays 1 when only three channels are given: [0.5, 0, 0] becomes (0.5, 0, 0, 1).
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        const float c = value[i].get<float>();
        // Out-of-range channels are refused, not clamped: a 1.2 rejects the whole colour.
        if (!std::isfinite(c) || c < 0 || c > 1) return std::nullopt;
        channels[i] = c;
    }
    return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::shared_ptr<ColorDatabase> ColorDatabase::Load(const std::filesystem::path& path) {
    auto json = AssetFile::ReadObject(path, kTag);
    // Null means the file gave no object; FromJson itself returns a database, if perhaps an empty
    // one.
    if (!json) return nullptr;
    return FromJson(*json);
}

std::shared_ptr<ColorDatabase> ColorDatabase::FromJson(const nlohmann::json& json) {
    auto db = std::make_shared<ColorDatabase>();
    if (!json.is_object()) {
        Engine::Log::Error("[ColorDatabase] the colour table is not a JSON object");
        return db;
    }
    auto table = json.find("boardPageBackgroundColorTable");
    if (table == json.end() || !table->is_array()) return db;
    for (size_t i = 0; i < table->size(); ++i) {
        const auto& entry = (*table)[i];
        // The object test comes first, so the key is looked up only in an object.
        const bool hasKey = entry.is_object() && entry.contains("key") && entry["key"].is_string();
        auto color = hasKey && entry.contains("value") ? ReadColor(entry["value"]) : std::nullopt;
        if (!color) {
            Engine::Log::Error(Engine::TextFormat::Format(
                "[ColorDatabase] boardPageBackgroundColorTable[{0}] left out: needs a key and a colour", i));
            continue;
        }
        db->boardPageBackgroundColorTable.push_back(StringColorPair{entry["key"].get<std::string>(), *color});
    }
    return db;
}

// The first match wins when a key occurs twice; an unknown key gives opaque white.
Engine::Color ColorDatabase::GetColorFromTable(const std::string& key) const {
    for (const StringColorPair& pair : boardPageBackgroundColorTable)
        if (pair.key == key) return pair.value;
    return Engine::Color{1, 1, 1, 1};
}

}  // namespace App
