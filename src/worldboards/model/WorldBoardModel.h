#pragma once
// What every world skill board shares: dice tiles with a double pattern, reward tiles connected to them,
// a change subject of its own (not the stage's) and the contract the board page plays it through. Each
// kind sets its own starting state and may change what fits, what a placement does and what it pays.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "stage/model/DiceTileInfo.h"
#include "stage/model/RewardTileInfo.h"
#include "stage/model/RewardType.h"

namespace App {

class IWorldBoardStage;

class WorldBoardModel : public Engine::Component {
public:
    std::vector<DiceTileInfo> tileMatrix;  // tile order
    std::vector<bool> doubleTilePattern;   // per tile: asks for a pair
    std::vector<RewardTileInfo> rewardList;
    // Made by ResetBoard (or the first subscription) when absent.
    std::shared_ptr<Rx::Subject<Rx::Unit>> Subject;
    // The stage the board is played on; set by the board's presenter.
    IWorldBoardStage* stage = nullptr;

    // --- Notification ---
    // One notification at once, then one per change of the board (not coalesced).
    Rx::Observable<Rx::Unit> AsObservable();

    // --- Contract ---
    // The starting state of the kind for a new stage; notifies.
    virtual void ResetBoard() = 0;
    // Absent outside the board.
    std::optional<DiceTileInfo> GetDiceTileInfo(int32_t _index) const;
    // False outside the board or the pattern.
    bool GetDiceDoubleInfo(int32_t _index) const;
    // By default: the tile is not consumed and the selection fits it. Throws std::logic_error without a stage.
    virtual bool IsConsumable(int32_t _index) const;
    // Marks the tile consumed (an index outside the board does nothing); notifies.
    virtual void ConsumeBoard(int32_t _index);
    // By default pays every reward the tile completes, in reward order, in one payment (even an empty
    // one); notifies. Throws std::logic_error without a stage.
    virtual void CollectReward(int32_t _index);
    // The rewards the tile completes, each marked collected, without paying.
    std::vector<RewardType> GetCollectedReward(int32_t _index);

    // --- Reuse ---
    // A board kept for the next stage is put back as its template built it before it wakes, so that its
    // reset starts from what a new board starts from. A kind with state of its own keeps that too.
    virtual void KeepAsBuilt();
    virtual void PutBackAsBuilt();

protected:
    void EnsureSubject();
    void Notify();
    bool IsInside(int32_t _index) const;
    bool IsFreeAndFits(int32_t _index) const;
    IWorldBoardStage& Stage() const;

    // --- Starting state helpers ---
    // Every tile open and of the type; the face kept when value is absent; the pattern one entry per tile.
    void ResetTiles(DiceTileType _type, std::optional<int32_t> _value, bool _isDouble, bool _isJocker,
                    bool _pattern);
    // Every reward uncollected, of the type when one is given.
    void ResetRewards(std::optional<RewardType> _type);

    // --- Collection helpers ---
    // The indexes of the rewards the tile completes (connected to it, every tile of theirs consumed and not
    // yet collected), in reward order. Not marked.
    std::vector<size_t> CompletedBy(int32_t _index) const;
    // Marks the rewards collected and pays their types, with their extra data when asked; notifies.
    void PayCollected(const std::vector<size_t>& _rewards, bool _withExtraData);
    // Every reward connected to the tile carries the value (an empty value for none); no notification.
    void SetExtraData(int32_t _index, std::any _extraData);

private:
    struct Built {
        std::vector<DiceTileInfo> tileMatrix;
        std::vector<bool> doubleTilePattern;
        std::vector<RewardTileInfo> rewardList;
    };
    Built built;
};

}  // namespace App
