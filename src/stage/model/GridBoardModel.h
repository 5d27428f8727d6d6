#pragma once
// A 3x3 grid of dice tiles with a double-tile pattern and reward tiles connected to them: what the
// quest and dungeon boards have in common. Each board decides which world settings it is generated
// from and how a tile is used up; reading tiles, paying rewards, restoring and copying are shared.
// Not placed on its own: the name given by the derived board keeps its error messages its own.

#include <cstdint>
#include <memory>
#include <optional>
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

class GridBoardModel : public Engine::Component {
public:
    std::shared_ptr<Service::IRandomGenerateService> randomGenerator;
    // Absent on the world boards unless injected; the working copy shares InGameState's.
    ChangeSubjectPtr Subject;
    int32_t rewardSize = 7;
    std::vector<DiceTileInfo> tileMatrix;  // grid order, row by row
    std::vector<bool> doubleTilePattern;   // per tile: asks for a pair
    std::vector<RewardTileInfo> rewardList;

    // --- Saved boards ---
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
    // A random tile not used up (engine's source), or -1 when all are.
    int32_t GetUnconsumeIndex() const;

    // --- Rewards ---
    // The rewards that tile _index completes, in reward order, each marked collected.
    std::vector<RewardType> GetCollectedReward(int32_t _index);

    // --- Wiring ---
    // Throws std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);

protected:
    // _boardName must outlive the board (a string literal); it prefixes the error messages.
    explicit GridBoardModel(const char* _boardName);

    // Open tiles and uncollected rewards of _ori's content; this board's reward connections stay.
    // Protected so that each board only copies from its own kind. Does not notify.
    void CopyGridFrom(const GridBoardModel& _ori);
    void NotifyChange() const;

    const char* boardName;
};

}  // namespace App
