#pragma once
// The daily race popup (DAILY_RACE): the progress bar toward the race's goal, the step thresholds, one
// reward button per step with its normal and advert claims, and the time left until the race renews.

#include <cstdint>
#include <string>
#include <vector>

#include "economy/RewardButton.h"
#include "economy/model/DailyRaceRewardData.h"
#include "engine/Component.h"
#include "rx/Disposable.h"

namespace Engine {
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class DailyRacePopupPresenter : public Engine::Component {
public:
    static constexpr const char* STEP_LIST_KEY = "DAILY_RACE_PROGRESS_STEP_LIST";
    static constexpr const char* REWARD_LIST_KEY = "DAILY_RACE_REWARD_LIST";

    Engine::Label* titleText = nullptr;
    Engine::Label* remainTimeText = nullptr;
    Engine::Label* progressText = nullptr;
    float maxSize = 529.4117f;
    Engine::GameObject* progressMask = nullptr;
    std::vector<Engine::Label*> frontStepTexts;
    std::vector<Engine::Label*> backStepTexts;
    std::vector<RewardButton*> rewardButtons;
    std::vector<Engine::GameObject*> effects;
    Engine::Image* closeCap = nullptr;
    Engine::Image* closeBase = nullptr;
    Engine::Label* closeText = nullptr;
    // One icon per reward type (index = type).
    std::vector<std::string> iconList;

    // --- Settings (empty lists when the remote values are missing or malformed, logged) ---
    static std::vector<int64_t> StepList();
    static std::vector<DailyRaceRewardData> RewardList();
    // The width of the bar: progress (at most the goal) over the goal; empty without a goal above 0.
    static float BarWidth(int64_t _progress, const std::vector<int64_t>& _steps, float _maxSize);

    // --- View ---
    void UpdateView();
    void ShowStates();

    // --- Claims (true when paid) ---
    bool ClaimNormal(int32_t _index);
    // Shows an advert and pays amount_ad when it was watched; false when none could be shown.
    bool ClaimAd(int32_t _index);

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
    void OnDisable() override;

private:
    bool Pay(int32_t _index, int32_t _amount, bool _byAd);

    std::vector<int64_t> steps;
    std::vector<DailyRaceRewardData> rewards;
    std::string remainFormat;
    Rx::Disposable pendingAd;
};

}  // namespace App
