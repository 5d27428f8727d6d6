#pragma once
// The artifact views: the equipped artifact's board on the board page, the inventory page with its
// carousel of artifact cards, the inventory button of the stage-select page and the gacha result popup,
// with the view templates they draw from.
//
// Paths a player (and a test) reaches:
//   BoardPage/ArtifactBoardAnchor/ArtifactBoard/Title          the equipped artifact's name (tap: a tip)
//   BoardPage/ArtifactBoardAnchor/ArtifactBoard/Frame/Content/Layout/Tile{x}_{y}   dice tile at (x, y)
//   StageSelectPage/InventoryButton                             opens the inventory
//   InventoryPage/Content/Carousel                              drag area; cards under .../Cells
//   InventoryPage/Content/EquipButton, .../BackButton, .../Status, .../Title
//   GachaResultPopup/Card/Content/{Capsule,Equip,Next,Back}     the result popup's buttons
//   GachaResultPopup/Card/Content/Odds                          the odds of the ticket just used

#include "app/SceneDescription.h"

namespace App {

class ArtifactViewBuilder {
public:
    static void RegisterTemplates(Engine::Scene& scene);
    // After the board page and the stage-select page are built.
    static void BuildBoard(Engine::Scene& scene, const CoreObjects& core);
    static void BuildInventoryPage(Engine::Scene& scene, const CoreObjects& core);
    static void BuildGachaPopup(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
