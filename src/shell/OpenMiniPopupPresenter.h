#pragma once
// A button that opens a popup: plays the common button sound, reports the opened popup and makes it
// AppState::CurrentPopup (replacing the one open). The popup's data is left as it is.

#include "core/MiniPopupType.h"
#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class OpenMiniPopupPresenter : public Engine::Component {
public:
    static constexpr const char* SOUND_KEY = "SFX_COMMON_BUTTON";

    MiniPopupType targetPopup = MiniPopupType::NONE;
    // The button of the same object when the scene leaves it unset.
    Engine::Button* button = nullptr;

    // --- Input ---
    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace App
