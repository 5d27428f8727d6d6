#pragma once
// The hero information panel of the battle page: the stage hero's level, cool time and attack, shown
// when the battle opens and refreshed at every battle state change.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class BattleManageModel;

class BattleHeroInfoPresenter : public Engine::Component {
public:
    Engine::Label* textMeshLevel = nullptr;
    Engine::Label* textMeshCooltime = nullptr;
    Engine::Label* textMeshAttack = nullptr;
    BattleManageModel* model = nullptr;

    // --- Display ---
    void Refresh();
    // A cool time as a plain decimal: at most 15 significant digits, no exponent, no trailing zeros.
    static std::string FormatCooltime(double seconds);

protected:
    void OnEnable() override;
};

}  // namespace App
