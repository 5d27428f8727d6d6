/*
 * Works out which of four states a daily race reward is in and shows the matching widgets. StateOf
 * derives the state from its arguments alone, ShowReward fills all four widget groups, and
 * ShowState switches between them without refilling.
 */
#include "economy/RewardButton.h"

#include "config/StringTableModel.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace App {

namespace {

void Fill(ButtonInfo& info, const std::string& iconKey, int32_t amount, const char* descriptionKey) {
    if (info.icon) info.icon->sprite = iconKey;
    if (info.amountText) info.amountText->SetText(std::to_string(amount));
    if (info.descriptionText) info.descriptionText->SetText(StringTableModel::GetString(descriptionKey));
}

}  // namespace

RewardButton::State RewardButton::StateOf(int64_t _progress, int64_t _threshold, int64_t _maskAcceptReward,
                                          int64_t _maskAcceptRewardAd, int32_t _index) {
    // Each reward owns one bit of a signed 64-bit mask, so indexes 0 to 62 are usable and bit 63
    // is the sign.
    if (_index < 0 || _index >= 63 || _progress < _threshold) return State::INACTIVE;
    // With enough progress, a claim mask of binary 101 and an advert mask of 001 give END for
    // index 0, NORMAL for 1 and AD for 2.
    const bool n = (_maskAcceptReward >> _index) & 1;
    const bool a = (_maskAcceptRewardAd >> _index) & 1;
    if (!n && !a) return State::NORMAL;
    if (n && !a) return State::AD;
    return State::END;
}

void RewardButton::ShowReward(const DailyRaceRewardData& _reward, const std::string& _iconKey) {
    Fill(inactive, _iconKey, _reward.amount, "TEXT_DAILY_RACE_RECIVE_BUTTON");
    Fill(normal, _iconKey, _reward.amount, "TEXT_DAILY_RACE_RECIVE_BUTTON");
    Fill(ad, _iconKey, _reward.amount_ad, "TEXT_DAILY_RACE_RECIVE_BUTTON_AD");
    Fill(end, _iconKey, _reward.amount_ad, "TEXT_DAILY_RACE_RECIVE_BUTTON_END");
}

void RewardButton::ShowState(State _state) {
    shown = _state;
    if (inactive.root) inactive.root->SetActive(_state == State::INACTIVE);
    if (normal.root) normal.root->SetActive(_state == State::NORMAL);
    if (ad.root) ad.root->SetActive(_state == State::AD);
    if (end.root) end.root->SetActive(_state == State::END);
}

}  // namespace App
