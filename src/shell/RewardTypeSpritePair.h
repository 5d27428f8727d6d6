#pragma once
// The icon of one kind of reward.

#include "shell/Sprite.h"
#include "stage/RewardType.h"

namespace App {

struct RewardTypeSpritePair {
    RewardType key = RewardType::NONE;
    Sprite sprite;
};

}  // namespace App
