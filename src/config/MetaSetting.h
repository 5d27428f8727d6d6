#pragma once
// The parsed "META_SETTINGS": how fast hearts come back. The refresh time must be positive (checked when
// read), since the heart refill counts whole refresh times.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace App {

class SettingsReader;

struct MetaSetting {
    int32_t HEART_RFRESH_TIME = 10;
    int32_t HEART_CHARGE_COUNT = 1;

    static MetaSetting Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const MetaSetting&, const MetaSetting&) = default;
};

}  // namespace App
