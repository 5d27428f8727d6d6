#pragma once
// The villain's strength from one stage on: values at `startStage` and their growth per later stage.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace App {

class SettingsReader;

struct StatusTemplate {
    int32_t startStage = 0;
    int32_t baseHp = 0;
    int32_t baseAttack = 0;
    double baseCooltime = 0;
    int32_t incHp = 0;
    int32_t incAttack = 0;
    double incCooltime = 0;

    static StatusTemplate Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const StatusTemplate&, const StatusTemplate&) = default;
};

}  // namespace App
