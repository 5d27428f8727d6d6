/*
 * Builds five popups over the shared popup frame: advert, test store, rating question, system
 * question and leaderboards. Each builder creates a frame, adds the component that runs it, and
 * hands that component pointers to the animator, the texts and the buttons; what happens on a
 * click is left to the component. Texts created empty and not localised here are the component's
 * to fill. The leaderboards also add their opening button to the stage-select page, so that page
 * has to be built first, and they are the one popup with its own layout for narrow widths.
 */
#include "app/pages/ServiceOverlayBuilder.h"

#include <algorithm>
#include <string>

#include "app/NativeDialogOverlay.h"
#include "app/Palette.h"
#include "app/RatingDialogOverlay.h"
#include "app/ScreenReflow.h"
#include "app/SandboxAdOverlay.h"
#include "app/SandboxStoreOverlay.h"
#include "app/ViewFactory.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "services/LeaderBoardUtils.h"
#include "shell/LeaderBoardPresenter.h"

namespace App {

namespace {

// Shared by all five cards. The children are placed by hand from it, mostly with margins of 30 or
// 40, so a new width moves the right-hand buttons but not those at fixed offsets.
constexpr float CARD_WIDTH = 600;

// Gives the label inside a button made by CaptionButton. Neither the child nor its label is
// checked, so a button without a "Text" child must not be passed.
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
    // The position is the icon's centre: 260 is the middle of the 520 wide screen box, and at 120
    // tall the icon ends at 170, just above the text that starts at 180.
    ViewFactory::Icon(screen, "Dice", "dice_joker", (CARD_WIDTH - 80) / 2, 110, 120);
    auto& body = ViewFactory::LocalText(screen, "Text", "SANDBOX_AD_TEXT_BODY", 20, 180, CARD_WIDTH - 120, 110, 26,
                                        Palette::White());
    body.wrap = true;

    auto& overlay = popup.AddComponent<SandboxAdOverlay>();
    overlay.animator = popup.GetComponent<Engine::Animator>();
    overlay.claimButton =
        &ViewFactory::CaptionButton(card, "ClaimButton", 40, 440, CARD_WIDTH - 80, 90, "", Palette::Good(), Palette::White());
    // The claim caption goes to the overlay rather than being localised here, so its text can
    // change while the popup is open; the skip caption below has one fixed key.
    overlay.claimText = &Caption(*overlay.claimButton);
    overlay.skipButton =
        &ViewFactory::CaptionButton(card, "SkipButton", 150, 546, CARD_WIDTH - 300, 70, "", Palette::PaperDark(), Palette::Ink());
    ViewFactory::Localise(Caption(*overlay.skipButton), "SANDBOX_AD_BUTTON_SKIP");
    // The shade behind the card works as a further button, handed over separately so that the
    // overlay can tell it from the two on the card.
    overlay.dismissButton = popup.Find("Shade")->GetComponent<Engine::Button>();
}

void BuildRatingDialog(Engine::Scene& scene) {
    constexpr float CARD_HEIGHT = 575;
    auto& popup = ViewFactory::Popup(scene, "RatingDialog", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    // The title, the message and the three captions are all created empty. The overlay gets the
    // two labels directly, and the captions through their buttons.
    auto& overlay = popup.AddComponent<RatingDialogOverlay>();
    overlay.animator = popup.GetComponent<Engine::Animator>();
    auto& title = ViewFactory::Box(card, "Title", 30, 30, CARD_WIDTH - 60, 70);
    overlay.titleText = &ViewFactory::Text(title, "Text", "", 38, Palette::Ink(), true);
    ViewFactory::Icon(card, "Stars", "star", CARD_WIDTH / 2, 150, 90);
    auto& message = ViewFactory::Box(card, "Message", 40, 210, CARD_WIDTH - 80, 140);
    overlay.messageText = &ViewFactory::Text(message, "Text", "", 28, Palette::InkSoft());
    // The main choice takes the full width; the two lesser ones share the line below it.
    overlay.rateButton =
        &ViewFactory::CaptionButton(card, "RateButton", 40, 370, CARD_WIDTH - 80, 86, "", Palette::Accent(), Palette::Ink());
    // Two buttons of 250 fill the 520 between the margins, 40 to 290 and 310 to 560, with 20
    // between them.
    overlay.postponeButton =
        &ViewFactory::CaptionButton(card, "PostponeButton", 40, 476, 250, 74, "", Palette::PaperDark(), Palette::Ink());
    overlay.refuseButton = &ViewFactory::CaptionButton(card, "RefuseButton", CARD_WIDTH - 290, 476, 250, 74, "",
                                                       Palette::PaperDark(), Palette::InkSoft());
    overlay.dismissButton = popup.Find("Shade")->GetComponent<Engine::Button>();
}

// The sandbox store's purchase dialog, marked as a test purchase all over.
void BuildStoreOverlay(Engine::Scene& scene) {
    // The last row of buttons ends at 516 + 76 = 592, which leaves 28 below it.
    constexpr float CARD_HEIGHT = 620;
    auto& popup = ViewFactory::Popup(scene, "SandboxStorePopup", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    // The banner spans the card from edge to edge at its top, and the other parts start below its
    // 70.
    auto& banner = ViewFactory::Box(card, "TestBanner", 0, 0, CARD_WIDTH, 70);
    ViewFactory::Panel(banner, Palette::Bad(), 28);
    ViewFactory::LocalText(banner, "Text", "SANDBOX_STORE_TEXT_BANNER", 20, 0, CARD_WIDTH - 40, 70, 25, Palette::White(), true);
    ViewFactory::LocalText(card, "Title", "SANDBOX_STORE_TEXT_TITLE", 30, 90, CARD_WIDTH - 60, 60, 40, Palette::Ink(), true);
    ViewFactory::Icon(card, "Diamond", "diamond", CARD_WIDTH / 2, 200, 80);
    auto& overlay = popup.AddComponent<SandboxStoreOverlay>();
    overlay.animator = popup.GetComponent<Engine::Animator>();
    auto& product = ViewFactory::Box(card, "Product", 40, 250, CARD_WIDTH - 80, 60);
    // The one text of this dialog that varies; the rest is localised with fixed keys.
    overlay.productText = &ViewFactory::Text(product, "Text", "", 32, Palette::Ink(), true);
    auto& body = ViewFactory::LocalText(card, "Body", "SANDBOX_STORE_TEXT_BODY", 40, 314, CARD_WIDTH - 80, 80, 24,
                                        Palette::InkSoft());
    body.wrap = true;
    // Three separate buttons let a tester pick each outcome of a purchase: completed, cancelled or
    // failed.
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

// The system's two-button question (notifications): no shade to dismiss it, the player answers.
void BuildNativeDialog(Engine::Scene& scene) {
    // The buttons end at 310 + 80 = 390, 30 above the card's lower edge.
    constexpr float CARD_HEIGHT = 420;
    auto& popup = ViewFactory::Popup(scene, "NativeDialog", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    auto& overlay = popup.AddComponent<NativeDialogOverlay>();
    overlay.animator = popup.GetComponent<Engine::Animator>();
    auto& title = ViewFactory::Box(card, "Title", 30, 30, CARD_WIDTH - 60, 70);
    overlay.titleText = &ViewFactory::Text(title, "Text", "", 36, Palette::Ink(), true);
    auto& message = ViewFactory::Box(card, "Message", 40, 110, CARD_WIDTH - 80, 170);
    overlay.messageText = &ViewFactory::Text(message, "Text", "", 28, Palette::InkSoft());
    // The first button is on the left in the quiet colour, the second on the right in the accent
    // colour. Their captions are left empty, since the wording depends on the question asked.
    overlay.firstButton = &ViewFactory::CaptionButton(card, "FirstButton", 40, 310, 250, 80, "", Palette::PaperDark(),
                                                      Palette::Ink());
    overlay.secondButton = &ViewFactory::CaptionButton(card, "SecondButton", CARD_WIDTH - 290, 310, 250, 80, "",
                                                       Palette::Accent(), Palette::Ink());
}

// The leaderboards for the narrow width of a large interface scale: each world's name and score given
// two lines apiece in a taller row, the close button across the card.
float ArrangeLeaderBoard(ScreenReflow& reflow, float width, float frameHeight) {
    // A width of 400 gives a card of 384; from 616 up the built layout is kept and only fitted.
    const float c = std::clamp(width - 16, 320.0f, CARD_WIDTH);
    if (c >= CARD_WIDTH) return ScreenReflow::FitCard(reflow, width, frameHeight);
    constexpr float NAME = 80, SCORE = 72;
    // 6 + 80 + 72 + 8 = 166: top margin, name, score, bottom margin.
    constexpr float ROW = 6 + NAME + SCORE + 8;
    const float across = c - 40;
    // Half the lost width keeps the icon centred: on a card of 384 it moves by -108, from 300 to
    // 192.
    reflow.Shift(reflow.Part("Card/Icon"), (c - CARD_WIDTH) / 2, 0);
    reflow.Resize(reflow.Part("Card/Title"), c - 40, 100);
    // The title begins at its built 80 and is now 100 tall; the rows start 10 below it.
    float y = 80 + 100 + 10;
    for (int32_t world = 0; world < LeaderBoardUtils::BOARD_COUNT; ++world) {
        auto& row = reflow.Part("Card/Row" + std::to_string(world));
        reflow.Place(row, 20, y);
        reflow.Resize(row, across, ROW);
        reflow.Resize(*row.Find("Name"), across - 32, NAME);
        auto& score = *row.Find("Score");
        // The score goes directly under the name, whose top stays at its built 6.
        reflow.Place(score, 16, 6 + NAME);
        reflow.Resize(score, across - 32, SCORE);
        // The name was built at 20; moving it by 4 lines it up with the score at 16.
        reflow.Shift(*row.Find("Name"), -4, 0);
        y += ROW + 14;
    }
    y = reflow.StackAcross({"Card/CloseButton"}, 40, y + 10, c - 80, 0);
    // Closes the card 30 below the button, however many worlds there are.
    reflow.Resize(reflow.Part("Card"), c, y + 30);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

// The local leaderboards: a star button beside the stage-select page's enter button opens one row per
// world with its best score.
void BuildLeaderBoard(Engine::Scene& scene) {
    constexpr float ROW_HEIGHT = 110;
    // 150 for the icon and title, one step of 110 per board, and 120 for the close button, so the
    // card grows with the number of boards.
    constexpr float CARD_HEIGHT = 150 + ROW_HEIGHT * LeaderBoardUtils::BOARD_COUNT + 120;
    auto& popup = ViewFactory::Popup(scene, "LeaderBoardPopup", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    auto& presenter = popup.AddComponent<LeaderBoardPresenter>();
    presenter.animator = popup.GetComponent<Engine::Animator>();
    presenter.dismissButton = popup.Find("Shade")->GetComponent<Engine::Button>();
    ViewFactory::Icon(card, "Icon", "icon_ranking", CARD_WIDTH / 2, 50, 64);
    ViewFactory::LocalText(card, "Title", "LEADERBOARD_TEXT_TITLE", 30, 80, CARD_WIDTH - 60, 60, 38, Palette::Ink(), true);
    // Rows are pushed in world order, so an index into the presenter's rows is the world's index.
    // The "Row" names are looked up again by ArrangeLeaderBoard.
    for (int32_t world = 0; world < LeaderBoardUtils::BOARD_COUNT; ++world) {
        auto& row = ViewFactory::Box(card, "Row" + std::to_string(world), 30, 150 + ROW_HEIGHT * world, CARD_WIDTH - 60,
                                     ROW_HEIGHT - 14);
        ViewFactory::Panel(row, Palette::PaperDark(), 18);
        auto& name = ViewFactory::Box(row, "Name", 20, 6, CARD_WIDTH - 100, 44);
        auto& score = ViewFactory::Box(row, "Score", 20, 50, CARD_WIDTH - 100, 40);
        presenter.rows.push_back({&ViewFactory::Text(name, "Text", "", 30, Palette::Ink(), true),
                                  &ViewFactory::Text(score, "Text", "", 26, Palette::InkSoft())});
    }
    // Measured from the card's bottom: it starts 10 below the last row's step and leaves 30 under
    // it.
    presenter.closeButton = &ViewFactory::CaptionButton(card, "CloseButton", 150, CARD_HEIGHT - 110, CARD_WIDTH - 300,
                                                        80, "", Palette::Accent(), Palette::Ink());
    ViewFactory::Localise(Caption(*presenter.closeButton), "LEADERBOARD_TEXT_CLOSE");

    // Without the stage-select page the popup is still built, but it gets no opening button.
    if (auto* worlds = scene.Find("StageSelectPage/Worlds")) {
        // Above the daily race, level with the artifacts button on the other side of the stage name.
        auto& button = ViewFactory::CaptionButton(*worlds, "LeaderBoardButton", 720 - 16 - 116, 844, 116, 116, "",
                                                  Palette::PaperDark(), Palette::Ink());
        // The icon lies on the button, so it must not take the raycasts meant for the button.
        ViewFactory::Icon(button.gameObject(), "Icon", "icon_ranking", 58, 48, 66).raycastTarget = false;
        auto& caption = ViewFactory::Box(button.gameObject(), "Caption", 0, 84, 116, 30);
        ViewFactory::Localise(ViewFactory::Text(caption, "Text", "", 20, Palette::Ink(), true), "MENU_TEXT_LEADERBOARD");
        // The caption has a box of its own under the icon, so the button's built-in centred text
        // is switched off.
        button.gameObject().Find("Text")->SetActive(false);
        presenter.openButton = &button;
    }
    popup.AddComponent<ScreenReflow>().arrange = ArrangeLeaderBoard;
}

}  // namespace

void ServiceOverlayBuilder::BuildOverlays(Engine::Scene& scene, const CoreObjects&) {
    BuildAdOverlay(scene);
    BuildStoreOverlay(scene);
    BuildRatingDialog(scene);
    BuildNativeDialog(scene);
    BuildLeaderBoard(scene);
}

}  // namespace App
