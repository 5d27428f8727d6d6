#pragma once
// Drives the roll button: a click rolls the dice and spends a roll while rolls remain, and opens the
// battle once none is left.

#include "engine/Component.h"

namespace App {

class RollButtonElementView;

class RollButtonPresenter : public Engine::Component {
public:
    // Clicks closer together than this (game seconds) count once.
    static constexpr double CLICK_THROTTLE_SECONDS = 0.2;

    RollButtonElementView* buttonView = nullptr;

protected:
    void OnEnable() override;

private:
    void OnRollClicked();
};

}  // namespace App
