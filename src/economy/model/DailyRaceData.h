#pragma once
// The daily race record of the player: when the current race began, how far it got and which rewards
// were claimed. Saved as a map under "dailyRaceData" whose keys are the field names.

#include <cstdint>

#include <nlohmann/json.hpp>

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
    if (json.contains("lastClearDate")) read.lastClearDate = json.at("lastClearDate").get<int64_t>();
    if (json.contains("publishDate")) read.publishDate = json.at("publishDate").get<int64_t>();
    if (json.contains("currentProgress")) read.currentProgress = json.at("currentProgress").get<int64_t>();
    if (json.contains("maskAcceptReward")) read.maskAcceptReward = json.at("maskAcceptReward").get<int64_t>();
    if (json.contains("maskAcceptRewardAd"))
        read.maskAcceptRewardAd = json.at("maskAcceptRewardAd").get<int64_t>();
    data = read;
}

}  // namespace App
