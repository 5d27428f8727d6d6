#pragma once
// The rules the four stage boards share: merging a world's predefined faces with random ones,
// shuffling, drawing a board's reward types, handing a world board's rewards to a working copy and
// finding the rewards a used tile completes.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/IRandomGenerateService.h"
#include "stage/model/DiceTileInfo.h"
#include "stage/model/RewardPorb.h"
#include "stage/model/RewardTileInfo.h"
#include "stage/model/RewardType.h"

namespace App {

class BoardUtils {
public:
    BoardUtils() = delete;

    // --- Generation ---
    // _size - |predefined| uniform faces 1..6 followed by the predefined ones (none drawn when the
    // predefined list fills the board).
    static std::vector<int32_t> MergeFaces(Service::IRandomGenerateService& _random,
                                           const std::vector<int32_t>& _predefined, int32_t _size);
    // The tiles of a grid board: the merged faces shuffled, each a plain DICE tile. Throws
    // std::out_of_range (naming _board) when more faces are predefined than the board holds.
    static std::vector<DiceTileInfo> MakeGridTiles(Service::IRandomGenerateService& _random,
                                                   const std::optional<std::vector<int32_t>>& _predefined,
                                                   int32_t _size, const std::string& _board);
    // A double matrix row by row. Throws std::out_of_range (naming _board) when it holds fewer than
    // _size entries, since every tile's fit test reads its entry.
    static std::vector<bool> FlattenPattern(const std::optional<std::vector<std::vector<bool>>>& _matrix,
                                            int32_t _size, const std::string& _board);
    // A uniformly random order: every element gets a fresh random key and the list is sorted by key
    // (ties keep their order).
    template <class T>
    static std::vector<T> Shuffle(Service::IRandomGenerateService& _random, const std::vector<T>& _list);
    // _size - |fixed| weighted draws among the entries weighing more than 0, followed by the fixed
    // rewards, shuffled. Throws std::out_of_range (naming _board) when draws are needed and no entry
    // weighs more than 0.
    static std::vector<RewardType> DrawRewardTypes(Service::IRandomGenerateService& _random,
                                                   const std::vector<RewardType>& _fixed,
                                                   const std::vector<RewardPorb>& _probs, int32_t _size,
                                                   const std::string& _board);
    // Pads the tiles to _size, gives them the types in order, uncollected, and keeps as many tiles as
    // there are types.
    static void AssignRewards(std::vector<RewardTileInfo>& _rewardList, const std::vector<RewardType>& _types,
                              int32_t _size);

    // --- Working copy ---
    // Pairs the own tiles with _ori's in order: each takes the type and collected flag and keeps its
    // own connections; as many tiles remain as the shorter list holds.
    static void CopyRewards(std::vector<RewardTileInfo>& _own, const std::vector<RewardTileInfo>& _ori);
    // One tile per connection list, types kept where a tile already exists.
    static void ApplyLayout(std::vector<RewardTileInfo>& _rewardList,
                            const std::vector<std::vector<int32_t>>& _connections);

    // --- Completion ---
    // The uncollected rewards connected to _index whose connected tiles are all done, in reward
    // order, each marked collected. A connection outside the board is never done.
    static std::vector<RewardType> CollectCompleted(std::vector<RewardTileInfo>& _rewardList, int32_t _index,
                                                    const std::function<bool(int32_t)>& _isDone);

    // --- Random open tile ---
    // One of the indexes, drawn uniformly from the engine's source; -1 when there are none.
    static int32_t PickOne(const std::vector<int32_t>& _indexes);
};

template <class T>
std::vector<T> BoardUtils::Shuffle(Service::IRandomGenerateService& _random, const std::vector<T>& _list) {
    const std::vector<int32_t> keys =
        _random.GetRandomList(0, std::numeric_limits<int32_t>::max() - 1, static_cast<int32_t>(_list.size()));
    std::vector<std::pair<int32_t, T>> keyed;
    keyed.reserve(_list.size());
    for (size_t i = 0; i < _list.size(); ++i) keyed.emplace_back(i < keys.size() ? keys[i] : 0, _list[i]);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> shuffled;
    shuffled.reserve(keyed.size());
    for (auto& entry : keyed) shuffled.push_back(std::move(entry.second));
    return shuffled;
}

}  // namespace App
