#pragma once
// The heart popup and the item advertisement popup.

#include "app/SceneDescription.h"

namespace App {

class EconomyPopupBuilder {
public:
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
