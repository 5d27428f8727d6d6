#pragma once
// A small buy button for one good: shows the amount one purchase gives, and a click places the shop
// request and opens the confirmation popup.

#include "core/model/ShopItemType.h"
#include "economy/model/ShopRequest.h"
#include "engine/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App {

class BuyButtonPresenter : public Engine::Component {
public:
    ShopItemType itemType = ShopItemType::ITEM_A;
    Engine::Label* text = nullptr;
    Engine::Button* button = nullptr;

    void UpdateView();
    void RequestPurchase();
    ShopRequest Request() const { return {itemType, priceType, priceAmount, amount}; }

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    int32_t priceType = 1;
    int32_t priceAmount = 0;
    int32_t amount = 0;
    bool loaded = false;
};

}  // namespace App
