#pragma once
// The game's scene, laid out as an editor would: the store object with the four stores and the models of
// the stage being played, the settings models and managers, the start-up steps, then every page, popup
// and overlay in drawing order (later roots are drawn above earlier ones).

#include "engine/Scene.h"

namespace Engine {
class GameObject;
}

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
    // The stage's models (hero status, dice table, the four boards, the artifact board), one child of
    // the holder each, handed to the in-game store. The holder must be inactive: the store gives its
    // models its change subject when it wakes.
    static void AddStageModels(Engine::GameObject& holder, InGameState& inGame);
    // Builds the pages, then the popups above them, then the overlays above everything, each page's
    // presenters wired to its views.
    static void BuildPages(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
