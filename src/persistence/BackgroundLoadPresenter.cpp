/*
 * Watches the application state's current page and, on a change to the target page, rebuilds the
 * backgrounds for the world focused at that moment. Load empties both anchors first, then Place
 * turns a key into a template name and builds that template under its anchor. A key without a name
 * or template leaves the anchor empty.
 */
#include "persistence/BackgroundLoadPresenter.h"

#include <string>
#include <vector>

#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "shell/common/ViewTemplateDatabase.h"

namespace App {

void BackgroundLoadPresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Select([](AppState* state) { return state->CurrentPage(); })
        .DistinctUntilChanged()
        .Where([this](PageType page) { return page == targetPageType; })
        .Subscribe([this](PageType) {
            if (auto* state = GlobalModel::AppState()) Load(state->FocusedWorld());
        })
        .AddTo(this);
}

void BackgroundLoadPresenter::Load(int32_t world) {
    Clear(anchor);
    Clear(anchorFront);
    Place(WorldSettingModel::GetBattleFieldKey(world), anchor);
    // World 2 on the board page gives the key INGAME_BOARD_BACKGROUND_2.
    if (targetPageType == PageType::INGMAE_BOARD)
        Place(Engine::TextFormat::Format(INGAME_BOARD_BACKGROUND_KEY, world), anchorFront);
}

void BackgroundLoadPresenter::Clear(Engine::GameObject* parent) {
    if (!parent) return;
    // The children are copied to a separate list first, so destroying one cannot disturb the loop
    // if the parent's own list changes.
    std::vector<Engine::GameObject*> children;
    for (const auto& child : parent->children()) children.push_back(child.get());
    for (auto* child : children) child->Destroy();
}

void BackgroundLoadPresenter::Place(const std::string& key, Engine::GameObject* parent) {
    if (!parent) return;
    const auto name = ViewTemplateDatabase::Instance()->GetStageBackgroundObject(key);
    if (!name) {
        Engine::Log::Warning("[BackgroundLoadPresenter] no stage background for " + key);
        return;
    }
    auto* instance = scene().templates().Instantiate(*name, *parent);
    if (!instance) return;
    // Made inactive, fitted to its anchor, then woken.
    instance->SetActive(false);
    instance->rect.localScale = {1, 1};
    instance->rect.Stretch();
    instance->SetActive(true);
}

}  // namespace App
