/*
 * Builds the views that belong to no single page: the settings and leave-stage popups, the tip
 * toast, the cover shown between pages, and an object that sets up the screen. Most of the code
 * places boxes and hands presenters the pointers they work through. Movement is not coded here:
 * presenters and clips set animator parameters or triggers, and Motion components with the same
 * keys turn them into fades and slides. An animator must therefore be added before what refers to
 * it. Names given to the settings rows are used again as paths by the narrow layout.
 */
#include "app/pages/ShellViewBuilder.h"

#include <algorithm>
#include <string>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "app/pages/ConfirmPopupLayout.h"
#include "config/LanguageTogglePresenter.h"
#include "config/StringtableBasedText.h"
#include "core/ObservableStateCallbackMachine.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Toggle.h"
#include "persistence/AppVersionPresenter.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "shell/AnimationPrameterSetter.h"
#include "shell/InGameBackConfirmPopupPresenter.h"
#include "shell/LanguageSelectionMarkView.h"
#include "shell/MiniPopupPresenter.h"
#include "shell/OpenUrlButtonPresenter.h"
#include "shell/PageTransitionClip.h"
#include "shell/PageTransitionPresenter.h"
#include "shell/ScreenResolutionPresenter.h"
#include "shell/SettingTogglePresenter.h"
#include "shell/TutorialReplayButtonPresenter.h"
#include "shell/UiScaleSettingPresenter.h"
#include "shell/TipToastPresenter.h"
#include "shell/TransitionCoverPresenter.h"
#include "shell/TransitionInfoPresenter.h"
#include "shell/TriggeredShowClip.h"

namespace App {

namespace {

constexpr float SCREEN_WIDTH = 720;
constexpr float SCREEN_HEIGHT = 1280;

Engine::Color SwitchOff() { return Engine::Color::FromHex("#6E6A7C"); }
Engine::Color ToastBack() { return Engine::Color::FromHex("#2B2A33"); }
Engine::Color CoverBack() { return Engine::Color::FromHex("#1E1B2E"); }

// One side of a switch: a track with its knob at one end and its caption at the other.
Engine::GameObject& SwitchLook(Engine::GameObject& parent, const std::string& name, bool on, float width,
                               float height) {
    // For a switch of 150 by 60 the knob is 48 across, with 6 free around it: at x 96 when on, at
    // 6 when off.
    auto& look = ViewFactory::Fill(parent, name);
    ViewFactory::Panel(look, on ? Palette::Good() : SwitchOff(), height / 2);
    const float knob = height - 12;
    auto& knobObject = ViewFactory::Box(look, "Knob", on ? width - knob - 6 : 6, 6, knob, knob);
    auto& knobImage = ViewFactory::Panel(knobObject, Palette::White(), knob / 2);
    knobImage.shape = Engine::ImageShape::CIRCLE;
    // The caption takes what the knob leaves, 86 wide: from 10 to 96 when on, from 54 to 140 when
    // off.
    const float textX = on ? 10 : knob + 6;
    ViewFactory::LocalText(look, "Text", on ? "SETTING_TEXT_ON" : "SETTING_TEXT_OFF", textX, 0, width - knob - 16, height, 24,
              Palette::White(), true);
    return look;
}

// A settings row: its name on the left and an on/off switch on the right, bound to the flag of the type.
void SettingRow(Engine::GameObject& card, const std::string& name, const std::string& textKey,
                SettingToggleType type, float y) {
    // A row of 520 leaves 40 on each side of the 600 wide card.
    constexpr float ROW_WIDTH = 520;
    constexpr float ROW_HEIGHT = 80;
    constexpr float SWITCH_WIDTH = 150;
    constexpr float SWITCH_HEIGHT = 60;
    auto& row = ViewFactory::Box(card, name, 40, y, ROW_WIDTH, ROW_HEIGHT);
    ViewFactory::Panel(row, Palette::PaperDark(), 22);
    ViewFactory::LocalText(row, "Label", textKey, 28, 0, 300, ROW_HEIGHT, 32, Palette::Ink()).align = Engine::TextAlign::LEFT;

    // The switch is set back 20 from the row's right end and centred in its height: x 350, y 10.
    auto& toggleObject = ViewFactory::Box(row, "Switch", ROW_WIDTH - SWITCH_WIDTH - 20, (ROW_HEIGHT - SWITCH_HEIGHT) / 2,
                                          SWITCH_WIDTH, SWITCH_HEIGHT);
    // Both the fade of the "on" side and the presenter use this animator, so it comes first.
    auto& animator = toggleObject.AddComponent<Engine::Animator>();
    auto& toggle = toggleObject.AddComponent<Engine::Toggle>();
    SwitchLook(toggleObject, "Off", false, SWITCH_WIDTH, SWITCH_HEIGHT);
    // The "on" side covers the "off" side while the switch is on.
    auto& onLook = SwitchLook(toggleObject, "On", true, SWITCH_WIDTH, SWITCH_HEIGHT);
    // The animator is passed in because it sits on the switch, the parent of this side, and not on
    // the side itself.
    onLook.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile(SettingTogglePresenter::IS_ON_KEY), &animator);

    // Joins the three parts: the type says which setting, the toggle takes the tap, and the
    // animator carries the state under the key that the fade above reads.
    auto& presenter = toggleObject.AddComponent<SettingTogglePresenter>();
    presenter.animator = &animator;
    presenter.trigger = &toggle;
    presenter.type = type;
}

// Two components share the button: one ties the toggle to a string table, the other recolours the
// button to mark the chosen language. Both get the same table name; with different ones the mark
// would stand on the wrong button.
void LanguageButton(Engine::GameObject& row, const std::string& name, const std::string& table,
                    const std::string& textKey, float x) {
    auto& object = ViewFactory::Box(row, name, x, 10, 126, 60);
    auto& base = ViewFactory::Panel(object, Palette::White(), 20);
    auto& caption = ViewFactory::LocalText(object, "Text", textKey, 0, 0, 126, 60, 26, Palette::InkSoft(), true);
    auto& toggle = object.AddComponent<Engine::Toggle>();
    auto& presenter = object.AddComponent<LanguageTogglePresenter>();
    presenter.targetTable = table;
    presenter.toggle = &toggle;
    auto& mark = object.AddComponent<LanguageSelectionMarkView>();
    mark.targetTable = table;
    // Base and caption change colour together, so that the text stays readable on the accent as
    // well as on white.
    mark.base = &base;
    mark.caption = &caption;
    mark.selectedColor = Palette::Accent();
    mark.idleColor = Palette::White();
    mark.selectedTextColor = Palette::Ink();
    mark.idleTextColor = Palette::InkSoft();
}

// The interface scale row: its name, then "-", the percentage and "+".
void UiScaleRow(Engine::GameObject& card, float y) {
    // Laid out from the right end: "+" from 440 to 500, the percentage from 330 to 440, "-" from
    // 270 to 330. The name on the left ends at 248.
    constexpr float ROW_WIDTH = 520;
    constexpr float ROW_HEIGHT = 80;
    constexpr float STEP_SIZE = 60;
    auto& row = ViewFactory::Box(card, "UiScale", 40, y, ROW_WIDTH, ROW_HEIGHT);
    ViewFactory::Panel(row, Palette::PaperDark(), 22);
    ViewFactory::LocalText(row, "Label", "SETTING_TEXT_UI_SCALE", 28, 0, 220, ROW_HEIGHT, 32, Palette::Ink()).align =
        Engine::TextAlign::LEFT;
    const float top = (ROW_HEIGHT - STEP_SIZE) / 2;
    auto& smaller = ViewFactory::CaptionButton(row, "Smaller", ROW_WIDTH - 20 - STEP_SIZE * 2 - 110, top, STEP_SIZE,
                                               STEP_SIZE, "\u2212", Palette::Ink(), Palette::White());
    auto& value = ViewFactory::Text(row, "Value", "100%", 30, Palette::Ink(), true);
    // The label is created without a position of its own, so it is set into the gap between the
    // two buttons here.
    value.gameObject().rect.SetRect(ROW_WIDTH - 20 - STEP_SIZE - 110, 0, 110, ROW_HEIGHT);
    auto& larger = ViewFactory::CaptionButton(row, "Larger", ROW_WIDTH - 20 - STEP_SIZE, top, STEP_SIZE, STEP_SIZE, "+",
                                              Palette::Ink(), Palette::White());
    // The "100%" above is only the starting text; the presenter holds the label along with both
    // buttons.
    auto& presenter = row.AddComponent<UiScaleSettingPresenter>();
    presenter.smallerButton = &smaller;
    presenter.largerButton = &larger;
    presenter.valueText = &value;
}

// Declared ahead because BuildSettingPopup hands it to the reflow before its definition.
float ArrangeSettingPopup(ScreenReflow& reflow, float width, float frameHeight);

void BuildSettingPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    // Short enough that the shade around it still shows below (a tap there closes the popup).
    constexpr float CARD_HEIGHT = 1050;
    constexpr float FIRST_ROW = 100;
    // A row of 80 plus a gap of 8. The language row repeats that height by hand.
    constexpr float ROW_STEP = 88;
    auto& popup = ViewFactory::Popup(scene, "SettingPopup", MiniPopupType::SETTING, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    ViewFactory::LocalText(card, "Title", "SETTING_TEXT_TITLE", 0, 20, CARD_WIDTH, 70, 46, Palette::Ink(), true);

    // The names "Bgm", "Sfx" and so on are repeated in ArrangeSettingPopup; a row added or renamed
    // here has to be changed there as well, and the offsets of the rows after it moved on.
    SettingRow(card, "Bgm", "SETTING_TEXT_BGM", SettingToggleType::BGM, FIRST_ROW);
    SettingRow(card, "Sfx", "SETTING_TEXT_SFX", SettingToggleType::SFX, FIRST_ROW + ROW_STEP);
    SettingRow(card, "Push", "SETTING_TEXT_PUSH", SettingToggleType::PUSH, FIRST_ROW + ROW_STEP * 2);
    SettingRow(card, "Vibe", "SETTING_TEXT_VIBE", SettingToggleType::VIBE, FIRST_ROW + ROW_STEP * 3);
    UiScaleRow(card, FIRST_ROW + ROW_STEP * 4);
    SettingRow(card, "HighContrast", "SETTING_TEXT_HIGH_CONTRAST", SettingToggleType::HIGH_CONTRAST,
               FIRST_ROW + ROW_STEP * 5);
    SettingRow(card, "ReducedMotion", "SETTING_TEXT_REDUCED_MOTION", SettingToggleType::REDUCED_MOTION,
               FIRST_ROW + ROW_STEP * 6);

    auto& language = ViewFactory::Box(card, "Language", 40, FIRST_ROW + ROW_STEP * 7, 520, 80);
    ViewFactory::Panel(language, Palette::PaperDark(), 22);
    ViewFactory::LocalText(language, "Label", "SETTING_TEXT_LANGUAGE", 28, 0, 200, 80, 32, Palette::Ink()).align =
        Engine::TextAlign::LEFT;
    // The buttons are 126 wide: 236 to 362 and 374 to 500, which leaves 12 between them and 20 at
    // the right end.
    LanguageButton(language, "En", "EN", "SETTING_TEXT_LANGUAGE_EN", 236);
    LanguageButton(language, "Ko", "KO", "SETTING_TEXT_LANGUAGE_KO", 374);

    // Below the eight rows: 100 + 704 + 12 = 816. The close button and the about line are placed
    // from it too.
    constexpr float BUTTONS = FIRST_ROW + ROW_STEP * 8 + 12;
    // Contact and tutorial share one line, 40 to 292 and 308 to 560.
    auto& contact = ViewFactory::CaptionButton(card, "Contact", 40, BUTTONS, 252, 84, "SETTING_TEXT_CONTACT",
                                               Palette::Calm(), Palette::White());
    ViewFactory::Localise(*contact.gameObject().Find("Text")->GetComponent<Engine::Label>(), "SETTING_TEXT_CONTACT");
    auto& mail = contact.gameObject().AddComponent<OpenUrlButtonPresenter>();
    mail.isFromRemote = true;
    mail.targetString = "CS_MAIL_ADDRESS";
    mail.button = &contact;

    auto& tutorial = ViewFactory::CaptionButton(card, "Tutorial", 308, BUTTONS, 252, 84, "", Palette::Good(),
                                                Palette::White());
    ViewFactory::Localise(*tutorial.gameObject().Find("Text")->GetComponent<Engine::Label>(),
                          "SETTING_TEXT_TUTORIAL");
    tutorial.gameObject().AddComponent<TutorialReplayButtonPresenter>().trigger = &tutorial;

    auto& close = ViewFactory::CaptionButton(card, "Close", 150, BUTTONS + 104, 300, 84, "POPUP_TEXT_CLOSE",
                                             Palette::Accent(), Palette::Ink());
    ViewFactory::Localise(*close.gameObject().Find("Text")->GetComponent<Engine::Label>(), "POPUP_TEXT_CLOSE");
    // Closing is left to the popup's general presenter, which only needs to know the button.
    ViewFactory::PopupPresenter(popup).closeButtonTrigger = &close;

    // The about line: what the game runs on.
    auto& about = ViewFactory::Box(card, "About", 20, BUTTONS + 194, CARD_WIDTH - 40, 34);
    ViewFactory::Text(about, "Text",
                      std::string(AppVersionPresenter::ENGINE_VERSION) + " \u00b7 ver " + AppVersionPresenter::APP_VERSION,
                      18, Palette::InkSoft());
    popup.AddComponent<ScreenReflow>().arrange = ArrangeSettingPopup;
}

// The settings laid out for the narrow width of a large interface scale: each row's name on a line of
// its own above its switch or buttons, the three buttons one under the other. Below 320 pixels across the
// card is scaled down to fit.
float ArrangeSettingPopup(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float CARD_WIDTH = 600;
    constexpr float ROW_WIDTH = 520;
    constexpr float LINE = 52;
    auto& card = reflow.Part("Card");
    // A width of 400 gives a card of 384; from 616 up the built layout is kept and only fitted.
    const float c = std::clamp(width - 16, 320.0f, CARD_WIDTH);
    if (c >= CARD_WIDTH) return ScreenReflow::FitCard(reflow, width, frameHeight);
    const float row = c - 40;
    // How far a row's right end moves, negative when it narrows: a card of 384 has rows of 344, so
    // -176.
    const float dx = row - ROW_WIDTH;
    reflow.Resize(reflow.Part("Card/Title"), c, 70);
    float y = 100;
    // Goes from top to bottom in the order the rows were built; the names must match theirs.
    for (const char* name : {"Bgm", "Sfx", "Push", "Vibe", "UiScale", "HighContrast", "ReducedMotion", "Language"}) {
        auto& rowObject = reflow.Part(std::string("Card/") + name);
        reflow.Place(rowObject, 20, y);
        reflow.Resize(rowObject, row, 80 + LINE);
        auto& label = *rowObject.Find("Label");
        reflow.Place(label, 24, 4);
        reflow.Resize(label, row - 40, LINE);
        // Everything but the name moves with the right end and one line down, so its distance from
        // that end is kept: the switch goes from 350 to 174 and still ends 20 short of 344.
        for (const auto& child : rowObject.children())
            if (child.get() != &label) reflow.Shift(*child, dx, LINE);
        // The two languages share the line from its right end, as far as they fit.
        if (std::string(name) == "Language") {
            // Replaces the shift just made, which would put the first button at 236 - 176 = 60. On
            // a row of 344 they stand at 72 and 206, 8 apart; on the narrowest row, 280, the first
            // is at exactly 8.
            reflow.Place(reflow.Part("Card/Language/En"), std::max(8.0f, row - 272), 10 + LINE);
            reflow.Place(reflow.Part("Card/Language/Ko"), row - 138, 10 + LINE);
        }
        // Each row now takes 140 instead of 88, so the eight rows end at 1220 and the card becomes
        // much taller than built.
        y += 80 + LINE + 8;
    }
    // The stack returns where the next part may start, which places the about line and, through
    // it, the card's height.
    y = reflow.StackAcross({"Card/Contact", "Card/Tutorial", "Card/Close"}, 20, y + 4, row, 12);
    auto& about = reflow.Part("Card/About");
    reflow.Place(about, 20, y);
    reflow.Resize(about, row, 34);
    reflow.Resize(card, c, y + 34 + 20);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

void BuildBackConfirmPopup(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    constexpr float CARD_HEIGHT = 520;
    auto& popup =
        ViewFactory::Popup(scene, "InGameBackConfirmPopup", MiniPopupType::INGAME_BACK_CONFIRM, CARD_WIDTH, CARD_HEIGHT);
    // Added before the layout is built, because the layout takes the presenter and wires the
    // confirm popup's parts to it.
    auto& presenter = popup.AddComponent<InGameBackConfirmPopupPresenter>();
    ConfirmPopupLayout::Build(popup, presenter, {CARD_WIDTH, 210, 380}, "INGAME_TEXT_BUTTON_CANCEL");
}

// The tip comes down over the top of the screen: the status bars there are only read, while the
// bottom holds what a player acts on (the dice tray, the roll and item buttons, the enter button, the
// battle controls). Three lines of text fit; it ends where the boards (and their "?") begin.
void BuildTipToast(Engine::Scene& scene) {
    // The toast is centred with 30 on each side and, starting at 2, ends at 98.
    constexpr float WIDTH = 660;
    constexpr float HEIGHT = 96;
    constexpr float TOP = 2;
    auto& toast = scene.CreateObject("TipToast");
    toast.SetActive(false);
    toast.rect.SetRect((SCREEN_WIDTH - WIDTH) / 2, TOP, WIDTH, HEIGHT);
    auto& animator = toast.AddComponent<Engine::Animator>();
    // The presenter and the clip meet only through the two trigger keys: one starts the toast, the
    // other ends it, and otherwise it is held for 2.5 seconds.
    auto& clip = toast.AddComponent<TriggeredShowClip>();
    clip.showTrigger = TipToastPresenter::TRIGGER_KEY;
    clip.hideTrigger = TipToastPresenter::DISAPPEAR_KEY;
    clip.holdSeconds = 2.5;
    // The slide follows the clip's shown state, while the bounce listens to the trigger itself, so
    // a tip that arrives while the toast is already up can still be noticed.
    toast.AddComponent<Render::Motion>(Render::MotionSet::SlideIn(clip.shownParameter, {0, -60})
                                           .And(Render::MotionSet::Bounce(TipToastPresenter::TRIGGER_KEY, 0.06f)));

    // Across the narrower width of a large interface scale, taller for the lines its text wraps into,
    // and kept at the top of the window however far the page is scrolled.
    auto& reflow = toast.AddComponent<ScreenReflow>();
    reflow.pinned = true;
    reflow.arrange = [](ScreenReflow& r, float width, float) {
        const float across = width - 16;
        // Narrower means taller in proportion: a width of 400 leaves 384 across and gives 96 * 660
        // / 384 = 165. The cap of 2.4 limits the height to about 230, reached when less than 275
        // is left across.
        const float height = HEIGHT * std::min(2.4f, WIDTH / across);
        r.Edit(r.gameObject()).SetRect(8, TOP, across, height);
        return 0.0f;
    };

    auto& cover = ViewFactory::Fill(toast, "Cover");
    ViewFactory::Panel(cover, ToastBack(), 30);
    // The cover fills the toast, so a tap anywhere on it reaches this button; the presenter takes
    // it as coverImage.
    auto& coverButton = cover.AddComponent<Engine::Button>();
    auto& text = ViewFactory::Text(cover, "Text", "", 23, Palette::White(), true);
    text.gameObject().rect.Stretch(24, 5, 24, 5);

    auto& presenter = toast.AddComponent<TipToastPresenter>();
    presenter.textMesh = &text;
    presenter.coverImage = &coverButton;
    presenter.animator = &animator;
}

// Two animators are at work: the root's follows the page change, the cover's runs the fade.
// TransitionCoverPresenter holds both and links the first to the second.
void BuildTransitionCover(Engine::Scene& scene) {
    auto& root = scene.CreateObject("TransitionCover");
    root.SetActive(false);
    root.rect.SetRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    // Covers the window whole at any interface scale.
    root.AddComponent<ScreenReflow>().arrange = ScreenReflow::FitWhole;
    auto& pageAnimator = root.AddComponent<Engine::Animator>();
    // The presenter, the parameter setter and the cover presenter all share the root's animator,
    // so they act on one page state.
    root.AddComponent<PageTransitionPresenter>().animator = &pageAnimator;
    root.AddComponent<ObservableStateCallbackMachine>();
    root.AddComponent<Mirel_Utils::AnimationPrameterSetter>().animator = &pageAnimator;
    // Only a stage entry is worth a cover with the world and stage on it.
    root.AddComponent<PageTransitionClip>().cuePages = {static_cast<int32_t>(PageType::INGMAE_BOARD)};

    auto& cover = ViewFactory::Fill(root, "Cover");
    auto& coverAnimator = cover.AddComponent<Engine::Animator>();
    auto& clip = cover.AddComponent<TriggeredShowClip>();
    // The key is the one the presenter declares; a different string here would leave the cover
    // unseen. Once triggered, it is held for 0.9 seconds.
    clip.showTrigger = TransitionCoverPresenter::TRANSITION_KEY;
    clip.holdSeconds = 0.9;
    cover.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile(clip.shownParameter));
    ViewFactory::Panel(cover, CoverBack(), 0);
    // The icon is placed by its centre, at 450, and ends at 505; the world name follows from 530
    // to 620 and the stage from 640 to 710.
    ViewFactory::Icon(cover, "Dice", "dice_5", SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 - 190, 110);
    auto& world = ViewFactory::Text(cover, "World", "", 60, Palette::White(), true);
    world.gameObject().rect.SetRect(40, SCREEN_HEIGHT / 2 - 110, SCREEN_WIDTH - 80, 90);
    auto& stage = ViewFactory::Text(cover, "Stage", "", 42, Palette::Accent(), true);
    stage.gameObject().rect.SetRect(40, SCREEN_HEIGHT / 2, SCREEN_WIDTH - 80, 70);

    // Both labels start empty and are filled through this presenter, which sits on the cover
    // beside them.
    auto& info = cover.AddComponent<TransitionInfoPresenter>();
    info.worldTextMesh = &world;
    info.stageTextMesh = &stage;
    auto& presenter = root.AddComponent<TransitionCoverPresenter>();
    presenter.targetAnimator = &pageAnimator;
    presenter.childAnimator = &coverAnimator;
}

// An object with no image or text: it exists to carry the presenter, which is given the object
// itself as its target. It is off while that pointer is set.
void BuildScreenSetup(Engine::Scene& scene) {
    auto& setup = scene.CreateObject("ScreenSetup");
    setup.SetActive(false);
    setup.rect.SetRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    setup.AddComponent<ScreenResolutionPresenter>().target = &setup;
}

}  // namespace

void ShellViewBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects&) {
    BuildSettingPopup(scene);
    BuildBackConfirmPopup(scene);
}

void ShellViewBuilder::BuildOverlays(Engine::Scene& scene, const CoreObjects&) {
    BuildTipToast(scene);
    BuildTransitionCover(scene);
    BuildScreenSetup(scene);
}

}  // namespace App
