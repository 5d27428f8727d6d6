#pragma once
// The battle page (gauges, hero and villain, controls, hero information) and its result popups.

#include "app/SceneDescription.h"

namespace App {

class BattlePageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
