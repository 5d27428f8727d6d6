/*
 * Fills the two labels each time the in-game state is published. OnEnable subscribes, and Show
 * reads world and stage from the user model, leaving the labels alone when there is none.
 */
#include "shell/TransitionInfoPresenter.h"

#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void TransitionInfoPresenter::Show(const InGameState& _state) {
    if (!_state.InGameUser) return;
    const int32_t world = _state.InGameUser->World();
    const int32_t stage = _state.InGameUser->Stage();
    // Before the world settings arrive, or for a world they lack, there is no name to show.
    const auto* worlds = WorldSettingModel::Instance();
    // The order matters: the settings are known to be there before the world count is asked for.
    const bool named = worlds && worlds->settings && world >= 0 && world < WorldSettingModel::GetWorldCount();
    if (worldTextMesh && named)
        worldTextMesh->SetText(StringTableModel::GetString(WorldSettingModel::GetWorldNameKey(world)));
    // Stages count from 0, so stage 0 is shown as 1. This label does not depend on the world
    // settings.
    if (stageTextMesh)
        stageTextMesh->SetText(Engine::TextFormat::Format(StringTableModel::GetString(STAGE_FORMAT_KEY), stage + 1));
}

void TransitionInfoPresenter::OnEnable() {
    auto* inGame = GlobalModel::InGameState();
    if (!inGame) return;
    inGame->AsObservable().Subscribe([this](InGameState* state) { Show(*state); }).AddTo(this);
}

}  // namespace App
