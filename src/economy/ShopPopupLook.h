#pragma once
// The looks the shop's popups share: a common icon placed on an image, and a two-part button coloured
// from a profile key of the colour table ({0} "LIGHT" or "DARK", {1} "TOP", "BOTTOM" or "TEXT").

#include <cstdint>
#include <string>

#include "core/model/ShopItemType.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace App {

class ShopPopupLook {
public:
    // The keys of one group of goods (the confirm group, the heart group, the diamond group).
    struct Keys {
        std::string baseKey;
        std::string contentsKey;
        std::string buttonProfileKey;
    };

    // Leaves the image as it is when the icon table has no such key.
    static void ShowIcon(Engine::Image* image, const std::string& key);
    static void PaintButton(const std::string& profileKey, const char* tone, Engine::Image* cap, Engine::Image* base,
                            Engine::Label* text);
    // The shop's text of the good's price: the price type's number as {0}, the amount as {1}.
    static std::string PriceText(int32_t _priceType, int32_t _priceAmount);
};

}  // namespace App
