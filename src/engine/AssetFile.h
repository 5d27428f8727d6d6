#pragma once
// Reading the JSON file of a data asset (the tables under content/). A file that is missing, unreadable
// or not one JSON object is logged under the asset's tag and gives nothing; the game then runs on an
// empty table rather than stopping.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace App {

class AssetFile {
public:
    static std::optional<nlohmann::json> ReadObject(const std::filesystem::path& path, const std::string& tag);
};

}  // namespace App
