/*
 * Looks up sprites, colours and price text in shared tables for the shop's popups, keeping no
 * state between calls.
 */
#include "economy/ShopPopupLook.h"

#include "config/StringTableModel.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/IconDatabase.h"

namespace App {

void ShopPopupLook::ShowIcon(Engine::Image* image, const std::string& key) {
    auto* icons = IconDatabase::Instance();
    if (!image || !icons) return;
    if (auto sprite = icons->GetCommonIconSprite(key)) image->sprite = sprite->key;
}

// The profile key is a pattern: "X_{0}_{1}" with the tone "DARK" gives "X_DARK_TOP" for the cap,
// "X_DARK_BOTTOM" for the base and "X_DARK_TEXT" for the label. A null view is skipped and the
// others are still coloured.
void ShopPopupLook::PaintButton(const std::string& profileKey, const char* tone, Engine::Image* cap,
                                Engine::Image* base, Engine::Label* text) {
    const ColorDatabase* colors = ColorDatabase::Instance();
    if (!colors) return;
    auto color = [&](const char* part) {
        return colors->GetColorFromTable(Engine::TextFormat::Format(profileKey, tone, part));
    };
    if (cap) cap->color = color("TOP");
    if (base) base->color = color("BOTTOM");
    if (text) text->color = color("TEXT");
}

std::string ShopPopupLook::PriceText(int32_t _priceType, int32_t _priceAmount) {
    return Engine::TextFormat::Format(StringTableModel::GetString("SHOP_TEXT_BUTTON_PRICE_FORMAT"), _priceType,
                                      _priceAmount);
}

}  // namespace App
