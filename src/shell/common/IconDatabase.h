#pragma once
// The pictures of reward tiles and the common icons of views, shop goods and popups. Loaded from
// content/icon_table.json.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetSingleton.h"
#include "shell/common/RewardTypeSpritePair.h"
#include "shell/common/Sprite.h"
#include "shell/common/StringSpritePair.h"
#include "stage/model/RewardType.h"

namespace App {

class IconDatabase : public AssetSingleton<IconDatabase> {
public:
    std::vector<RewardTypeSpritePair> rewardIconTable;
    std::vector<StringSpritePair> commonIconTable;

    // --- Loading ---
    // Entries that cannot be read are logged and left out. Null (and logged) when the file is missing
    // or is not a JSON object.
    static std::shared_ptr<IconDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<IconDatabase> FromJson(const nlohmann::json& json);

    // --- Lookups: the first pair of the key, or none ---
    std::optional<Sprite> GetCommonIconSprite(const std::string& key) const;
    // What a reward tile shows for its reward.
    std::optional<Sprite> GetRewardIconSprite(RewardType key) const;
};

}  // namespace App
