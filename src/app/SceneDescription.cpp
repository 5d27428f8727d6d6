#include "app/SceneDescription.h"

#include "app/pages/ArtifactViewBuilder.h"
#include "app/pages/BattlePageBuilder.h"
#include "app/pages/BoardPageBuilder.h"
#include "app/pages/EconomyPopupBuilder.h"
#include "app/pages/GuidanceOverlayBuilder.h"
#include "app/pages/RewardLegendBuilder.h"
#include "app/pages/ServiceOverlayBuilder.h"
#include "app/pages/ShellViewBuilder.h"
#include "app/pages/ShopPageBuilder.h"
#include "app/pages/SplashPageBuilder.h"
#include "app/pages/StageSelectPageBuilder.h"
#include "app/ReflowDirector.h"
#include "app/ScreenReflow.h"
#include "shell/PageTransitionPresenter.h"
#include "shell/ScreenResolutionPresenter.h"

#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/model/ArtifactBoardModel.h"
#include "config/InAppMessageModel.h"
#include "config/RemoteConfigLoadOrder.h"
#include "config/MetaSettingModel.h"
#include "config/RemoteConfigLoadOrder.h"
#include "persistence/RemoteConfigFetchStep.h"
#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "economy/PurchaseManager.h"
#include "persistence/GameSaveManager.h"
#include "services/NotificationManager.h"
#include "services/SoundManager.h"
#include "services/WebImageDownloadManager.h"
#include "shell/InAppMessagePresenter.h"
#include "stage/BoardLayoutDatabase.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace App {

CoreObjects SceneDescription::BuildCore(Engine::Scene& scene) {
    CoreObjects core;

    // The stores and the stage's models are wired while inactive: the in-game store hands its change
    // subject to its models when it wakes, so they must be in place by then.
    auto& storeObject = scene.CreateObject("GlobalModel");
    storeObject.SetActive(false);
    core.globalModel = &storeObject.AddComponent<GlobalModel>();
    core.appPreSetupState = &storeObject.AddComponent<App::AppPreSetupState>();
    core.appState = &storeObject.AddComponent<App::AppState>();
    core.userState = &storeObject.AddComponent<App::UserState>();
    core.globalModel->appPreSetupState = core.appPreSetupState;
    core.globalModel->appState = core.appState;
    core.globalModel->userState = core.userState;

    auto& stageObject = storeObject.CreateChild("InGame");
    auto& inGame = stageObject.AddComponent<App::InGameState>();
    AddStageModels(stageObject, inGame);
    core.inGameState = &inGame;
    core.globalModel->inGameState = core.inGameState;
    storeObject.SetActive(true);
    // The working copies take their reward connections from the board page's layout.
    BoardLayoutDatabase::Instance()->ApplyTo(inGame);

    // Settings models and managers: one object each, as scene singletons.
    auto& settings = scene.CreateObject("Settings");
    settings.CreateChild("WorldSettingModel").AddComponent<WorldSettingModel>();
    settings.CreateChild("MetaSettingModel").AddComponent<MetaSettingModel>();
    settings.CreateChild("ShopSettingModel").AddComponent<ShopSettingModel>();
    settings.CreateChild("StringTableModel").AddComponent<StringTableModel>();
    settings.CreateChild("ArtifactDatabaseModel").AddComponent<ArtifactDatabaseModel>();
    RemoteConfigLoadOrder::Current().Join(RemoteConfigLoadStage::ARTIFACT_CATALOGUE, "ArtifactDatabaseModel",
                                          [] { ArtifactDatabaseModel::UpdateSetting(); });
    settings.CreateChild("InAppMessageModel").AddComponent<InAppMessageModel>();
    // The messages come last of the settings; their pictures are asked for at once, so the cards find
    // them ready when the player enters.
    RemoteConfigLoadOrder::Current().Join(RemoteConfigLoadStage::IN_APP_MESSAGES, "InAppMessageModel", [] {
        InAppMessageModel::UpdateSetting();
        InAppMessagePresenter::PrefetchPictures();
    });

    auto& managers = scene.CreateObject("Managers");
    managers.CreateChild("GameSaveManager").AddComponent<GameSaveManager>();
    managers.CreateChild("NotificationManager").AddComponent<NotificationManager>();
    managers.CreateChild("WebImageDownloadManager").AddComponent<WebImageDownloadManager>();
    managers.CreateChild("PurchaseManager").AddComponent<PurchaseManager>();
    managers.CreateChild("SoundManager").AddComponent<SoundManager>();  // after AppState: it follows its toggles

    core.fetchStep = &scene.CreateObject("StartUp").AddComponent<RemoteConfigFetchStep>();
    return core;
}

void SceneDescription::AddStageModels(Engine::GameObject& holder, InGameState& inGame) {
    inGame.InGameUser = &holder.CreateChild("InGameUser").AddComponent<InGameUserModel>();
    inGame.DiceTable = &holder.CreateChild("DiceTable").AddComponent<DiceTableModel>();
    inGame.QuestBoard = &holder.CreateChild("QuestBoard").AddComponent<QuestBoardModel>();
    inGame.DungeonBoard = &holder.CreateChild("DungeonBoard").AddComponent<DungeonBoardModel>();
    inGame.ReinforceBoard = &holder.CreateChild("ReinforceBoard").AddComponent<ReinforceBoardModel>();
    inGame.AdventureBoard = &holder.CreateChild("AdventureBoard").AddComponent<AdventureBoardModel>();
    inGame.ArtifactBoard = &holder.CreateChild("ArtifactBoard").AddComponent<ArtifactBoardModel>();
    inGame.ArtifactBoard->Injection([](const std::string& _id) { return ArtifactDatabaseModel::GetArtifactInfo(_id); });
}

void SceneDescription::BuildPages(Engine::Scene& scene, const CoreObjects& core) {
    const size_t firstScreen = scene.Root().children().size();
    SplashPageBuilder::BuildPage(scene, core);
    StageSelectPageBuilder::BuildPage(scene, core);
    BoardPageBuilder::BuildPage(scene, core);
    BattlePageBuilder::BuildPage(scene, core);
    ArtifactViewBuilder::RegisterTemplates(scene);
    ArtifactViewBuilder::BuildBoard(scene, core);
    ArtifactViewBuilder::BuildInventoryPage(scene, core);
    ShopPageBuilder::BuildPage(scene, core);

    BattlePageBuilder::BuildPopups(scene, core);
    EconomyPopupBuilder::BuildPopups(scene, core);
    ArtifactViewBuilder::BuildGachaPopup(scene, core);
    ShellViewBuilder::BuildPopups(scene, core);
    RewardLegendBuilder::Build(scene);
    SplashPageBuilder::BuildPopups(scene, core);

    GuidanceOverlayBuilder::BuildInAppMessages(scene);
    ServiceOverlayBuilder::BuildOverlays(scene, core);
    ShellViewBuilder::BuildOverlays(scene, core);

    // Every screen follows the interface scale: a page by its own arrangement (a page of none stays at
    // the full width and only zooms), a popup's card fitted to the width, an overlay over the width.
    const auto& roots = scene.Root().children();
    for (size_t i = firstScreen; i < roots.size(); ++i) {
        Engine::GameObject& root = *roots[i];
        const bool page = root.GetComponent<PageTransitionPresenter>() && root.name().ends_with("Page");
        // The screen setup stands for the whole reference layout (the window opens at its size): no screen.
        const bool setup = root.GetComponent<ScreenResolutionPresenter>() != nullptr;
        if (root.GetComponent<ScreenReflow>() || page || setup) continue;
        root.AddComponent<ScreenReflow>().arrange = root.Find("Card") ? ScreenReflow::FitCard : ScreenReflow::FitFrame;
    }
    scene.CreateObject("ReflowDirector").AddComponent<ReflowDirector>().ApplyNow();

    // Screens are built inactive so their presenters are wired before they wake.
    for (size_t i = firstScreen; i < roots.size(); ++i) roots[i]->SetActive(true);
}

}  // namespace App
