#pragma once
// A diamond pack of the shop: its title and store price, and a click that buys it through the store.
// The loading popup covers the screen until this pack's outcome arrives (another pack's outcome does not
// end the wait). The diamonds themselves are granted by PurchaseManager when the store delivers them.

#include <cstdint>
#include <optional>

#include "config/PurchaseProduct.h"
#include "economy/model/PurchaseItemType.h"
#include "engine/Component.h"
#include "rx/Disposable.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace App {

class PurchaseButtonPresenter : public Engine::Component {
public:
    static constexpr double CLICK_THROTTLE_SECONDS = 0.5;

    PurchaseItemType type = PurchaseItemType::DIAMOND;
    int32_t index = 0;
    std::optional<PurchaseProduct> productInfo;
    Engine::Label* titleText = nullptr;
    Engine::Label* priceText = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Button* button = nullptr;

    // --- View ---
    void UpdateView();

    // --- Purchase ---
    void RequestPurchase();
    bool IsWaiting() const { return waiting; }

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
    void OnDisable() override;

private:
    Rx::Disposable pending;
    bool waiting = false;
    bool priceShown = false;
    bool madeWithSettings = false;
};

}  // namespace App
