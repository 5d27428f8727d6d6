#pragma once
// The content the world settings predefine for each world's boards: dice faces, the double-tile pattern,
// the rewards and their weights. A world outside the settings' list gives nothing. The world settings
// provide the implementation (Engine::Provided); lookups before the settings are loaded throw
// std::logic_error.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Provided.h"
#include "stage/model/RewardPorb.h"
#include "stage/model/RewardType.h"

namespace App {

class BoardPresets : public Engine::Provided<BoardPresets> {
public:
    using DiceList = std::vector<int32_t>;
    using Matrix = std::vector<std::vector<bool>>;
    using RewardList = std::vector<RewardType>;
    using ProbList = std::vector<RewardPorb>;

    virtual ~BoardPresets() = default;

    // The provided presets; throws std::logic_error when the world settings are not linked in.
    static const BoardPresets& Require();

    // --- Quest board ---
    virtual std::optional<DiceList> GetPredefineQuestDiceList(int32_t _index) const = 0;
    virtual std::optional<Matrix> GetPredefineQuestMatrix(int32_t _index) const = 0;
    virtual std::optional<RewardList> GetPredefineQuestRewardList(int32_t _index) const = 0;
    virtual std::optional<ProbList> GetPredefineQuestRewardProbList(int32_t _index) const = 0;
    // --- Dungeon board ---
    virtual std::optional<DiceList> GetPredefineDungeonDiceList(int32_t _index) const = 0;
    virtual std::optional<Matrix> GetPredefineDungeonMatrix(int32_t _index) const = 0;
    virtual std::optional<RewardList> GetPredefineDungeonRewardList(int32_t _index) const = 0;
    virtual std::optional<ProbList> GetPredefineDungeonRewardProbList(int32_t _index) const = 0;
    // --- Reinforce board ---
    virtual std::optional<RewardList> GetPredefineReinforceRewardList(int32_t _index) const = 0;
    virtual std::optional<ProbList> GetPredefineReinforceRewardProbList(int32_t _index) const = 0;
    // --- Adventure board ---
    virtual std::optional<DiceList> GetPredefineAdventureDiceList(int32_t _index) const = 0;
    virtual std::optional<RewardList> GetPredefineAdventureRewardList(int32_t _index) const = 0;
    virtual std::optional<ProbList> GetPredefineAdventureRewardProbList(int32_t _index) const = 0;
};

}  // namespace App
