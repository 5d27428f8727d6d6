#include "artifacts/model/ArtifactBoardModel.h"

#include <stdexcept>

#include "rx/Unit.h"

namespace App {

void ArtifactBoardModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject) throw std::logic_error("[ArtifactBoardModel] Injection of a null change subject");
    Subject = std::move(_subject);
}

void ArtifactBoardModel::ChangeArtifactId(const std::string& _id) {
    currentArtifactId = _id;
}

void ArtifactBoardModel::UpdateBoard() {
    // The catalogue that shapes the board is not part of the game yet: every artifact has an empty board.
    tileMatrix.clear();
    if (Subject) Subject->OnNext(Rx::Unit{});
}

}  // namespace App
