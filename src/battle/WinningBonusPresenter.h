#pragma once
// The bonus the board page grants after a won battle: a moment after the page opens, a banner shows and
// one random open quest or dungeon tile is used up and paid. Granted once per victory, also after a
// restart, since the last result is saved.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

namespace App {

class WinningBonusPresenter : public Engine::Component {
public:
    static constexpr double SHOW_DELAY_SECONDS = 2.5;
    static constexpr double GRANT_DELAY_SECONDS = 1.5;

    // The bonus banner.
    Engine::GameObject* anchor = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Grant();
};

}  // namespace App
