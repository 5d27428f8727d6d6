#pragma once
// A picture known by key.

#include <string>

#include "shell/common/Sprite.h"

namespace App {

struct StringSpritePair {
    std::string key;
    Sprite sprite;
};

}  // namespace App
