#pragma once
// The stage-select page: the world carousel with its swipe, page indicator, lock marks and description,
// the enter button and the status panel.

#include "app/SceneDescription.h"

namespace App {

class StageSelectPageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
