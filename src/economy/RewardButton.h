#pragma once
// A reward of the daily race popup in its four states: inactive (threshold not reached), normal
// (claimable), ad (claimed, claimable once more with an advert) and end (both claims taken). Exactly one
// state's root is shown.

#include <cstdint>
#include <string>

#include "economy/ButtonInfo.h"
#include "economy/model/DailyRaceRewardData.h"
#include "engine/Component.h"

namespace App {

class RewardButton : public Engine::Component {
public:
    enum class State : int32_t { INACTIVE = 0, NORMAL = 1, AD = 2, END = 3 };

    ButtonInfo inactive;
    ButtonInfo normal;
    ButtonInfo ad;
    ButtonInfo end;

    // The state of reward i: reached when the progress is at its threshold; n and a its claim bits.
    static State StateOf(int64_t _progress, int64_t _threshold, int64_t _maskAcceptReward,
                         int64_t _maskAcceptRewardAd, int32_t _index);
    // Icon and amounts of the reward in every state, with the localised descriptions.
    void ShowReward(const DailyRaceRewardData& _reward, const std::string& _iconKey);
    // Shows the root of the state and hides the others.
    void ShowState(State _state);
    State Shown() const { return shown; }

private:
    State shown = State::INACTIVE;
};

}  // namespace App
