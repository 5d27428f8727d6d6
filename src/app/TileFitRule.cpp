/*
 * Works out which board tiles the dice selected now can be used on. FittingTiles asks each board's
 * rule in turn and gathers scene paths; FittingTileViews looks those paths up and keeps the tiles
 * that are active and reachable. Both read the current game state afresh on each call and change
 * nothing in the lists they read, so a result holds only until the selection, page or boards
 * change.
 */
#include "app/TileFitRule.h"

#include <exception>

#include "app/HeadlessGame.h"
#include "artifacts/ArtifactBoardPresenter.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/PageType.h"
#include "core/RewardUtils.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "stage/DiceTileElementView.h"
#include "stage/DungeonBoardPresenter.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "worldboards/model/WorldBoardDwarfFactoryModel.h"
#include "worldboards/model/WorldBoardModel.h"

namespace App {
namespace {

using Utils::RewardUtils;

// Gives "BoardPage/QuestBoard/Tile3" for ("QuestBoard", 3), so it depends on the object names used
// in the scene; FittingTileViews drops a path that finds nothing.
std::string TilePath(const char* board, int32_t index) { return std::string("BoardPage/") + board + "/Tile" + std::to_string(index); }

}  // namespace

std::vector<std::string> TileFitRule::FittingTiles(Engine::Scene& scene) {
    std::vector<std::string> tiles;
    auto* app = GlobalModel::AppState();
    auto* stage = GlobalModel::InGameState();
    // The pointers are tested before DiceTable is asked for its selection; off the board page or
    // with no dice selected, the list is empty.
    if (!app || !stage || app->CurrentPage() != PageType::INGMAE_BOARD || !stage->DiceTable || !stage->InGameUser ||
        !stage->DiceTable->IsSelected())
        return tiles;
    const InGameUserModel& hero = *stage->InGameUser;
    // One try covers all boards: a throw ends the search, tiles already gathered are still
    // returned, and later boards are not asked.
    try {
        if (stage->QuestBoard)
            for (int32_t i = 0; i < 9; ++i)
                if (RewardUtils::IsQuestBoardConsumable(i)) tiles.push_back(TilePath("QuestBoard", i));
        if (stage->DungeonBoard && RewardUtils::IsValidHp(DungeonBoardPresenter::HP_LIMIT))
            for (int32_t i = 0; i < 9; ++i)
                if (RewardUtils::IsDungeonBoardConsumable(i)) tiles.push_back(TilePath("DungeonBoard", i));
        if (stage->ReinforceBoard && hero.Credit() > 0)
            for (int32_t i = 0; i < static_cast<int32_t>(stage->ReinforceBoard->reinforceSequnce.size()); ++i)
                if (RewardUtils::IsReinforceBoardConsumable(i)) tiles.push_back(TilePath("ReinforceBoard", i));
        if (const AdventureBoardModel* adventure = stage->AdventureBoard) {
            const auto selected = stage->DiceTable->GetSelectedDiceInfo();
            // Besides the board's rule, the first selected dice must reach the tile's value: a
            // tile of 4 takes a 5 but not a 3. The empty test must come before front().
            for (int32_t i = 0; i < static_cast<int32_t>(adventure->adventureSequnce.size()); ++i)
                if (RewardUtils::IsAdventureBoardConsumable(i) && !selected.empty() &&
                    selected.front().number >= adventure->adventureSequnce[static_cast<size_t>(i)].value)
                    tiles.push_back(TilePath("AdventureBoard", i));
        }
        // The world skill board on show: its own rule, and the dwarf factory's stage coin.
        if (const auto* page = scene.Find("BoardPage"))
            for (const WorldBoardModel* board : page->GetComponentsInChildren<WorldBoardModel>(false)) {
                if (!board->stage || !board->isActiveAndEnabled()) continue;
                if (dynamic_cast<const WorldBoardDwarfFactoryModel*>(board) && hero.Credit() <= 0) continue;
                // Built from the board's own path, as the world boards are found by component and
                // not by a fixed name.
                const std::string root = board->gameObject().Path() + "/Tile";
                for (int32_t i = 0; i < static_cast<int32_t>(board->tileMatrix.size()); ++i)
                    if (board->IsConsumable(i)) tiles.push_back(root + std::to_string(i));
            }
        // The equipped artifact's board, when it is drawn: its tiles are laid out by x and y.
        if (stage->ArtifactBoard)
            if (const auto* page = scene.Find("BoardPage"))
                for (const ArtifactBoardPresenter* artifact : page->GetComponentsInChildren<ArtifactBoardPresenter>(false)) {
                    if (!artifact->isActiveAndEnabled()) continue;
                    // The inner size is read for each x, so columns may differ in length, and
                    // empty places are skipped before their view is used.
                    const auto& views = artifact->board.diceTileViewList;
                    for (size_t x = 0; x < views.size(); ++x)
                        for (size_t y = 0; y < views[x].size(); ++y)
                            if (views[x][y] && RewardUtils::IsArtifactBoardConsumable(static_cast<int32_t>(x),
                                                                                     static_cast<int32_t>(y)))
                                tiles.push_back(views[x][y]->gameObject().Path());
                }
    } catch (const std::exception&) {
        // A board without its settings lights nothing up; its presenter reports the fault on a tap.
    }
    return tiles;
}

// Keeps the order of FittingTiles. The pointers belong to the scene, so they must not be held
// after their tiles are destroyed.
std::vector<const Engine::GameObject*> TileFitRule::FittingTileViews(Engine::Scene& scene) {
    std::vector<const Engine::GameObject*> views;
    for (const std::string& path : FittingTiles(scene))
        if (const auto* tile = scene.Find(path); tile && tile->activeInHierarchy() && HeadlessGame::IsReachable(*tile))
            views.push_back(tile);
    return views;
}

}  // namespace App
