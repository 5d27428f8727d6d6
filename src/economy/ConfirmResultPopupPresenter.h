#pragma once
// The purchase result popup (CONFIRM_RESULT): tells what the shop request of AppState::PopupData bought,
// in the look of the good's group (confirm, heart or diamond). OK, close and the background clear the
// request and close the popup.

#include <string>

#include "economy/model/ShopRequest.h"
#include "engine/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class ConfirmResultPopupPresenter : public Engine::Component {
public:
    Engine::Label* titleTextMesh = nullptr;
    Engine::Label* contentsTextMesh = nullptr;
    Engine::GameObject* popupFrame = nullptr;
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
    std::string confirmBaseKey = "POPUP_CONFIRM_BASE";
    std::string confirmContentsKey = "POPUP_CONFIRM_CONTENTS";
    std::string confirmButtonProfileKey = "POPUP_BUTTON_{0}_{1}";
    std::string heartBaseKey = "POPUP_HEART_BASE";
    std::string heartContentsKey = "POPUP_HEART_CONTENTS";
    std::string heartButtonProfileKey = "POPUP_HEART_BUTTON_{0}_{1}";
    std::string diamondBaseKey = "POPUP_DIAMOND_BASE";
    std::string diamondContentsKey = "POPUP_DIAMOND_CONTENTS";
    std::string diamondButtonProfileKey = "POPUP_DIAMOND_BUTTON_{0}_{1}";

    // --- View ---
    void UpdateView(const ShopRequest& _popupData);
    // The OK click's sound for the shown good's group.
    const std::string& OkSound() const { return okSound; }

protected:
    void OnEnable() override;

private:
    std::string okSound = "SFX_COMMON_BUTTON";
    bool soundPlayed = false;
};

}  // namespace App
