/*
 * Draws the daily race and pays its step rewards. UpdateView runs when the popup opens, and on a
 * string table change while it is open; it loads steps and rewards into the members that
 * ShowStates and the claims then work from. A click goes through ClaimNormal or ClaimAd, which
 * judge by the state the button last showed, to Pay, which adds the goods, marks the claim, saves
 * and redraws the states. An advert claim waits in pendingAd between the click and the advert's
 * result.
 */
#include "economy/DailyRacePopupPresenter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/RemoteConfigAccess.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GameSaves.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "economy/model/DailyRaceCalendar.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "shell/common/ColorDatabase.h"

namespace App {

namespace {

bool IsOpen() {
    auto* app = GlobalModel::AppState();
    return app && app->CurrentPopup() == MiniPopupType::DAILY_RACE;
}

// A next-heart time above 0 stands for missing hearts here; ClaimAd and Pay both use it to decide
// whether a heart reward may be taken.
bool HeartRefillRuns() {
    auto* user = GlobalModel::UserState();
    return user && user->NextHeartTimeStamp() > 0;
}

}  // namespace

// --- Settings ---

std::vector<int64_t> DailyRacePopupPresenter::StepList() {
    try {
        return Mirel_Utils::RemoteConfigAccess::GetList<int64_t>(STEP_LIST_KEY);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[DailyRacePopupPresenter] ") + e.what());
        return {};
    }
}

std::vector<DailyRaceRewardData> DailyRacePopupPresenter::RewardList() {
    try {
        const auto text = Mirel_Utils::RemoteConfigAccess::GetValue(REWARD_LIST_KEY).StringValue();
        // Parsing and conversion share one try block, so a single malformed entry empties the
        // whole list rather than shifting the rewards against their steps.
        return nlohmann::json::parse(text).get<std::vector<DailyRaceRewardData>>();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[DailyRacePopupPresenter] ") + REWARD_LIST_KEY + ": " + e.what());
        return {};
    }
}

float DailyRacePopupPresenter::BarWidth(int64_t _progress, const std::vector<int64_t>& _steps, float _maxSize) {
    // A race without steps, or with a goal of 0 or less, has nothing to fill.
    if (_steps.empty() || _steps.back() <= 0) return 0;
    const int64_t goal = _steps.back();
    // With steps 3, 5, 10 and a full width of 500, progress 7 gives 7 * 500 / 10 = 350, progress
    // 12 is held at 10 and gives 500, and a negative progress gives 0.
    const int64_t shown = std::clamp<int64_t>(_progress, 0, goal);
    return static_cast<float>(static_cast<double>(shown) * _maxSize / static_cast<double>(goal));
}

// --- Lifecycle ---

void DailyRacePopupPresenter::OnEnable() {
    // The popup is built awake before the settings arrive: it reads them each time it opens.
    if (auto* app = GlobalModel::AppState()) {
        // Reduces the stream of state changes to the moments of opening. Other changes while the
        // popup is open do not redraw it, which is why Pay calls ShowStates itself.
        app->AsObservable()
            .Select([](AppState* state) { return state->CurrentPopup() == MiniPopupType::DAILY_RACE; })
            .DistinctUntilChanged()
            .Where([](bool open) { return open; })
            .Subscribe([this](bool) {
                remainFormat = StringTableModel::GetString("TEXT_DAILY_RACE_REMAIN_TIME");
                UpdateView();
            })
            .AddTo(this);
    }
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        RewardButton* reward = rewardButtons[i];
        if (!reward) continue;
        // Captured by value, so each handler keeps its own position; the same index selects the
        // step, the reward, the effect and the claim bit.
        const auto index = static_cast<int32_t>(i);
        if (reward->normal.button)
            reward->normal.button->OnClickAsObservable()
                .Subscribe([this, index](const Rx::Unit&) { ClaimNormal(index); })
                .AddTo(this);
        if (reward->ad.button)
            reward->ad.button->OnClickAsObservable()
                .Subscribe([this, index](const Rx::Unit&) { ClaimAd(index); })
                .AddTo(this);
    }
    StringTableModel::AsObservable()
        .Subscribe([this](const std::string&) {
            remainFormat = StringTableModel::GetString("TEXT_DAILY_RACE_REMAIN_TIME");
            // A closed popup needs no redraw, as opening it runs UpdateView anyway.
            if (IsOpen()) UpdateView();
        })
        .AddTo(this);
}

// An advert that ends after the popup is disabled pays nothing, and its callback no longer reaches
// this object.
void DailyRacePopupPresenter::OnDisable() { pendingAd.Dispose(); }

void DailyRacePopupPresenter::Update() {
    auto* user = GlobalModel::UserState();
    auto* app = GlobalModel::AppState();
    if (!user || !app || !IsOpen()) return;
    // The advert claims take a tap only while an advert can be shown.
    const bool adReady = AdsManager::IsReady();
    for (RewardButton* reward : rewardButtons)
        if (reward && reward->ad.button) reward->ad.button->interactable = adReady;
    if (!remainTimeText) return;
    const int64_t now = app->GetCurrentTimeStamp();
    const int64_t lastClear = user->DailyRace().lastClearDate;
    // Without a last clear date the countdown runs to the end of the current day.
    const int64_t end = DailyRaceCalendar::StartOfNextDay(lastClear > 0 ? lastClear : now);
    remainTimeText->SetText(Engine::TextFormat::Format(remainFormat, DailyRaceCalendar::FormatRemaining(end - now)));
}

// --- View ---

void DailyRacePopupPresenter::UpdateView() {
    auto* user = GlobalModel::UserState();
    if (!user) return;
    steps = StepList();
    rewards = RewardList();
    const int64_t goal = steps.empty() ? 0 : steps.back();
    // With a goal of 10, a progress of 12 reads as 10. The inner max keeps the upper bound from
    // falling below 0, since std::clamp is undefined when its bounds are reversed.
    const int64_t shown = std::clamp<int64_t>(user->DailyRace().currentProgress, 0, std::max<int64_t>(goal, 0));

    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string text = std::to_string(steps[i]);
        if (i < frontStepTexts.size() && frontStepTexts[i]) frontStepTexts[i]->SetText(text);
        if (i < backStepTexts.size() && backStepTexts[i]) backStepTexts[i]->SetText(text);
    }
    if (progressMask) progressMask->rect.sizeDelta.x = BarWidth(user->DailyRace().currentProgress, steps, maxSize);
    for (size_t i = 0; i < rewards.size() && i < rewardButtons.size(); ++i) {
        if (!rewardButtons[i]) continue;
        // A negative type falls back to the first icon; a type beyond the icon list passes an
        // empty name.
        const auto type = static_cast<size_t>(std::max(0, rewards[i].type));
        rewardButtons[i]->ShowReward(rewards[i], type < iconList.size() ? iconList[type] : std::string());
    }
    ShowStates();
    if (progressText)
        progressText->SetText(
            Engine::TextFormat::Format(StringTableModel::GetString("TEXT_DAILY_RACE_PROGRESS"), shown, goal));
    if (auto* colors = ColorDatabase::Instance()) {
        if (closeCap) closeCap->color = colors->GetColorFromTable("POPUP_DAILY_RACE_DARK_BUTTON_TOP");
        if (closeBase) closeBase->color = colors->GetColorFromTable("POPUP_DAILY_RACE_DARK_BUTTON_BOTTOM");
        if (closeText) closeText->color = colors->GetColorFromTable("POPUP_DAILY_RACE_DARK_BUTTON_TEXT");
    }
}

void DailyRacePopupPresenter::ShowStates() {
    auto* user = GlobalModel::UserState();
    if (!user) return;
    const DailyRaceData& race = user->DailyRace();
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        if (!rewardButtons[i]) continue;
        // A button without a step never becomes reachable.
        const int64_t threshold = i < steps.size() ? steps[i] : INT64_MAX;
        rewardButtons[i]->ShowState(RewardButton::StateOf(race.currentProgress, threshold, race.maskAcceptReward,
                                                          race.maskAcceptRewardAd, static_cast<int32_t>(i)));
    }
}

// --- Claims ---

bool DailyRacePopupPresenter::ClaimNormal(int32_t _index) {
    if (_index < 0 || static_cast<size_t>(_index) >= rewardButtons.size() || !rewardButtons[_index]) return false;
    // After a payment ShowStates has redrawn the button from the new claim bits, so a second tap
    // is judged against those.
    if (rewardButtons[_index]->Shown() != RewardButton::State::NORMAL) return false;
    // The remote reward list may be shorter than the row of buttons.
    if (static_cast<size_t>(_index) >= rewards.size()) return false;
    return Pay(_index, rewards[_index].amount, false);
}

bool DailyRacePopupPresenter::ClaimAd(int32_t _index) {
    if (_index < 0 || static_cast<size_t>(_index) >= rewardButtons.size() || !rewardButtons[_index]) return false;
    if (rewardButtons[_index]->Shown() != RewardButton::State::AD) return false;
    if (static_cast<size_t>(_index) >= rewards.size() || !AdsManager::IsReady()) return false;
    // Copied because UpdateView may reload the rewards while the advert plays; the amount paid
    // stays the one offered at the tap.
    const DailyRaceRewardData reward = rewards[_index];
    // Checked before the advert, so that nobody watches one for a heart that Pay would then
    // refuse.
    if (reward.type == DailyRaceRewardData::TYPE_HEART && !HeartRefillRuns()) return false;
    // Only one claim waits at a time; otherwise a single advert result could pay two of them.
    pendingAd.Dispose();
    // Subscribed before the advert is triggered, so even an immediate result is caught. Take(1)
    // ends the wait after one result, earned or not.
    pendingAd = AdsManager::AsObservable().Take(1).Subscribe([this, _index, reward](const bool& earned) {
        // The race may have renewed while the advert played: only a claim still open is paid.
        if (!earned || !rewardButtons[_index]) return;
        ShowStates();
        if (rewardButtons[_index]->Shown() == RewardButton::State::AD) Pay(_index, reward.amount_ad, true);
    });
    // True here means that the advert was started; the payment follows in the callback above.
    if (AdsManager::TriggerRewardedAds()) return true;
    // Without this the claim would stay waiting and take the result of a later advert as its own.
    pendingAd.Dispose();
    return false;
}

// Adds the goods first and marks the claim only if that succeeded. An unknown reward type, or a
// heart when none is missing, leaves the claim bit unset and the player state unchanged.
bool DailyRacePopupPresenter::Pay(int32_t _index, int32_t _amount, bool _byAd) {
    auto* user = GlobalModel::UserState();
    if (!user || static_cast<size_t>(_index) >= rewards.size()) return false;
    bool paid = true;
    switch (rewards[_index].type) {
        case DailyRaceRewardData::TYPE_CREDIT: user->SetCredit(user->Credit() + _amount); break;
        case DailyRaceRewardData::TYPE_DIAMOND: user->SetDiamond(user->Diamond() + _amount); break;
        case DailyRaceRewardData::TYPE_HEART:
            // Hearts are claimed only while some are missing; the claim stays for later.
            if (HeartRefillRuns()) {
                user->SetHeart(user->Heart() + _amount);
            } else {
                paid = false;
            }
            break;
        default: paid = false; break;
    }
    if (!paid) {
        ShowStates();
        return false;
    }
    // Changes a copy and hands it back through SetDailyRace. Each step owns one bit of the mask:
    // index 2 adds 4, so a mask of 1 becomes 5. The 64-bit one keeps the shift from being done in
    // a narrower int.
    DailyRaceData race = user->DailyRace();
    (_byAd ? race.maskAcceptRewardAd : race.maskAcceptReward) |= int64_t{1} << _index;
    user->SetDailyRace(race);
    if (static_cast<size_t>(_index) < effects.size() && effects[_index]) {
        // Switching off first restarts an effect still active from an earlier claim.
        effects[_index]->SetActive(false);
        effects[_index]->SetActive(true);
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_GET_REWARD");
    // Saved after both the goods and the claim bit are set, so one save carries the two together.
    GameSaves::Current().SaveUserState();
    ShowStates();
    return true;
}

}  // namespace App
