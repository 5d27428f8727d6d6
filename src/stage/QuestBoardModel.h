#pragma once
// The quest board of a world: nine dice tiles, each asking for a die of one face (a pair on a double
// tile), and seven reward tiles, each paid once the dice tiles it is connected to are all used up.
// A world keeps its board until the world is won; every stage plays on a fresh working copy, which
// brings its own reward connections (the board page's layout) and shares the stage's change subject.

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

class QuestBoardModel : public Engine::Component {
public:
    QuestBoardModel();

    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
    // Absent on the world boards unless injected; the working copy shares InGameState's.
    ChangeSubjectPtr Subject;
    int32_t MatrixSize = 9;
    int32_t rewardSize = 7;
    std::vector<DiceTileInfo> tileMatrix;  // grid order, row by row
    std::vector<bool> doubleTilePattern;   // per tile: asks for a pair
    std::vector<RewardTileInfo> rewardList;

    // --- Generation (the stage is not used: a quest board depends only on its world) ---
    // Throws std::out_of_range when the world's settings give more predefined faces than tiles or a
    // double pattern shorter than the board.
    void GenerateBoard(int32_t _world, int32_t _stage);
    // Throws std::out_of_range when random rewards are needed and no weight is above 0.
    void GenerateReward(int32_t _world, int32_t _stage);

    // --- Working copy and saved boards ---
    // Open tiles and uncollected rewards of _ori's content; this board's reward connections stay.
    // Does not notify.
    void CopyFrom(const QuestBoardModel& _ori);
    // Takes over a saved board's content as it stands; notifies.
    void RestoreBoard(std::vector<DiceTileInfo> _tileMatrix, std::vector<bool> _doubleTilePattern,
                      std::vector<RewardTileInfo> _rewardList);
    // The board page's reward tiles: one per list, each needing those tiles. Types are kept where a
    // tile already exists; new tiles are empty. Notifies.
    void SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections);

    // --- Tiles ---
    // Neither collected nor used up; false outside the board.
    bool IsConsumableBoard(int32_t _index) const;
    std::optional<DiceTileInfo> GetDiceTileInfo(int32_t _index) const;
    // False outside the board or the pattern.
    bool GetDiceDoubleInfo(int32_t _index) const;
    // Marks the tile used up and notifies; an index outside the board is ignored.
    void ConsumeBoard(int32_t _index);
    // A random tile not used up (engine's source), or -1 when all are.
    int32_t GetUnconsumeIndex() const;

    // --- Rewards ---
    // The rewards that tile _index completes, in reward order, each marked collected.
    std::vector<RewardType> GetCollectedReward(int32_t _index);

    // --- Wiring ---
    // Both throw std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);
    void Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService);

private:
    void NotifyChange() const;
};

}  // namespace App
