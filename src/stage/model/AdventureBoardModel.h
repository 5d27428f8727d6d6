#pragma once
// The adventure board of a world: a path of ten steps with rising thresholds, each passed in order by
// one die showing at least its number, and twelve reward tiles along the path, each paid once the
// steps it is connected to are all passed. Kept per world, played on a working copy.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/ChangeSubject.h"
#include "engine/Component.h"
#include "stage/model/DiceTileInfo.h"
#include "stage/model/RewardTileInfo.h"
#include "stage/model/RewardType.h"

namespace App::Service {
class IRandomGenerateService;
}

namespace App {

class AdventureBoardModel : public Engine::Component {
public:
    AdventureBoardModel();

    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
    // Absent on the world boards unless injected; the working copy shares InGameState's.
    ChangeSubjectPtr Subject;
    int32_t adventureSize = 10;
    int32_t rewardSize = 12;
    // Path order; value is the least face that passes a step, isConsumed marks it passed.
    std::vector<DiceTileInfo> adventureSequnce;
    std::vector<RewardTileInfo> rewardList;

    // --- Generation (the stage is not used) ---
    void GenerateBoard(int32_t _world, int32_t _stage);
    // Throws std::out_of_range when random rewards are needed and no weight is above 0.
    void GenerateReward(int32_t _world, int32_t _stage);

    // --- Working copy and saved boards ---
    // Unpassed steps and uncollected rewards of _ori's content; this board's reward connections stay.
    // Does not notify.
    void CopyFrom(const AdventureBoardModel& _ori);
    // Takes over a saved board's content as it stands; notifies.
    void RestoreBoard(std::vector<DiceTileInfo> _adventureSequnce, std::vector<RewardTileInfo> _rewardList);
    // The board page's reward tiles: one per list, each needing those steps. Notifies.
    void SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections);

    // --- Steps ---
    // Whether _index is the first step not yet passed (false when all are).
    bool IsConsumableBoard(int32_t _index) const;
    // Passes the step when the face reaches its value; false outside the path or for a lower face.
    // Does not check the order and does not notify.
    bool ConsumeBoardByDice(int32_t _index, int32_t _value);

    // --- Rewards ---
    // The rewards that step _index completes, in reward order, each marked collected.
    std::vector<RewardType> GetCollectedReward(int32_t _index);

    // --- Wiring ---
    // Both throw std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);
    void Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService);

private:
    void NotifyChange() const;
};

}  // namespace App
