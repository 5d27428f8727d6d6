/*
 * Tints the button's two images when enabled, then makes each click play a sound and raise the
 * tutorial flag in AppState, which TutorialPresenter follows.
 */
#include "shell/TutorialOpenPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TextFormat.h"
#include "services/SoundManager.h"
#include "shell/common/ColorDatabase.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void TutorialOpenPresenter::OnEnable() {
    auto* inGame = GlobalModel::InGameState();
    // Without a game under way the colours of world 0 are used.
    const int32_t world = inGame && inGame->InGameUser ? inGame->InGameUser->World() : 0;
    // An empty template leaves the images' own colours. A template "W{0}_{1}" in world 2 looks up
    // "W2_TOP" for the cap and "W2_BOTTOM" for the base.
    if (const auto* colors = ColorDatabase::Instance(); colors && !colorTemplate.empty()) {
        if (buttonCap) buttonCap->color = colors->GetColorFromTable(Engine::TextFormat::Format(colorTemplate, world, "TOP"));
        if (buttonBase)
            buttonBase->color = colors->GetColorFromTable(Engine::TextFormat::Format(colorTemplate, world, "BOTTOM"));
    }
    if (!trigger) return;
    trigger->OnClickAsObservable()
        .Subscribe([](Rx::Unit) {
            if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
            if (auto* app = GlobalModel::AppState()) app->SetIsTutorialOpened(true);
        })
        .AddTo(this);
}

}  // namespace App
