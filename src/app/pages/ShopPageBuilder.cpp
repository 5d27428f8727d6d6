/*
 * Builds the shop page as a tree of named boxes and wires each diamond pack and good to a
 * presenter by handing it pointers to the icon, labels, button and toggle it works with. BuildPage
 * places everything at fixed coordinates for a 720-wide page, then gives ArrangeShopPage to a
 * ScreenReflow for the narrow layout. That function finds its parts again by path, so the names
 * given while building and the paths it looks up must change together. The goods' paths come from
 * ToString of the item type in both places.
 */
#include "app/pages/ShopPageBuilder.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "app/pages/StageSelectPageBuilder.h"
#include "core/model/ShopItemType.h"
#include "economy/BuyItemPresenter.h"
#include "economy/PurchaseButtonPresenter.h"
#include "economy/ShopBackButtonPresenter.h"
#include "economy/ShopDescriptionPresenter.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ReflowLayout.h"
#include "engine/Toggle.h"
#include "services/ShopBgmPresenter.h"

namespace App {

namespace {

constexpr float PAGE_WIDTH = 720;
// Height of a good's row as built. The switch and the buy button sit at fixed offsets inside it,
// the lower one ending at 68 + 46 = 114, so a smaller value needs those offsets changed too.
constexpr float ROW_HEIGHT = 124;

// Slides the switch's knob under the side the switch is on.
class ModeKnob : public Engine::Component {
public:
    // Both pointers are set by BuildGood just after the component is added, so until then they are
    // null and Update does nothing.
    Engine::GameObject* knob = nullptr;
    Engine::Toggle* toggle = nullptr;

protected:
    bool UpdateNeedsEveryFrame() const override { return false; }
    void Update() override {
        // The knob is half as wide as the switch, so its own width is also the offset of the right
        // side: 105 when on, 0 when off.
        if (knob && toggle) knob->rect.anchoredPosition.x = toggle->isOn() ? knob->rect.sizeDelta.x : 0;
    }
};

// Needs a button with a child "Text" that carries a Label, as both lookups are dereferenced
// unchecked.
Engine::Label& Caption(Engine::Button& button) {
    return *button.gameObject().Find("Text")->GetComponent<Engine::Label>();
}

// Splits the card beside the icon into a title above and the buy button below. For a 330 by 130
// card the title covers y 10 to 69 and the button starts at 69 and ends at 118.
void BuildPack(Engine::GameObject& parent, int32_t index, float x, float y, float width, float height) {
    auto& card = ViewFactory::Box(parent, "Pack" + std::to_string(index), x, y, width, height);
    ViewFactory::Panel(card, Palette::White(), 22);
    auto& presenter = card.AddComponent<PurchaseButtonPresenter>();
    presenter.index = index;
    presenter.icon = &ViewFactory::Icon(card, "Icon", "icon_diamond_pack_" + std::to_string(index), 60, height / 2, 90);
    auto& titleBox = ViewFactory::Box(card, "Title", 112, 10, width - 120, height / 2 - 6);
    presenter.titleText = &ViewFactory::Text(titleBox, "Text", "", 28, Palette::Ink(), true);
    auto& buy = ViewFactory::CaptionButton(card, "Buy", 116, height / 2 + 4, width - 132, height / 2 - 16, "",
                                           Palette::Calm(), Palette::White());
    presenter.button = &buy;
    presenter.priceText = &Caption(buy);
}

// A good sold for diamonds or coins: icon, name and description, the amount switch and the price.
void BuildGood(Engine::GameObject& parent, ShopItemType type, float y) {
    constexpr float HEIGHT = ROW_HEIGHT;
    const float width = PAGE_WIDTH - 40;
    auto& row = ViewFactory::Box(parent, ToString(type), 20, y, width, HEIGHT);
    ViewFactory::Panel(row, Palette::White(), 22);
    auto& presenter = row.AddComponent<BuyItemPresenter>();
    presenter.itemType = type;
    presenter.isMultiMode = true;
    presenter.iconImage = &ViewFactory::Icon(row, "Icon", "", 66, HEIGHT / 2, 96);
    // The name in bold over the description, in one rich text.
    auto& description = ViewFactory::Box(row, "Description", 128, 8, 300, ROW_HEIGHT - 16);
    auto& text = ViewFactory::Text(description, "Text", "", 20, Palette::Ink());
    text.align = Engine::TextAlign::LEFT;
    text.wrap = true;
    auto& describer = description.AddComponent<ShopDescriptionPresenter>();
    describer.type = type;
    describer.textMesh = &text;

    // The switch: the left side is mode 0, the right side mode 1; the lit side is the chosen one.
    auto& mode = ViewFactory::Box(row, "Mode", 440, 12, 210, 48);
    ViewFactory::Panel(mode, Palette::PaperDark(), 24);
    presenter.modeToggle = &mode.AddComponent<Engine::Toggle>();
    // The knob first, so the amounts are drawn over it.
    auto& knob = ViewFactory::Box(mode, "Knob", 0, 0, 105, 48);
    // The knob is decoration over the switch, so it is left out of hit testing and the toggle's
    // own panel takes the tap.
    ViewFactory::Panel(knob, Palette::Accent(), 24).raycastTarget = false;
    auto& off = ViewFactory::Box(mode, "Off", 0, 0, 105, 48);
    presenter.modeOffText = &ViewFactory::Text(off, "Text", "", 26, Palette::Ink(), true);
    auto& on = ViewFactory::Box(mode, "On", 105, 0, 105, 48);
    presenter.modeOnText = &ViewFactory::Text(on, "Text", "", 26, Palette::Ink(), true);
    auto& marker = mode.AddComponent<ModeKnob>();
    marker.knob = &knob;
    marker.toggle = presenter.modeToggle;

    auto& buy = ViewFactory::CaptionButton(row, "Buy", 440, 68, 210, 46, "", Palette::Accent(), Palette::Ink());
    presenter.button = &buy;
    presenter.priceText = &Caption(buy);
    presenter.priceText->fontSize = 26;
}

Engine::Label& SectionTitle(Engine::GameObject& parent, const std::string& name, const std::string& key, float y) {
    auto& label = ViewFactory::LocalText(parent, name, key, 30, y, PAGE_WIDTH - 60, 44, 32, Palette::Ink(), true);
    label.align = Engine::TextAlign::LEFT;
    return label;
}

// --- The page laid out for a narrow reference width (a large interface scale) ---
// A column: the status chips in lines, the way back and the title, the diamond packs one under the other,
// then each good with its amount switch and price below its name and description.

constexpr ShopItemType GOODS[] = {ShopItemType::ITEM_A, ShopItemType::ITEM_B, ShopItemType::ITEM_C,
                                  ShopItemType::GACHA_SILVER, ShopItemType::GACHA_GOLD};

// A good's row `width` across: returns its height.
float NarrowGood(ScreenReflow& reflow, Engine::GameObject& row, float width) {
    // True from a row width of 328; below that the description moves under the icon.
    const bool beside = width - 128 >= 200;  // the description still fits beside the icon
    auto& description = *row.Find("Description");
    // The description takes more lines across the narrower row: it gets the room for them.
    if (beside) {
        reflow.Resize(description, width - 138, ROW_HEIGHT + 8);
    } else {
        reflow.Place(description, 14, 116);
        reflow.Resize(description, width - 28, 160);
    }
    // Beside the icon, the description runs from its built y of 8 to 140, so the switch starts at
    // 146. Under the icon it runs from 116 to 276, and the switch starts at 284.
    const float top = beside ? ROW_HEIGHT + 22 : 284;
    // Keeps the 210-wide switch and button 10 from the right edge, but never less than 5 from the
    // left: a 400-wide row gives 180, a 200-wide one gives 5.
    const float x = std::max(5.0f, width - 220);
    reflow.Place(*row.Find("Mode"), x, top);
    reflow.Place(*row.Find("Buy"), x, top + 56);
    // The button starts 56 down (48 of switch and a gap of 8), is 46 high and has 12 below it: 260
    // in all with the description beside the icon, 398 with it underneath.
    const float height = top + 56 + 46 + 12;
    reflow.Resize(row, width, height);
    return height;
}

float ArrangeShopPage(ScreenReflow& reflow, float width, float) {
    Engine::ReflowLayout column(width, 14, 10, 12);
    StageSelectPageBuilder::PutStatusPanel(reflow, "Status", column);
    auto& back = reflow.Part("Back");
    auto& title = reflow.Part("Title");
    // Resized before Flow, which is given the sizes as they stand; the slots come back in the
    // order passed, Back first.
    reflow.Resize(title, column.Inner(), 64);
    const auto heading = column.Flow({back.rect.sizeDelta, title.rect.sizeDelta});
    reflow.Put(back, heading[0]);
    reflow.Put(title, heading[1]);

    // Each section is a box across the page, its rows in a column of its own.
    auto section = [&](Engine::GameObject& box, const std::function<float(Engine::ReflowLayout&)>& fill) {
        Engine::ReflowLayout inside(width, 0, 10, 10);
        // The rows are laid out first because the box's height, and so where the next section
        // starts, is known only afterwards.
        const float height = fill(inside);
        column.Skip(12);
        reflow.Place(box, 0, column.Bottom());
        reflow.Resize(box, width, height);
        column.Skip(height);
    };
    auto sectionTitle = [&](Engine::ReflowLayout& inside, Engine::GameObject& label) {
        // Twenty narrower and shifted by 10 below, so the title is inset equally on both sides.
        reflow.Resize(label, inside.Inner() - 20, 44);
        const auto placed = inside.Block(label.rect.sizeDelta);
        reflow.Place(label, placed.rect.x + 10, placed.rect.y);
    };
    auto& diamonds = reflow.Part("Diamonds");
    section(diamonds, [&](Engine::ReflowLayout& inside) {
        sectionTitle(inside, reflow.Part("Diamonds/Title"));
        // The count must match the packs made in BuildPage, since each is looked up by its index.
        for (int32_t i = 0; i < 4; ++i) {
            auto& pack = reflow.Part("Diamonds/Pack" + std::to_string(i));
            reflow.Put(pack, inside.Block(pack.rect.sizeDelta));
        }
        return inside.Bottom();
    });
    auto& goods = reflow.Part("Goods");
    section(goods, [&](Engine::ReflowLayout& inside) {
        sectionTitle(inside, reflow.Part("Goods/ItemTitle"));
        for (const ShopItemType type : GOODS) {
            // The gacha heading goes in just before the silver ticket, so that type has to stay
            // the first gacha entry in GOODS.
            if (type == ShopItemType::GACHA_SILVER) sectionTitle(inside, reflow.Part("Goods/GachaTitle"));
            auto& row = reflow.Part("Goods/" + ToString(type));
            // Sizes the row and arranges its inside before a place is taken for it, as the height
            // depends on the width.
            const float height = NarrowGood(reflow, row, inside.Inner());
            reflow.Put(row, inside.Block({inside.Inner(), height}));
        }
        return inside.Bottom();
    });
    return column.Bottom() + 14;
}

}  // namespace

void ShopPageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects&) {
    auto& page = ViewFactory::Page(scene, "ShopPage", PageType::SHOP);
    page.AddComponent<ShopBgmPresenter>();
    auto& background = ViewFactory::Fill(page, "Background");
    ViewFactory::Panel(background, Palette::Paper(), 0);
    StageSelectPageBuilder::BuildStatusPanel(page);

    auto& back = ViewFactory::CaptionButton(page, "Back", 20, 108, 170, 64, "", Palette::PaperDark(), Palette::Ink());
    ViewFactory::Localise(Caption(back), "BATTLE_TEXT_VICTORY_BACK_TO_LOBBY").fontSize = 26;
    back.gameObject().AddComponent<ShopBackButtonPresenter>().button = &back;
    ViewFactory::LocalText(page, "Title", "SHOP_TEXT_PAGE_TITLE", 200, 108, PAGE_WIDTH - 400, 64, 46, Palette::Ink(), true);

    auto& diamonds = ViewFactory::Box(page, "Diamonds", 0, 184, PAGE_WIDTH, 330);
    SectionTitle(diamonds, "Title", "SHOP_TEXT_SECTION_DIAMOND", 0);
    constexpr float PACK_WIDTH = 330;
    constexpr float PACK_HEIGHT = 130;
    // Two columns by two rows: pack 3 lands at x 370, y 194, and ends at 700 and 324, inside the
    // 330-high box.
    for (int32_t i = 0; i < 4; ++i)
        BuildPack(diamonds, i, 20 + (i % 2) * (PACK_WIDTH + 20), 50 + (i / 2) * (PACK_HEIGHT + 14), PACK_WIDTH,
                  PACK_HEIGHT);

    auto& goods = ViewFactory::Box(page, "Goods", 0, 524, PAGE_WIDTH, 756);
    SectionTitle(goods, "ItemTitle", "SHOP_TEXT_SECTION_ITEM", 0);
    // Rows are 134 apart. The items start at 46, 180 and 314, the gacha heading at 448, and its
    // rows at 494 and 628 after another 46 for the heading. The last ends at 752 of the box's 756,
    // so another good needs a taller box.
    constexpr float STEP = ROW_HEIGHT + 10;
    BuildGood(goods, ShopItemType::ITEM_A, 46);
    BuildGood(goods, ShopItemType::ITEM_B, 46 + STEP);
    BuildGood(goods, ShopItemType::ITEM_C, 46 + 2 * STEP);
    SectionTitle(goods, "GachaTitle", "SHOP_TEXT_SECTION_GACHA", 46 + 3 * STEP);
    BuildGood(goods, ShopItemType::GACHA_SILVER, 92 + 3 * STEP);
    BuildGood(goods, ShopItemType::GACHA_GOLD, 92 + 4 * STEP);
    page.AddComponent<ScreenReflow>().arrange = ArrangeShopPage;
}

}  // namespace App
