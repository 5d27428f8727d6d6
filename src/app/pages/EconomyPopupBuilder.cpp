/*
 * Builds the heart, item advert, diamond, confirm, confirm result and daily race popups into a
 * scene. Each Build function creates a tree of views through ViewFactory, attaches presenters and
 * hands them raw pointers to the labels, icons and buttons they drive, so presenters and views
 * must live in the scene together. The heart, diamond and daily race popups also get a
 * ScreenReflow with an Arrange function, which looks the parts up again by path and lays them out
 * for a narrow width. The object names given while building are therefore a contract between the
 * two halves: rename a part in both places.
 */
#include "app/pages/EconomyPopupBuilder.h"

#include <algorithm>
#include <string>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "app/pages/ConfirmPopupLayout.h"
#include "config/StringtableBasedText.h"
#include "economy/ConfirmPopupPresenter.h"
#include "economy/ConfirmResultPopupPresenter.h"
#include "economy/DailyRacePopupPresenter.h"
#include "economy/HeartElementPresenter.h"
#include "shell/common/HeartElementView.h"
#include "economy/HeartShopButtonPresenter.h"
#include "economy/ItemAdPopupPresenter.h"
#include "economy/PurchaseButtonPresenter.h"
#include "economy/RewardButton.h"
#include "economy/RewardedHeartPresenter.h"
#include "economy/ShopButtonPresenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "shell/MiniPopupPresenter.h"

namespace App {

namespace {

Engine::Color HeartRed() { return Engine::Color::FromHex("#E5534B"); }
// Laid over the heart, so an empty counter reads as a dimmed heart.
Engine::Color HeartEmpty() { return Engine::Color::FromHex("#2B2A338C"); }

// Both lookups are dereferenced unchecked, so the button must have a direct "Text" child carrying
// a Label, which is what the callers get from ViewFactory::CaptionButton.
Engine::Label& Caption(Engine::Button& button) {
    return *button.gameObject().Find("Text")->GetComponent<Engine::Label>();
}

// The big heart with the count on it, greyed out while no heart is left.
void BuildHeartCounter(Engine::GameObject& card, float cardWidth) {
    constexpr float SIZE = 190;
    // Centred on the card: with a width of 600 the left edge is (600 - 190) / 2 = 205.
    // ArrangeHeartPopup relies on this when it shifts the counter by half the change in card
    // width.
    auto& counter = ViewFactory::Box(card, "HeartCounter", (cardWidth - SIZE) / 2, 104, SIZE, SIZE);
    ViewFactory::Icon(counter, "Heart", "heart", SIZE / 2, SIZE / 2, SIZE).color = HeartRed();
    auto& empty = ViewFactory::Icon(counter, "Empty", "heart", SIZE / 2, SIZE / 2, SIZE);
    empty.color = HeartEmpty();
    // Starts hidden, so the heart shows undimmed until the view, which receives this object as
    // emptyIcon, switches it on.
    empty.gameObject().SetActive(false);
    auto& count = ViewFactory::Text(counter, "Count", "", 68, Palette::White(), true);
    count.gameObject().rect.SetRect(0, 10, SIZE, SIZE - 30);

    auto& view = counter.AddComponent<HeartElementView>();
    view.countText = &count;
    view.emptyIcon = &empty.gameObject();

    auto& timer = ViewFactory::Box(card, "Timer", (cardWidth - 220) / 2, 306, 220, 60);
    ViewFactory::Panel(timer, Palette::PaperDark(), 30);
    // The timer box is a child of the card and not of the counter, yet its label belongs to the
    // same view. That lets the arranger move the two boxes separately while one presenter feeds
    // both texts.
    view.timerText = &ViewFactory::Text(timer, "Text", "", 34, Palette::Ink(), true);

    counter.AddComponent<HeartElementPresenter>().view = &view;
}

// The shop's heart offer: icon and title on the left, the diamond price on the buy button.
void BuildHeartOffer(Engine::GameObject& card, float cardWidth) {
    constexpr float HEIGHT = 124;
    // Leaves 40 on either side of the card: 520 on a card of 600. The buy button then starts at
    // 520 - 210 = 310, exactly where the title box ends (120 + 190), and stops 24 short of the
    // right edge.
    const float width = cardWidth - 80;
    auto& offer = ViewFactory::Box(card, "HeartOffer", 40, 506, width, HEIGHT);
    ViewFactory::Panel(offer, Palette::White(), 24);
    auto& presenter = offer.AddComponent<HeartShopButtonPresenter>();
    presenter.icon = &ViewFactory::Icon(offer, "Icon", "heart", 66, HEIGHT / 2, 80);
    presenter.icon->color = HeartRed();
    auto& title = ViewFactory::Text(offer, "Title", "", 36, Palette::Ink(), true);
    title.gameObject().rect.SetRect(120, 0, 190, HEIGHT);
    title.align = Engine::TextAlign::LEFT;
    presenter.titleText = &title;

    auto& buy = ViewFactory::CaptionButton(offer, "Buy", width - 210, 24, 186, HEIGHT - 48, "", Palette::Accent(),
                                           Palette::Ink());
    presenter.button = &buy;
    presenter.priceText = &Caption(buy);
    // A string key and not the text itself; the price label is created empty and has nothing to
    // show until the presenter fills it.
    presenter.formatStringKey = "SHOP_TEXT_BUTTON_PRICE_FORMAT";
}

// --- The popups laid out for the narrow width of a large interface scale ---
// The card narrows to the width (320 pixels at the least, then it is scaled down to fit), its texts take
// more lines, and what stood side by side stands one under the other.

float NarrowCard(float width, float built) { return std::clamp(width - 16, 320.0f, built); }

// The heart popup: the counter and its timer centred, the offer's title above its buy button.
float ArrangeHeartPopup(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float BUILT = 600;
    // A width of 416 gives a card of 400. From 616 upwards the clamp returns the built 600, so the
    // test below leaves the built layout alone and just fits the card. Under 336 the card stays at
    // 320 and FitCard has to do the rest.
    const float c = NarrowCard(width, BUILT);
    if (c >= BUILT) return ScreenReflow::FitCard(reflow, width, frameHeight);
    // Negative on a narrow card. For c = 400 it is -100, which takes the counter from 205 to 105,
    // and (400 - 190) / 2 is 105 too, so a part that was centred stays centred without its own
    // width being needed here.
    const float dx = (c - BUILT) / 2;
    reflow.Resize(reflow.Part("Card/Title"), c - 60, 64);
    reflow.Shift(reflow.Part("Card/HeartCounter"), dx, 0);
    reflow.Shift(reflow.Part("Card/Timer"), dx, 0);
    constexpr float description = 170;
    auto& about = reflow.Part("Card/Description");
    reflow.Resize(about, c - 80, description);
    // 384 is the top of the description as BuildHeartPopup places it. The text grows from 104 to
    // 170 in height, so the offer moves down from 506 to 384 + 170 + 14 = 568. Change the built
    // position and this number together.
    float y = 384 + description + 14;
    const float across = c - 80;
    auto& offer = reflow.Part("Card/HeartOffer");
    reflow.Place(offer, 40, y);
    // The built row of 124 keeps the icon and title, and 88 more is added below for the buy
    // button. The button is placed at y = 124 inside the offer, 76 tall, which leaves 12 under it.
    reflow.Resize(offer, across, 124 + 88);
    // The title starts 120 from the left inside the offer, so taking 130 off the width ends it 10
    // before the right edge, now that the buy button no longer stands beside it.
    reflow.Resize(reflow.Part("Card/HeartOffer/Title"), across - 130, 124);
    reflow.Place(reflow.Part("Card/HeartOffer/Buy"), (across - 186) / 2, 124);
    y += 124 + 88 + 18;
    // The returned y carries on the running position, so the card's height in the next step
    // follows from whatever the stacked buttons took up.
    y = reflow.StackAcross({"Card/WatchAd", "Card/Close"}, 40, y, across, 14);
    reflow.Resize(reflow.Part("Card"), c, y + 16);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

// The diamond popup: the four packs one under the other, then the shop and close buttons.
float ArrangeDiamondPopup(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float BUILT = 640;
    const float c = NarrowCard(width, BUILT);
    if (c >= BUILT) return ScreenReflow::FitCard(reflow, width, frameHeight);
    const float across = c - 80;
    // The title may take two lines: what is below it moves down.
    constexpr float down = 56;
    // The built title is 64 tall; with the extra 56 it becomes 120. The same 56 has to be added to
    // the diamond, the description and the start of the packs, or the second title line would run
    // into them.
    reflow.Resize(reflow.Part("Card/Title"), c - 60, 64 + down);
    reflow.Shift(reflow.Part("Card/Diamond"), (c - BUILT) / 2, down);
    constexpr float description = 110;
    reflow.Shift(reflow.Part("Card/Description"), 0, down);
    reflow.Resize(reflow.Part("Card/Description"), across, description);
    // 200 is the built top of the description, so the first pack starts at 200 + 56 + 110 + 14 =
    // 380. With packs 130 tall and 12 apart, the others follow at 522, 664 and 806.
    float y = 200 + down + description + 14;
    // The count of four must match the loop in BuildDiamondPopup, as each "Pack" name is looked up
    // by number.
    for (int32_t i = 0; i < 4; ++i) {
        auto& pack = reflow.Part("Card/Pack" + std::to_string(i));
        const float height = pack.rect.sizeDelta.y;
        reflow.Place(pack, 40, y);
        reflow.Resize(pack, across, height);
        // The same insets as in BuildPack, with the new width in place of the built one. For a
        // card of 400, across is 320, so the title is 208 wide and the buy button 196. Their
        // positions inside the pack do not depend on its width and stay as built.
        reflow.Resize(*pack.Find("Title"), across - 112, height / 2 - 4);
        reflow.Resize(*pack.Find("Buy"), across - 124, height / 2 - 14);
        y += height + 12;
    }
    y += 8;
    y = reflow.StackAcross({"Card/Shop", "Card/Close"}, 40, y, across, 14);
    reflow.Resize(reflow.Part("Card"), c, y + 16);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

// Stacks the parts from the top of an 880 card by fixed positions: counter at 104, timer at 306,
// description at 384, offer at 506, advert button at 652, close at 774. Nothing is measured, so
// making one part taller means moving those below it, here and in ArrangeHeartPopup.
void BuildHeartPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    constexpr float CARD_HEIGHT = 880;
    auto& popup = ViewFactory::Popup(scene, "HeartPopup", MiniPopupType::HEART, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");

    ViewFactory::LocalText(card, "Title", "POPUP_TEXT_HEART_TITLE", 30, 34, CARD_WIDTH - 60, 64, 44, Palette::Ink(), true);
    BuildHeartCounter(card, CARD_WIDTH);
    ViewFactory::LocalText(card, "Description", "POPUP_TEXT_HEART_DESCRIPTION", 40, 384, CARD_WIDTH - 80, 104, 30,
              Palette::InkSoft());
    BuildHeartOffer(card, CARD_WIDTH);

    auto& watch = ViewFactory::CaptionButton(card, "WatchAd", 40, 652, CARD_WIDTH - 80, 96, "", Palette::Calm(),
                                             Palette::White());
    ViewFactory::Localise(Caption(watch), "POPUP_TEXT_HEART_AD_BUTTON");
    watch.gameObject().AddComponent<RewardedHeartPresenter>().button = &watch;

    auto& close = ViewFactory::CaptionButton(card, "Close", 150, 774, 300, 80, "", Palette::PaperDark(),
                                             Palette::Ink());
    ViewFactory::Localise(Caption(close), "POPUP_TEXT_CLOSE");
    ViewFactory::PopupPresenter(popup).closeButtonTrigger = &close;
    popup.AddComponent<ScreenReflow>().arrange = ArrangeHeartPopup;
}

// The contents and buttons come from ConfirmPopupLayout, which is given the presenter to wire up.
// The frame is set first, from the "Card" child that ViewFactory::Popup has made.
void BuildItemAdPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    constexpr float CARD_HEIGHT = 540;
    auto& popup = ViewFactory::Popup(scene, "ItemAdPopup", MiniPopupType::ITEM_AD, CARD_WIDTH, CARD_HEIGHT);
    auto& presenter = popup.AddComponent<ItemAdPopupPresenter>();
    presenter.popupFrame = popup.Find("Card");
    ConfirmPopupLayout::Build(popup, presenter, {CARD_WIDTH, 240, 400}, "POPUP_TEXT_CLOSE");
}

// Shares ConfirmPopupLayout with the item advert and result popups, but closes with the cancel
// caption. The heart keys are set here on the presenter; the button profile key holds two
// placeholders, {0} and {1}, so it is a pattern and not a finished key.
void BuildConfirmPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    auto& popup = ViewFactory::Popup(scene, "ConfirmPopup", MiniPopupType::CONFIRM, CARD_WIDTH, 520);
    auto& presenter = popup.AddComponent<ConfirmPopupPresenter>();
    presenter.popupFrame = popup.Find("Card");
    ConfirmPopupLayout::Build(popup, presenter, {CARD_WIDTH, 210, 380}, "SHOP_TEXT_BUTTON_CANCEL");
    presenter.heartBaseKey = "POPUP_HEART_BASE";
    presenter.heartContentsKey = "POPUP_HEART_CONTENTS";
    presenter.heartButtonProfileKey = "POPUP_HEART_BUTTON_{0}_{1}";
}

void BuildConfirmResultPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    auto& popup = ViewFactory::Popup(scene, "ConfirmResultPopup", MiniPopupType::CONFIRM_RESULT, CARD_WIDTH, 520);
    auto& presenter = popup.AddComponent<ConfirmResultPopupPresenter>();
    presenter.popupFrame = popup.Find("Card");
    ConfirmPopupLayout::Build(popup, presenter, {CARD_WIDTH, 210, 380}, "POPUP_TEXT_CLOSE");
}

// A diamond pack card: icon, title and the store price on its buy button.
void BuildPack(Engine::GameObject& parent, const std::string& name, int32_t index, float x, float y, float width,
               float height) {
    auto& card = ViewFactory::Box(parent, name, x, y, width, height);
    ViewFactory::Panel(card, Palette::White(), 22);
    auto& presenter = card.AddComponent<PurchaseButtonPresenter>();
    // The index ties the card to its product in the presenter and also selects the icon name, so
    // index 2 shows "icon_diamond_pack_2". An icon of that name is needed for each index from 0 to
    // 3.
    presenter.index = index;
    presenter.icon = &ViewFactory::Icon(card, "Icon", "icon_diamond_pack_" + std::to_string(index), 56, height / 2, 84);
    auto& titleBox = ViewFactory::Box(card, "Title", 104, 8, width - 112, height / 2 - 4);
    presenter.titleText = &ViewFactory::Text(titleBox, "Text", "", 26, Palette::Ink(), true);
    // The lower half of the card. At a height of 130 the title covers 8 to 69 and the button goes
    // from 67 to 118, leaving 12 below it.
    auto& buy = ViewFactory::CaptionButton(card, "Buy", 108, height / 2 + 2, width - 124, height / 2 - 14, "",
                                           Palette::Calm(), Palette::White());
    presenter.button = &buy;
    presenter.priceText = &Caption(buy);
}

void BuildDiamondPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 640;
    constexpr float CARD_HEIGHT = 700;
    auto& popup = ViewFactory::Popup(scene, "DiamondPopup", MiniPopupType::DIAMOND, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    ViewFactory::LocalText(card, "Title", "POPUP_TEXT_DIAMOND_TITLE", 30, 30, CARD_WIDTH - 60, 64, 44, Palette::Ink(), true);
    ViewFactory::Icon(card, "Diamond", "diamond", CARD_WIDTH / 2, 150, 90);
    ViewFactory::LocalText(card, "Description", "POPUP_TEXT_DIAMOND_DESCRIPTION", 40, 200, CARD_WIDTH - 80, 70, 28,
                           Palette::InkSoft());
    constexpr float PACK_WIDTH = 270;
    constexpr float PACK_HEIGHT = 130;
    // Two columns and two rows: the remainder picks the column and the whole division the row.
    // Pack 3 gets x = 40 + 1 * 290 = 330 and y = 290 + 1 * 146 = 436, so the grid ends at 566,
    // above the buttons at 592.
    for (int32_t i = 0; i < 4; ++i)
        BuildPack(card, "Pack" + std::to_string(i), i, 40 + (i % 2) * (PACK_WIDTH + 20), 290 + (i / 2) * (PACK_HEIGHT + 16),
                  PACK_WIDTH, PACK_HEIGHT);
    auto& shop = ViewFactory::CaptionButton(card, "Shop", 40, 592, 270, 80, "", Palette::Accent(), Palette::Ink());
    ViewFactory::Localise(Caption(shop), "MENU_TEXT_SHOP");
    shop.gameObject().AddComponent<ShopButtonPresenter>().button = &shop;
    auto& close = ViewFactory::CaptionButton(card, "Close", CARD_WIDTH - 310, 592, 270, 80, "", Palette::PaperDark(),
                                             Palette::Ink());
    ViewFactory::Localise(Caption(close), "POPUP_TEXT_CLOSE");
    ViewFactory::PopupPresenter(popup).closeButtonTrigger = &close;
    popup.AddComponent<ScreenReflow>().arrange = ArrangeDiamondPopup;
}

// One state of a race reward: the icon, the amount and what a tap does.
ButtonInfo BuildRewardState(Engine::GameObject& slot, const std::string& name, Engine::Color color, Engine::Color textColor,
                            bool clickable) {
    // The slot must already have its fixed size, since the icon's centre and the description's
    // width are worked out from it. A slot of 464 by 110 gives a description 264 wide, starting at
    // 190 and ending 10 before the edge.
    const float width = slot.rect.sizeDelta.x;
    const float height = slot.rect.sizeDelta.y;
    auto& root = ViewFactory::Fill(slot, name);
    ButtonInfo info;
    info.root = &root;
    ViewFactory::Panel(root, color, 20);
    // For a state that can't be tapped the button field keeps ButtonInfo's default, so whoever
    // reads it must allow for a state without a button.
    if (clickable) info.button = &root.AddComponent<Engine::Button>();
    info.icon = &ViewFactory::Icon(root, "Icon", "coin", 44, height / 2, 56);
    auto& amountBox = ViewFactory::Box(root, "Amount", 80, 0, 110, height);
    info.amountText = &ViewFactory::Text(amountBox, "Text", "", 32, textColor, true);
    info.amountText->align = Engine::TextAlign::LEFT;
    auto& descriptionBox = ViewFactory::Box(root, "Description", 190, 0, width - 200, height);
    info.descriptionText = &ViewFactory::Text(descriptionBox, "Text", "", 26, textColor, true);
    return info;
}

// The daily race laid out for a narrow width: the texts take more lines, the bar is scaled to the card,
// and each reward row grows taller, its amount beside the icon and what a tap does on a line below.
float ArrangeDailyRacePopup(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float BUILT = 640;
    constexpr float ROW = 150;
    const float c = NarrowCard(width, BUILT);
    if (c >= BUILT) return ScreenReflow::FitCard(reflow, width, frameHeight);
    const float across = c - 80;
    // The title may take two lines.
    reflow.Resize(reflow.Part("Card/Title"), c - 60, 112);
    // From here y is the running top of the next part. Each block places a part at y, then adds
    // its height and a gap: the description at 140, the remaining time at 140 + 116 = 256, the bar
    // at 256 + 94 = 350.
    float y = 140;
    auto& about = reflow.Part("Card/Description");
    reflow.Place(about, 40, y);
    reflow.Resize(about, across, 110);
    y += 110 + 6;
    auto& remain = reflow.Part("Card/RemainTime");
    reflow.Place(remain, 40, y);
    reflow.Resize(remain, across, 80);
    y += 80 + 14;
    // The bar keeps its built length (its fill follows the progress along it), scaled to the card.
    auto& bar = reflow.Part("Card/Bar");
    const float barWidth = bar.rect.sizeDelta.x;
    // The bar is scaled as a whole and not resized, because the presenter sets the fill's width in
    // the bar's built units. Position and height below must therefore use the scaled size,
    // barWidth * k and height * k.
    const float k = Engine::ReflowLayout::Fit(barWidth, c - 40);
    reflow.Place(bar, (c - barWidth * k) / 2, y, k);
    y += bar.rect.sizeDelta.y * k + 20;
    auto& progress = reflow.Part("Card/Progress");
    reflow.Place(progress, 40, y);
    reflow.Resize(progress, across, 48);
    y += 48 + 18;
    // Runs until a "Step" number is missing, so it follows the number of rewards built without a
    // count of its own. The numbers must run from 0 without a gap, and each step needs a "Reward"
    // of the same number.
    for (int32_t i = 0;; ++i) {
        auto* step = reflow.gameObject().Find("Card/Step" + std::to_string(i));
        if (!step) break;
        // Centres the marker in the taller row: a step 110 tall in a row of 150 sits 20 below the
        // row's top.
        reflow.Place(*step, 20, y + (ROW - step->rect.sizeDelta.y) / 2);
        auto& slot = reflow.Part("Card/Reward" + std::to_string(i));
        // The slot starts at 112, past the marker that covers 20 to 100, and this width ends it 20
        // before the card's edge: 268 on a card of 400.
        const float slotWidth = c - 132;
        reflow.Place(slot, 112, y);
        reflow.Resize(slot, slotWidth, ROW);
        // The names given to BuildRewardState. All four states are arranged, shown or not, so a
        // row is right whichever one appears later. The roots fill the slot and need no resize;
        // their inner boxes have fixed sizes and do.
        for (const char* state : {"Inactive", "Normal", "Ad", "End"}) {
            auto& root = *slot.Find(state);
            reflow.Place(*root.Find("Icon"), 12, 12);
            auto& amount = *root.Find("Amount");
            reflow.Place(amount, 76, 8);
            reflow.Resize(amount, slotWidth - 84, 56);
            auto& description = *root.Find("Description");
            reflow.Place(description, 10, 68);
            reflow.Resize(description, slotWidth - 20, ROW - 76);
        }
        auto& effect = *slot.Find("Effect");
        reflow.Place(effect, slotWidth - effect.rect.sizeDelta.x - 4, 4);
        y += ROW + 14;
    }
    y += 6;
    // The close button across the card, its cap and caption with it.
    auto& close = reflow.Part("Card/Close");
    reflow.Place(close, 40, y);
    reflow.Resize(close, across, close.rect.sizeDelta.y);
    // Cap and text are boxes of fixed size, so widening the close button alone would leave them at
    // 280. The cap stays 76 tall against the button's 84, which keeps the strip of base visible
    // beneath it.
    reflow.Resize(reflow.Part("Card/Close/Cap"), across, 76);
    reflow.Resize(reflow.Part("Card/Close/Cap/Text"), across, 76);
    y += close.rect.sizeDelta.y;
    reflow.Resize(reflow.Part("Card"), c, y + 20);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

void BuildDailyRacePopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 640;
    constexpr float CARD_HEIGHT = 1110;
    constexpr int32_t REWARDS = 5;
    auto& popup = ViewFactory::Popup(scene, "DailyRacePopup", MiniPopupType::DAILY_RACE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    auto& presenter = popup.AddComponent<DailyRacePopupPresenter>();
    presenter.titleText =
        &ViewFactory::LocalText(card, "Title", "TEXT_DAILY_RACE_TITLE", 30, 28, CARD_WIDTH - 60, 64, 46, Palette::Ink(), true);
    ViewFactory::LocalText(card, "Description", "TEXT_DAILY_RACE_DESCRIPTION", 40, 96, CARD_WIDTH - 80, 50, 26,
                           Palette::InkSoft());
    auto& remain = ViewFactory::Box(card, "RemainTime", 40, 150, CARD_WIDTH - 80, 44);
    presenter.remainTimeText = &ViewFactory::Text(remain, "Text", "", 28, Palette::Bad(), true);

    // The bar: a track, the filled part (its width is the race's progress) and the step marks.
    const float barX = (CARD_WIDTH - presenter.maxSize) / 2;
    auto& track = ViewFactory::Box(card, "Bar", barX, 214, presenter.maxSize, 36);
    ViewFactory::Panel(track, Palette::PaperDark(), 18);
    // Starts at width 0, an empty bar, and is passed on as progressMask for the presenter to
    // widen.
    auto& fill = ViewFactory::Box(track, "Fill", 0, 0, 0, 36);
    ViewFactory::Panel(fill, Palette::Good(), 18);
    presenter.progressMask = &fill;
    auto& progress = ViewFactory::Box(card, "Progress", 40, 290, CARD_WIDTH - 80, 48);
    presenter.progressText = &ViewFactory::Text(progress, "Text", "", 32, Palette::Ink(), true);

    constexpr float ROW_HEIGHT = 110;
    for (int32_t i = 0; i < REWARDS; ++i) {
        // Rows are 124 apart: the first at 356, the fifth at 852, ending at 962. The close button
        // starts at 1110 - 104 = 1006, so another reward would need a taller card.
        const float y = 356 + i * (ROW_HEIGHT + 14);
        auto& step = ViewFactory::Box(card, "Step" + std::to_string(i), 40, y, 80, ROW_HEIGHT);
        ViewFactory::Panel(step, Palette::Accent(), 40);
        // The number twice: a darker copy a little lower gives it depth.
        auto& back = ViewFactory::Box(step, "Back", 2, 4, 80, ROW_HEIGHT);
        presenter.backStepTexts.push_back(&ViewFactory::Text(back, "Text", "", 40, Palette::Ink(), true));
        auto& front = ViewFactory::Box(step, "Front", 0, 0, 80, ROW_HEIGHT);
        presenter.frontStepTexts.push_back(&ViewFactory::Text(front, "Text", "", 40, Palette::Ink(), true));

        auto& slot = ViewFactory::Box(card, "Reward" + std::to_string(i), 136, y, CARD_WIDTH - 176, ROW_HEIGHT);
        auto* reward = &slot.AddComponent<RewardButton>();
        // Four roots fill the same slot on top of each other, and nothing is hidden here. Which of
        // them is seen is left to the RewardButton that receives them.
        reward->inactive = BuildRewardState(slot, "Inactive", Palette::PaperDark(), Palette::InkSoft(), false);
        reward->normal = BuildRewardState(slot, "Normal", Palette::Accent(), Palette::Ink(), true);
        reward->ad = BuildRewardState(slot, "Ad", Palette::Calm(), Palette::White(), true);
        reward->end = BuildRewardState(slot, "End", Palette::White(), Palette::InkSoft(), false);
        // Step texts, reward buttons and effects are each pushed once per pass, so the same index
        // means the same row in all four lists.
        presenter.rewardButtons.push_back(reward);
        // The sparkle restarted on each claim.
        auto& effect = ViewFactory::Icon(slot, "Effect", "star", CARD_WIDTH - 200, 22, 36);
        // The star overlaps the tappable states, so it must let taps through to them.
        effect.raycastTarget = false;
        effect.gameObject().SetActive(false);
        presenter.effects.push_back(&effect.gameObject());
    }
    // The order matters if an icon is picked by position: coin is 0, diamond 1, heart 2.
    presenter.iconList = {"coin", "diamond", "heart"};

    auto& close = ViewFactory::Box(card, "Close", (CARD_WIDTH - 280) / 2, CARD_HEIGHT - 104, 280, 84);
    auto& closeBase = ViewFactory::Panel(close, Palette::PaperDark(), 26);
    auto& cap = ViewFactory::Box(close, "Cap", 0, 0, 280, 76);
    auto& closeCap = ViewFactory::Panel(cap, Palette::PaperDark(), 26);
    // The cap covers most of the base, and the button component sits on the base's object, so the
    // cap has to let taps pass.
    closeCap.raycastTarget = false;
    auto& closeText = ViewFactory::LocalText(cap, "Text", "TEXT_DAILY_RACE_CLOSE_BUTTON", 0, 0, 280, 76, 32, Palette::Ink(), true);
    presenter.closeBase = &closeBase;
    presenter.closeCap = &closeCap;
    presenter.closeText = &closeText;
    ViewFactory::PopupPresenter(popup).closeButtonTrigger = &close.AddComponent<Engine::Button>();
    popup.AddComponent<ScreenReflow>().arrange = ArrangeDailyRacePopup;
}

}  // namespace

// Nothing is passed from one call to the next: each popup is found later by its own name and
// MiniPopupType, and its presenters already hold their views.
void EconomyPopupBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects&) {
    BuildHeartPopup(scene);
    BuildItemAdPopup(scene);
    BuildDiamondPopup(scene);
    BuildConfirmPopup(scene);
    BuildConfirmResultPopup(scene);
    BuildDailyRacePopup(scene);
}

}  // namespace App
