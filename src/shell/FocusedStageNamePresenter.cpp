/*
 * Keeps the stage line and the lock panel in step with three streams: the app state for the
 * focused world, the user state for stage counts and opened worlds, and the string table for the
 * selected table. The remembered world, count and table name tell the handlers whether the line
 * needs rewriting. The lock panel is refreshed on every app state, and on every user state once a
 * world is shown.
 */
#include "shell/FocusedStageNamePresenter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"

namespace App {

int32_t FocusedStageNamePresenter::StageCount(int32_t _world) {
    auto* user = GlobalModel::UserState();
    if (!user) return 0;
    const auto& stages = user->StageCountList();
    // The sign is tested before the cast, as a negative world would turn into a huge index.
    return _world >= 0 && static_cast<size_t>(_world) < stages.size() ? stages[_world] : 0;
}

// The line shows the count plus one: a count of 3 gives 4, and an unlisted world gives 1.
std::string FocusedStageNamePresenter::StageText(int32_t _world) {
    return Engine::TextFormat::Format(StringTableModel::GetString(STAGE_TEXT_KEY), StageCount(_world) + 1);
}

std::string FocusedStageNamePresenter::LockDescription(int32_t _world) {
    std::string text = StringTableModel::GetString(LOCK_TITLE_KEY);
    const auto restriction = WorldSettingModel::GetWorldLevelRestriction(_world);
    if (!restriction) return text;
    const auto& targets = restriction->TARGET_WORLD_LIST;
    const auto& conditions = restriction->STAGE_WORLD_CONDITION;
    // A target without its stage condition cannot be described; the pairs go as far as both lists.
    const size_t count = std::min(targets.size(), conditions.size());
    for (size_t i = 0; i < count; ++i) {
        // The last pair takes the closing text: with 3 targets and 2 conditions, i = 1 is the
        // last.
        const char* key = i + 1 == count ? LOCK_LAST_LINE_KEY : LOCK_LINE_KEY;
        const int32_t target = targets[i];
        // A world outside the settings has no name key to look up, so its number counted from 1
        // stands in: target 9 gives "10".
        const std::string worldName =
            target >= 0 && target < WorldSettingModel::GetWorldCount()
                ? StringTableModel::GetString(WorldSettingModel::GetWorldNameKey(target))
                : std::to_string(target + 1);
        text += Engine::TextFormat::Format(StringTableModel::GetString(key), worldName, conditions[i]);
    }
    return text;
}

void FocusedStageNamePresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Subscribe([this](AppState* state) {
            const int32_t world = state->FocusedWorld();
            // OnEnable does not clear shownWorld, so enabling again on the same world does not
            // replay the trigger.
            if (shownWorld != world) {
                shownWorld = world;
                ShowStage(world);
                if (animator) animator->SetTrigger(Appear);
            } else if (shownStageCount != StageCount(world)) {
                // Back from a won stage or after a restart: same world, further on. The line must never
                // lag behind the save, but only a move of the focus replays "Appear".
                ShowStage(world);
            }
            ShowLock(world);
        })
        .AddTo(this);
    if (auto* user = GlobalModel::UserState()) {
        user->AsObservable()
            .Subscribe([this](UserState*) {
                // Until the app state has named a world there is nothing to rewrite.
                if (!shownWorld) return;
                if (shownStageCount != StageCount(*shownWorld)) ShowStage(*shownWorld);
                ShowLock(*shownWorld);
            })
            .AddTo(this);
    }
    if (!StringTableModel::Instance()) return;
    // Noted before subscribing, so a stream that repeats the current table causes no rewrite.
    shownTable = StringTableModel::SelectedTable();
    StringTableModel::AsObservable()
        .Subscribe([this](const std::string& table) {
            if (shownTable == table) return;
            shownTable = table;
            if (shownWorld) ShowStage(*shownWorld);
        })
        .AddTo(this);
}

void FocusedStageNamePresenter::ShowStage(int32_t _world) {
    shownStageCount = StageCount(_world);
    if (textMesh) textMesh->SetText(StageText(_world));
}

void FocusedStageNamePresenter::ShowLock(int32_t _world) {
    auto* user = GlobalModel::UserState();
    // Without a user state the world counts as locked.
    const bool opened = user && user->IsWorldOpened(_world);
    if (lockObj) lockObj->SetActive(!opened);
    if (!opened && lockTexttMesh) lockTexttMesh->SetText(LockDescription(_world));
}

}  // namespace App
