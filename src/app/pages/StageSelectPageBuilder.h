#pragma once
// The stage-select page: the world carousel with its swipe, page indicator, lock marks and description,
// the enter button and the status panel.
//
// Paths a player (and a test) reaches:
//   StageSelectPage/Status/Coin, .../Heart (button), .../Diamond (button), .../Setting (button);
//                                                       a heart tap opens the heart popup only without hearts
//   StageSelectPage/Worlds/WorldName                    the focused world's name
//   StageSelectPage/Worlds/Carousel                     drag area (swipe left / right)
//   StageSelectPage/Worlds/Carousel/Strip/View {i}      world panel i, its picture shaded by "Card/Sky/Lock" while locked
//   StageSelectPage/Worlds/Indicator/Dot{i}             page dot of world i (button)
//   StageSelectPage/Worlds/StageName                    "Stage 4"; StageName/LockPanel explains a lock
//   StageSelectPage/Worlds/EnterButton                  spends a heart to play the focused world
// The world part waits for the world settings: its panels and dots are made for the settings' world
// count once they arrive, and it stays inactive until then.

#include <string>

#include "app/SceneDescription.h"
#include "engine/ReflowLayout.h"

namespace App {

class ScreenReflow;

class StageSelectPageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
    // The status panel of the outer pages (coins, hearts, diamonds, settings) under the parent.
    static void BuildStatusPanel(Engine::GameObject& parent);
    // The status panel `panel` as the column's next block, its chips in lines across the column (a large
    // interface scale).
    static void PutStatusPanel(ScreenReflow& reflow, const std::string& panel, Engine::ReflowLayout& column);
};

}  // namespace App
