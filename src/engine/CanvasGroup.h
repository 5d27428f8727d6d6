#pragma once
// Opacity and input for a whole subtree: alpha multiplies the subtree's colours, and a group that is not
// interactable blocks clicks on every button below it.

#include "engine/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Engine
