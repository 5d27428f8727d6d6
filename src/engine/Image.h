#pragma once
// A picture on screen: a sprite key the front-end draws (tiles, dice, icons, figures are drawn in code
// and named by key) or a plain shape, tinted with a colour. fillAmount cuts it for gauges.

#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {

enum class ImageShape : int { RECT = 0, ROUNDED = 1, CIRCLE = 2, NONE = 3 };

class Image : public Component {
public:
    std::string sprite;
    ImageShape shape = ImageShape::RECT;
    Color color;
    float cornerRadius = 12;
    float fillAmount = 1;  // 0..1, filled from the left
    bool preserveAspect = false;
    bool raycastTarget = true;
};

}  // namespace Engine
