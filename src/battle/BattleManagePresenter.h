#pragma once
// The battle page: computes the whole fight from the two statuses the moment the page opens, plays it
// back with the figures' animations and the gauges, and ends it in exactly one of the victory and the
// defeat routines, at the end of the playback, on a skip, or when the player gives up.

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/ActionLog.h"
#include "battle/MappedBattleStateAttribute.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace App {

class BattleManageModel;
class BattleHpView;
class BattleCoolTimeView;

class BattleManagePresenter : public Engine::Component {
public:
    static constexpr double START_WAIT_SECONDS = 3;
    // A fight still undecided after this many attacks ends as a defeat: the hero ran out of time.
    static constexpr size_t MAX_ACTION_COUNT = 100000;
    static constexpr const char* HERO_TEMPLATE_KEY = "NORMAL_HERO";
    static constexpr const char* STATE_TYPE_KEY = "StateType";
    static constexpr const char* HIT_KEY = "Hit";
    // The animator float set with each hit: the hit points it takes.
    static constexpr const char* HIT_DAMAGE_KEY = "HitDamage";
    static constexpr int32_t STATE_HIT = 0;
    static constexpr int32_t STATE_ATTACK = 1;
    static constexpr int32_t STATE_WINNER = 2;
    static constexpr int32_t STATE_LOSER = 3;

    Engine::Animator* heroAnimator = nullptr;
    Engine::Animator* villainAnimator = nullptr;
    BattleHpView* heroHpView = nullptr;
    BattleHpView* villainHpView = nullptr;
    BattleCoolTimeView* heroCoolTimeView = nullptr;
    Engine::GameObject* victoryPopupObj = nullptr;
    Engine::GameObject* defeatPopupObj = nullptr;
    Engine::GameObject* backgroundAncor = nullptr;
    Engine::GameObject* heroAnchor = nullptr;
    Engine::GameObject* villainAnchor = nullptr;
    BattleManageModel* model = nullptr;

    std::vector<ActionLog> logList;
    std::optional<Engine::RoutineId> workerRoutine;

    // --- Battle ---
    // The battlefield and both figures of the stage's world, replacing those of the last battle.
    void RoadBattlefield();
    // The whole fight from the model's statuses; the last entry decides it.
    void CalcResult();
    // The playback, in game time paced by the battle speed.
    Engine::Routine BattleWorker();
    // Whether the victory or the defeat routine has run for this battle.
    bool IsBattleEnded() const { return endRoutineStarted; }

    // --- End of battle ---
    static constexpr MappedBattleStateAttribute OnBattleWinState{BattleState::GAME_CLEAR};
    Engine::Routine OnBattleWin();
    static constexpr MappedBattleStateAttribute OnBattleLoseState{BattleState::GAME_OVER};
    Engine::Routine OnBattleLose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void StopWorker();
    void StartEndRoutine(bool win);
    void ServeSkip();
    double PacedSeconds(double seconds) const;

    bool endRoutineStarted = false;
    Engine::GameObject* placedBackground = nullptr;
};

}  // namespace App
