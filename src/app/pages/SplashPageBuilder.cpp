#include "app/pages/SplashPageBuilder.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "app/LaunchOptions.h"
#include "app/Palette.h"
#include "app/ReflowOnShow.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "config/StringtableBasedText.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ReflowLayout.h"
#include "persistence/AppVersionPresenter.h"
#include "persistence/ForceUpdatePopupPresenter.h"
#include "persistence/GlobalModelPresenter.h"
#include "persistence/GoogleLoginButtonPresenter.h"
#include "persistence/GuestLoginButtonPresenter.h"
#include "persistence/LoadingPopupPresenter.h"
#include "persistence/LoginPanelPresenter.h"
#include "persistence/RemoteConfigFetchStep.h"
#include "persistence/SavePopupPresenter.h"
#include "persistence/SplashButtonPresenter.h"
#include "platform/ServerTimeClient.h"

namespace App {

namespace {

using Engine::Color;

// Colours of this backdrop only. Each call parses its hex string again, which is cheap enough here
// because they are read just while the page is built.
Color Sky() { return Color::FromHex("#7CCBF4"); }
Color SkyLight() { return Color::FromHex("#B8E4FA"); }
Color Meadow() { return Color::FromHex("#86D46B"); }
Color MeadowDark() { return Color::FromHex("#5DB04A"); }

// Makes a positioned box and puts the label in a child called "Text", so the label's path is
// name/Text. The return value is the label, not the box: to move or hide the whole item, go
// through its parent object.
Engine::Label& PlacedText(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                          float height, const std::string& text, float fontSize, Color color, bool bold = false) {
    auto& box = ViewFactory::Box(parent, name, x, y, width, height);
    return ViewFactory::Text(box, "Text", text, fontSize, color, bold);
}

// The label follows the string table from the moment it loads.
Engine::Label& Localised(Engine::Label& label, const std::string& key) {
    // The component sits on the label's own object and is told its label and key after being
    // added. Returning the same label lets a caller go on styling it in one statement, as the
    // sign-in captions do with fontSize.
    auto& text = label.gameObject().AddComponent<StringtableBasedText>();
    text.label = &label;
    text.stringKey = key;
    return label;
}

// Finds the label below a button made by CaptionButton. The result is dereferenced at once, so the
// button must have a label in its tree.
Engine::Label& CaptionOf(Engine::Button& button) {
    return *button.gameObject().GetComponentInChildren<Engine::Label>(true);
}

GlobalModelPresenter& BuildDriver(Engine::Scene& scene, const CoreObjects& core) {
    auto& object = scene.CreateObject(SplashPageBuilder::DRIVER_NAME);
    object.SetActive(false);
    auto& driver = object.AddComponent<GlobalModelPresenter>();
    driver.fetchStep = core.fetchStep;
    if (const auto* options = scene.services().Get<LaunchOptions>()) {
        driver.timeStampEndpoint = options->timeEndpoint;
        // Against the game's own server, a start while it is away goes on with what this computer has.
        if (core.fetchStep) core.fetchStep->fallBackWhenUnreachable = options->server.has_value();
    }
    driver.timeStampClient = scene.services().Get<Platform::ServerTimeClient>();
    return driver;
}

// Clouds and hills are children of "Background", so they stay together behind everything added to
// the page later.
void BuildBackdrop(Engine::GameObject& page) {
    auto& sky = ViewFactory::Fill(page, "Background");
    ViewFactory::Panel(sky, Sky(), 0);
    // Soft clouds and a rolling meadow make the dice land somewhere friendly.
    for (const auto& [x, y, w] : {std::tuple{60.f, 150.f, 220.f}, {430.f, 90.f, 250.f}, {480.f, 850.f, 170.f}}) {
        // The height is 0.42 of the width and the corner radius 0.21, half the height, which gives
        // round ends at any size. A cloud 220 wide is 92.4 high with a radius of 46.2.
        auto& cloud = ViewFactory::Box(sky, "Cloud", x, y, w, w * 0.42f);
        ViewFactory::Panel(cloud, SkyLight(), w * 0.21f);
    }
    // Reaches from -120 to 840, past both sides of the 720-wide page, so that its rounded corners
    // fall outside the view. The darker hill comes after it and therefore in front.
    auto& hill = ViewFactory::Box(sky, "Hill", -120, 1010, 960, 420);
    ViewFactory::Panel(hill, Meadow(), 200);
    auto& hillFront = ViewFactory::Box(sky, "HillFront", 260, 1120, 640, 300);
    ViewFactory::Panel(hillFront, MeadowDark(), 150);
}

void BuildTitle(Engine::GameObject& page) {
    auto& title = ViewFactory::Box(page, "Title", 40, 280, 640, 520);
    const char* faces[] = {"dice_1", "dice_3", "dice_joker", "dice_5", "dice_6"};
    for (int i = 0; i < 5; ++i) {
        const float lift = (i == 2) ? -26.f : (i % 2 ? -8.f : 8.f);
        ViewFactory::Icon(title, "Dice" + std::to_string(i + 1), faces[i], 80.f + i * 120.f, 70.f + lift, i == 2 ? 120 : 96);
    }
    // Two big lines, "Dice" over "Worlds", in ink with a light drop shadow.
    PlacedText(title, "Shadow", 6, 156, 640, 250, "Dice Worlds", 110, Palette::White(), true);
    PlacedText(title, "Name", 0, 150, 640, 250, "Dice Worlds", 110, Palette::Ink(), true);
    PlacedText(title, "Tagline", 20, 420, 600, 90, "Roll the dice, fill the boards, beat the villains!", 30,
               Palette::Ink());
}

// Writes one localised line across a popup's whole card. It takes the card's size from the popup,
// less 20 on each side, so a 420-wide card gets 380 of text. The popup must already have a "Card"
// child.
void BuildPopupCard(Engine::GameObject& popup, const std::string& key) {
    auto* card = popup.Find("Card");
    Localised(PlacedText(*card, "Title", 20, 0, card->rect.sizeDelta.x - 40, card->rect.sizeDelta.y, "", 40,
                         Palette::Ink(), true),
              key);
}

// The splash laid out for the narrow width of a large interface scale: the title (scaled to the width),
// the configuration notice, the loading line or the prompt in one place, the version, the meadow at the
// bottom of the window.
float ArrangeSplashPage(ScreenReflow& reflow, float width, float frameHeight) {
    Engine::ReflowLayout column(width, 40, 10, 14);
    auto& title = reflow.Part("Title");
    reflow.Put(title, column.Block(title.rect.sizeDelta));
    auto grown = [&](const std::string& path, float builtWidth, float builtHeight) {
        auto& part = reflow.Part(path);
        const float across = std::min(builtWidth, column.Inner());
        reflow.Resize(part, across, builtHeight * std::clamp(builtWidth / across, 1.0f, 2.4f));
        return &part;
    };
    auto* notice = grown("ConfigNotice", 640, 100);
    reflow.Put(*notice, column.Block(notice->rect.sizeDelta));
    // The loading line and the prompt take turns in one place.
    auto* prompt = grown("TouchToStart", 540, 110);
    auto* loading = grown("LoadingText", 600, 90);
    const auto slot = column.Block({std::max(prompt->rect.sizeDelta.x, loading->rect.sizeDelta.x),
                                    std::max(prompt->rect.sizeDelta.y, loading->rect.sizeDelta.y)});
    reflow.Place(*prompt, slot.rect.x + (slot.rect.width - prompt->rect.sizeDelta.x * slot.scale) / 2, slot.rect.y,
                 slot.scale);
    reflow.Place(*loading, slot.rect.x + (slot.rect.width - loading->rect.sizeDelta.x * slot.scale) / 2, slot.rect.y,
                 slot.scale);
    auto* version = grown("AppVersion", 680, 70);
    reflow.Put(*version, column.Block(version->rect.sizeDelta));
    const float height = std::max(column.Bottom() + 20, frameHeight);
    // The meadow keeps to the bottom of the page.
    for (const char* hill : {"Background/Hill", "Background/HillFront"})
        reflow.Shift(reflow.Part(hill), 0, height - ScreenReflow::FULL_HEIGHT);
    return height;
}

// The sign-in panel for the narrow width of a large interface scale: the title and the message given
// the lines they take, the two sign-in buttons one under the other across the card and the note on
// Google's under them. Laid out again each time it shows, with the texts it has then.
float ArrangeLoginPanel(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float BUILT = 580;
    const float c = std::clamp(width - 16, 320.0f, BUILT);
    if (c >= BUILT) return ScreenReflow::FitCard(reflow, width, frameHeight);
    // A box as tall as its text takes across it, at least as built.
    const auto fitted = [&](const char* path, float x, float y) {
        auto& box = reflow.Part(path);
        const float across = c - 2 * x;
        const float text = ScreenReflow::TextHeight(*box.Find("Text")->GetComponent<Engine::Label>(), across);
        const float height = std::max(box.rect.sizeDelta.y, text + 10);
        reflow.Place(box, x, y);
        reflow.Resize(box, across, height);
        return y + height;
    };
    float y = fitted("Card/Title", 20, 30) + 10;
    y = fitted("Card/Message", 30, y) + 20;
    y = reflow.StackAcross({"Card/GuestButton", "Card/GoogleButton"}, 30, y, c - 60, 20);
    y = fitted("Card/GoogleUnavailable", 30, y - 6);
    reflow.Resize(reflow.Part("Card"), c, y + 20);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

}  // namespace

void SplashPageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects& core) {
    auto& driver = BuildDriver(scene, core);

    auto& page = ViewFactory::Page(scene, "SplashPage", PageType::SPLASH);
    BuildBackdrop(page);
    BuildTitle(page);

    auto& loading = ViewFactory::Box(page, "LoadingText", 60, 960, 600, 90);
    ViewFactory::Panel(loading, Color::FromHex("#FFFFFFC8"), 45);
    auto& stage = ViewFactory::Text(loading, "Text", SplashButtonPresenter::TEXT_STARTING, 30, Palette::Ink());

    // Why the game runs on other data than it fetched (or keeps trying): shown through the whole splash.
    auto& notice = ViewFactory::Box(page, "ConfigNotice", 40, 840, 640, 100);
    ViewFactory::Panel(notice, Color::FromHex("#FFF3D6E6"), 24);
    auto& noticeText = ViewFactory::Text(notice, "Text", "", 22, Palette::Ink());
    notice.SetActive(false);

    auto& prompt = ViewFactory::Box(page, "TouchToStart", 90, 950, 540, 110);
    ViewFactory::Panel(prompt, Palette::Accent(), 55);
    Localised(ViewFactory::Text(prompt, "Text", "", 42, Palette::Ink(), true), "SPLASH_TEXT_TOUCH_TO_START");
    prompt.SetActive(false);

    auto& version = ViewFactory::Box(page, "AppVersion", 20, 1190, 680, 70);
    auto& versionText = ViewFactory::Text(version, "Text", "", 20, Palette::Ink());
    auto& versionPresenter = version.AddComponent<AppVersionPresenter>();
    versionPresenter.label = &versionText;
    // The engine line belongs with the settings' about line, not on the splash.
    versionPresenter.engineVersion.clear();

    // The whole page takes the tap; it is last so it lies above everything else on the page.
    auto& tap = ViewFactory::Fill(page, "SplashButton");
    auto& presenter = tap.AddComponent<SplashButtonPresenter>();
    presenter.button = &tap.AddComponent<Engine::Button>();
    presenter.label = &stage;
    presenter.touchToStartObject = &prompt;
    presenter.loadingTextObject = &loading;
    presenter.noticeLabel = &noticeText;
    presenter.noticeObject = &notice;
    presenter.startUp = &driver;
    page.AddComponent<ScreenReflow>().arrange = ArrangeSplashPage;
}

void SplashPageBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects&) {
    // Sign-in: shown by the start-up driver's events only.
    {
        auto& popup = ViewFactory::Popup(scene, "LoginPanel", MiniPopupType::NONE, 580, 560);
        auto* shade = popup.Find("Shade");
        auto* card = popup.Find("Card");
        Localised(PlacedText(*card, "Title", 30, 40, 520, 70, "", 38, Palette::Ink(), true), "LOGIN_TEXT_TITLE");
        Localised(PlacedText(*card, "Message", 40, 120, 500, 110, "", 30, Palette::InkSoft()),
                  "LOGIN_TEXT_DESCRIPTION");
        auto& guest = ViewFactory::CaptionButton(*card, "GuestButton", 70, 270, 440, 100, "", Palette::Accent(),
                                                 Palette::Ink());
        auto& google = ViewFactory::CaptionButton(*card, "GoogleButton", 70, 390, 440, 100, "", Palette::PaperDark(),
                                                  Palette::InkSoft());
        Localised(CaptionOf(guest), "LOGIN_TEXT_GUEST_BUTTON").fontSize = 36;
        Localised(CaptionOf(google), "LOGIN_TEXT_GOOGLE_BUTTON").fontSize = 32;
        guest.gameObject().AddComponent<GuestLoginButtonPresenter>().button = &guest;
        google.gameObject().AddComponent<GoogleLoginButtonPresenter>().button = &google;
        // This computer has no Google sign-in: the button stays, greyed, and says why.
        google.interactable = false;
        Localised(PlacedText(*card, "GoogleUnavailable", 40, 494, 500, 50, "", 24, Palette::InkSoft()),
                  "LOGIN_TEXT_GOOGLE_UNAVAILABLE");
        auto& presenter = popup.AddComponent<LoginPanelPresenter>();
        presenter.cover = shade;
        presenter.anchor = card;
        presenter.animator = popup.GetComponent<Engine::Animator>();
        shade->SetActive(false);
        card->SetActive(false);
        popup.AddComponent<ScreenReflow>().arrange = ArrangeLoginPanel;
        popup.AddComponent<ReflowOnShow>().watched = card;
    }
    // Loading and saving: short notes while the store or the database works.
    {
        auto& popup = ViewFactory::Popup(scene, "LoadingPopup", MiniPopupType::NONE, 420, 180);
        BuildPopupCard(popup, "POPUP_TEXT_LOADING");
        auto& presenter = popup.AddComponent<LoadingPopupPresenter>();
        presenter.anchor = popup.Find("Card");
        presenter.animator = popup.GetComponent<Engine::Animator>();
        presenter.anchor->SetActive(false);
    }
    {
        auto& popup = ViewFactory::Popup(scene, "SavingPopup", MiniPopupType::NONE, 420, 180);
        BuildPopupCard(popup, "POPUP_TEXT_SAVING");
        auto& presenter = popup.AddComponent<SavePopupPresenter>();
        presenter.anchor = popup.Find("Card");
        presenter.animator = popup.GetComponent<Engine::Animator>();
        presenter.anchor->SetActive(false);
    }
    // Forced update: no way out but the store.
    {
        auto& popup = ViewFactory::Popup(scene, "ForceUpdatePopup", MiniPopupType::NONE, 600, 560);
        auto* card = popup.Find("Card");
        auto& title = PlacedText(*card, "Title", 30, 40, 540, 80, "", 46, Palette::Ink(), true);
        auto& content = PlacedText(*card, "Content", 40, 140, 520, 220, "", 30, Palette::InkSoft());
        auto& button = ViewFactory::CaptionButton(*card, "UpdateButton", 100, 400, 400, 100, "", Palette::Accent(),
                                                  Palette::Ink());
        auto& presenter = popup.AddComponent<ForceUpdatePopupPresenter>();
        presenter.anchor = card;
        presenter.animator = popup.GetComponent<Engine::Animator>();
        presenter.titleText = &title;
        presenter.contentText = &content;
        presenter.buttonText = &CaptionOf(button);
        presenter.button = &button;
        card->SetActive(false);
    }
}

}  // namespace App
