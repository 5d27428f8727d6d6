#pragma once
// A good of the shop bought with diamonds or credit: its icon, name, description and price from the
// shop settings, and a click that places the shop request and opens the confirmation popup. In multi
// mode a switch chooses between the good's two modes (amount and price).

#include <cstdint>
#include <vector>

#include "config/ModeInfo.h"
#include "core/model/ShopItemType.h"
#include "economy/model/ShopRequest.h"
#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class Image;
class Label;
class Toggle;
}  // namespace Engine

namespace App {

class BuyItemPresenter : public Engine::Component {
public:
    static constexpr double THROTTLE_SECONDS = 0.5;

    ShopItemType itemType = ShopItemType::ITEM_A;
    bool isMultiMode = false;
    Engine::Image* iconImage = nullptr;
    Engine::Label* nameText = nullptr;
    Engine::Label* descriptionText = nullptr;
    Engine::Label* priceText = nullptr;
    Engine::Button* button = nullptr;
    // Multi mode: the switch, its animator ("IsOn") and the labels of its two sides.
    Engine::Toggle* modeToggle = nullptr;
    Engine::Animator* modeAnimator = nullptr;
    Engine::Label* modeOnText = nullptr;
    Engine::Label* modeOffText = nullptr;

    // --- View ---
    void UpdateView();
    int32_t ModeIndex() const { return modeIndex; }
    // The request a click places now.
    ShopRequest Request() const { return {itemType, priceType, priceAmount, amount}; }

    // --- Input ---
    // A change of the mode switch; true when it was accepted.
    bool SwitchMode();
    void RequestPurchase();

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void Load();
    void LoadPrice();

    int32_t modeIndex = 0;
    std::vector<ModeInfo> modes;
    int32_t priceType = 1;
    int32_t priceAmount = 0;
    int32_t amount = 0;
    double lastSwitch = -1e9;
    bool loaded = false;
};

}  // namespace App
