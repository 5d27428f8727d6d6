#pragma once
// The model of the battle page: the battle's state machine, both fighters' statuses for the battle,
// the skip flags shared by the skip control and the playback, and the chosen battle speed. One
// instance serves every battle of the run, so the speed carries over from one battle to the next.

#include <cstdint>
#include <vector>

#include "battle/BattleState.h"
#include "battle/BattleStateTransition.h"
#include "battle/model/CharacterStatus.h"
#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace App {

class BattleManageModel : public Engine::Component {
public:
    static constexpr const char* TIME_SCALE_LIST_KEY = "BATTLE_TIME_SCALE_LIST";
    static constexpr const char* HERO_COOLTIME_LIST_KEY = "HERO_COOLTIME_LIST";
    // Below this a fighter's cool time would let it strike endlessly without the battle clock moving.
    static constexpr double MIN_COOLTIME = 0.1;

    // The table a scene uses unless it supplies its own: the fight's phases in order, and giving up
    // from any state before the end.
    static std::vector<BattleStateTransition> DefaultTransitionData();

    std::vector<BattleStateTransition> transitionData = DefaultTransitionData();
    CharacterStatus heroStatus;
    CharacterStatus villainStatus;
    Rx::ReactiveProperty<int32_t> timeScaleIndex{0};
    bool isSkipEnable = false;
    bool battleSkipTriggered = false;

    // --- State ---
    BattleState CurrentState() const { return currentState; }
    // The states entered; of several entered in one frame only the first is delivered.
    Rx::Observable<BattleState> OnStateChangedAsObservable() const;
    // Back to BEFORE_START, announced, whatever the table says.
    void InitState();
    // Moves only along a transition of the table; any other request is logged and ignored.
    void TransitionTo(BattleState _targetState);

    // --- Battle set-up ---
    // Both statuses for the stage being played (villain from the world's template plus the stage's
    // villain buff, hero from the stage's hero status) and clears the skip flags.
    void SetupStatus();

    // --- Speed ---
    // The entry of "BATTLE_TIME_SCALE_LIST" at timeScaleIndex (the last entry past the end); 1 when
    // the list cannot be read.
    float timeScale() const;
    // At least 1, so the speed control can always cycle.
    int32_t timeScaleListCount() const;

private:
    BattleState currentState = BattleState::BEFORE_START;
    Rx::Subject<BattleState> _subject;
};

}  // namespace App
