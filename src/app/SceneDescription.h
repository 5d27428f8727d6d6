#pragma once
// The game's scene, laid out as an editor would: the store object with the four stores and the models of
// the stage being played, the settings models and managers, and the start-up steps. Pages and popups
// join it as their screens are built.

#include "engine/Scene.h"

namespace App {

class GlobalModel;
class AppPreSetupState;
class AppState;
class UserState;
class InGameState;
class RemoteConfigFetchStep;

struct CoreObjects {
    GlobalModel* globalModel = nullptr;
    App::AppPreSetupState* appPreSetupState = nullptr;
    App::AppState* appState = nullptr;
    App::UserState* userState = nullptr;
    App::InGameState* inGameState = nullptr;
    RemoteConfigFetchStep* fetchStep = nullptr;
};

class SceneDescription {
public:
    // Builds the stores, the in-game models (wired to the in-game store before it wakes), the settings
    // models and managers. The scene's services and resources must be installed first.
    static CoreObjects BuildCore(Engine::Scene& scene);
};

}  // namespace App
