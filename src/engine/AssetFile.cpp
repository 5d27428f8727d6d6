/*
 * Opens, parses and checks a JSON file in that order; the first step to fail logs its own error
 * and returns nothing.
 */
#include "engine/AssetFile.h"

#include <fstream>

#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace App {

std::optional<nlohmann::json> AssetFile::ReadObject(const std::filesystem::path& path, const std::string& tag) {
    std::ifstream in(path);
    if (!in) {
        Engine::Log::Error(Engine::TextFormat::Format("[{0}] Cannot open {1}", tag, path.string()));
        return std::nullopt;
    }
    // The false argument turns exceptions off, so a syntax error comes back as a discarded value,
    // tested next.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Engine::Log::Error(Engine::TextFormat::Format("[{0}] {1} is not valid JSON", tag, path.string()));
        return std::nullopt;
    }
    if (!json.is_object()) {
        Engine::Log::Error(Engine::TextFormat::Format("[{0}] {1} does not hold a JSON object", tag, path.string()));
        return std::nullopt;
    }
    return json;
}

}  // namespace App
