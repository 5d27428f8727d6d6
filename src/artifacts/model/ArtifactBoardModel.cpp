#include "artifacts/model/ArtifactBoardModel.h"

#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "rx/Unit.h"

namespace App {

void ArtifactBoardModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject) throw std::logic_error("[ArtifactBoardModel] Injection of a null change subject");
    Subject = std::move(_subject);
}

void ArtifactBoardModel::Injection(CatalogueLookup _catalogue) {
    if (!_catalogue) throw std::logic_error("[ArtifactBoardModel] Injection of a null catalogue");
    catalogue = std::move(_catalogue);
}

void ArtifactBoardModel::ChangeArtifactId(const std::string& _id) { currentArtifactId = _id; }

DiceTileInfo ArtifactBoardModel::TileFromCode(int32_t _code) {
    DiceTileInfo tile;
    tile.type = DiceTileType::DICE;
    tile.value = _code % 10;  // keeps the sign: -13 is a joker that shows 3
    tile.isDouble = _code > 9;
    tile.isJocker = _code < 0;
    tile.isUpper = false;
    tile.isCollected = false;
    tile.isConsumed = _code == 0;
    tile.threshold = 0;
    return tile;
}

void ArtifactBoardModel::UpdateBoard() {
    currentArtifactInfo = catalogue ? catalogue(currentArtifactId) : std::nullopt;
    tileMatrix.clear();
    rewardList.clear();
    if (!currentArtifactInfo) {
        Engine::Log::Warning("[ArtifactBoardModel] no artifact \"" + currentArtifactId +
                             "\" in the catalogue: the stage has no artifact board");
    } else {
        for (const auto& line : currentArtifactInfo->diceTiles) {
            auto& tiles = tileMatrix.emplace_back();
            for (int32_t code : line) tiles.push_back(TileFromCode(code));
        }
        for (const ArtifactReward& reward : currentArtifactInfo->rewardTiles) rewardList.push_back(reward.StageCopy());
    }
    if (Subject) Subject->OnNext(Rx::Unit{});
}

std::optional<DiceTileInfo> ArtifactBoardModel::GetDiceTileInfo(const ArtifactPosition& _pos) const {
    const DiceTileInfo* tile = TileAt(_pos);
    if (!tile) return std::nullopt;
    return *tile;
}

bool ArtifactBoardModel::GetDiceDoubleInfo(const ArtifactPosition& _pos) const {
    const DiceTileInfo* tile = TileAt(_pos);
    return tile && tile->isDouble;
}

void ArtifactBoardModel::ConsumeBoard(const ArtifactPosition& _pos) {
    if (DiceTileInfo* tile = TileAt(_pos)) tile->isConsumed = true;
}

void ArtifactBoardModel::UpdateExtraData(const ArtifactPosition& _pos, std::any _extraData) {
    for (ArtifactReward& reward : rewardList)
        if (reward.IsConnectedTo(_pos)) reward.extraData = _extraData;
}

std::vector<std::any> ArtifactBoardModel::GetExtraData(const ArtifactPosition& _pos) const {
    std::vector<std::any> list;
    for (const ArtifactReward& reward : rewardList)
        if (IsComplete(reward, _pos)) list.push_back(reward.extraData);
    return list;
}

std::vector<RewardType> ArtifactBoardModel::GetCollectedReward(const ArtifactPosition& _pos) {
    std::vector<RewardType> list;
    for (ArtifactReward& reward : rewardList)
        if (IsComplete(reward, _pos)) {
            list.push_back(reward.type);
            reward.isCollected = true;
        }
    return list;
}

bool ArtifactBoardModel::IsComplete(const ArtifactReward& _reward, const ArtifactPosition& _pos) const {
    // A collected reward is not paid again, so a tile connected to it twice over cannot pay it twice.
    if (_reward.isCollected || !_reward.IsConnectedTo(_pos)) return false;
    for (const ArtifactPosition& connection : _reward.connections) {
        const DiceTileInfo* tile = TileAt(connection);
        if (!tile || !tile->isConsumed) return false;
    }
    return true;
}

DiceTileInfo* ArtifactBoardModel::TileAt(const ArtifactPosition& _pos) {
    return const_cast<DiceTileInfo*>(std::as_const(*this).TileAt(_pos));
}

const DiceTileInfo* ArtifactBoardModel::TileAt(const ArtifactPosition& _pos) const {
    if (_pos.x < 0 || static_cast<size_t>(_pos.x) >= tileMatrix.size()) return nullptr;
    const auto& line = tileMatrix[static_cast<size_t>(_pos.x)];
    if (_pos.y < 0 || static_cast<size_t>(_pos.y) >= line.size()) return nullptr;
    return &line[static_cast<size_t>(_pos.y)];
}

}  // namespace App
