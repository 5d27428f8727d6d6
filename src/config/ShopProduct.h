#pragma once
// A good sold for diamonds or credit, with the keys of its icon and texts. `TYPE` is the name of a
// ShopItemType member; the text and icon keys stay absent when the settings omit them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ModeInfo.h"

namespace App {

class SettingsReader;

struct ShopProduct {
    std::optional<std::string> TYPE;
    std::optional<std::string> ICON_KEY;
    std::optional<std::string> TITLE_KEY;
    std::optional<std::string> DESCRIPTION_KEY;
    int32_t PRICE_TYPE = 0;
    int32_t PRICE_AMOUNT = 0;
    int32_t AMOUNT = 0;
    int32_t MODE_INDEX = 0;
    std::optional<std::vector<ModeInfo>> MODE_LIST;

    static ShopProduct Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const ShopProduct&, const ShopProduct&) = default;
};

}  // namespace App
