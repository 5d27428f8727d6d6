#pragma once
// A reward with its draw weight, as the world settings and remote lists give it ({"type": 21, "prob": 5}).

#include <cstdint>

#include <nlohmann/json.hpp>

#include "stage/model/RewardType.h"

namespace App {

struct RewardPorb {
    RewardType type = RewardType::NONE;
    int32_t prob = 0;
    friend bool operator==(const RewardPorb&, const RewardPorb&) = default;
};

inline void from_json(const nlohmann::json& j, RewardPorb& r) {
    r.type = static_cast<RewardType>(j.at("type").get<int32_t>());
    r.prob = j.at("prob").get<int32_t>();
}

inline void to_json(nlohmann::json& j, const RewardPorb& r) {
    j = nlohmann::json{{"type", static_cast<int32_t>(r.type)}, {"prob", r.prob}};
}

}  // namespace App
