#pragma once
// The one access point to the four state stores of the run. The stores are components beside it, set by
// the scene description; a store left unset is looked up in the scene on first access.

#include "engine/SceneSingleton.h"

namespace App {

class AppPreSetupState;
class AppState;
class UserState;
class InGameState;

class GlobalModel : public SceneSingleton<GlobalModel> {
public:
    App::AppPreSetupState* appPreSetupState = nullptr;
    App::AppState* appState = nullptr;
    App::UserState* userState = nullptr;
    App::InGameState* inGameState = nullptr;

    // --- Stores (null when the scene has none) ---
    static App::AppPreSetupState* AppPreSetupState();
    static App::AppState* AppState();
    static App::UserState* UserState();
    static App::InGameState* InGameState();
};

}  // namespace App
