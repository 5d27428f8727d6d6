/*
 * Prepares the gift weights and random generator before each reset, and afterwards sets each
 * penguin's animation from the model's reward state.
 */
#include "worldboards/WorldBoardPenguinFriendsPresenter.h"

#include <algorithm>

#include "platform/RemoteConfigAccess.h"
#include "core/model/RandomGenerateService.h"
#include "engine/Animator.h"
#include "stage/model/RewardPorb.h"

namespace App {

void WorldBoardPenguinFriendsPresenter::PrepareReset() {
    // Created once and then kept across resets; a generator already set on the model is left in
    // place.
    if (!model->randomGenerater) model->randomGenerater = std::make_shared<Service::RandomGenerateService>();
    try {
        model->rewardProbList = Mirel_Utils::RemoteConfigAccess::GetList<RewardPorb>(REWARD_PROB_LIST_KEY);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[WorldBoardPenguinFriendsPresenter] no penguin gifts: ") + e.what());
        // Drops the weights of an earlier reset, which would otherwise stay in use after a failed
        // read.
        model->rewardProbList.clear();
    }
}

void WorldBoardPenguinFriendsPresenter::ShowKind() {
    // The shortest list sets the limit, so a penguin without a matching reward keeps its state.
    const size_t count = std::min({penguinAnimatorList.size(), model->activateRewardList.size(), model->rewardList.size()});
    for (size_t j = 0; j < count; ++j)
        if (penguinAnimatorList[j])
            penguinAnimatorList[j]->SetBool(ACTIVE_KEY, model->activateRewardList[j] && !model->rewardList[j].isCollected);
}

}  // namespace App
