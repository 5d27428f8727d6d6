#pragma once
// The board that the equipped artifact adds to every stage, one of the stage's models: it shares the
// stage's change subject. The board's tiles and rewards come from the artifact catalogue.

#include <string>
#include <vector>

#include "core/model/ChangeSubject.h"
#include "engine/Component.h"
#include "stage/model/DiceTileInfo.h"

namespace App {

class ArtifactBoardModel : public Engine::Component {
public:
    ChangeSubjectPtr Subject;
    std::string currentArtifactId;
    // Lines of tiles: tileMatrix[x][y].
    std::vector<std::vector<DiceTileInfo>> tileMatrix;

    // --- Wiring ---
    // Throws std::logic_error on null.
    void Injection(ChangeSubjectPtr _subject);

    // --- Board ---
    void ChangeArtifactId(const std::string& _id);
    // Rebuilds the board for currentArtifactId and notifies a change.
    void UpdateBoard();
};

}  // namespace App
