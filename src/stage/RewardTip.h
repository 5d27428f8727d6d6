#pragma once
// What a reward tile says while it is pointed at (the mouse resting on it, or a finger held on it):
// the reward it pays and the tile, for the tip to stand beside. Raised on the event bus as
// "OnRewardTipEvent"; shown false when the pointer lets it go.

#include "stage/model/RewardType.h"

namespace Engine {
class GameObject;
}

namespace App {

struct RewardTip {
    static constexpr const char* EVENT_NAME = "OnRewardTipEvent";

    RewardType type = RewardType::NONE;
    const Engine::GameObject* tile = nullptr;
    bool shown = false;
};

}  // namespace App
