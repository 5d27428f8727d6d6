#pragma once
// Binds a heart counter to the player's hearts: the count and the countdown follow every change of the
// player state, and a click opens the heart popup, only while the player has no heart left. Used where a
// heart counter stands outside the status panel (the heart popup shows one).

#include "engine/Component.h"

namespace App {

class HeartElementView;

class HeartElementPresenter : public Engine::Component {
public:
    HeartElementView* view = nullptr;

    // --- Clicks ---
    // Reports the open-popup event and opens the heart popup when the player has no heart; returns
    // whether it did.
    static bool OpenHeartPopupIfEmpty();

protected:
    void OnEnable() override;
};

}  // namespace App
