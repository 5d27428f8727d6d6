/*
 * Fills boards in two stages, first combining a world's predefined content with random draws for
 * the places left over, then shuffling so that the two kinds mix. Reward types drawn this way are
 * written onto tiles by AssignRewards, while the tile connections come separately from
 * ApplyLayout. CollectCompleted needs both: it walks the connections and asks the calling board,
 * through a callback, which tiles are done. The helpers keep no state of their own.
 */
#include "stage/model/BoardUtils.h"

#include <stdexcept>

#include "engine/Scene.h"
#include "engine/TextFormat.h"

namespace App {

std::vector<int32_t> BoardUtils::MergeFaces(Service::IRandomGenerateService& _random,
                                            const std::vector<int32_t>& _predefined, int32_t _size) {
    // The subtraction is signed and 64 bits wide, because with unsigned sizes 10 - 12 would wrap
    // to a huge count instead of giving -2, which draws nothing.
    const auto missing = static_cast<int32_t>(_size - static_cast<int64_t>(_predefined.size()));
    std::vector<int32_t> faces;
    if (missing > 0) faces = _random.GetRandomList(1, 6, missing);
    faces.insert(faces.end(), _predefined.begin(), _predefined.end());
    return faces;
}

std::vector<DiceTileInfo> BoardUtils::MakeGridTiles(Service::IRandomGenerateService& _random,
                                                    const std::optional<std::vector<int32_t>>& _predefined,
                                                    int32_t _size, const std::string& _board) {
    const std::vector<int32_t> predefined = _predefined.value_or(std::vector<int32_t>{});
    // Checked before merging, since MergeFaces would simply return an oversized list.
    if (static_cast<int64_t>(predefined.size()) > _size) {
        throw std::out_of_range(Engine::TextFormat::Format(
            "[{0}] {1} predefined faces do not fit a board of {2}", _board, predefined.size(), _size));
    }
    std::vector<DiceTileInfo> tiles;
    for (int32_t face : Shuffle(_random, MergeFaces(_random, predefined, _size))) {
        DiceTileInfo tile;
        tile.type = DiceTileType::DICE;
        tile.value = face;
        tiles.push_back(tile);
    }
    return tiles;
}

std::vector<bool> BoardUtils::FlattenPattern(const std::optional<std::vector<std::vector<bool>>>& _matrix,
                                             int32_t _size, const std::string& _board) {
    std::vector<bool> pattern;
    if (_matrix)
        for (const auto& row : *_matrix) pattern.insert(pattern.end(), row.begin(), row.end());
    // Only a shortage is refused; surplus entries stay in the result. An absent matrix counts as
    // zero entries and therefore throws for any positive size.
    if (static_cast<int64_t>(pattern.size()) < _size) {
        throw std::out_of_range(Engine::TextFormat::Format(
            "[{0}] the double pattern holds {1} entries for a board of {2}", _board, pattern.size(), _size));
    }
    return pattern;
}

std::vector<RewardType> BoardUtils::DrawRewardTypes(Service::IRandomGenerateService& _random,
                                                    const std::vector<RewardType>& _fixed,
                                                    const std::vector<RewardPorb>& _probs, int32_t _size,
                                                    const std::string& _board) {
    // Indexes drawn below refer to this filtered list, not to _probs. With weights {0, 30, 70} the
    // candidates are the last two entries, so index 0 means the one weighing 30.
    std::vector<RewardPorb> candidates;
    for (const RewardPorb& entry : _probs)
        if (entry.prob > 0) candidates.push_back(entry);

    std::vector<RewardType> types;
    const auto missing = static_cast<int32_t>(_size - static_cast<int64_t>(_fixed.size()));
    if (missing > 0) {
        if (candidates.empty()) {
            throw std::out_of_range(Engine::TextFormat::Format(
                "[{0}] {1} random rewards are needed but no reward weight is above 0", _board, missing));
        }
        std::vector<int32_t> weights;
        for (const RewardPorb& entry : candidates) weights.push_back(entry.prob);
        for (int32_t index : _random.GetWeightedRandomIndexList(weights, missing)) {
            // A generator that answers outside the candidates falls back on the last one, as a draw of
            // the full weight does.
            const size_t k = index >= 0 && static_cast<size_t>(index) < candidates.size()
                                 ? static_cast<size_t>(index)
                                 : candidates.size() - 1;
            types.push_back(candidates[k].type);
        }
    }
    types.insert(types.end(), _fixed.begin(), _fixed.end());
    // The fixed rewards were appended at the end, so without the shuffle they would always land on
    // the last tiles. If more are fixed than _size, all of them are returned.
    return Shuffle(_random, types);
}

void BoardUtils::AssignRewards(std::vector<RewardTileInfo>& _rewardList,
                               const std::vector<RewardType>& _types, int32_t _size) {
    if (_size > 0 && _rewardList.size() < static_cast<size_t>(_size))
        _rewardList.resize(static_cast<size_t>(_size));
    // Tiles without a type are dropped: 12 tiles and 9 types leave 9. A list already longer than
    // _size is cut only to the number of types, and surplus types are ignored.
    if (_rewardList.size() > _types.size()) _rewardList.resize(_types.size());
    for (size_t i = 0; i < _rewardList.size(); ++i) {
        _rewardList[i].type = _types[i];
        _rewardList[i].isCollected = false;
        _rewardList[i].extraData.reset();
    }
}

void BoardUtils::CopyRewards(std::vector<RewardTileInfo>& _own, const std::vector<RewardTileInfo>& _ori) {
    // The own list can shrink here but not grow: 12 own tiles against 9 leave 9, while 5 own tiles
    // stay 5.
    if (_own.size() > _ori.size()) _own.resize(_ori.size());
    for (size_t i = 0; i < _own.size(); ++i) {
        _own[i].type = _ori[i].type;
        _own[i].isCollected = _ori[i].isCollected;
        _own[i].extraData.reset();
    }
}

void BoardUtils::ApplyLayout(std::vector<RewardTileInfo>& _rewardList,
                             const std::vector<std::vector<int32_t>>& _connections) {
    // Resizing keeps the leading tiles with their type and collected flag, drops surplus ones and
    // adds default tiles where the layout is longer.
    _rewardList.resize(_connections.size());
    for (size_t i = 0; i < _connections.size(); ++i) _rewardList[i].connectedBoardList = _connections[i];
}

std::vector<RewardType> BoardUtils::CollectCompleted(std::vector<RewardTileInfo>& _rewardList, int32_t _index,
                                                     const std::function<bool(int32_t)>& _isDone) {
    std::vector<RewardType> completed;
    for (RewardTileInfo& reward : _rewardList) {
        // A reward is paid once: asking again for the same tile must not pay it twice.
        if (reward.isCollected) continue;
        const auto& connected = reward.connectedBoardList;
        // Limits the payout to rewards touching the tile just used. It also keeps out a reward
        // without connections, for which the all_of test below would be true.
        if (std::find(connected.begin(), connected.end(), _index) == connected.end()) continue;
        // For a reward connected to 2 and 3, using 2 first pays nothing because 3 is open; using 3
        // afterwards pays it.
        if (!std::all_of(connected.begin(), connected.end(), _isDone)) continue;
        reward.isCollected = true;
        completed.push_back(reward.type);
    }
    return completed;
}

int32_t BoardUtils::PickOne(const std::vector<int32_t>& _indexes) {
    if (_indexes.empty()) return -1;
    // This draw comes from the current scene's source, not from an injected generator as in the
    // other helpers. The size is passed as the upper bound, so the lookup relies on Range
    // excluding it.
    const int32_t k = Engine::Scene::Current().random().Range(0, static_cast<int32_t>(_indexes.size()));
    return _indexes[static_cast<size_t>(k)];
}

}  // namespace App
