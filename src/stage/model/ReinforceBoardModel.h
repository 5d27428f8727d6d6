#pragma once
// The reinforce board of a world: a track of ten coin slots filled strictly in order, each with one
// die bought with a stage coin, and twelve reward tiles along the track, each paid once the slots it
// is connected to are all filled. Kept per world, played on a working copy.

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

class ReinforceBoardModel : public Engine::Component {
public:
    ReinforceBoardModel();

    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
    // Absent on the world boards unless injected; the working copy shares InGameState's.
    ChangeSubjectPtr Subject;
    int32_t rainforceSize = 10;
    int32_t rewardSize = 12;
    // Track order; a slot is filled when isCollected, and its value is then the face placed on it.
    std::vector<DiceTileInfo> reinforceSequnce;
    std::vector<RewardTileInfo> rewardList;

    // --- Generation (neither argument shapes the track; the world picks the rewards) ---
    void GenerateBoard(int32_t _world, int32_t _stage);
    // Throws std::out_of_range when random rewards are needed and no weight is above 0.
    void GenerateReward(int32_t _world, int32_t _stage);

    // --- Working copy and saved boards ---
    // Empty slots and uncollected rewards of _ori's content; this board's reward connections stay.
    // Does not notify.
    void CopyFrom(const ReinforceBoardModel& _ori);
    // Takes over a saved board's content as it stands; notifies.
    void RestoreBoard(std::vector<DiceTileInfo> _reinforceSequnce, std::vector<RewardTileInfo> _rewardList);
    // The board page's reward tiles: one per list, each needing those slots. Notifies.
    void SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections);

    // --- Slots ---
    // Whether _index is the first slot not yet filled (false when all are).
    bool IsCollectableBoard(int32_t _index) const;
    // Fills the slot with the face and returns it; -1 and no change outside the track. Does not notify.
    int32_t CollectBoardByDice(int32_t _index, int32_t _value);

    // --- Rewards ---
    // The rewards that slot _index completes, in reward order, each marked collected.
    std::vector<RewardType> GetCollectedReward(int32_t _index);

    // --- Wiring ---
    // Both throw std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);
    void Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService);

private:
    void NotifyChange() const;
};

}  // namespace App
