/*
 * Hands out the stores by way of the singleton: each accessor passes its field to Resolve, which
 * fills an empty one from the scene. Without a singleton the answer is null and no search is made.
 */
#include "core/GlobalModel.h"

#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/Scene.h"

namespace App {

namespace {

// The store the scene description set, else the first one of the scene (remembered).
template <class Store>
Store* Resolve(Store*& slot) {
    if (slot) return slot;
    auto* scene = Engine::Scene::CurrentOrNull();
    if (!scene) return nullptr;
    // The slot refers to the accessor's field, so a hit is kept; a miss stays null and is searched
    // again next time.
    slot = scene->FindComponent<Store>(true);
    return slot;
}

}  // namespace

App::AppPreSetupState* GlobalModel::AppPreSetupState() {
    auto* self = Instance();
    return self ? Resolve(self->appPreSetupState) : nullptr;
}

App::AppState* GlobalModel::AppState() {
    auto* self = Instance();
    return self ? Resolve(self->appState) : nullptr;
}

App::UserState* GlobalModel::UserState() {
    auto* self = Instance();
    return self ? Resolve(self->userState) : nullptr;
}

App::InGameState* GlobalModel::InGameState() {
    auto* self = Instance();
    return self ? Resolve(self->inGameState) : nullptr;
}

}  // namespace App
