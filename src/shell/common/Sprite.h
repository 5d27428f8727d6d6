#pragma once
// A picture of the icon table: the sprite key the front-end paints (Engine::Image::sprite) and the size
// it is drawn at when shown at its own size, in reference pixels.

#include <string>

#include "engine/Geometry.h"

namespace App {

struct Sprite {
    std::string key;
    Engine::Vec2 size{0, 0};
};

}  // namespace App
