/*
 * Follows AppState and writes the focused world's localised name to the label, firing the
 * animator's trigger along with it.
 */
#include "shell/WorldNameDisplayPresenter.h"

#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/Label.h"

namespace App {

void WorldNameDisplayPresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Subscribe([this](AppState* state) {
            // Before the world settings arrive there is no name to show.
            const int32_t world = state->FocusedWorld();
            if (world < 0 || world >= WorldSettingModel::GetWorldCount()) return;
            const std::string name = StringTableModel::GetString(WorldSettingModel::GetWorldNameKey(world));
            // Publications that leave the name unchanged end here, without a replay. The first
            // name passes because shownName starts unset; it is kept across disabling, so enabling
            // again on the same world replays nothing.
            if (shownName == name) return;
            shownName = name;
            if (textMesh) textMesh->SetText(name);
            if (animator) animator->SetTrigger(APPEAR_TRIGGER);
        })
        .AddTo(this);
}

}  // namespace App
