#pragma once
// The world name and stage number shown on the transition cover, following the stage being played.

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class InGameState;

class TransitionInfoPresenter : public Engine::Component {
public:
    static constexpr const char* STAGE_FORMAT_KEY = "STAGE_SELECT_TEXT_STAGE";

    Engine::Label* worldTextMesh = nullptr;
    Engine::Label* stageTextMesh = nullptr;

    // --- Display ---
    // The world's localised name (left as it is while the world settings are not loaded or lack the
    // world) and the stage format with the stage number + 1.
    void Show(const InGameState& _state);

protected:
    void OnEnable() override;
};

}  // namespace App
