#pragma once
// The popup that asks before a stage is left with the give-up button: leaving goes back to the
// stage-select page without a battle; closing keeps playing. Its looks come from the icon and colour
// tables by the keys set on it.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace App {

class InGameBackConfirmPopupPresenter : public Engine::Component {
public:
    static constexpr const char* TITLE_KEY = "INGAME_TEXT_BACK_CONFIRM_POPUP_TITLE";
    static constexpr const char* CONTENTS_KEY = "INGAME_TEXT_BACK_CONFIRM_POPUP_DESCRIPTION";
    static constexpr const char* OK_KEY = "INGAME_TEXT_BUTTON_COMMON_FORMAT";
    static constexpr const char* SOUND_KEY = "SFX_COMMON_BUTTON";

    Engine::Label* titleTextMesh = nullptr;
    Engine::Label* contentsTextMesh = nullptr;
    Engine::Button* consumeTrigger = nullptr;
    Engine::Button* closeButtonTrigger = nullptr;
    Engine::Button* backbroundButtonTrigger = nullptr;
    Engine::Image* popupBase = nullptr;
    Engine::Image* popupContentBase = nullptr;
    Engine::Image* okCap = nullptr;
    Engine::Image* okBase = nullptr;
    Engine::Label* okTextMesh = nullptr;
    Engine::Image* closeCap = nullptr;
    Engine::Image* closeBase = nullptr;
    Engine::Label* closeTextMesh = nullptr;
    // Common icon keys of the two bases.
    std::string confirmBaseKey;
    std::string confirmContentsKey;
    // A colour key format: {0} "LIGHT" (OK) or "DARK" (close), {1} "TOP", "BOTTOM" or "TEXT".
    std::string confirmButtonProfileKey;

    // --- Display ---
    void Refresh();

    // --- Input ---
    void OnClickConsume();
    void OnClickClose();

protected:
    void OnEnable() override;
};

}  // namespace App
