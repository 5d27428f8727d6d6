#include "engine/Preferences.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/JsonNumber.h"
#include "engine/UserDataDir.h"

namespace Engine {

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::exists(*file, ec)) return;
    std::ifstream in(*file);
    try {
        auto doc = nlohmann::json::parse(in);
        for (auto& [key, value] : doc.items()) {
            if (auto number = JsonNumber::Read<int32_t>(value)) values[key] = *number;
            else if (value.is_string()) values[key] = value.get<std::string>();
        }
    } catch (const std::exception& e) {
        writable = false;
        Log::Error("[Preferences] " + file->string() + " is not readable (" + e.what() +
                   "); settings start from their defaults and the file is left as it is");
    }
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    values[key] = value;
    Save();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) const { return values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) {
    if (values.erase(key)) Save();
}

void Preferences::Save() const {
    if (!file || !writable) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values) std::visit([&](auto& v) { doc[key] = v; }, value);
    if (!UserDataDir::Ensure(file->parent_path())) return;
    auto temp = *file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2);
        if (!out) {
            Log::Error("[Preferences] cannot write " + temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, *file, ec);
    if (ec) Log::Error("[Preferences] cannot replace " + file->string() + ": " + ec.message());
}

}  // namespace Engine
