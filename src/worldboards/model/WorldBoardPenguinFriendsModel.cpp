/*
 * Plays a repeating cycle over the tiles, the gifts in rewardList and the flags in
 * activateRewardList, where a gift and its flag share an index. ResetBoard sets up all three;
 * after that CollectReward drives the cycle, doing nothing while a tile is still open, then
 * paying, dealing a new row and moving the flags on. A flag stays on after its gift is paid, so
 * isCollected is what keeps an earlier gift from being paid again.
 */
#include "worldboards/model/WorldBoardPenguinFriendsModel.h"

#include <algorithm>

#include "core/model/IRandomGenerateService.h"
#include "engine/Log.h"
#include "worldboards/model/IWorldBoardStage.h"

namespace App {

void WorldBoardPenguinFriendsModel::ResetBoard() {
    EnsureSubject();
    if (!randomGenerater)
        Engine::Log::Warning("[WorldBoardPenguinFriendsModel] no random generator: every face is 1 and no gift is drawn");
    GenerateNewBoard();
    GenerateNewReward();
    ResetRewardActivation();
    // GenerateNewBoard has already notified, but before the gifts and flags were settled; this
    // second notification shows the finished state.
    Notify();
}

void WorldBoardPenguinFriendsModel::GenerateNewBoard() {
    for (DiceTileInfo& tile : tileMatrix) {
        tile.type = DiceTileType::DICE;
        // Faces 1 to 5: a row that asks for sixes would be the hardest to fill.
        tile.value = randomGenerater ? randomGenerater->GetRandom(1, 5) : 1;
        tile.isDouble = false;
        tile.isJocker = false;
        tile.isUpper = false;
        tile.isCollected = false;
        tile.isConsumed = false;
    }
    doubleTilePattern.assign(tileMatrix.size(), false);
    Notify();
}

void WorldBoardPenguinFriendsModel::GenerateNewReward() {
    std::vector<RewardPorb> candidates;
    std::vector<int32_t> weights;
    for (const RewardPorb& entry : rewardProbList)
        if (entry.prob > 0) {
            candidates.push_back(entry);
            weights.push_back(entry.prob);
        }
    if (candidates.empty() && !rewardList.empty())
        Engine::Log::Warning(
            "[WorldBoardPenguinFriendsModel] \"PENGUIN_FRIENDS_REWARD_PROB_LIST\" has no weight above 0; the "
            "penguins bring nothing");
    for (RewardTileInfo& reward : rewardList) {
        reward.isCollected = false;
        reward.type = RewardType::NONE;
        if (candidates.empty() || !randomGenerater) continue;
        // The weights were filled in step with candidates, so the drawn index names the same entry
        // in both; an index out of range leaves the gift at NONE.
        const int32_t k = randomGenerater->GetWeightedRnadomIndex(weights);
        if (k >= 0 && static_cast<size_t>(k) < candidates.size()) reward.type = candidates[static_cast<size_t>(k)].type;
    }
}

void WorldBoardPenguinFriendsModel::ResetRewardActivation() {
    // A board without penguins has nothing to start over: redrawing its gifts at every full row would
    // only replace gifts that can never be paid.
    if (activateRewardList.empty()) return;
    // With three penguins the flags go 100, 110, 111; the next call finds them all on, clears
    // them, draws new gifts and ends at 100 again.
    if (std::all_of(activateRewardList.begin(), activateRewardList.end(), [](bool on) { return on; })) {
        std::fill(activateRewardList.begin(), activateRewardList.end(), false);
        GenerateNewReward();
    }
    const auto next = std::find(activateRewardList.begin(), activateRewardList.end(), false);
    if (next != activateRewardList.end()) *next = true;
}

void WorldBoardPenguinFriendsModel::KeepAsBuilt() {
    WorldBoardModel::KeepAsBuilt();
    builtActivateRewardList = activateRewardList;
}

void WorldBoardPenguinFriendsModel::PutBackAsBuilt() {
    WorldBoardModel::PutBackAsBuilt();
    activateRewardList = builtActivateRewardList;
}

void WorldBoardPenguinFriendsModel::CollectReward(int32_t) {
    if (std::any_of(tileMatrix.begin(), tileMatrix.end(), [](const DiceTileInfo& t) { return !t.isConsumed; }))
        return;
    std::vector<RewardType> pay;
    // The two lists are sized separately, so a gift without a flag, or a flag without a gift, is
    // left out.
    const size_t count = std::min(rewardList.size(), activateRewardList.size());
    for (size_t j = 0; j < count; ++j) {
        RewardTileInfo& reward = rewardList[j];
        if (!activateRewardList[j] || reward.isCollected) continue;
        reward.isCollected = true;
        if (reward.type != RewardType::NONE) pay.push_back(reward.type);
    }
    Stage().PayReward(pay, std::nullopt);
    // This has to follow the payment: dealing reopens the tiles, and moving the flags may redraw
    // the gifts, which overwrites their types and collected marks.
    GenerateNewBoard();
    ResetRewardActivation();
    Notify();
}

}  // namespace App
