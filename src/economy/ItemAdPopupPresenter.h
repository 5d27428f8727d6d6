#pragma once
// The item advertisement popup of a stage: offers one free unit of the item in the shop request of
// AppState::PopupData (only its item type counts) for a rewarded advert. OK is clickable exactly while an
// advert is ready; a watched advert gives the item once per stage, and the popup closes either way.

#include <optional>
#include <string>

#include "core/model/ShopItemType.h"
#include "engine/Component.h"
#include "rx/Disposable.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class ItemAdPopupPresenter : public Engine::Component {
public:
    static constexpr const char* TITLE_KEY = "INGAME_TEXT_ITEM_ADS_POPUP_TITLE";
    static constexpr const char* DESCRIPTION_KEY = "INGAME_TEXT_ITEM_ADS_POPUP_DESCRIPTION";
    static constexpr const char* BUTTON_KEY = "INGAME_TEXT_ITEM_ADS_BUTTON_FORMAT";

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
    // Formatted with {0} "LIGHT" (OK) or "DARK" (close) and {1} "TOP", "BOTTOM" or "TEXT".
    std::string confirmButtonProfileKey = "POPUP_BUTTON_{0}_{1}";

    // --- Offer ---
    // The item type of the shop request in the popup data; none (and logged) for data of another shape.
    static std::optional<ShopItemType> ReadItemType();
    // Shows the offer of the current popup data; data of another shape is logged and changes nothing.
    void UpdateView();

    // --- Advert ---
    // Shows an advert when one is ready and waits for its first outcome; returns whether one was shown.
    bool RequestItem();
    // What a watched advert pays: one unit of an item A, B or C not yet won by advert in this stage.
    static void GrantItem(ShopItemType _type);
    static void ClosePopup();

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
    void OnDisable() override;

private:
    void ApplyReady(bool ready);

    std::optional<bool> shownReady;
    Rx::Disposable pending;
};

}  // namespace App
