#pragma once
// A world's villain strength by stage: templates in ascending order of their first stage.

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/StatusTemplate.h"

namespace App {

class SettingsReader;

struct StatusScale {
    std::optional<std::vector<StatusTemplate>> statusScale;

    static StatusScale Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const StatusScale&, const StatusScale&) = default;
};

}  // namespace App
