#pragma once
// A scene laid out as the board page has it: the stores beside GlobalModel and the in-game models wired
// into InGameState before it wakes, so every model shares its change subject. The hero and the dice
// table draw from one fixed-sequence generator, sounds are recorded, and the remote configuration holds
// the values given (by default the roll counts [5, 6, 7]).

#include <memory>

#include <nlohmann/json.hpp>

#include "artifacts/model/ArtifactBoardModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "stage/model/AdventureBoardModel.h"
#include "app/SceneDescription.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/FakeRandom.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "stage/SoundRecorder.h"

namespace StageTest {

class StageScene {
public:
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    std::shared_ptr<SoundRecorder> sound = SoundRecorder::Install(scene);
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();

    App::GlobalModel* global = nullptr;
    App::AppState* appState = nullptr;
    App::UserState* userState = nullptr;
    App::InGameState* inGame = nullptr;
    App::InGameUserModel* hero = nullptr;
    App::DiceTableModel* table = nullptr;
    App::QuestBoardModel* quest = nullptr;
    App::DungeonBoardModel* dungeon = nullptr;
    App::ReinforceBoardModel* reinforce = nullptr;
    App::AdventureBoardModel* adventure = nullptr;
    App::ArtifactBoardModel* artifact = nullptr;

    explicit StageScene(const nlohmann::json& remoteValues = {{"BASE_ROLL_COUNT_LIST", "[5, 6, 7]"}}) {
        scene.services().Set<Platform::RemoteConfigService>(
            std::make_shared<Platform::EmbeddedRemoteConfigService>(remoteValues, scene.dispatcher(), true));

        auto& stores = scene.CreateObject("GlobalModel");
        stores.SetActive(false);
        global = &stores.AddComponent<App::GlobalModel>();
        appState = &stores.AddComponent<App::AppState>();
        userState = &stores.AddComponent<App::UserState>();
        inGame = &stores.AddComponent<App::InGameState>();
        global->appState = appState;
        global->userState = userState;
        global->inGameState = inGame;

        App::SceneDescription::AddStageModels(stores, *inGame);
        hero = inGame->InGameUser;
        table = inGame->DiceTable;
        quest = inGame->QuestBoard;
        dungeon = inGame->DungeonBoard;
        reinforce = inGame->ReinforceBoard;
        adventure = inGame->AdventureBoard;
        artifact = inGame->ArtifactBoard;
        hero->Injection(std::shared_ptr<App::Service::IRandomGenerateService>(random));
        table->randomGenerator = random;
        stores.SetActive(true);
    }

    // Free, unselected dice with these faces from slot 0; the other slots empty.
    void Lay(const std::vector<int32_t>& faces) {
        for (size_t i = 0; i < table->diceList.size(); ++i) {
            App::DiceInfo d;
            if (i < faces.size()) {
                d.number = faces[i];
                d.isConsumed = false;
            }
            table->diceList[i] = d;
        }
    }
};

}  // namespace StageTest
