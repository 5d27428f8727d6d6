#pragma once
// The purchase confirmation popup (CONFIRM): shows the shop request of AppState::PopupData and, on the
// OK click, pays its price once and grants the goods, then opens the result popup with the request still
// in place. Nothing is paid without a click or while another popup is the current one: the popup's view
// follows every change of the application state, its payment only the click. A refused purchase (a heart
// bought while hearts remain, too little credit or diamonds) vibrates and shakes the popup; a refused
// diamond price then leads to the diamond popup.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "economy/model/ShopRequest.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/RoutineRunner.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class ConfirmPopupPresenter : public Engine::Component {
public:
    static constexpr double SHAKE_SECONDS = 0.3;
    static constexpr float SHAKE_STRENGTH = 30;
    static constexpr int SHAKE_VIBRATO = 20;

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

    // --- View ---
    void UpdateView(const ShopRequest& _popupData);
    // The shop request in the popup data; none (and logged) for data of another shape.
    static std::optional<ShopRequest> ReadRequest();

    // --- Payment ---
    // The OK click: tests the heart rule, pays, grants. Does nothing unless CONFIRM is the current popup.
    void Confirm();
    // Hearts are sold only to a player who has none left.
    static bool IsValidableConsume(const ShopRequest& _popupData);
    // Pays the price when the player can; otherwise vibrates and refuses as the good's rule says.
    // Returns whether it paid (and then ran the action).
    bool ConsumeAsset(ShopItemType _shopType, int32_t _priceType, int32_t _priceAmount,
                      const std::function<void()>& _consumeAction);
    // Adds the goods, saves the inventory, reports the purchase and opens the result popup.
    static void GetItems(ShopItemType _item, int32_t _amount);
    static void ClosePopup();

    bool IsShaking() const { return shaking; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Shake(std::function<void()> _onEnd);
    Engine::Routine ShakeRoutine(std::function<void()> _onEnd);
    void StopShake();
    static void OpenDiamondPopup();

    Engine::RoutineId shakeId = 0;
    Engine::RoutineId shakeWaitId = 0;
    bool shaking = false;
    Engine::Vec2 restPosition{0, 0};
};

}  // namespace App
