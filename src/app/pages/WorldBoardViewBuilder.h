#pragma once
// The world skill boards on the board page: one view template per accepted board template (each kind
// with a look that tells how it plays), and the place they are put in, with the title strip whose tap
// explains the board.
//
// Paths a player (and a test) reaches:
//   BoardPage/WorldSkillBoardAnchor                       where the board is placed (WorldBoardLoadPresenter)
//   BoardPage/WorldSkillBoardAnchor/<name>/Tile{i}       the board's dice tiles, in tile order
//   BoardPage/WorldSkillBoardAnchor/<name>/Reward{j}     its reward tiles, in reward order
//   BoardPage/WorldSkillBoardAnchor/<name>/Penguin{j}    the penguins (penguin friends)
//   BoardPage/WorldSkillBoardAnchor/<name>/Buff          the villain's buff (magma altar)
//   BoardPage/WorldSkillBoardTitle                        the board's title; a tap shows how it plays

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace App {

class WorldBoardViewBuilder {
public:
    static constexpr const char* TITLE_TEXT_KEY = "WORLD_BOARD_TEXT_{0}_TITLE";
    static constexpr const char* TOAST_TEXT_KEY = "WORLD_BOARD_TEXT_{0}_DESCRIPTION";

    // Registers a view template under each accepted template's key.
    static void RegisterTemplates(Engine::Scene& scene);
    // The anchor with its loader and the title strip over the anchor's top.
    static void BuildPlace(Engine::GameObject& page, float x, float y, float width, float height);
};

}  // namespace App
