/*
 * Holds the player's data and reports changes made through its setters. A saving setter stores the
 * value, saves if the store is initialized and then notifies, so values set before that flag are
 * not written back. Other setters only store and notify, and save nothing themselves. Hearts and
 * daily race data also depend on the game clock of AppState, and gains of gacha tickets feed the
 * counters in accumulateGachaList.
 */
#include "core/UserState.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "config/MetaSettingModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/TimeUtils.h"
#include "core/GameSaves.h"
#include "rx/Unit.h"

namespace App {

namespace {

const AppState& RequireAppState() {
    auto* app = GlobalModel::AppState();
    if (!app) throw std::logic_error("[UserState] no AppState in the scene for the game clock");
    return *app;
}

}  // namespace

UserState::UserState() : Subject(std::make_shared<ChangeSubject>()) {}

Rx::Observable<UserState*> UserState::AsObservable() {
    // The throttle merges a frame's changes into one, while StartWith, placed after it, gives a
    // new subscriber the store without waiting.
    return Subject->AsObservable()
        .Select([this](const Rx::Unit&) { return this; })
        .ThrottleFrame(1)
        .StartWith(this);
}

void UserState::NotifyChange() const {
    Subject->OnNext(Rx::Unit{});
}

void UserState::SetContextId(const std::string& value) {
    contextId = value;
    NotifyChange();
}

void UserState::SetLtvDict(const std::map<std::string, double>& value) {
    ltvDict = value;
    NotifyChange();
}

void UserState::SetPurchaseCount(int64_t value) {
    // Stored before saving, because the save call carries no value.
    purchaseCount = value;
    if (initialized) GameSaves::Current().SavePurchaseCount();
    NotifyChange();
}

void UserState::SetAccumulateGachaList(const std::vector<int64_t>& value) {
    accumulateGachaList = value;
    NotifyChange();
}

void UserState::SetTryCount(const std::vector<int64_t>& value) {
    tryCount = value;
    NotifyChange();
}

void UserState::SetIsLastGameWin(bool value) {
    isLastGameWin = value;
    if (initialized) GameSaves::Current().SaveUserLastGameResult();
    NotifyChange();
}

void UserState::SetStageCountList(const std::vector<int32_t>& value) {
    stageCountList = value;
    NotifyChange();
}

void UserState::SetDailyRace(const DailyRaceData& value) {
    dailyRace = value;
    NotifyChange();
}

void UserState::SetCredit(int64_t value) {
    credit = value;
    if (initialized) GameSaves::Current().SaveInventoryCredit();
    NotifyChange();
}

void UserState::SetHeart(int32_t value) {
    // Compares against the old heart count, so this has to come before the assignment below. The
    // timer starts only on the step from full to below full; a further loss leaves the time
    // already set.
    if (value <= MAX_HEART - 1 && heart >= MAX_HEART) {
        nextHeartTimeStamp =
            RequireAppState().GetCurrentTimeStamp() + MetaSettingModel::GetHeartRefreshTime();
    } else if (value >= MAX_HEART) {
        // At full hearts no refill is pending, which -1 marks.
        nextHeartTimeStamp = -1;
    }
    heart = std::clamp(value, 0, MAX_HEART);
    if (initialized) GameSaves::Current().SaveInventoryHeart();
    NotifyChange();
}

void UserState::SetNextHeartTimeStamp(int64_t value) {
    nextHeartTimeStamp = value;
    NotifyChange();
}

void UserState::SetDiamond(int64_t value) {
    diamond = value;
    if (initialized) GameSaves::Current().SaveInventoryDiamond();
    NotifyChange();
}

void UserState::SetItemA(int32_t value) {
    itemA = value;
    if (initialized) GameSaves::Current().SaveInventoryItem(ShopItemType::ITEM_A);
    NotifyChange();
}

void UserState::SetItemB(int32_t value) {
    itemB = value;
    if (initialized) GameSaves::Current().SaveInventoryItem(ShopItemType::ITEM_B);
    NotifyChange();
}

void UserState::SetItemC(int32_t value) {
    itemC = value;
    if (initialized) GameSaves::Current().SaveInventoryItem(ShopItemType::ITEM_C);
    NotifyChange();
}

void UserState::SetItemGachaSilver(int32_t value) {
    SetGachaTicket(itemGachaSilver, value, SILVER_SINGLE_GAIN, SILVER_TEN_GAIN, ShopItemType::GACHA_SILVER);
}

void UserState::SetItemGachaGold(int32_t value) {
    SetGachaTicket(itemGachaGold, value, GOLD_SINGLE_GAIN, GOLD_TEN_GAIN, ShopItemType::GACHA_GOLD);
}

void UserState::SetGachaTicket(int32_t& field, int32_t value, int32_t singleIndex, int32_t tenIndex,
                               ShopItemType type) {
    // Until the store is initialized the count is taken over as it is; otherwise loaded stock
    // would be counted as a gain.
    if (initialized) {
        // Taken before the field changes, in 64 bits so that the difference cannot overflow. Going
        // from 3 to 4 is a gain of 1, from 3 to 13 one of 10, and spending gives a negative gain
        // that is not counted.
        const int64_t gain = int64_t{value} - int64_t{field};
        // Gains of 2 to 9 tickets come from no offer of the shop and are counted nowhere.
        if (gain > 9) {
            // The at call throws std::out_of_range when the list is too short, and the ticket
            // count is then still the old one.
            ++accumulateGachaList.at(tenIndex);
        } else if (gain == 1) {
            ++accumulateGachaList.at(singleIndex);
        }
        field = value;
        GameSaves::Current().SaveInventoryItem(type);
    } else {
        field = value;
    }
    NotifyChange();
}

void UserState::SetEquipedArtifact(const std::string& value) {
    equipedArtifact = value;
    if (initialized) GameSaves::Current().SaveUserEquipedArtifact();
    NotifyChange();
}

void UserState::SetOwnedArtifactList(const std::vector<std::string>& value) {
    ownedArtifactList = value;
    NotifyChange();
}

void UserState::UpdateOwnedArtifactList(const std::string& _artifactId) {
    ownedArtifactList.push_back(_artifactId);
    NotifyChange();
}

bool UserState::IsWorldOpened(int32_t _targetWorld) const {
    const auto restriction = WorldSettingModel::GetWorldLevelRestriction(_targetWorld);
    if (!restriction) return true;
    const auto& worlds = restriction->TARGET_WORLD_LIST;
    const auto& conditions = restriction->STAGE_WORLD_CONDITION;
    // The lists are read as pairs; entries beyond the shorter one have no partner and are ignored.
    const size_t pairs = std::min(worlds.size(), conditions.size());
    for (size_t i = 0; i < pairs; ++i) {
        const int32_t world = worlds[i];
        // A world the saved progress does not reach yet has cleared no stage.
        const int32_t cleared =
            world >= 0 && static_cast<size_t>(world) < stageCountList.size() ? stageCountList[world] : 0;
        // Every pair must hold: with a condition of 10, a world with 9 cleared stages keeps the
        // target closed.
        if (cleared < conditions[i]) return false;
    }
    return true;
}

void UserState::UpdateStageCountList(int32_t _index) {
    // The list is not grown here, so it must already have an entry for the world.
    if (_index < 0 || static_cast<size_t>(_index) >= stageCountList.size()) {
        throw std::out_of_range("[UserState] no stage count for world " + std::to_string(_index));
    }
    ++stageCountList[_index];
    NotifyChange();
}

void UserState::ParseDailyRaceData(const Platform::Document& _data) {
    // Read into a copy, so that a malformed value leaves the record as it was.
    DailyRaceData race = dailyRace;
    const std::array<std::pair<const char*, int64_t*>, 5> fields{{
        {"lastClearDate", &race.lastClearDate},
        {"publishDate", &race.publishDate},
        {"currentProgress", &race.currentProgress},
        {"maskAcceptReward", &race.maskAcceptReward},
        {"maskAcceptRewardAd", &race.maskAcceptRewardAd},
    }};
    for (const auto& [key, field] : fields) {
        // An absent key keeps the value the record already had.
        if (_data.contains(key)) *field = _data.at(key).get<int64_t>();
    }

    using Mirel_Utils::TimeUtils;
    const int64_t now = RequireAppState().GetCurrentTimeStamp();
    // Local midnight as a stamp: on a device in UTC, 100000 gives 86400.
    const int64_t dayStart = TimeUtils::DateTimeToUnixTimeStamp(
        TimeUtils::DatePart(TimeUtils::UnixTimeStampToDateTime(static_cast<double>(now))));
    // A record published before today starts over: with that midnight, 80000 resets progress and
    // masks while 90000 keeps them. lastClearDate survives the reset.
    if (race.publishDate < 0 || race.publishDate < dayStart) {
        race.currentProgress = 0;
        race.maskAcceptReward = 0;
        race.maskAcceptRewardAd = 0;
        race.publishDate = now;
    }
    // Reached only after the clock lookup has succeeded too, so a missing AppState also leaves the
    // record unchanged.
    dailyRace = race;
}

}  // namespace App
