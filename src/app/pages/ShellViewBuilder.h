#pragma once
// The shell's popups (settings, the in-stage back confirmation) and the overlays above everything: the
// tip toast and the transition cover.

#include "app/SceneDescription.h"

namespace App {

class ShellViewBuilder {
public:
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
    static void BuildOverlays(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
