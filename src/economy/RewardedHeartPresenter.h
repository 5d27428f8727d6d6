#pragma once
// The advertisement offer of the heart popup: clickable exactly while a rewarded advert is ready; a
// watched advert adds "REWARD_HEART_COUNT" hearts (never beyond the maximum) and closes the popup.

#include <optional>

#include "engine/Component.h"
#include "rx/Disposable.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace App {

class RewardedHeartPresenter : public Engine::Component {
public:
    static constexpr const char* REWARD_KEY = "REWARD_HEART_COUNT";
    static constexpr double CLICK_THROTTLE_SECONDS = 0.5;

    Engine::Button* button = nullptr;

    // --- Advert ---
    // Shows an advert when one is ready and waits for its first outcome; returns whether one was shown.
    bool RequestRewardedHeart();
    // What a watched advert pays: the hearts, then the popup closes and its data is cleared.
    static void GrantReward();

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
    void OnDisable() override;

private:
    void ApplyReady(bool ready);

    std::optional<bool> shownReady;
    // Only the latest request waits, so one outcome never pays twice.
    Rx::Disposable pending;
};

}  // namespace App
