#pragma once
// One reward of the daily race ladder, an entry of "DAILY_RACE_REWARD_LIST": its kind (0 credit,
// 1 diamonds, 2 hearts), the amount of the normal claim and the amount of the advert claim.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace App {

struct DailyRaceRewardData {
    static constexpr int32_t TYPE_CREDIT = 0;
    static constexpr int32_t TYPE_DIAMOND = 1;
    static constexpr int32_t TYPE_HEART = 2;

    int32_t type = 0;
    int32_t amount = 0;
    int32_t amount_ad = 0;
};

// Missing keys read as 0; a value that is not an integer throws nlohmann::json::exception.
inline void from_json(const nlohmann::json& json, DailyRaceRewardData& data) {
    DailyRaceRewardData read;
    if (json.contains("type")) read.type = json.at("type").get<int32_t>();
    if (json.contains("amount")) read.amount = json.at("amount").get<int32_t>();
    if (json.contains("amount_ad")) read.amount_ad = json.at("amount_ad").get<int32_t>();
    data = read;
}

}  // namespace App
