/*
 * Builds the tutorial overlay on the board page and the popup for in-app messages. The tutorial is
 * driven by the kSteps table: BuildTutorial creates the highlight, the hint box and their
 * presenter, then turns each step into a target object, a hint count and a side for the text. The
 * page's boards and buttons must exist before it runs, because the targets are looked up by path.
 * The message popup is independent of this and brings its own arranger for narrow widths.
 */
#include "app/pages/GuidanceOverlayBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/TutorialHintPlacement.h"
#include "app/ViewFactory.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/HighlightCutout.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "render/KeepInView.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "shell/InAppMessagePresenter.h"
#include "shell/TutorialOpenPresenter.h"
#include "shell/TutorialPresenter.h"

namespace App {

namespace {

// The sixteen steps of the tutorial: what each highlights (a path on the board page), how many hints it
// has and whether its text sits above the highlight. Their texts are "TEXT_TUTORIAL_SEQ_{step}_{hint}".
struct TutorialStep {
    // Given to page.Find, so it is relative to the page, with a slash for each level down.
    const char* target;
    int32_t hints;
    bool upper;
};
// The order is the order of the tutorial, and the step number is part of the text keys, so
// inserting a row moves the texts of the rows after it. A target may appear more than once, as
// "RollButton" does.
const TutorialStep kSteps[] = {
    {"Status/StageName", 1, false},      // welcome
    {"RollButton", 2, true},             // rolling, rolls left
    {"DiceTable", 2, true},              // picking dice and pairs
    {"QuestBoard", 2, false},            // quest tiles, line rewards
    {"DungeonBoard", 2, false},          // dungeon tiles cost hit points
    {"ReinforceBoard", 2, false},        // reinforce slots add attack
    {"AdventureBoard", 1, false},        // adventure steps in order
    {"ArtifactBoardAnchor", 1, true},    // the equipped artifact's board
    {"WorldSkillBoardAnchor", 1, true},  // the world's own board
    {"ItemButtons", 1, true},            // items
    {"Status/Hp", 1, false},             // hit points
    {"Status/Level", 1, false},          // level
    {"Status/Credit", 1, false},         // stage coins
    {"GiveupButton", 1, false},          // leaving the stage
    {"TutorialButton", 1, false},        // seeing the tips again
    {"RollButton", 1, true},             // the battle
};

constexpr float HINT_WIDTH = 660;
constexpr float HINT_HEIGHT = 250;

Engine::GameObject& Shade(Engine::GameObject& parent, const std::string& name) {
    auto& piece = parent.CreateChild(name);
    ViewFactory::Panel(piece, Engine::Color::FromHex("#14121CC8"), 0);
    return piece;
}

// A thin bright bar along one side of the hole, just outside it.
void Edge(Engine::GameObject& hole, const std::string& name, Engine::Vec2 anchorMin, Engine::Vec2 anchorMax,
          Engine::Vec2 pivot, Engine::Vec2 position, Engine::Vec2 size) {
    // Anchors tie the bar to one side of the hole, so it follows when the hole is moved or
    // resized. The pivot puts the bar outside that side, and taps pass through it.
    auto& edge = hole.CreateChild(name);
    edge.rect.anchorMin = anchorMin;
    edge.rect.anchorMax = anchorMax;
    edge.rect.pivot = pivot;
    edge.rect.anchoredPosition = position;
    edge.rect.sizeDelta = size;
    ViewFactory::Panel(edge, Palette::Accent(), 2).raycastTarget = false;
}

// The button component sits on the outer object; the cap is 32 tall on a base of 36, so 4 of the
// base shows below. The colour template has two placeholders for the presenter to fill.
void BuildTutorialButton(Engine::GameObject& page) {
    auto& object = ViewFactory::Box(page, "TutorialButton", 330, 473, 214, 36);
    auto& presenter = object.AddComponent<TutorialOpenPresenter>();
    presenter.trigger = &object.AddComponent<Engine::Button>();
    presenter.buttonBase = &ViewFactory::Panel(object, Palette::AccentDark(), 18);
    auto& cap = ViewFactory::Box(object, "Cap", 0, 0, 214, 32);
    presenter.buttonCap = &ViewFactory::Panel(cap, Palette::Accent(), 16);
    ViewFactory::Localise(ViewFactory::Text(cap, "Text", "", 20, Palette::Ink(), true), "TUTORIAL_TEXT_OPEN_BUTTON");
    presenter.colorTemplate = "INGAME_BUTTON_{0}_{1}";
}

}  // namespace

void GuidanceOverlayBuilder::BuildTutorial(Engine::GameObject& page) {
    // Items have no common parent on the page: one clear frame spans the three buttons for the highlight.
    auto& items = ViewFactory::Box(page, "ItemButtons", 14, 1108, 332, 150);
    // The frame takes no taps, so the item buttons it spans keep working.
    auto& frame = items.AddComponent<Engine::Image>();
    frame.color = Palette::Clear();
    frame.raycastTarget = false;
    // Has to come before the loop over kSteps, which looks up "TutorialButton" and "ItemButtons"
    // like the other targets.
    BuildTutorialButton(page);

    auto& overlay = ViewFactory::Fill(page, "TutorialOverlay");
    auto& animator = overlay.AddComponent<Engine::Animator>();
    overlay.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile(TutorialPresenter::IsActive));
    auto& presenter = overlay.AddComponent<TutorialPresenter>();
    presenter.animator = &animator;

    auto& cover = ViewFactory::Fill(overlay, "Cutout");
    auto& cutout = cover.AddComponent<Engine::HighlightCutout>();
    cutout.top = &Shade(cover, "ShadeTop");
    cutout.bottom = &Shade(cover, "ShadeBottom");
    cutout.left = &Shade(cover, "ShadeLeft");
    cutout.right = &Shade(cover, "ShadeRight");
    auto& hole = cover.CreateChild("Hole");
    cutout.hole = &hole;
    // The tap that moves the tutorial on is taken by the hole, the part the four shades leave
    // open.
    presenter.trigger = &hole.AddComponent<Engine::Button>();
    constexpr float T = 5;
    // Top and bottom bars reach T past the hole on both sides, which closes the corners: a hole
    // 100 wide gets bars of 110, starting at -5. The left and right bars can then be exactly as
    // tall as the hole.
    Edge(hole, "EdgeTop", {0, 0}, {1, 0}, {0, 1}, {-T, 0}, {2 * T, T});
    Edge(hole, "EdgeBottom", {0, 1}, {1, 1}, {0, 0}, {-T, 0}, {2 * T, T});
    Edge(hole, "EdgeLeft", {0, 0}, {0, 1}, {1, 0}, {0, 0}, {T, 0});
    Edge(hole, "EdgeRight", {1, 0}, {1, 1}, {0, 0}, {0, 0}, {T, 0});
    presenter.unmask = &cutout;

    auto& box = ViewFactory::Box(overlay, "Hint", 30, 900, HINT_WIDTH, HINT_HEIGHT);
    ViewFactory::Panel(box, Palette::Paper(), 26);
    // The box has no Animator of its own, so the overlay's is passed in. The presenter and the
    // hint placement hold the same one, which keeps the bounce, the fade and the placement on one
    // set of states.
    box.AddComponent<Render::Motion>(Render::MotionSet::Bounce(TutorialPresenter::FirstTrigger, 0.06f), &animator);
    auto& textBox = ViewFactory::Box(box, "Text", 30, 22, HINT_WIDTH - 60, 140);
    presenter.text = &ViewFactory::Text(textBox, "Text", "", 30, Palette::Ink());
    presenter.text->wrap = true;
    auto& tapHint = ViewFactory::LocalText(box, "TapHint", "TUTORIAL_TEXT_TAP_TO_CONTINUE", 30, 176, 400, 52, 22,
                                           Palette::InkSoft());
    tapHint.align = Engine::TextAlign::LEFT;
    auto& skip = ViewFactory::CaptionButton(box, "SkipButton", HINT_WIDTH - 190, 170, 160, 60, "",
                                            Palette::PaperDark(), Palette::Ink());
    ViewFactory::Localise(*skip.gameObject().Find("Text")->GetComponent<Engine::Label>(), "TUTORIAL_TEXT_SKIP");
    presenter.skipTrigger = &skip;
    // A zoomed window keeps the highlight and its hint in view.
    overlay.AddComponent<Render::KeepInView>().parts = {&hole, &box};

    auto& placement = overlay.AddComponent<TutorialHintPlacement>();
    placement.animator = &animator;
    placement.cutout = &cutout;
    placement.box = &box;

    // Fills three lists in step, so index i describes the same step in each of them. Push to all
    // three or to none.
    for (const TutorialStep& step : kSteps) {
        auto* target = page.Find(step.target);
        // A renamed or missing board part stops the build here with its path in the message,
        // before a null target can reach the presenter.
        if (!target) throw std::logic_error(std::string("[GuidanceOverlayBuilder] no tutorial target ") + step.target);
        presenter.targetRectList.push_back(target);
        presenter.dataList.push_back(step.hints);
        presenter.dataPositionList.push_back(step.upper);
    }
}

namespace {

// The message card for the narrow width of a large interface scale: the picture scaled to the narrower
// card, the title given more lines under it and the button across the card.
float ArrangeInAppMessage(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float BUILT = 600;
    const float c = std::clamp(width - 16, 320.0f, BUILT);
    // Widths from 616 upwards keep the built layout.
    if (c >= BUILT) return ScreenReflow::FitCard(reflow, width, frameHeight);
    auto& picture = reflow.Part("Card/Picture");
    // A copy, taken before the resize changes the size it is read from. The ratio is kept: the
    // built 540 by 300 on a card of 400 becomes 340 by 300 * 340 / 540, about 189.
    const Engine::Vec2 built = picture.rect.sizeDelta;
    const float pictureWidth = c - 60;
    reflow.Resize(picture, pictureWidth, built.y * pictureWidth / built.x);
    // Reads the height after the resize, so the title follows the scaled picture: 30 + 189 + 16
    // puts it at about 235.
    float y = 30 + picture.rect.sizeDelta.y + 16;
    constexpr float TITLE = 220;
    auto& title = reflow.Part("Card/Title");
    reflow.Place(title, 30, y);
    reflow.Resize(title, c - 60, TITLE);
    y += TITLE + 16;
    y = reflow.StackAcross({"Card/Button"}, 40, y, c - 80, 0);
    reflow.Resize(reflow.Part("Card"), c, y + 30);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

}  // namespace

// Picture, title and button are stacked by fixed positions: 30 to 330, 350 to 480 and 504 to 600,
// with 30 left below on a card of 630.
void GuidanceOverlayBuilder::BuildInAppMessages(Engine::Scene& scene) {
    constexpr float CARD_WIDTH = 600;
    constexpr float CARD_HEIGHT = 630;
    constexpr float PICTURE_HEIGHT = 300;
    auto& popup = ViewFactory::Popup(scene, "InAppMessagePopup", MiniPopupType::NONE, CARD_WIDTH, CARD_HEIGHT);
    auto& card = *popup.Find("Card");
    auto& presenter = popup.AddComponent<InAppMessagePresenter>();
    // Taken from the popup, so it relies on ViewFactory::Popup having added an Animator there.
    presenter.animator = popup.GetComponent<Engine::Animator>();
    presenter.anchor = &card;

    auto& frame = ViewFactory::Box(card, "Picture", 30, 30, CARD_WIDTH - 60, PICTURE_HEIGHT);
    ViewFactory::Panel(frame, Palette::PaperDark(), 20).raycastTarget = false;
    // The image fills its frame, so resizing "Card/Picture" in the arranger is enough to scale it.
    auto& picture = ViewFactory::Fill(frame, "Image");
    presenter.webImage = &picture.AddComponent<Engine::RawImage>();
    auto& title = ViewFactory::Box(card, "Title", 40, 30 + PICTURE_HEIGHT + 20, CARD_WIDTH - 80, 130);
    presenter.textTitle = &ViewFactory::Text(title, "Text", "", 30, Palette::Ink(), true);
    presenter.textTitle->wrap = true;
    auto& button = ViewFactory::CaptionButton(card, "Button", 120, CARD_HEIGHT - 126, CARD_WIDTH - 240, 96, "",
                                              Palette::Accent(), Palette::Ink());
    presenter.trigger = &button;
    presenter.textButton = button.gameObject().Find("Text")->GetComponent<Engine::Label>();
    // Hidden until a message is to be shown; the presenter holds the card as its anchor. The popup
    // object itself stays active.
    card.SetActive(false);
    popup.AddComponent<ScreenReflow>().arrange = ArrangeInAppMessage;
}

}  // namespace App
