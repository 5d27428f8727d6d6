#pragma once
// The penguin friends board: a row of tiles dealt with random faces 1 to 5. Each time the whole row is
// filled, the penguin in play hands over its gift and the row is dealt anew; after the last penguin the
// gifts are drawn again and the first penguin comes back.

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/model/RewardPorb.h"
#include "worldboards/model/WorldBoardModel.h"

namespace App::Service {
class IRandomGenerateService;
}

namespace App {

class WorldBoardPenguinFriendsModel : public WorldBoardModel {
public:
    // The presenter makes one at the first reset when none is set (the board itself stays free of the
    // game's services).
    std::shared_ptr<Service::IRandomGenerateService> randomGenerater;
    // One entry per reward tile: the penguins whose gift has been put in play.
    std::vector<bool> activateRewardList;
    // The gifts' weights ("PENGUIN_FRIENDS_REWARD_PROB_LIST"); given by the presenter before the reset.
    std::vector<RewardPorb> rewardProbList;

    // --- Contract ---
    void ResetBoard() override;
    // Pays nothing until every tile is consumed; then pays the penguin in play, deals a new row and puts
    // the next penguin in play. The tile index is not used.
    void CollectReward(int32_t _index) override;

    // --- Dealing ---
    // Every tile open with a face from 1 to 5; no pair tiles. Notifies.
    void GenerateNewBoard();
    // Each reward tile draws its gift from the weights above 0. With none left, the gifts stay empty
    // (nothing is paid) and a warning is logged.
    void GenerateNewReward();
    // After the last penguin: all out of play and new gifts. Then the first penguin out of play comes in.
    void ResetRewardActivation();

    // --- Reuse ---
    // The penguins in play carry over from one reset to the next: they are kept as built too.
    void KeepAsBuilt() override;
    void PutBackAsBuilt() override;

private:
    std::vector<bool> builtActivateRewardList;
};

}  // namespace App
