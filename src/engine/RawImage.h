#pragma once
// A picture that arrives as an encoded file (PNG, JPEG) instead of a painted sprite: a downloaded
// announcement picture. The front-end decodes it once and draws it fitted into the object's rectangle,
// keeping its proportions, tinted with the colour. No picture: nothing is drawn.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {

class RawImage : public Component {
public:
    std::shared_ptr<const std::string> texture;
    Color color;
    bool raycastTarget = false;
};

}  // namespace Engine
