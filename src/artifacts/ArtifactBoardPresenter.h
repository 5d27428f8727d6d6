#pragma once
// Draws the stage's artifact board each time its view becomes active (dice tiles, reward places,
// reward tiles and the lines between them; the views of the same artifact's board are kept and shown anew) and places the selected dice on a tile that takes them: the
// tile and the dice are used up, and every reward whose tiles are now all used up is paid, with the
// face just placed as its extra data. The refresh pairs each reward view with the reward it was drawn
// for, so a reward left out of the drawing never shifts the others.

#include "artifacts/ArtifactBoardDrawer.h"
#include "artifacts/model/ArtifactPosition.h"
#include "engine/Component.h"

namespace App {

class InGameState;

class ArtifactBoardPresenter : public Engine::Component {
public:
    ArtifactBoardDrawer board;

    // --- Input ---
    // What a click on the tile at the position does; refused silently when it does not fit.
    void OnClickTile(const ArtifactPosition& _pos);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh(InGameState& _stage);
};

}  // namespace App
