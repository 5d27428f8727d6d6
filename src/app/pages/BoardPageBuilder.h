#pragma once
// The board page: status bar, the four stage boards, the dice table, the roll button, the items, the
// give-up button and the places of the artifact and world skill boards.

#include "app/SceneDescription.h"

namespace App {

class BoardPageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
