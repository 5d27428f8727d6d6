#include "app/pages/ServiceOverlayBuilder.h"

#include "app/Palette.h"
#include "app/RatingDialogOverlay.h"
#include "app/SandboxAdOverlay.h"
#include "app/SandboxStoreOverlay.h"
#include "app/ViewFactory.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace App {

namespace {

constexpr float CARD_WIDTH = 600;

Engine::Label& Caption(Engine::Button& button) {
    return *button.gameObject().Find("Text")->GetComponent<Engine::Label>();
}

void BuildAdOverlay(Engine::Scene& scene) {
    constexpr float CARD_HEIGHT = 640;
    auto& popup = ViewFactory::Popup(scene, "AdOverlay", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    ViewFactory::LocalText(card, "Title", "SANDBOX_AD_TEXT_TITLE", 30, 30, CARD_WIDTH - 60, 60, 40, Palette::Ink(), true);
    // The screen a video would play on.
    auto& screen = ViewFactory::Box(card, "Screen", 40, 110, CARD_WIDTH - 80, 300);
    ViewFactory::Panel(screen, Palette::Ink(), 22);
    ViewFactory::Icon(screen, "Dice", "dice_joker", (CARD_WIDTH - 80) / 2, 110, 120);
    auto& body = ViewFactory::LocalText(screen, "Text", "SANDBOX_AD_TEXT_BODY", 20, 180, CARD_WIDTH - 120, 110, 26,
                                        Palette::White());
    body.wrap = true;

    auto& overlay = popup.AddComponent<SandboxAdOverlay>();
    overlay.animator = popup.GetComponent<Engine::Animator>();
    overlay.claimButton =
        &ViewFactory::CaptionButton(card, "ClaimButton", 40, 440, CARD_WIDTH - 80, 90, "", Palette::Good(), Palette::White());
    overlay.claimText = &Caption(*overlay.claimButton);
    overlay.skipButton =
        &ViewFactory::CaptionButton(card, "SkipButton", 150, 546, CARD_WIDTH - 300, 70, "", Palette::PaperDark(), Palette::Ink());
    ViewFactory::Localise(Caption(*overlay.skipButton), "SANDBOX_AD_BUTTON_SKIP");
    overlay.dismissButton = popup.Find("Shade")->GetComponent<Engine::Button>();
}

void BuildRatingDialog(Engine::Scene& scene) {
    constexpr float CARD_HEIGHT = 575;
    auto& popup = ViewFactory::Popup(scene, "RatingDialog", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    auto& overlay = popup.AddComponent<RatingDialogOverlay>();
    overlay.animator = popup.GetComponent<Engine::Animator>();
    auto& title = ViewFactory::Box(card, "Title", 30, 30, CARD_WIDTH - 60, 70);
    overlay.titleText = &ViewFactory::Text(title, "Text", "", 38, Palette::Ink(), true);
    ViewFactory::Icon(card, "Stars", "star", CARD_WIDTH / 2, 150, 90);
    auto& message = ViewFactory::Box(card, "Message", 40, 210, CARD_WIDTH - 80, 140);
    overlay.messageText = &ViewFactory::Text(message, "Text", "", 28, Palette::InkSoft());
    overlay.rateButton =
        &ViewFactory::CaptionButton(card, "RateButton", 40, 370, CARD_WIDTH - 80, 86, "", Palette::Accent(), Palette::Ink());
    overlay.postponeButton =
        &ViewFactory::CaptionButton(card, "PostponeButton", 40, 476, 250, 74, "", Palette::PaperDark(), Palette::Ink());
    overlay.refuseButton = &ViewFactory::CaptionButton(card, "RefuseButton", CARD_WIDTH - 290, 476, 250, 74, "",
                                                       Palette::PaperDark(), Palette::InkSoft());
    overlay.dismissButton = popup.Find("Shade")->GetComponent<Engine::Button>();
}

// The sandbox store's purchase dialog, marked as a test purchase all over.
void BuildStoreOverlay(Engine::Scene& scene) {
    constexpr float CARD_HEIGHT = 620;
    auto& popup = ViewFactory::Popup(scene, "SandboxStorePopup", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    auto& banner = ViewFactory::Box(card, "TestBanner", 0, 0, CARD_WIDTH, 70);
    ViewFactory::Panel(banner, Palette::Bad(), 28);
    ViewFactory::LocalText(banner, "Text", "SANDBOX_STORE_TEXT_BANNER", 20, 0, CARD_WIDTH - 40, 70, 25, Palette::White(), true);
    ViewFactory::LocalText(card, "Title", "SANDBOX_STORE_TEXT_TITLE", 30, 90, CARD_WIDTH - 60, 60, 40, Palette::Ink(), true);
    ViewFactory::Icon(card, "Diamond", "diamond", CARD_WIDTH / 2, 200, 80);
    auto& overlay = popup.AddComponent<SandboxStoreOverlay>();
    overlay.animator = popup.GetComponent<Engine::Animator>();
    auto& product = ViewFactory::Box(card, "Product", 40, 250, CARD_WIDTH - 80, 60);
    overlay.productText = &ViewFactory::Text(product, "Text", "", 32, Palette::Ink(), true);
    auto& body = ViewFactory::LocalText(card, "Body", "SANDBOX_STORE_TEXT_BODY", 40, 314, CARD_WIDTH - 80, 80, 24,
                                        Palette::InkSoft());
    body.wrap = true;
    overlay.completeButton = &ViewFactory::CaptionButton(card, "CompleteButton", 40, 410, CARD_WIDTH - 80, 86, "",
                                                         Palette::Good(), Palette::White());
    ViewFactory::Localise(Caption(*overlay.completeButton), "SANDBOX_STORE_BUTTON_COMPLETE");
    overlay.cancelButton = &ViewFactory::CaptionButton(card, "CancelButton", 40, 516, 250, 76, "", Palette::PaperDark(),
                                                       Palette::Ink());
    ViewFactory::Localise(Caption(*overlay.cancelButton), "SANDBOX_STORE_BUTTON_CANCEL");
    overlay.failButton = &ViewFactory::CaptionButton(card, "FailButton", CARD_WIDTH - 290, 516, 250, 76, "",
                                                     Palette::PaperDark(), Palette::Bad());
    ViewFactory::Localise(Caption(*overlay.failButton), "SANDBOX_STORE_BUTTON_FAIL");
    overlay.dismissButton = popup.Find("Shade")->GetComponent<Engine::Button>();
}

}  // namespace

void ServiceOverlayBuilder::BuildOverlays(Engine::Scene& scene, const CoreObjects&) {
    BuildAdOverlay(scene);
    BuildStoreOverlay(scene);
    BuildRatingDialog(scene);
}

}  // namespace App
