#pragma once
// The icon of one kind of reward.

#include "shell/common/Sprite.h"
#include "stage/model/RewardType.h"

namespace App {

struct RewardTypeSpritePair {
    RewardType key = RewardType::NONE;
    Sprite sprite;
};

}  // namespace App
