#pragma once
// A colour known by key.

#include <string>

#include "engine/Geometry.h"

namespace App {

struct StringColorPair {
    std::string key;
    Engine::Color value;
};

}  // namespace App
