#pragma once
// The stage label of the board page: the 1-based stage number in the string table's stage text.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class StageNameElementView : public Engine::Component {
public:
    static constexpr const char* STAGE_FORMAT_KEY = "INGAME_TEXT_STAGE";

    Engine::Label* stageText = nullptr;

    // --- Display ---
    // The 0-based stage number.
    void UpdateView(int32_t data);
};

}  // namespace App
