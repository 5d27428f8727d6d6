#pragma once
// The dungeon board of a world: the quest board's risky twin, nine dice tiles and seven reward tiles
// drawn from the world's dungeon settings. Filling a tile costs the hero hit points (the presenter's
// rule); the model itself only knows tiles and rewards. Kept per world, played on a working copy.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/ChangeSubject.h"
#include "engine/Component.h"
#include "stage/DiceTileInfo.h"
#include "stage/RewardTileInfo.h"
#include "stage/RewardType.h"

namespace App::Service {
class IRandomGenerateService;
}

namespace App {

class DungeonBoardModel : public Engine::Component {
public:
    DungeonBoardModel();

    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
    // Absent on the world boards unless injected; the working copy shares InGameState's.
    ChangeSubjectPtr Subject;
    int32_t matrixSize = 9;
    int32_t rewardSize = 7;
    std::vector<DiceTileInfo> tileMatrix;  // grid order, row by row
    std::vector<bool> doubleTilePattern;   // per tile: asks for a pair
    std::vector<RewardTileInfo> rewardList;

    // --- Generation (the stage is not used) ---
    // Throws std::out_of_range when the world's settings give more predefined faces than tiles or a
    // double pattern shorter than the board.
    void GenerateBoard(int32_t _world, int32_t _stage);
    // Throws std::out_of_range when random rewards are needed and no weight is above 0.
    void GenerateReward(int32_t _world, int32_t _stage);

    // --- Working copy and saved boards ---
    // Open tiles and uncollected rewards of _ori's content; this board's reward connections stay.
    // Does not notify.
    void CopyFrom(const DungeonBoardModel& _ori);
    // Takes over a saved board's content as it stands; notifies.
    void RestoreBoard(std::vector<DiceTileInfo> _tileMatrix, std::vector<bool> _doubleTilePattern,
                      std::vector<RewardTileInfo> _rewardList);
    // The board page's reward tiles: one per list, each needing those tiles. Notifies.
    void SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections);

    // --- Tiles ---
    bool IsConsumableBoard(int32_t _index) const;
    std::optional<DiceTileInfo> GetDiceTileInfo(int32_t _index) const;
    bool GetDiceDoubleInfo(int32_t _index) const;
    // False outside the board or on a tile already used up; otherwise uses it up, notifies, true.
    bool ConsumeBoard(int32_t _index);
    // A random tile not used up (engine's source), or -1 when all are.
    int32_t GetUnconsumeIndex() const;

    // --- Rewards ---
    // The rewards that tile _index completes, in reward order, each marked collected.
    std::vector<RewardType> GetCollectedReward(int32_t _index);

    // --- Wiring ---
    // Throws std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);

private:
    void NotifyChange() const;
};

}  // namespace App
