#pragma once
// The advertisement offer of the heart popup: clickable exactly while a rewarded advert is ready and the
// day's advert hearts are not used up; a watched advert adds "REWARD_HEART_COUNT" hearts (never beyond
// the maximum, nor beyond what is left of the day's "REWARD_HEART_DAILY_LIMIT") and closes the popup.
// Without the cap adverts would make the hearts' waiting time meaningless. The count of the day is kept
// in the device preferences and starts again at local midnight of the game's clock. A configuration
// without the setting leaves the adverts uncapped (the shipped content sets it).

#include <cstdint>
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
    static constexpr const char* DAILY_LIMIT_KEY = "REWARD_HEART_DAILY_LIMIT";
    static constexpr const char* DAY_PREFERENCE_KEY = "REWARDED_HEART_DAY";
    static constexpr const char* COUNT_PREFERENCE_KEY = "REWARDED_HEART_COUNT";

    Engine::Button* button = nullptr;

    // --- Advert ---
    // Shows an advert when one is ready and waits for its first outcome; returns whether one was shown.
    bool RequestRewardedHeart();
    // What a watched advert pays: the hearts, then the popup closes and its data is cleared.
    static void GrantReward();
    // Advert hearts the player may still get today (0 once the day's limit is reached; the largest
    // count without a limit).
    static int64_t HeartsLeftToday();

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
    void OnDisable() override;

private:
    void ApplyReady(bool ready);

    std::optional<bool> shownReady;
    struct Inputs {
        bool adReady = false;
        int64_t timeStamp = 0;
        uint64_t preferences = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    std::optional<Inputs> lastInputs;
    // Only the latest request waits, so one outcome never pays twice.
    Rx::Disposable pending;
};

}  // namespace App
