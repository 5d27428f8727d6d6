#pragma once
// Hints for an automatic layout: the preferred size, or leave me out.

#include "engine/Component.h"

namespace Engine {

class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace Engine
