#pragma once
// The board that the equipped artifact adds to every stage, one of the stage's models: it shares the
// stage's change subject. Entering a stage rebuilds it from the artifact's catalogue entry; during the
// stage tiles only get used up and rewards only get collected, each reward once, by the placement that
// uses up the last of its tiles.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "artifacts/model/ArtifactInfo.h"
#include "artifacts/model/ArtifactPosition.h"
#include "artifacts/model/ArtifactReward.h"
#include "core/model/ChangeSubject.h"
#include "engine/Component.h"
#include "stage/model/DiceTileInfo.h"
#include "stage/model/RewardType.h"

namespace App {

class ArtifactBoardModel : public Engine::Component {
public:
    // Finds an artifact of the catalogue by id; none when the catalogue has no such artifact.
    using CatalogueLookup = std::function<std::optional<ArtifactInfo>(const std::string&)>;

    ChangeSubjectPtr Subject;
    std::string currentArtifactId;
    std::optional<ArtifactInfo> currentArtifactInfo;
    // Lines of tiles: tileMatrix[x][y].
    std::vector<std::vector<DiceTileInfo>> tileMatrix;
    std::vector<ArtifactReward> rewardList;

    // --- Wiring ---
    // Throws std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);
    void Injection(CatalogueLookup _catalogue);

    // --- Board ---
    void ChangeArtifactId(const std::string& _id);
    // Rebuilds the board from the catalogue entry of currentArtifactId and notifies a change. An id the
    // catalogue does not hold leaves an empty board (no tiles, no rewards) with a warning, so no tile of
    // the previous artifact stays playable behind a board that shows nothing.
    void UpdateBoard();
    // The stage's tile of a catalogue tile code.
    static DiceTileInfo TileFromCode(int32_t _code);

    // --- Tiles (nothing happens outside the board) ---
    std::optional<DiceTileInfo> GetDiceTileInfo(const ArtifactPosition& _pos) const;
    bool GetDiceDoubleInfo(const ArtifactPosition& _pos) const;
    void ConsumeBoard(const ArtifactPosition& _pos);

    // --- Rewards ---
    // Every reward connected to the position remembers the value.
    void UpdateExtraData(const ArtifactPosition& _pos, std::any _extraData);
    // The rewards connected to the position whose tiles are all used up and that are not yet collected,
    // in reward order: their extra data, and their types (which marks them collected). Both lists name
    // the same rewards in the same order.
    std::vector<std::any> GetExtraData(const ArtifactPosition& _pos) const;
    std::vector<RewardType> GetCollectedReward(const ArtifactPosition& _pos);

private:
    DiceTileInfo* TileAt(const ArtifactPosition& _pos);
    const DiceTileInfo* TileAt(const ArtifactPosition& _pos) const;
    bool IsComplete(const ArtifactReward& _reward, const ArtifactPosition& _pos) const;

    CatalogueLookup catalogue;
};

}  // namespace App
