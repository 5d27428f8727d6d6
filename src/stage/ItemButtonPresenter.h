#pragma once
// One item button of the board page: shows the player's count of its item and uses one on a click, or
// offers the item for an advertisement once per stage when none is left.

#include <cstdint>

#include "core/model/ShopItemType.h"
#include "engine/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App {

class ItemButtonPresenter : public Engine::Component {
public:
    // Frames between item C clearing the table and laying out its six new dice.
    static constexpr int32_t ITEM_C_REFILL_FRAMES = 2;
    // The offer placed in PopupData for the item advertisement popup, as a shop request (item type,
    // price type, price amount, amount); the popup reads only the item type. 1 is the DIAMOND price type.
    static constexpr int32_t ITEM_AD_PRICE_TYPE = 1;
    static constexpr int32_t ITEM_AD_PRICE_AMOUNT = 9999;
    static constexpr int32_t ITEM_AD_AMOUNT = 1;

    ShopItemType type = ShopItemType::ITEM_A;
    Engine::Label* textMesh = nullptr;
    Engine::Button* button = nullptr;

    // --- Items ---
    // The player's count of the item; 0 for anything but items A, B and C.
    static int32_t ItemCount(ShopItemType _type);
    // Uses one item of the type on the stage being played, or refuses with a toast or the ad offer.
    void ConsumeItem(ShopItemType _type);

protected:
    void OnEnable() override;

private:
    void OfferItemAd(ShopItemType _type);
};

}  // namespace App
