#pragma once
// The content every board generated in a world must contain: die faces, double-tile patterns, fixed
// rewards and the weights of the remaining rewards, per stage board. An absent list stays absent.

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "stage/model/RewardPorb.h"
#include "stage/model/RewardType.h"

namespace App {

class SettingsReader;

struct WorldPrecondition {
    using DiceList = std::vector<int32_t>;
    using Matrix = std::vector<std::vector<bool>>;
    using RewardList = std::vector<RewardType>;
    using ProbList = std::vector<RewardPorb>;

    std::optional<DiceList> PREDEFINE_QUEST_DICE_LIST;
    std::optional<Matrix> PREDEFINE_QUEST_DOUBLE_MATRIX;
    std::optional<RewardList> PREDEFINE_QUEST_REWARD_LIST;
    std::optional<ProbList> PREDEFINE_QUEST_REWARD_PROB_LIST;
    std::optional<DiceList> PREDEFINE_DUNGEON_DICE_LIST;
    std::optional<Matrix> PREDEFINE_DUNGEON_DOUBLE_MATRIX;
    std::optional<RewardList> PREDEFINE_DUNGEON_REWARD_LIST;
    std::optional<ProbList> PREDEFINE_DUNGEON_REWARD_PROB_LIST;
    std::optional<RewardList> PREDEFINE_REINFORCE_REWARD_LIST;
    std::optional<ProbList> PREDEFINE_REINFORCE_REWARD_PROB_LIST;
    std::optional<DiceList> PREDEFINE_ADVENTURE_DICE_LIST;
    std::optional<RewardList> PREDEFINE_ADVENTURE_REWARD_LIST;
    std::optional<ProbList> PREDEFINE_ADVENTURE_REWARD_PROB_LIST;

    static WorldPrecondition Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const WorldPrecondition&, const WorldPrecondition&) = default;
};

}  // namespace App
