#pragma once
// The status bar of the board page: stage name, hero hit points, level and stage coins. Changes are
// animated (hit points either way, level and coins when they rise), except the first value shown
// after the bar becomes active.

#include <cstdint>
#include <optional>

#include "engine/Component.h"

namespace App {

class StageNameElementView;
class HpElementView;
class LevelElementView;
class CreditElementView;
class InGameState;

class InGameStatusPresenter : public Engine::Component {
public:
    StageNameElementView* nameView = nullptr;
    HpElementView* hpView = nullptr;
    LevelElementView* levelView = nullptr;
    CreditElementView* creditView = nullptr;

protected:
    void OnEnable() override;

private:
    void Show(const InGameState& state);

    std::optional<int32_t> shownHp;
    std::optional<int32_t> shownLevel;
    std::optional<int32_t> shownCredit;
};

}  // namespace App
