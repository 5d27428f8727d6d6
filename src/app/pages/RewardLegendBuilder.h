#pragma once
// What the reward icons give: the "?" of every board, the legend popup it opens, and the tip that stands
// beside a reward tile while the mouse rests on it or a finger holds it.
//
// Paths a player (and a test) reaches:
//   BoardPage/QuestBoard/Legend, BoardPage/DungeonBoard/Legend, BoardPage/ReinforceBoard/Legend,
//   BoardPage/AdventureBoard/Legend, BoardPage/ArtifactBoardAnchor/ArtifactBoard/Legend,
//   BoardPage/WorldSkillBoardTitle/Legend          the boards' "?" buttons
//   RewardLegendPopup/Card/Row{i}                   the legend's rows (Icon, Text)
//   RewardLegendPopup/Card/CloseButton              closes it (as do the shade and Escape)
//   RewardTip/Body                                  the tip beside a pointed-at reward tile

#include <string>

namespace Engine {
class Button;
class GameObject;
class Scene;
}  // namespace Engine

namespace App {

class RewardLegendBuilder {
public:
    static constexpr const char* BUTTON_NAME = "Legend";
    static constexpr int ROW_COUNT = 12;

    // A round "?" button named "Legend" of the given size at (x, y) of the board's card.
    static Engine::Button& LegendButton(Engine::GameObject& board, float x, float y, float size = 32);
    // The tip and the legend popup, wired to the board page's "?" buttons. After the board page and the
    // artifact board are built.
    static void Build(Engine::Scene& scene);
};

}  // namespace App
