#include "services/InGameBoardBgmPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/TextFormat.h"
#include "services/SoundManager.h"

namespace App {

void InGameBoardBgmPresenter::OnEnable() {
    playedWorld.reset();
    App::AppState* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Subscribe([this](App::AppState* state) {
            // Leaving the page forgets the world, so coming back to it starts its music again.
            if (state->CurrentPage() != PageType::INGMAE_BOARD) {
                playedWorld.reset();
                return;
            }
            const int world = state->FocusedWorld();
            if (playedWorld == world) return;
            playedWorld = world;
            if (auto* sound = SoundManager::Instance()) sound->PlaySound(Engine::TextFormat::Format(BGM_KEY, world));
        })
        .AddTo(this);
}

}  // namespace App
