/*
 * Drives the victory popup: OnEnable resets the reward panels and flags, writes the texts,
 * connects the buttons and starts the delayed reveal. Update keeps the advert button in step with
 * whether an advert is ready. An advert click leads through a single outcome to PayDiamondBonus,
 * which credits the diamonds and swaps the active reward panel for the inactive one.
 */
#include "battle/VictoryPopupPresenter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/BattleResultUtils.h"
#include "platform/RemoteConfigAccess.h"
#include "platform/RemoteConfigError.h"
#include "config/StringTableModel.h"
#include "core/GlobalModel.h"
#include "core/model/RandomGenerateService.h"
#include "core/UserState.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "services/AdsManager.h"

namespace App {

namespace {

void SetText(Engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

VictoryPopupPresenter::VictoryPopupPresenter()
    : generater(std::make_shared<Service::RandomGenerateService>()) {}

void VictoryPopupPresenter::OnEnable() {
    SetShown(rewardActiveObj, true);
    SetShown(rewardInactiveObj, false);
    // A request left unanswered by an earlier showing would otherwise make OnClickAdButton ignore
    // every click.
    adRequestPending = false;
    shownAdReady.reset();

    SetText(popupTitleTextMesh, StringTableModel::GetString("BATTLE_TEXT_VICTORY_TITLE"));
    // The coin amount is only displayed here; the user's balance is not touched.
    SetText(coinRewardTextMesh,
            Engine::TextFormat::Format(
                StringTableModel::GetString("BATTLE_TEXT_VICTORY_COIN_REWARD"),
                Mirel_Utils::RemoteConfigAccess::GetValue(REWARD_COIN_AMOUNT_KEY).LongValue()));
    SetText(adRewardTextMesh, StringTableModel::GetString("BATTLE_TEXT_VICTORY_AD_REWARD"));
    SetText(adButtonTextMesh, StringTableModel::GetString("BATTLE_TEXT_VICTORY_AD_BUTTON"));
    SetText(backToLobbyButtonTextMesh, StringTableModel::GetString("BATTLE_TEXT_VICTORY_BACK_TO_LOBBY"));
    SetText(moveToNextButtonTextMesh, StringTableModel::GetString("BATTLE_TEXT_VICTORY_MOVE_TO_NEXT"));
    // Sets the advert button's state at once instead of leaving it to the next update.
    Update();

    if (adButton)
        adButton->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { OnClickAdButton(); }).AddTo(this);
    if (backToLobbyButton)
        backToLobbyButton->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) { OnClickBackToLobby(); })
            .AddTo(this);
    if (moveToNextButton)
        moveToNextButton->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) { OnClickMoveToNext(); })
            .AddTo(this);
    StartRoutine(Appear());
}

// Takes back what Appear set, so the popup is hidden again until the next delay has passed.
void VictoryPopupPresenter::OnDisable() {
    if (animator) animator->SetBool(ACTIVE_KEY, false);
    SetShown(background, false);
}

void VictoryPopupPresenter::Update() {
    const bool ready = AdsManager::IsReady();
    // An empty optional equals neither true nor false, so the first call after the reset in
    // OnEnable sets the button; later calls write only on a change.
    if (shownAdReady == ready) return;
    shownAdReady = ready;
    if (adButton) adButton->interactable = ready;
}

Engine::Routine VictoryPopupPresenter::Appear() {
    co_await Engine::WaitSeconds{APPEAR_DELAY_SECONDS};
    if (animator) animator->SetBool(ACTIVE_KEY, true);
    SetShown(background, true);
}

void VictoryPopupPresenter::OnClickAdButton() {
    // One advert at a time: the outcome stream is shared, so a second request before the first outcome
    // would pay that one outcome twice.
    if (adRequestPending || !AdsManager::IsReady()) return;
    auto outcome = AdsManager::TriggerRewardedAds();
    // No outcome stream means no advert was started; the flag stays clear, so the player can click
    // again.
    if (!outcome) return;
    // Raised before subscribing: if the outcome arrived during Subscribe, raising it afterwards
    // would undo the handler's reset and block later requests.
    adRequestPending = true;
    outcome->Take(1)
        .Subscribe([this](bool watched) {
            // Cleared for either outcome, so an advert that was not watched to its reward can be
            // followed by another request.
            adRequestPending = false;
            if (watched) PayDiamondBonus();
        })
        .AddTo(this);
}

// The drawn index is itself the number of diamonds: with weights {50, 30, 20}, index 2 pays 2 and
// index 0 pays none, while a negative result is raised to 0.
void VictoryPopupPresenter::PayDiamondBonus() {
    std::vector<int32_t> weights;
    // A configuration error is logged and leaves the list empty, so the panels still switch and
    // show an amount of 0.
    try {
        weights = Mirel_Utils::RemoteConfigAccess::GetList<int32_t>(REWARD_DIAMOND_PROB_LIST_KEY);
    } catch (const Mirel_Utils::RemoteConfigError& e) {
        Engine::Log::Error(e.what());
    }
    // An empty or unreadable weight list draws no index; the watched advert then pays nothing.
    const int32_t amount =
        generater && !weights.empty() ? std::max(generater->GetWeightedRnadomIndex(weights), 0) : 0;
    if (auto* user = GlobalModel::UserState()) user->SetDiamond(user->Diamond() + amount);
    SetText(rewardInactiveTextMesh,
            Engine::TextFormat::Format(StringTableModel::GetString("BATTLE_TEXT_VICTORY_DIAMOND_REWARD"),
                                       amount));
    // Swapped after the text is set, so the panel appears with its amount already written.
    SetShown(rewardActiveObj, false);
    SetShown(rewardInactiveObj, true);
}

void VictoryPopupPresenter::OnClickBackToLobby() {
    BattleResultUtils::BackToLobby(true);
}

void VictoryPopupPresenter::OnClickMoveToNext() {
    // EnterStage reads the stage from the user's saved count, so that count must already have been
    // raised for this to open the next stage.
    BattleResultUtils::EnterStage(true);
}

}  // namespace App
