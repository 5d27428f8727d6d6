#pragma once
// The stage being played: the hero status, the dice table, the working copies of the focused world's
// four boards and the artifact board. The models are the scene's, set before this store's object becomes
// active; on creation the store hands each of them its own change subject, so a change of any model
// reaches the observers of the store, at most once per frame.

#include <cstdint>

#include "core/model/ChangeSubject.h"
#include "engine/Component.h"
#include "rx/Observable.h"

namespace App {

class InGameUserModel;
class DiceTableModel;
class QuestBoardModel;
class DungeonBoardModel;
class ReinforceBoardModel;
class AdventureBoardModel;
class ArtifactBoardModel;
class UserState;

class InGameState : public Engine::Component {
public:
    InGameState();

    ChangeSubjectPtr Subject;
    InGameUserModel* InGameUser = nullptr;
    DiceTableModel* DiceTable = nullptr;
    QuestBoardModel* QuestBoard = nullptr;
    DungeonBoardModel* DungeonBoard = nullptr;
    ReinforceBoardModel* ReinforceBoard = nullptr;
    AdventureBoardModel* AdventureBoard = nullptr;
    ArtifactBoardModel* ArtifactBoard = nullptr;
    // Whether the item was already obtained from an advertisement during this stage.
    bool isCollectedItemAFromAd = false;
    bool isCollectedItemBFromAd = false;
    bool isCollectedItemCFromAd = false;

    // --- Observation ---
    Rx::Observable<InGameState*> AsObservable();

    // --- Stage entry ---
    // Throws std::logic_error when a model it needs is missing.
    void StageSetting(int32_t _world, int32_t _stage);
    // Fresh hero, empty table, the equipped artifact's board and working copies of the world's boards.
    void SetupAllModels(const UserState& _userState);

    // --- Bonus ---
    // Uses up one random open quest or dungeon tile and pays its rewards; nothing when none is open.
    void InjectRnadomDiceInfomation();

protected:
    void Awake() override;
};

}  // namespace App
