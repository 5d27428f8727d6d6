#pragma once
// The board page: status bar, the four stage boards, the dice table, the roll button, the items, the
// give-up button and the places of the artifact and world skill boards.
//
// Paths a player (and a test) reaches:
//   BoardPage/Status/StageName, .../Hp, .../Level, .../Credit     stage label, hero hp, level, stage coins
//   BoardPage/GiveupButton                                       asks to leave the stage
//   BoardPage/QuestBoard/Tile{0..8}, .../Reward{0..6}            3x3 grid, rows then columns then diagonal
//   BoardPage/DungeonBoard/Tile{0..8}, .../Reward{0..6}          the same, each tile costs hit points
//   BoardPage/ReinforceBoard/Tile{0..9}, .../Reward{0..11}       two runs of five; .../Attack shows attack
//   BoardPage/AdventureBoard/Tile{0..9}, .../Reward{0..11}       the path, step by step
//   BoardPage/ArtifactBoardAnchor, BoardPage/WorldSkillBoardAnchor  empty places for those boards
//   BoardPage/DiceTable/Dice{0..5}                               the die slots (buttons; stay put when a
//                                                                die is selected, its face is raised)
//   BoardPage/RollButton                                         rolls; shows rolls left, then "Battle!"
//   BoardPage/ItemA, BoardPage/ItemB, BoardPage/ItemC            the items with their counts
// Everything but the background is asleep while another page is shown and wakes afresh with each stage.
// The hero's attack is on the reinforce board, the rolls left on the roll button.

#include "app/SceneDescription.h"

namespace App {

class BoardPageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
