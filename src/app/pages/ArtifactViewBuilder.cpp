/*
 * Builds the artifact views: the small board on the board page, the inventory page with its strip
 * of cards, and the popup with a draw's result. The repeated pieces (dice tile, reward tile, line,
 * card) are registered as templates and made by name, so RegisterTemplates has to run before
 * BuildGachaPopup, which makes a card at once. BuildBoard and the inventory button attach to pages
 * looked up in the scene, so those pages have to be built earlier. The builders create objects and
 * hand their pointers to presenters; ShownWhile wakes the contents by the app state, and the two
 * arrange functions lay them out again for other screen widths.
 */
#include "app/pages/ArtifactViewBuilder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "app/pages/RewardLegendBuilder.h"
#include "artifacts/ArtifactBoardPresenter.h"
#include "artifacts/ArtifactEquipButtonPresenter.h"
#include "artifacts/ArtifactScrollListPresenter.h"
#include "artifacts/ArtifactScroller.h"
#include "artifacts/ArtifactStaticCellView.h"
#include "artifacts/ArtifactTitlePresenter.h"
#include "artifacts/GachaConsumePresenter.h"
#include "artifacts/GachaResultPopupPresenter.h"
#include "artifacts/InventoryBackButtonPresenter.h"
#include "artifacts/InventoryButtonPresenter.h"
#include "artifacts/InventoryStatusPresenter.h"
#include "artifacts/UILineView.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/DragInput.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "shell/common/AutoFixImageRatio.h"
#include "shell/common/CriterionAxis.h"
#include "shell/MiniPopupPresenter.h"
#include "stage/DiceTileElementView.h"
#include "stage/RewardTileElementView.h"

namespace App {

namespace {

// These names tie the registration to its users: the board drawer, the card list and the draw
// popup ask for a template by the same constant.
constexpr const char* DICE_TILE_TEMPLATE = "artifacts/dice_tile";
constexpr const char* REWARD_TILE_TEMPLATE = "artifacts/reward_tile";
constexpr const char* LINE_TEMPLATE = "artifacts/line";
constexpr const char* CARD_TEMPLATE = "artifacts/card";
constexpr float TILE = 54;
// The size handed to the board drawer for rewards; the reward tile itself is built at the icon
// table's 72.
constexpr float REWARD = 50;
constexpr float PAGE_WIDTH = 720;
constexpr float CARD_WIDTH = 300;
constexpr float CARD_HEIGHT = 460;

Engine::Color Hex(const char* _hex) { return Engine::Color::FromHex(_hex); }

// Anchored to the parent's middle rather than placed from its corner, so the child stays centred
// when the parent's size changes.
Engine::GameObject& Centered(Engine::GameObject& parent, const std::string& name, float width, float height) {
    auto& object = parent.CreateChild(name);
    object.rect.Anchor(0.5f, 0.5f, width, height);
    return object;
}

// The returned label is on a "Text" child of the named box. Code that starts from the box, as
// ArrangeGachaResult does for the odds, has to go through that child.
Engine::Label& LeftText(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                        float height, float size, Engine::Color color, bool bold = false) {
    auto& box = ViewFactory::Box(parent, name, x, y, width, height);
    auto& label = ViewFactory::Text(box, "Text", "", size, color, bold);
    label.align = Engine::TextAlign::LEFT;
    return label;
}

// A dice tile of an artifact board: a cream face (green once used up) with the face it asks for.
Engine::GameObject& DiceTile(Engine::GameObject& parent) {
    auto& object = Centered(parent, "Tile", TILE, TILE);
    auto& view = object.AddComponent<DiceTileElementView>();
    view.animator = &object.AddComponent<Engine::Animator>();
    object.AddComponent<Render::Motion>(Render::MotionSet::Bounce(DiceTileElementView::DAMPING_TRIGGER));
    view.button = &object.AddComponent<Engine::Button>();
    auto& normal = ViewFactory::Fill(object, "Normal");
    ViewFactory::Panel(normal, Palette::White(), 11);
    // Inset by 3 on each side, so the white plate behind shows as a border: 48 across inside a
    // tile of 54.
    auto& base = ViewFactory::Box(normal, "Base", 3, 3, TILE - 6, TILE - 6);
    ViewFactory::Panel(base, Hex("#F4EBDA"), 9);
    auto& collect = ViewFactory::Box(normal, "Collect", 3, 3, TILE - 6, TILE - 6);
    ViewFactory::Panel(collect, Hex("#FFE39A"), 9);
    collect.SetActive(false);
    ViewFactory::Icon(normal, "Joker", "artifact_joker", TILE / 2, TILE / 2, TILE * 0.7f).gameObject().SetActive(false);
    auto& consume = ViewFactory::Fill(object, "Consume");
    ViewFactory::Panel(consume, Hex("#7FC97F"), 11);
    consume.SetActive(false);
    view.normalView = &normal;
    view.normalBase = &base;
    view.normalCollect = &collect;
    view.consumeView = &consume;
    // The text and the icon hang on the tile itself, not on Normal, so switching between the
    // normal and the consumed face does not hide them.
    view.textMesh = &ViewFactory::Text(object, "Text", "", 26, Palette::Ink(), true);
    view.icon = &ViewFactory::Icon(object, "Icon", "coin", TILE / 2, TILE / 2, TILE * 0.6f);
    view.icon->gameObject().SetActive(false);
    return object;
}

// A reward tile at the icon table's size, centred where the board drawer puts it.
Engine::GameObject& RewardTile(Engine::GameObject& parent) {
    constexpr float ICON = ViewFactory::REWARD_ICON_SIZE;
    auto& object = ViewFactory::RewardTile(parent, "Reward", 0, 0, ICON, Hex("#FFFFFFD0")).gameObject();
    // The factory placed the tile by its corner, at (-36, -36) for a centre of (0, 0). This
    // anchors it to the parent's middle instead; size and icon size are equal, so its scale is 1.
    object.rect.Anchor(0.5f, 0.5f, ICON, ICON);
    return object;
}

// The three containers of a drawn board, centred in the frame; the drawer scales the content to fit.
void BoardContainers(Engine::GameObject& frame, ArtifactBoardDrawer& board, float width, float height) {
    // Fills in a drawer owned by the caller: pointers to the containers and the names of the
    // templates to fill them with. No tile is made here.
    auto& content = Centered(frame, "Content", width, height);
    board.content = &content;
    // The lines' container is made first, so the rewards and dice tiles in the later ones lie over
    // the lines.
    board.line = &ViewFactory::Fill(content, "Line");
    board.reward = &ViewFactory::Fill(content, "Reward");
    board.layout = &ViewFactory::Fill(content, "Layout");
    board.diceTileTemplate = DICE_TILE_TEMPLATE;
    board.rewardTileTemplate = REWARD_TILE_TEMPLATE;
    board.lineTemplate = LINE_TEMPLATE;
    board.rewardSize = static_cast<int32_t>(REWARD);
}


// An artifact card: its picture, grade and name on top, the board miniature, the description and the
// equipped line below.
Engine::GameObject& Card(Engine::GameObject& parent) {
    auto& object = Centered(parent, "Card", CARD_WIDTH, CARD_HEIGHT);
    auto& view = object.AddComponent<ArtifactStaticCellView>();
    // The whole card hangs under this one child, and the view gets a pointer to it, so the face
    // can be handled apart from the card's root.
    auto& anchor = ViewFactory::Fill(object, "Anchor");
    view.anchor = &anchor;
    ViewFactory::Panel(anchor, Palette::Paper(), 26);
    // Centred at (52, 56) and 76 across, the picture ends at x = 90; grade and name start at 98
    // beside it.
    view.artImage = &ViewFactory::Icon(anchor, "Art", "", 52, 56, 76);
    view.artImage->raycastTarget = false;
    view.textMeshGrade = &LeftText(anchor, "Grade", 98, 14, CARD_WIDTH - 110, 30, 20, Palette::InkSoft(), true);
    view.textMeshId = &LeftText(anchor, "Name", 98, 42, CARD_WIDTH - 110, 54, 26, Palette::Ink(), true);
    // The rows below the header follow closely: the board from 104 to 340, the description from
    // 344 to 410 and the equipped line from 414 to 450, in a card 460 high. A taller row means
    // moving those under it.
    auto& frame = ViewFactory::Box(anchor, "Frame", 12, 104, CARD_WIDTH - 24, 236);
    ViewFactory::Panel(frame, Hex("#EFE3CC"), 18);
    BoardContainers(frame, view.board, CARD_WIDTH - 24, 236);
    auto& description = ViewFactory::Box(anchor, "Description", 16, 344, CARD_WIDTH - 32, 66);
    view.textMeshDescription = &ViewFactory::Text(description, "Text", "", 17, Palette::InkSoft());
    auto& equipped = ViewFactory::Box(anchor, "Equipped", 50, 414, CARD_WIDTH - 100, 36);
    ViewFactory::Panel(equipped, Palette::PaperDark(), 18);
    view.textMeshEuipped = &ViewFactory::Text(equipped, "Text", "", 20, Palette::Ink(), true);
    return object;
}

Engine::GameObject& Line(Engine::GameObject& parent) {
    auto& object = ViewFactory::Fill(parent, "Line");
    object.AddComponent<UILineView>();
    return object;
}

// Keeps the parts active only while the test holds, so they wake afresh each time it starts holding.
class ShownWhile : public Engine::Component {
public:
    // Plain pointers, not owned. The host must not be among them: it would put itself to sleep
    // along with the subscription that has to wake it.
    std::vector<Engine::GameObject*> parts;
    // Run on each app state that comes in, so it should only read the state.
    std::function<bool(const AppState&)> test;

protected:
    // Without an app state nothing is subscribed, and the parts stay hidden as ShowWhile left
    // them.
    void OnEnable() override {
        auto* app = GlobalModel::AppState();
        if (!app) return;
        // Only a changed answer gets through. If the test gives true, true, false, the parts are
        // switched on once and then off, so other changes of the state do not disturb an open
        // page.
        app->AsObservable()
            .Select([this](AppState* state) { return test(*state); })
            .DistinctUntilChanged()
            .Subscribe([this](bool shown) {
                for (auto* part : parts) part->SetActive(shown);
            })
            .AddTo(this);
    }
};

// The host must be inactive when this is called. On an active one the component could wake before
// its test is set, and calling an empty std::function throws.
ShownWhile& ShowWhile(Engine::GameObject& host, std::vector<Engine::GameObject*> parts,
                      std::function<bool(const AppState&)> test) {
    auto& shown = host.AddComponent<ShownWhile>();
    shown.parts = std::move(parts);
    shown.test = std::move(test);
    // Goes through the stored list because the parameter has been moved from. Hiding the parts now
    // keeps their components asleep until the test first holds.
    for (auto* part : shown.parts) part->SetActive(false);
    return shown;
}

// The button is made with an empty caption, and the "Text" child that CaptionButton always creates
// is then bound to the key.
Engine::Button& Labelled(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                         float height, const std::string& key, Engine::Color color, Engine::Color textColor) {
    auto& button = ViewFactory::CaptionButton(parent, name, x, y, width, height, "", color, textColor);
    ViewFactory::Localise(*button.gameObject().Find("Text")->GetComponent<Engine::Label>(), key);
    return button;
}

// The inventory for a large interface scale: the header and the texts across the narrow page, the strip
// of cards as wide as the page (scaled down when a card is wider than the page), the equip button under it.
float ArrangeInventoryPage(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float MARGIN = 16;
    reflow.Resize(reflow.Part("Content/Header"), width, 120);
    auto& pageTitle = reflow.Part("Content/Header/PageTitle");
    reflow.Place(pageTitle, 140, 20);
    // The title starts at 140, right of the back button, and ends 10 before the page's edge: 210
    // wide on a page of 360. It is not made narrower than 60.
    reflow.Resize(pageTitle, std::max(60.0f, width - 150), 80);
    for (const char* name : {"Content/Title", "Content/Status"}) {
        auto& box = reflow.Part(name);
        // Only the left edge and the width change. The height on the page is read back from the
        // box's own rectangle, so it stays where BuildInventoryPage put it.
        reflow.Place(box, MARGIN, box.rect.ComputeRect({0, 0, PAGE_WIDTH, 0}).y);
        reflow.Resize(box, width - 2 * MARGIN, box.rect.sizeDelta.y);
    }
    // The strip centres the chosen card in its own width, so a scaled strip is given the page's width in
    // its own pixels.
    constexpr float CAROUSEL_TOP = 330, CAROUSEL_HEIGHT = 520, CELL = 320;
    // At width 360 a cell fits and the scale is 1. At 300 it is 268 / 320 = 0.8375, and the strip
    // is made about 358 wide so that it covers 300 once scaled.
    const float k = std::min(1.0f, (width - 2 * MARGIN) / CELL);
    auto& carousel = reflow.Part("Content/Carousel");
    reflow.Resize(carousel, width / k, CAROUSEL_HEIGHT);
    reflow.Place(carousel, 0, CAROUSEL_TOP, k);
    auto& equip = reflow.Part("Content/EquipButton");
    const float across = std::min(equip.rect.sizeDelta.x, width - 2 * MARGIN);
    // Follows the strip's drawn height: 880 at full scale, about 795.5 at a scale of 0.8375.
    const float y = CAROUSEL_TOP + CAROUSEL_HEIGHT * k + 30;
    reflow.Resize(equip, across, equip.rect.sizeDelta.y);
    reflow.Place(equip, (width - across) / 2, y);
    // The height the page needs, with 30 below the button, but not less than the frame: 880 + 120
    // + 30 = 1030 at full scale.
    return std::max(frameHeight, y + equip.rect.sizeDelta.y + 30);
}

}  // namespace

void ArtifactViewBuilder::RegisterTemplates(Engine::Scene& scene) {
    // The return type is spelled out in each of these because a lambda would otherwise deduce a
    // plain GameObject and try to copy the object instead of returning a reference to it.
    scene.templates().Register(DICE_TILE_TEMPLATE, [](Engine::GameObject& parent) -> Engine::GameObject& { return DiceTile(parent); });
    scene.templates().Register(REWARD_TILE_TEMPLATE, [](Engine::GameObject& parent) -> Engine::GameObject& { return RewardTile(parent); });
    scene.templates().Register(LINE_TEMPLATE, [](Engine::GameObject& parent) -> Engine::GameObject& { return Line(parent); });
    scene.templates().Register(CARD_TEMPLATE, [](Engine::GameObject& parent) -> Engine::GameObject& { return Card(parent); });
}

void ArtifactViewBuilder::BuildBoard(Engine::Scene& scene, const CoreObjects&) {
    auto* anchor = scene.Root().Find("BoardPage/ArtifactBoardAnchor");
    // Without the anchor there is no place for the board, and nothing is built.
    if (!anchor) return;
    // The card and all inside it are sized once from the anchor, so the anchor needs its final
    // size by now.
    const Engine::Vec2 size = anchor->rect.sizeDelta;
    auto& card = ViewFactory::Box(*anchor, "ArtifactBoard", 0, 0, size.x, size.y);
    ViewFactory::Panel(card, Palette::Paper(), 20);
    auto& title = ViewFactory::Box(card, "Title", 14, 2, size.x - 62, 30);
    auto& titlePresenter = title.AddComponent<ArtifactTitlePresenter>();
    titlePresenter.text = &ViewFactory::Text(title, "Text", "", 22, Palette::InkSoft(), true);
    titlePresenter.text->align = Engine::TextAlign::LEFT;
    titlePresenter.button = &title.AddComponent<Engine::Button>();
    titlePresenter.toastTextKey = "INGAME_TEXT_ARTIFACT_BOARD_TIP";
    RewardLegendBuilder::LegendButton(card, size.x - 44, 3);
    // Leaves 32 above for the title row, 6 at the sides and 4 below: an anchor of 400 by 300 gives
    // a frame of 388 by 264. BoardContainers must be given the same size.
    auto& frame = ViewFactory::Box(card, "Frame", 6, 32, size.x - 12, size.y - 36);
    auto& presenter = frame.AddComponent<ArtifactBoardPresenter>();
    BoardContainers(frame, presenter.board, size.x - 12, size.y - 36);
}

void ArtifactViewBuilder::BuildInventoryPage(Engine::Scene& scene, const CoreObjects&) {
    auto& page = ViewFactory::Page(scene, "InventoryPage", PageType::INVENTORY);
    auto& background = ViewFactory::Fill(page, "Background");
    ViewFactory::Panel(background, Hex("#E9DDC6"), 0);
    // Everything visible hangs under this child, so ShowWhile can switch it while the page root
    // stays awake to listen.
    auto& content = ViewFactory::Fill(page, "Content");

    auto& header = ViewFactory::Box(content, "Header", 0, 0, PAGE_WIDTH, 120);
    ViewFactory::Panel(header, Palette::Ink(), 0);
    ViewFactory::LocalText(header, "PageTitle", "INVENTORY_TEXT_PAGE_TITLE", 150, 20, PAGE_WIDTH - 300, 80, 48,
                           Palette::White(), true);
    auto& back = ViewFactory::CaptionButton(header, "BackButton", 20, 22, 110, 76, "<", Palette::PaperDark(), Palette::Ink());
    // Moved from the header to the page content. Both have their corner at the same point, so the
    // same rectangle keeps the button in place, and it no longer depends on the header.
    back.gameObject().SetParent(content);
    back.gameObject().rect.SetRect(20, 22, 110, 76);
    back.gameObject().AddComponent<InventoryBackButtonPresenter>().button = &back;

    auto& title = ViewFactory::Box(content, "Title", 60, 150, PAGE_WIDTH - 120, 80);
    ViewFactory::Panel(title, Palette::Paper(), 24);
    auto& titlePresenter = title.AddComponent<ArtifactTitlePresenter>();
    titlePresenter.text = &ViewFactory::Text(title, "Text", "", 34, Palette::Ink(), true);
    titlePresenter.button = &title.AddComponent<Engine::Button>();
    titlePresenter.toastTextKey = "INVENTORY_TEXT_ARTIFACT_TIP";

    auto& status = ViewFactory::Box(content, "Status", 60, 250, PAGE_WIDTH - 120, 50);
    auto& statusPresenter = status.AddComponent<InventoryStatusPresenter>();
    statusPresenter.text = &ViewFactory::Text(status, "Text", "", 28, Palette::InkSoft(), true);

    constexpr float CAROUSEL_TOP = 330;
    constexpr float CAROUSEL_HEIGHT = 520;
    auto& carousel = ViewFactory::Box(content, "Carousel", 0, CAROUSEL_TOP, PAGE_WIDTH, CAROUSEL_HEIGHT);
    auto& scroller = carousel.AddComponent<ArtifactScroller>();
    scroller.dragInput = &carousel.AddComponent<Engine::DragInput>();
    // The cells' container fills the strip, so it takes the new width when ArrangeInventoryPage
    // resizes the carousel.
    scroller.container = &ViewFactory::Fill(carousel, "Cells");
    auto& list = carousel.AddComponent<ArtifactScrollListPresenter>();
    list.scroller = &scroller;
    list.cellTemplate = CARD_TEMPLATE;
    // The room one card takes along the strip: its 300 pixels and 20 more as a gap.
    list.cellViewSize = 320;

    auto& equip = Labelled(content, "EquipButton", 180, 900, PAGE_WIDTH - 360, 120, "INVENTORY_TEXT_EQUIP_BUTTON",
                           Palette::Accent(), Palette::Ink());
    auto& equipPresenter = equip.gameObject().AddComponent<ArtifactEquipButtonPresenter>();
    equipPresenter.button = &equip;
    equipPresenter.scroller = &scroller;
    equipPresenter.list = &list;

    page.AddComponent<ScreenReflow>().arrange = ArrangeInventoryPage;

    // The page wakes afresh each time it opens: the list is rebuilt in the order of what is owned now.
    ShowWhile(page, {&content}, [](const AppState& a) { return a.CurrentPage() == PageType::INVENTORY; });

    // The inventory is reached from the stage-select page: left of the stage name, above the shop.
    if (auto* select = scene.Root().Find("StageSelectPage")) {
        auto& button = ViewFactory::CaptionButton(*select, "InventoryButton", 16, 844, 116, 116, "", Palette::PaperDark(),
                                                  Palette::Ink());
        // The icon covers 15 to 85 of the button's height, and the caption box starts at 84, right
        // under it.
        ViewFactory::Icon(button.gameObject(), "Icon", "icon_artifact", 58, 50, 70);
        auto& caption = ViewFactory::Box(button.gameObject(), "Caption", 0, 84, 116, 30);
        ViewFactory::Localise(ViewFactory::Text(caption, "Text", "", 20, Palette::Ink(), true), "MENU_TEXT_INVENTORY");
        // The localised caption has its own box below the icon, so the empty centred one from
        // CaptionButton is switched off.
        button.gameObject().Find("Text")->SetActive(false);
        button.gameObject().AddComponent<InventoryButtonPresenter>().button = &button;
    }
}

namespace {

// The draw's result for the narrow width of a large interface scale: the drawn artifact's card at its
// size in the middle of the narrower card, the name and the reward texts given more lines, the two
// buttons one under the other across the card, and the odds as tall as their lines take; the grade's
// backdrop stretched over all of it above the odds.
float ArrangeGachaResult(ScreenReflow& reflow, float width, float frameHeight) {
    constexpr float BUILT = 660;
    // The card is the page less 8 on each side, between 320 and 660. The lower limit still holds
    // the 300 wide artifact card with 10 to spare on each side; FitCard deals with the screen
    // after that.
    const float c = std::clamp(width - 16, 320.0f, BUILT);
    // From a width of 676 up the card has its full built width, and only the fitting of the whole
    // card is left to do.
    if (c >= BUILT) return ScreenReflow::FitCard(reflow, width, frameHeight);
    const float k = c / BUILT;
    const float across = c - 40;
    // The title picture keeps its proportions (its height follows its width), scaled about its middle.
    reflow.Edit(reflow.Part("Card/Content/TitleImage")).localScale = {k, k};
    auto& capsule = reflow.Part("Card/Content/Capsule");
    reflow.Place(capsule, 96, 0);
    // Leaves 96 free on each side, which keeps the title's tap area clear of the close button
    // placed at c - 96.
    reflow.Resize(capsule, c - 192, 150 * k);
    reflow.Place(reflow.Part("Card/Content/Back"), c - 96, 20);
    // From here y is the running top edge: each block is placed at y, then y moves past it. With
    // width 400 the card is 384 wide, and the name starts at about 95.
    float y = 150 * k + 8;
    constexpr float NAME = 100;
    auto& name = reflow.Part("Card/Content/Name");
    reflow.Place(name, 20, y);
    reflow.Resize(name, across, NAME);
    y += NAME + 10;

    // A new artifact: its card in the middle, the badge on its corner within the card.
    auto& fresh = reflow.Part("Card/Content/New");
    const float freshHeight = fresh.rect.sizeDelta.y;
    reflow.Place(fresh, 0, y);
    reflow.Resize(fresh, c, freshHeight);
    auto& artifact = reflow.Part("Card/Content/New/Artifact");
    const float artifactWidth = artifact.rect.sizeDelta.x;
    reflow.Place(artifact, (c - artifactWidth) / 2, artifact.rect.anchoredPosition.y);
    auto& badge = reflow.Part("Card/Content/New/Badge");
    const float badgeWidth = badge.rect.sizeDelta.x;
    // Normally the badge overlaps the artifact's right edge by 70. On a card 384 wide that would
    // be x = 272, ending past the edge, so 384 - 120 - 8 = 256 is taken.
    reflow.Place(badge, std::min((c + artifactWidth) / 2 - 70, c - badgeWidth - 8), 0);

    // An artifact already owned: what is given instead, each reward's text beside its icon.
    auto& duplicate = reflow.Part("Card/Content/Duplicate");
    constexpr float DUPLICATE_TITLE = 130;
    constexpr float REWARD = 76;
    // The title, three reward rows and the margins: 20 + 130 + 10 + 228 + 10 = 398.
    const float duplicateHeight = 20 + DUPLICATE_TITLE + 10 + 3 * REWARD + 10;
    reflow.Place(duplicate, 20, y);
    reflow.Resize(duplicate, across, duplicateHeight);
    reflow.Resize(reflow.Part("Card/Content/Duplicate/Title"), across - 40, DUPLICATE_TITLE);
    for (int i = 0; i < 3; ++i) {
        const float row = 20 + DUPLICATE_TITLE + 10 + i * REWARD;
        // An icon is 60 high and a reward text 64, so 2 more pixels put their middles level.
        reflow.Place(reflow.Part("Card/Content/Duplicate/Icon" + std::to_string(i)), 14, row + 2);
        auto& reward = reflow.Part("Card/Content/Duplicate/Reward" + std::to_string(i));
        reflow.Place(reward, 84, row);
        reflow.Resize(reward, across - 84 - 12, 64);
    }
    // The new artifact and the duplicate text share the same place, so the taller of the two is
    // counted, here 470 against 398. The buttons then sit at the same height for either result.
    y += std::max(freshHeight, duplicateHeight) + 14;

    for (const char* button : {"Card/Content/Equip", "Card/Content/Next"}) {
        auto& object = reflow.Part(button);
        reflow.Place(object, 40, y);
        reflow.Resize(object, c - 80, object.rect.sizeDelta.y);
        auto& cap = *object.Find("Cap");
        // The cap is a separate child of fixed width, so it has to be widened with its button; its
        // height stays, which keeps the darker edge below it.
        reflow.Resize(cap, c - 80, cap.rect.sizeDelta.y);
        y += object.rect.sizeDelta.y + 14;
    }
    // Sized before the odds are added to y, so the backdrop ends below the buttons and the odds
    // start 6 further down.
    reflow.Resize(reflow.Part("Card/Content/Background"), c, y);
    y += 6;

    // The odds of the ticket drawn, as tall as their lines take across the card.
    auto& odds = reflow.Part("Card/Content/Odds");
    auto& list = reflow.Part("Card/Content/Odds/List");
    // Measured at across - 32, the very width the list gets below; another width would break the
    // lines elsewhere and give a wrong height. At least 60 is kept.
    const float listHeight =
        std::max(60.0f, ScreenReflow::TextHeight(*list.Find("Text")->GetComponent<Engine::Label>(), across - 32));
    reflow.Place(odds, 20, y);
    // The 24 extra is 12 more for the list box and 6 above and below it.
    reflow.Resize(odds, across, listHeight + 24);
    reflow.Resize(list, across - 32, listHeight + 12);
    y += listHeight + 24 + 14;
    // The card's height is known only now that the blocks are added up, and FitCard has to come
    // after it.
    reflow.Resize(reflow.Part("Card"), c, y);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

// Lays the result out again once a draw has put other odds in it (the odds box is as tall as they take).
class GachaOddsRelayout : public Engine::Component {
public:
    // Not owned; while it is null the component does nothing.
    const Engine::Label* odds = nullptr;

protected:
    void Update() override {
        if (!odds || odds->text() == laidOut) return;
        // Remembered before the layout runs, so the same odds are not laid out again on the next
        // update.
        laidOut = odds->text();
        // Looks on its own object, so this component belongs on the popup root beside the
        // ScreenReflow.
        if (auto* reflow = gameObject().GetComponent<ScreenReflow>()) reflow->Reapply();
    }
    // A draw changes the odds only on a frame something happens.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    // The odds the present layout was made for.
    std::string laidOut;
};

}  // namespace

void ArtifactViewBuilder::BuildGachaPopup(Engine::Scene& scene, const CoreObjects&) {
    constexpr float W = 660;
    constexpr float H = 1250;
    auto& popup = ViewFactory::Popup(scene, "GachaResultPopup", MiniPopupType::GACHA_RESULT, W, H);
    // Only the buttons close it: a stray tap beside the card must not skip a result.
    ViewFactory::PopupPresenter(popup).closeTrigger = nullptr;
    auto& card = *popup.Find("Card");
    auto& content = ViewFactory::Fill(card, "Content");
    auto& presenter = content.AddComponent<GachaResultPopupPresenter>();
    // An animator of its own, apart from the one that opens the popup, so the entrance can be
    // played again while the popup stays open.
    presenter.animator = &content.AddComponent<Engine::Animator>();
    content.AddComponent<Render::Motion>(Render::MotionSet::Appear("Appear"));

    // The grade's backdrop in its picture's proportions (640 x 900) behind the result; the odds below it.
    auto& background = ViewFactory::Box(content, "Background", 0, 0, W, W * 900 / 640);
    presenter.backgroundImage = &ViewFactory::Sprite(background, "");
    // The backdrop has to fill its box even when ArrangeGachaResult gives it other proportions.
    presenter.backgroundImage->preserveAspect = false;
    presenter.backgroundImage->raycastTarget = false;
    auto& title = content.CreateChild("TitleImage");
    // Anchored and pivoted at the top middle, so the title stays centred when the card narrows and
    // needs only a new scale there.
    title.rect.anchorMin = title.rect.anchorMax = {0.5f, 0};
    title.rect.pivot = {0.5f, 0};
    title.rect.anchoredPosition = {0, 14};
    title.rect.sizeDelta = {W - 220, 127};
    presenter.titleImage = &ViewFactory::Sprite(title, "");
    presenter.titleImage->preserveAspect = false;
    presenter.titleRatio = &title.AddComponent<Mirel_Utils::AutoFixImageRatio>();
    // The width of 440 is the fixed side, and the height follows from the picture; the 127 set
    // above is only a starting value.
    presenter.titleRatio->criterion = Mirel_Utils::CriterionAxis::WIDTH;
    // The title's tap replays the entrance; it stops short of the close button in the corner.
    auto& capsule = ViewFactory::Box(content, "Capsule", 116, 0, W - 232, 150);
    presenter.capsuleButton = &capsule.AddComponent<Engine::Button>();
    auto& name = ViewFactory::Box(content, "Name", 30, 150, W - 60, 60);
    ViewFactory::Panel(name, Hex("#FFFFFFB0"), 30);
    presenter.nameText = &ViewFactory::Text(name, "Text", "", 36, Palette::Ink(), true);

    // The new artifact's group and the duplicate group overlap on purpose: one draw gives one or
    // the other. Both end above the buttons at 706.
    auto& fresh = ViewFactory::Box(content, "New", 0, 222, W, 470);
    presenter.newGroup = &fresh;
    auto& cardAnchor = ViewFactory::Box(fresh, "Artifact", (W - CARD_WIDTH) / 2, 6, CARD_WIDTH, CARD_HEIGHT);
    // The same card the inventory strip uses, in a box of exactly its size. ArrangeGachaResult
    // then moves the box and leaves the card inside alone.
    presenter.artifactView = scene.templates().Instantiate(CARD_TEMPLATE, cardAnchor)->GetComponent<ArtifactStaticCellView>();
    auto& badge = ViewFactory::Box(fresh, "Badge", (W + CARD_WIDTH) / 2 - 70, 0, 120, 44);
    ViewFactory::Panel(badge, Palette::Bad(), 22);
    ViewFactory::Localise(ViewFactory::Text(badge, "Text", "", 24, Palette::White(), true), "GACHA_TEXT_NEW");

    auto& duplicate = ViewFactory::Box(content, "Duplicate", 60, 240, W - 120, 360);
    ViewFactory::Panel(duplicate, Hex("#FFFFFFC8"), 28);
    presenter.duplicateGroup = &duplicate;
    presenter.rewardTitleText = &ViewFactory::LocalText(duplicate, "Title", "GACHA_TEXT_DUPLICATE_TITLE", 20, 20,
                                                        W - 160, 90, 30, Palette::Ink(), true);
    const char* icons[] = {"icon_item_a", "icon_item_b", "icon_item_c"};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 120, 196 and 272, and the last text ends at 336 of the group's 360. The
        // texts are pushed in the order of the icons, so an index in rewardTexts means the same
        // row as the icon.
        const float y = 120 + i * 76;
        ViewFactory::Icon(duplicate, "Icon" + std::to_string(i), icons[i], 70, y + 32, 60);
        presenter.rewardTexts.push_back(&LeftText(duplicate, "Reward" + std::to_string(i), 110, y, W - 260, 64, 30,
                                                  Palette::Ink(), true));
    }
    duplicate.SetActive(false);

    // The last three parameters are references to the presenter's own pointers, filled in here, so
    // one call builds a button and wires its colours and text.
    const auto twoPart = [&](const std::string& buttonName, float x, float width, const std::string& key,
                             Engine::Image*& top, Engine::Image*& bottom, Engine::Label*& text) -> Engine::Button& {
        auto& object = ViewFactory::Box(content, buttonName, x, 706, width, 104);
        auto& button = object.AddComponent<Engine::Button>();
        bottom = &ViewFactory::Panel(object, Palette::AccentDark(), 28);
        // The cap is 94 high on a button of 104, so 10 pixels of the darker panel show below it as
        // an edge.
        auto& cap = ViewFactory::Box(object, "Cap", 0, 0, width, 94);
        top = &ViewFactory::Panel(cap, Palette::Accent(), 28);
        text = &ViewFactory::Text(cap, "Text", "", 36, Palette::Ink(), true);
        ViewFactory::Localise(*text, key);
        return button;
    };
    presenter.equipButton = &twoPart("Equip", 40, 280, "GACHA_TEXT_EQUIP_BUTTON", presenter.equipTop,
                                     presenter.equipBottom, presenter.equipText);
    // Equip covers 40 to 320 and Next 340 to 620, which leaves 20 between them and 40 at each side
    // of the card.
    presenter.nextButton = &twoPart("Next", W - 320, 280, "GACHA_TEXT_NEXT_BUTTON", presenter.nextTop,
                                    presenter.nextBottom, presenter.nextText);

    auto& backObject = ViewFactory::Box(content, "Back", W - 96, 20, 76, 76);
    presenter.backButton = &backObject.AddComponent<Engine::Button>();
    presenter.backBottom = &ViewFactory::Panel(backObject, Palette::AccentDark(), 38);
    // The same two layers in a round shape: each radius is half of its part's height, 38 for 76
    // and 35 for 70.
    auto& backCap = ViewFactory::Box(backObject, "Cap", 0, 0, 76, 70);
    presenter.backTop = &ViewFactory::Panel(backCap, Palette::Accent(), 35);
    auto& cross = ViewFactory::Icon(backCap, "Icon", "icon_close", 38, 35, 40);
    presenter.backIcon = &cross;

    // The box ends at 1236, 14 above the card's lower edge. The list inside keeps 16 free at the
    // sides and 6 above and below, the same margins ArrangeGachaResult uses.
    auto& odds = ViewFactory::Box(content, "Odds", 20, 942, W - 40, H - 956);
    ViewFactory::Panel(odds, Palette::PaperDark(), 22);
    presenter.oddsText = &LeftText(odds, "List", 16, 6, W - 72, H - 968, 17, Palette::Ink());
    presenter.oddsText->wrap = true;

    // The content sleeps between results, so its presenter wakes afresh each time the popup opens.
    ShowWhile(popup, {&content}, [](const AppState& a) { return a.CurrentPopup() == MiniPopupType::GACHA_RESULT; });
    popup.AddComponent<ScreenReflow>().arrange = ArrangeGachaResult;
    popup.AddComponent<GachaOddsRelayout>().odds = presenter.oddsText;

    // The draws start by themselves on the pages where tickets are bought and artifacts are looked at.
    auto& host = scene.CreateObject("GachaHost");
    // Scene objects outside ViewFactory::Page and Popup are not made inactive for us, and
    // ShowWhile needs a sleeping host.
    host.SetActive(false);
    // A child of its own, because the host has to stay awake to watch the state while the consumer
    // sleeps.
    auto& consumer = ViewFactory::Fill(host, "Consumer");
    consumer.AddComponent<GachaConsumePresenter>();
    ShowWhile(host, {&consumer}, [](const AppState& a) {
        // Going straight from one of these pages to the other leaves the answer true, so the
        // consumer is not woken again.
        return a.CurrentPage() == PageType::SHOP || a.CurrentPage() == PageType::INVENTORY;
    });
}

}  // namespace App
