#pragma once
// The daily race record of the player: when the current race began, how far it got and which rewards
// were claimed. Saved as a map under "dailyRaceData" whose keys are the field names.

#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/JsonNumber.h"

namespace App {

struct DailyRaceData {
    int64_t lastClearDate = -1;
    int64_t publishDate = -1;
    int64_t currentProgress = 0;
    int64_t maskAcceptReward = 0;    // bit i: reward i claimed normally
    int64_t maskAcceptRewardAd = 0;  // bit i: reward i claimed with an advertisement

    friend bool operator==(const DailyRaceData&, const DailyRaceData&) = default;
};

// Missing keys keep the record's defaults; a value that is not an integer throws nlohmann::json::exception.
inline void to_json(nlohmann::json& json, const DailyRaceData& data) {
    json = nlohmann::json{{"lastClearDate", data.lastClearDate},
                          {"publishDate", data.publishDate},
                          {"currentProgress", data.currentProgress},
                          {"maskAcceptReward", data.maskAcceptReward},
                          {"maskAcceptRewardAd", data.maskAcceptRewardAd}};
}

inline void from_json(const nlohmann::json& json, DailyRaceData& data) {
    DailyRaceData read;
    const std::pair<const char*, int64_t*> fields[] = {
        {"lastClearDate", &read.lastClearDate},       {"publishDate", &read.publishDate},
        {"currentProgress", &read.currentProgress},   {"maskAcceptReward", &read.maskAcceptReward},
        {"maskAcceptRewardAd", &read.maskAcceptRewardAd},
    };
    for (const auto& [key, field] : fields) {
        if (json.contains(key)) *field = Engine::JsonNumber::Require<int64_t>(json.at(key), key);
    }
    data = read;
}

}  // namespace App
