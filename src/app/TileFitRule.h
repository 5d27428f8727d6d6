#pragma once
// Which tiles of the stage's boards the selected dice would go on now, so the board page can light them
// up: the same tests the board presenters make before they place a die (the board's fit rule, and what
// a placement costs: the reinforce board's and the dwarf factory's stage coins, the dungeon's hit
// points), on the four stage boards, the world skill board on show and the equipped artifact's board.
// Nothing is selected, or no stage is played: no tile.

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace App {

class TileFitRule {
public:
    TileFitRule() = delete;

    // The paths of the fitting tiles ("BoardPage/QuestBoard/Tile4"), board by board.
    static std::vector<std::string> FittingTiles(Engine::Scene& scene);
    // The tile views at those paths that are on show.
    static std::vector<const Engine::GameObject*> FittingTileViews(Engine::Scene& scene);
};

}  // namespace App
