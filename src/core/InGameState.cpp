/*
 * Prepares the models of a stage and merges their change signals into one stream. StageSetting
 * puts world and stage on the hero, and SetupAllModels then reads the world back to choose which
 * boards to copy, so it has to run second. InjectRnadomDiceInfomation draws on those copies, and
 * the payment it starts can lead back into it.
 */
#include "core/InGameState.h"

#include <stdexcept>
#include <string>

#include "artifacts/model/ArtifactBoardModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Scene.h"
#include "rx/Unit.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "core/RewardUtils.h"

namespace App {

namespace {

template <class Model>
Model& Require(Model* model, const char* name) {
    if (!model) throw std::logic_error(std::string("[InGameState] no ") + name + " in the stage");
    return *model;
}

// A model left unset is skipped here; the stage methods insist on it later through Require.
template <class Model>
void HandOver(Model* model, const ChangeSubjectPtr& subject) {
    if (model) model->Injection(subject);
}

}  // namespace

InGameState::InGameState() : Subject(std::make_shared<ChangeSubject>()) {}

void InGameState::Awake() {
    HandOver(InGameUser, Subject);
    HandOver(DiceTable, Subject);
    HandOver(QuestBoard, Subject);
    HandOver(DungeonBoard, Subject);
    HandOver(ReinforceBoard, Subject);
    HandOver(AdventureBoard, Subject);
    HandOver(ArtifactBoard, Subject);
}

Rx::Observable<InGameState*> InGameState::AsObservable() {
    // StartWith comes after the throttle, so a new subscriber gets the store at once and only
    // later changes wait for the frame limit.
    return Subject->AsObservable()
        .Select([this](const Rx::Unit&) { return this; })
        .ThrottleFrame(1)
        .StartWith(this);
}

void InGameState::StageSetting(int32_t _world, int32_t _stage) {
    auto& hero = Require(InGameUser, "InGameUser");
    hero.SetWorld(_world);
    hero.SetStage(_stage);
}

void InGameState::SetupAllModels(const UserState& _userState) {
    auto& hero = Require(InGameUser, "InGameUser");
    hero.ResetStatus();
    isCollectedItemAFromAd = false;
    isCollectedItemBFromAd = false;
    isCollectedItemCFromAd = false;
    Require(DiceTable, "DiceTable").CleenUpTable();
    auto& artifactBoard = Require(ArtifactBoard, "ArtifactBoard");
    // The id has to be in place before UpdateBoard, which takes no argument.
    artifactBoard.currentArtifactId = _userState.EquipedArtifact();
    artifactBoard.UpdateBoard();

    auto* app = GlobalModel::AppState();
    if (!app) throw std::logic_error("[InGameState] no AppState in the scene for the world boards");
    const int32_t world = hero.World();
    Require(QuestBoard, "QuestBoard").CopyFrom(*app->GetQuestBoard(world));
    Require(DungeonBoard, "DungeonBoard").CopyFrom(*app->GetDungeonBoard(world));
    Require(ReinforceBoard, "ReinforceBoard").CopyFrom(*app->GetReinforceBoard(world));
    Require(AdventureBoard, "AdventureBoard").CopyFrom(*app->GetAdventureBoard(world));
}

void InGameState::InjectRnadomDiceInfomation() {
    auto& quest = Require(QuestBoard, "QuestBoard");
    auto& dungeon = Require(DungeonBoard, "DungeonBoard");
    const int32_t questIndex = quest.GetUnconsumeIndex();
    const int32_t dungeonIndex = dungeon.GetUnconsumeIndex();
    if (questIndex < 0 && dungeonIndex < 0) return;

    // A negative index means the board has no open tile. With quest -1 and dungeon 4 the dungeon
    // tile is taken without a draw; the random pick is made only when both are open.
    bool useDungeon = questIndex < 0;
    if (questIndex >= 0 && dungeonIndex >= 0) useDungeon = scene().random().Range(0, 2) == 1;
    if (useDungeon) {
        // Consumed before paying, because a RANDOM_DICE_TILE reward calls this method again and
        // that call looks for an open tile afresh.
        dungeon.ConsumeBoard(dungeonIndex);
        Utils::RewardUtils::PayReward(dungeon.GetCollectedReward(dungeonIndex));
    } else {
        quest.ConsumeBoard(questIndex);
        Utils::RewardUtils::PayReward(quest.GetCollectedReward(questIndex));
    }
}

}  // namespace App
