#pragma once
// Shows the penguin friends board: the penguin whose gift is in play is active, paid ones and those still
// waiting are not. The gifts' weights come from the remote list at every reset.

#include <vector>

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardPenguinFriendsModel.h"

namespace Engine {
class Animator;
}

namespace App {

class WorldBoardPenguinFriendsPresenter : public WorldBoardPresenter<WorldBoardPenguinFriendsModel> {
public:
    static constexpr const char* REWARD_PROB_LIST_KEY = "PENGUIN_FRIENDS_REWARD_PROB_LIST";
    static constexpr const char* ACTIVE_KEY = "IsActive";

    std::vector<Engine::Animator*> penguinAnimatorList;  // one per reward tile

protected:
    // The generator when the board has none, and the gifts' weights: a missing or malformed list leaves the
    // penguins without gifts (logged), never a crash.
    void PrepareReset() override;
    void ShowKind() override;
};

}  // namespace App
