#pragma once
// The heart offer of the heart popup: the shop's title and price for hearts, and a click that places the
// heart request and opens the purchase confirmation (which takes it only while no heart is left).

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace App {

class HeartShopButtonPresenter : public Engine::Component {
public:
    static constexpr double CLICK_THROTTLE_SECONDS = 0.5;

    Engine::Label* titleText = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Label* priceText = nullptr;
    // The price text's format: {0} the price type's number, {1} the price amount.
    std::string formatStringKey = "SHOP_TEXT_BUTTON_PRICE_FORMAT";
    Engine::Button* button = nullptr;

    // --- Offer (loaded from the shop settings at activation) ---
    int32_t PriceType() const { return priceType; }
    int32_t PriceAmount() const { return priceAmount; }
    int32_t Amount() const { return amount; }
    void UpdateView();

    // --- Purchase ---
    // Places the shop request (HEART, price type, price amount, amount) and opens the confirmation.
    void RequestPurchase();

protected:
    void OnEnable() override;

private:
    int32_t priceType = 1;
    int32_t priceAmount = 0;
    int32_t amount = 0;
};

}  // namespace App
