#pragma once
// The splash page with its start prompt, and the start-up popups above every page: the login panel,
// loading, saving and the forced update.

#include "app/SceneDescription.h"

namespace App {

class SplashPageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
