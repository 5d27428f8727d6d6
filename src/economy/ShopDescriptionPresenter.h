#pragma once
// A good's name in bold over its description, on the shop page.

#include <string>

#include "core/model/ShopItemType.h"
#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class ShopDescriptionPresenter : public Engine::Component {
public:
    ShopItemType type = ShopItemType::ITEM_A;
    Engine::Label* textMesh = nullptr;

    // "<size=32><b>" + name + "</b></size>\n" + description, from "SHOP_TEXT_" + the member name.
    static std::string DescriptionText(ShopItemType _type);
    void UpdateView();

protected:
    void OnEnable() override;
};

}  // namespace App
