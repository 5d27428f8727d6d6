/*
 * Builds the heart popup and the item advertisement popup as object trees and attaches the
 * presenters that run them. Pointers to the views go into presenter or view fields, and counts and
 * prices start out blank here. The heart popup lays out its own card and splits it between
 * separate presenters for the counter, the offer and the advert button. The item popup takes its
 * card contents from ConfirmPopupLayout, which also takes over the shade's tap.
 */
#include "app/pages/EconomyPopupBuilder.h"

#include <string>

#include "app/Palette.h"
#include "app/ViewFactory.h"
#include "app/pages/ConfirmPopupLayout.h"
#include "config/StringtableBasedText.h"
#include "economy/HeartElementPresenter.h"
#include "shell/common/HeartElementView.h"
#include "economy/HeartShopButtonPresenter.h"
#include "economy/ItemAdPopupPresenter.h"
#include "economy/RewardedHeartPresenter.h"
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

// Works for buttons made by ViewFactory::CaptionButton, whose label sits on a child named "Text";
// without that child the lookup has nothing to dereference.
Engine::Label& Caption(Engine::Button& button) {
    return *button.gameObject().Find("Text")->GetComponent<Engine::Label>();
}

// The big heart with the count on it, greyed out while no heart is left.
void BuildHeartCounter(Engine::GameObject& card, float cardWidth) {
    constexpr float SIZE = 190;
    // Centred on the card: with a width of 600 the left edge is (600 - 190) / 2 = 205.
    auto& counter = ViewFactory::Box(card, "HeartCounter", (cardWidth - SIZE) / 2, 104, SIZE, SIZE);
    ViewFactory::Icon(counter, "Heart", "heart", SIZE / 2, SIZE / 2, SIZE).color = HeartRed();
    auto& empty = ViewFactory::Icon(counter, "Empty", "heart", SIZE / 2, SIZE / 2, SIZE);
    empty.color = HeartEmpty();
    // Starts hidden, so the heart shows undimmed until the view's emptyIcon is switched on.
    empty.gameObject().SetActive(false);
    auto& count = ViewFactory::Text(counter, "Count", "", 68, Palette::White(), true);
    count.gameObject().rect.SetRect(0, 10, SIZE, SIZE - 30);

    auto& view = counter.AddComponent<HeartElementView>();
    view.countText = &count;
    view.emptyIcon = &empty.gameObject();

    // The timer hangs on the card, not on the counter, although the counter's view drives its
    // text. It starts at 306, just under the counter's end at 104 + 190 = 294.
    auto& timer = ViewFactory::Box(card, "Timer", (cardWidth - 220) / 2, 306, 220, 60);
    ViewFactory::Panel(timer, Palette::PaperDark(), 30);
    view.timerText = &ViewFactory::Text(timer, "Text", HeartElementView::FULL_TEXT, 34, Palette::Ink(), true);

    // The presenter is given only the view, so the labels have to be wired into the view above.
    counter.AddComponent<HeartElementPresenter>().view = &view;
}

// The shop's heart offer: icon and title on the left, the diamond price on the buy button.
void BuildHeartOffer(Engine::GameObject& card, float cardWidth) {
    constexpr float HEIGHT = 124;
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

    // On a 600 wide card the offer is 520 wide, so the button runs from 310 to 496. The title ends
    // at 120 + 190 = 310, exactly where the button begins.
    auto& buy = ViewFactory::CaptionButton(offer, "Buy", width - 210, 24, 186, HEIGHT - 48, "", Palette::Accent(),
                                           Palette::Ink());
    presenter.button = &buy;
    // The button's own caption serves as the price label, which is why it is built empty.
    presenter.priceText = &Caption(buy);
    presenter.formatStringKey = "SHOP_TEXT_BUTTON_PRICE_FORMAT";
}

// Rows sit at fixed offsets on the card: the offer covers 506 to 630, the advert button 652 to
// 748, the close button 774 to 854 of 880. Making one row taller means moving those below it.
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
    // Adds the close button beside the shade's closeTrigger, which stays in place here, unlike in
    // the item popup.
    ViewFactory::PopupPresenter(popup).closeButtonTrigger = &close;
}

void BuildItemAdPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    constexpr float CARD_HEIGHT = 540;
    auto& popup = ViewFactory::Popup(scene, "ItemAdPopup", MiniPopupType::ITEM_AD, CARD_WIDTH, CARD_HEIGHT);
    auto& presenter = popup.AddComponent<ItemAdPopupPresenter>();
    // ConfirmPopupLayout::Build does not set popupFrame, so it is set here.
    presenter.popupFrame = popup.Find("Card");
    // Contents run from 130 to 370 and the buttons from 400 to 500, inside the 540 high card.
    ConfirmPopupLayout::Build(popup, presenter, {CARD_WIDTH, 240, 400}, "POPUP_TEXT_CLOSE");
}

}  // namespace

void EconomyPopupBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects&) {
    BuildHeartPopup(scene);
    BuildItemAdPopup(scene);
}

}  // namespace App
