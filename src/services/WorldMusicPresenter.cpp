/*
 * Follows the app state and asks the sound manager for music when the page is shown with a world
 * not yet played.
 */
#include "services/WorldMusicPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/TextFormat.h"
#include "services/SoundManager.h"

namespace App {

void WorldMusicPresenter::OnEnable() {
    playedWorld.reset();
    App::AppState* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Subscribe([this](App::AppState* state) {
            if (state->CurrentPage() != page) {
                playedWorld.reset();
                return;
            }
            const int world = state->FocusedWorld();
            // An empty playedWorld equals no number, so the first state after a reset plays, even
            // for world 0.
            if (playedWorld == world) return;
            playedWorld = world;
            if (auto* sound = SoundManager::Instance()) sound->PlaySound(Engine::TextFormat::Format(keyFormat, world));
        })
        .AddTo(this);
}

}  // namespace App
