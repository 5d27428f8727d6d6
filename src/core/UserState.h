#pragma once
// The player's holdings and progress. Once the saved data has been loaded (initialized), each setter of a
// saved value also saves it, so nothing else ever has to remember to save a field. Observers receive the
// whole store at most once per frame (AsObservable).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/model/ChangeSubject.h"
#include "core/model/ShopItemType.h"
#include "economy/model/DailyRaceData.h"
#include "engine/Component.h"
#include "platform/Document.h"
#include "rx/Observable.h"

namespace App {

class UserState : public Engine::Component {
public:
    static constexpr int32_t MAX_HEART = 5;
    static constexpr const char* DEFAULT_ARTIFACT = "ARTIFACT_TEXT_DEFAULT";
    // Indexes of AccumulateGachaList.
    static constexpr int32_t SILVER_SINGLE_GAIN = 0;
    static constexpr int32_t SILVER_TEN_GAIN = 1;
    static constexpr int32_t GOLD_SINGLE_GAIN = 2;
    static constexpr int32_t GOLD_TEN_GAIN = 3;

    UserState();

    ChangeSubjectPtr Subject;
    // Set once the saved data has been loaded; from then on setters save.
    bool initialized = false;

    // --- Observation ---
    Rx::Observable<UserState*> AsObservable();

    // --- Account (not saved by their setters) ---
    const std::string& ContextId() const { return contextId; }
    void SetContextId(const std::string& value);
    // Total purchase spend per ISO currency code.
    const std::map<std::string, double>& LtvDict() const { return ltvDict; }
    void SetLtvDict(const std::map<std::string, double>& value);
    int64_t PurchaseCount() const { return purchaseCount; }
    void SetPurchaseCount(int64_t value);

    // --- Progress ---
    // Gacha tickets gained: silver singles, silver tens, gold singles, gold tens.
    const std::vector<int64_t>& AccumulateGachaList() const { return accumulateGachaList; }
    void SetAccumulateGachaList(const std::vector<int64_t>& value);
    // Stage entries per world.
    const std::vector<int64_t>& TryCount() const { return tryCount; }
    void SetTryCount(const std::vector<int64_t>& value);
    bool IsLastGameWin() const { return isLastGameWin; }
    void SetIsLastGameWin(bool value);
    // Stages cleared per world, which is also the 0-based number of the world's current stage.
    const std::vector<int32_t>& StageCountList() const { return stageCountList; }
    void SetStageCountList(const std::vector<int32_t>& value);
    const DailyRaceData& DailyRace() const { return dailyRace; }
    void SetDailyRace(const DailyRaceData& value);

    // --- Currencies and items ---
    int64_t Credit() const { return credit; }
    void SetCredit(int64_t value);
    // Clamped to 0..MAX_HEART; dropping below the maximum starts the refill clock, reaching it stops it.
    int32_t Heart() const { return heart; }
    void SetHeart(int32_t value);
    // When the next heart is due, -1 for none; not saved by its own setter (it goes with the hearts).
    int64_t NextHeartTimeStamp() const { return nextHeartTimeStamp; }
    void SetNextHeartTimeStamp(int64_t value);
    int64_t Diamond() const { return diamond; }
    void SetDiamond(int64_t value);
    int32_t ItemA() const { return itemA; }
    void SetItemA(int32_t value);
    int32_t ItemB() const { return itemB; }
    void SetItemB(int32_t value);
    int32_t ItemC() const { return itemC; }
    void SetItemC(int32_t value);
    // After loading, a gain of one ticket counts as a single gain and a gain of ten or more as a ten-gain.
    int32_t ItemGachaSilver() const { return itemGachaSilver; }
    void SetItemGachaSilver(int32_t value);
    int32_t ItemGachaGold() const { return itemGachaGold; }
    void SetItemGachaGold(int32_t value);

    // --- Artifacts ---
    const std::string& EquipedArtifact() const { return equipedArtifact; }
    void SetEquipedArtifact(const std::string& value);
    const std::vector<std::string>& OwnedArtifactList() const { return ownedArtifactList; }
    void SetOwnedArtifactList(const std::vector<std::string>& value);
    // Appends without a duplicate check; notifies, does not save.
    void UpdateOwnedArtifactList(const std::string& _artifactId);

    // --- Worlds ---
    // Whether every unlock condition of the world holds; a world without conditions is open.
    bool IsWorldOpened(int32_t _targetWorld) const;
    // One more stage cleared in the world; notifies, does not save. Throws std::out_of_range.
    void UpdateStageCountList(int32_t _index);

    // --- Daily race ---
    // Takes the record's keys present in the saved map, then starts a new race when the saved one began
    // before today's local midnight. Neither notifies nor saves. A value that is not an integer throws
    // nlohmann::json::exception.
    void ParseDailyRaceData(const Platform::Document& _data);

private:
    void NotifyChange() const;
    void SetGachaTicket(int32_t& field, int32_t value, int32_t singleIndex, int32_t tenIndex,
                        ShopItemType type);

    std::string contextId;
    std::map<std::string, double> ltvDict;
    int64_t purchaseCount = 0;
    std::vector<int64_t> accumulateGachaList = std::vector<int64_t>(4, 0);
    std::vector<int64_t> tryCount = std::vector<int64_t>(3, 0);
    bool isLastGameWin = false;
    int64_t credit = 900;
    int32_t heart = MAX_HEART;
    int64_t nextHeartTimeStamp = -1;
    int64_t diamond = 30;
    int32_t itemA = 0;
    int32_t itemB = 0;
    int32_t itemC = 0;
    int32_t itemGachaSilver = 0;
    int32_t itemGachaGold = 0;
    std::string equipedArtifact = DEFAULT_ARTIFACT;
    DailyRaceData dailyRace;
    std::vector<std::string> ownedArtifactList = {DEFAULT_ARTIFACT};
    std::vector<int32_t> stageCountList = std::vector<int32_t>(4, 0);
};

}  // namespace App
