#pragma once
// A diamond pack sold through the in-app purchase store, with its per-store identifiers. Without a
// title key of its own the shop shows the common pack title.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace App {

class SettingsReader;

struct PurchaseProduct {
    std::string ID;
    std::optional<std::string> TITLE_KEY;
    int32_t AMOUNT = 0;
    std::string ICON_KEY;
    std::string GOOGLE_ID;
    std::string IOS_ID;

    static PurchaseProduct Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const PurchaseProduct&, const PurchaseProduct&) = default;
};

}  // namespace App
