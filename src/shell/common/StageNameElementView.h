#pragma once
// The stage label of the board page: "Stage " and the 1-based stage number (not localised).

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class StageNameElementView : public Engine::Component {
public:
    Engine::Label* stageText = nullptr;

    // --- Display ---
    // The 0-based stage number.
    void UpdateView(int32_t data);
};

}  // namespace App
