#include "app/pages/StageSelectPageBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "config/StringTableModel.h"
#include "config/StringtableBasedText.h"
#include "config/WorldSettingModel.h"
#include "economy/DailyRaceButtonPresenter.h"
#include "economy/ShopButtonPresenter.h"
#include "shell/common/HeartElementView.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/DragInput.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/ReflowLayout.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "services/StageSelectBgmPresenter.h"
#include "shell/common/CoinElementView.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/DiamondElementView.h"
#include "shell/FocusedStageNamePresenter.h"
#include "shell/SettingElementView.h"
#include "shell/UserStatusPanelPresenter.h"
#include "shell/WorldNameDisplayPresenter.h"
#include "stage/EnterGameButtonPresenter.h"
#include "stage/IndicatorElementPresenter.h"
#include "stage/SelectViewPanelPresenter.h"
#include "stage/SwipeInputView.h"
#include "stage/ViewPortPresenter.h"

namespace App {

namespace {

// Sizes in page units. The carousel ends at 250 + 560 = 810 and the dots fill 824 to 868, both
// worked out from these constants, but the stage line below starts at a fixed 876. Making the
// carousel more than 8 units taller therefore needs the lower parts moved as well.
constexpr float PAGE_WIDTH = 720;
constexpr float CAROUSEL_TOP = 250;
constexpr float CAROUSEL_HEIGHT = 560;
constexpr float DOT_SIZE = 28;
constexpr float DOT_GAP = 22;

// Replaces the alpha rather than multiplying it, on a copy, so the palette colour passed in is
// left as it was.
Engine::Color Faded(Engine::Color _color, float _alpha) {
    _color.a = _alpha;
    return _color;
}

// The table key carries the zero-based world index, so the first world reads
// BOARD_PAGE_BACKGROUND_0. The colour is looked up once, while the panel is built; a panel built
// without a database keeps the calm colour.
Engine::Color WorldColor(int32_t _world) {
    auto* colors = ColorDatabase::Instance();
    if (!colors) return Palette::Calm();
    return colors->GetColorFromTable("BOARD_PAGE_BACKGROUND_" + std::to_string(_world));
}

// A label that follows the selected string table.
Engine::Label& LocalText(Engine::GameObject& parent, const std::string& name, const std::string& key,
                         float size, Engine::Color color, bool bold = false) {
    // The key serves as the first text too, and stands there until the component puts the
    // translated words in its place.
    auto& label = ViewFactory::Text(parent, name, key, size, color, bold);
    label.gameObject().AddComponent<StringtableBasedText>().stringKey = key;
    return label;
}

// The description key beside a world's name key ("WORLD_NAME_X" -> "WORLD_DESCRIPTION_X").
std::string DescriptionKey(const std::string& _nameKey) {
    const std::string prefix = "WORLD_NAME_";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Any other name key yields an empty string, and the world panel then hides its
    // description.
    if (_nameKey.rfind(prefix, 0) != 0) return "";
    return "WORLD_DESCRIPTION_" + _nameKey.substr(prefix.size());
}

// Lays the page out again when the lock explanation comes or goes, at a large interface scale where it
// takes a line of the column.
class LockPanelReflow : public Engine::Component {
public:
    Engine::GameObject* lock = nullptr;

protected:
    void Update() override {
        if (!lock || lock->activeSelf() == shown) return;
        shown = lock->activeSelf();
        auto* reflow = gameObject().GetComponent<ScreenReflow>();
        if (reflow && reflow->Width() < ScreenReflow::FULL_WIDTH) reflow->Reapply();
    }
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    bool shown = false;
};

// One card per world on the strip, side by side, each as wide as the viewport.
void BuildWorldPanel(Engine::GameObject& strip, int32_t _world) {
    auto& view = ViewFactory::Box(strip, "View " + std::to_string(_world), PAGE_WIDTH * _world, 0, PAGE_WIDTH,
                                  CAROUSEL_HEIGHT);
    view.AddComponent<Engine::LayoutElement>();
    auto& card = ViewFactory::Box(view, "Card", 70, 10, PAGE_WIDTH - 140, CAROUSEL_HEIGHT - 20);
    ViewFactory::Panel(card, WorldColor(_world), 36);
    auto& sky = ViewFactory::Box(card, "Sky", 24, 24, PAGE_WIDTH - 188, 300);
    ViewFactory::Panel(sky, Faded(Palette::White(), 0.35f), 26);
    // The world's emblem: its number on a large die.
    const std::string face = "dice_" + std::to_string(_world % 6 + 1);
    ViewFactory::Icon(sky, "Emblem", face, (PAGE_WIDTH - 188) / 2, 150, 190);

    auto& about = ViewFactory::Box(card, "Description", 30, 340, PAGE_WIDTH - 200, 190);
    const std::string key = DescriptionKey(WorldSettingModel::GetWorldNameKey(_world));
    auto& description = LocalText(about, "Text", key, 30, Palette::Ink());
    description.wrap = true;
    description.gameObject().SetActive(!key.empty());

    // A locked world shades its picture under a padlock; its description stays as readable as an open one's.
    auto& lock = ViewFactory::Fill(sky, "Lock");
    ViewFactory::Panel(lock, Palette::Shade(), 26);
    ViewFactory::Icon(lock, "Icon", "lock", (PAGE_WIDTH - 188) / 2, 150, 150);
    lock.SetActive(false);

    auto& presenter = view.AddComponent<SelectViewPanelPresenter>();
    presenter.targetWorldIndex = _world;
    presenter.lockObj = &lock;
}

// Builds one page dot at position 0; PlaceDots moves it once all dots are there. The box is 44
// wide around a 28-wide circle, which leaves 8 units on every side as extra room for a tap. The
// button sits on the box, not on the circle.
Engine::GameObject& BuildDot(Engine::GameObject& indicator, int32_t _world) {
    auto& dot =
        ViewFactory::Box(indicator, "Dot" + std::to_string(_world), 0, 0, DOT_SIZE + 16, DOT_SIZE + 16);
    auto& inactive = ViewFactory::Box(dot, "Inactive", 8, 8, DOT_SIZE, DOT_SIZE);
    ViewFactory::Panel(inactive, Palette::PaperDark(), DOT_SIZE / 2);
    auto& active = ViewFactory::Box(dot, "Active", 8, 8, DOT_SIZE, DOT_SIZE);
    ViewFactory::Panel(active, Palette::AccentDark(), DOT_SIZE / 2);
    active.SetActive(false);
    auto& lock = ViewFactory::Box(dot, "Lock", 14, 14, DOT_SIZE - 12, DOT_SIZE - 12);
    // The lock is 16 wide at offset 14, the middle of the 44-wide box. It takes no part in hit
    // tests, so it cannot catch a tap meant for the dot.
    ViewFactory::Sprite(lock, "lock", Palette::InkSoft()).raycastTarget = false;
    lock.SetActive(false);

    auto& presenter = dot.AddComponent<IndicatorElementPresenter>();
    presenter.targetWorldIndex = _world;
    presenter.activeObj = &active;
    presenter.inactiveObj = &inactive;
    presenter.lockObj = &lock;
    presenter.button = &dot.AddComponent<Engine::Button>();
    return dot;
}

// Makes the world panels and dots once the world settings are known, then wakes the world part. The
// presenters there read the settings from their first frame, so nothing of it may run before. The
// settings announce no load, so the count is looked at every frame (a later, longer list adds panels).
class WorldSelectionFiller : public Engine::Component {
public:
    // BuildPage sets these four after adding the component, so OnEnable may run while they are
    // still null. Fill tests only this one; the others must be set in the same go, before the next
    // frame.
    Engine::GameObject* worlds = nullptr;
    Engine::GameObject* strip = nullptr;
    Engine::GameObject* indicator = nullptr;
    ViewPortPresenter* viewPort = nullptr;

protected:
    void OnEnable() override { Fill(); }
    bool UpdateNeedsEveryFrame() const override { return false; }
    void Update() override { Fill(); }

private:
    void Fill() {
        auto* model = WorldSettingModel::Instance();
        if (!model || !model->settings || !worlds) return;
        const int32_t count = WorldSettingModel::GetWorldCount();
        for (int32_t i = built; i < count; ++i) {
            BuildWorldPanel(*strip, i);
            dots.push_back(&BuildDot(*indicator, i));
        }
        if (count > built) {
            built = count;
            viewPort->ListUpViewPortList();
            PlaceDots();
            // The new panels take the layout of the interface scale too.
            if (auto* reflow = gameObject().GetComponent<ScreenReflow>()) reflow->Reapply();
        }
        if (!worlds->activeSelf()) worlds->SetActive(true);
    }

    // Centred on the count, so a longer list lays them out again.
    void PlaceDots() {
        const auto count = static_cast<float>(dots.size());
        // Three dots take 3 * 28 + 2 * 22 = 128 units, so the first circle starts at (720 - 128) /
        // 2 = 296 and the next at 346 and 396. Fill calls this only after adding a world, so there
        // is at least one dot.
        const float width = count * DOT_SIZE + (count - 1) * DOT_GAP;
        for (size_t i = 0; i < dots.size(); ++i) {
            const float x = (PAGE_WIDTH - width) / 2 + static_cast<float>(i) * (DOT_SIZE + DOT_GAP);
            // The box starts 8 units left of its circle. Boxes 44 wide at steps of 50 stay 6
            // apart, so neighbouring tap areas do not overlap.
            dots[i]->rect.SetRect(x - 8, 0, DOT_SIZE + 16, DOT_SIZE + 16);
        }
    }

    // How many worlds have a panel and a dot. It equals dots.size() after each fill and never goes
    // down.
    int32_t built = 0;
    std::vector<Engine::GameObject*> dots;
};

void BuildStageLine(Engine::GameObject& worlds) {
    auto& line = ViewFactory::Box(worlds, "StageName", 60, 876, PAGE_WIDTH - 120, 80);
    line.AddComponent<Engine::Animator>();
    line.AddComponent<Render::Motion>(Render::MotionSet::Appear());
    auto& stageText = ViewFactory::Text(line, "Text", "", 46, Palette::Ink(), true);

    auto& lockPanel = ViewFactory::Box(line, "LockPanel", 0, 86, PAGE_WIDTH - 120, 124);
    ViewFactory::Panel(lockPanel, Palette::PaperDark(), 24);
    ViewFactory::Icon(lockPanel, "Icon", "lock", 50, 62, 56);
    // Up to three conditions ("To open this world:" and one line per world to clear) stay inside the
    // panel: each fits one line at this size in both languages.
    auto& lockTextBox = ViewFactory::Box(lockPanel, "Description", 90, 8, PAGE_WIDTH - 234, 108);
    auto& lockText = ViewFactory::Text(lockTextBox, "Text", "", 23, Palette::Ink());
    lockText.align = Engine::TextAlign::LEFT;
    lockPanel.SetActive(false);

    auto& presenter = line.AddComponent<FocusedStageNamePresenter>();
    presenter.textMesh = &stageText;
    presenter.lockObj = &lockPanel;
    presenter.lockTexttMesh = &lockText;
    presenter.animator = line.GetComponent<Engine::Animator>();
}

void BuildEnterButton(Engine::GameObject& worlds) {
    auto& button = ViewFactory::CaptionButton(worlds, "EnterButton", 150, 1110, PAGE_WIDTH - 300, 130, "",
                                              Palette::Accent(), Palette::Ink());
    auto& object = button.gameObject();
    auto& caption = *object.Find("Text");
    caption.rect.SetRect(0, 0, PAGE_WIDTH - 300 - 110, 130);
    // One word on one line, shrunk beside the cost on a narrow button.
    caption.GetComponent<Engine::Label>()->wrap = false;
    caption.AddComponent<StringtableBasedText>().stringKey = "STAGE_SELECT_TEXT_ENTER";
    // What entering costs: one heart.
    auto& cost = ViewFactory::Box(object, "Cost", PAGE_WIDTH - 300 - 150, 25, 120, 80);
    ViewFactory::Panel(cost, Faded(Palette::White(), 0.6f), 40);
    ViewFactory::Icon(cost, "Heart", "heart", 40, 40, 52);
    auto& amountBox = ViewFactory::Box(cost, "Amount", 66, 0, 50, 80);
    ViewFactory::Text(amountBox, "Text", "1", 38, Palette::Bad(), true);
    object.AddComponent<EnterGameButtonPresenter>().button = &button;
}

// Beside the enter button: the shop on the left, the daily race with its countdown on the right.
void BuildSideButtons(Engine::GameObject& page) {
    auto& shop = ViewFactory::CaptionButton(page, "ShopButton", 16, 1110, 124, 130, "", Palette::White(), Palette::Ink());
    auto& shopCaption = *shop.gameObject().Find("Text");
    shopCaption.rect.SetRect(0, 80, 124, 44);
    shopCaption.GetComponent<Engine::Label>()->fontSize = 26;
    shopCaption.AddComponent<StringtableBasedText>().stringKey = "MENU_TEXT_SHOP";
    ViewFactory::Icon(shop.gameObject(), "Icon", "diamond", 62, 46, 64).raycastTarget = false;
    shop.gameObject().AddComponent<ShopButtonPresenter>().button = &shop;

    auto& race = ViewFactory::CaptionButton(page, "DailyRaceButton", PAGE_WIDTH - 140, 1110, 124, 130, "",
                                            Palette::White(), Palette::Ink());
    ViewFactory::Icon(race.gameObject(), "Icon", "star", 62, 44, 62).raycastTarget = false;
    auto& timer = *race.gameObject().Find("Text");
    timer.rect.SetRect(0, 80, 124, 44);
    timer.GetComponent<Engine::Label>()->fontSize = 22;
    auto& presenter = race.gameObject().AddComponent<DailyRaceButtonPresenter>();
    presenter.button = &race;
    presenter.timerText = timer.GetComponent<Engine::Label>();
}

// A counter chip of the status panel: an icon and a number on a pill.
Engine::Label& Counter(Engine::GameObject& chip, const std::string& sprite) {
    // Everything is placed from the chip's own size, so the chip must have its final size before
    // the call. A 180 by 60 chip gets its icon centred at height 30 and a number box 116 wide. The
    // returned label is what the element view writes the count to.
    ViewFactory::Panel(chip, Faded(Palette::White(), 0.85f), 28);
    ViewFactory::Icon(chip, "Icon", sprite, 32, chip.rect.sizeDelta.y / 2, 44);
    auto& box = ViewFactory::Box(chip, "Count", 58, 0, chip.rect.sizeDelta.x - 64, chip.rect.sizeDelta.y);
    auto& label = ViewFactory::Text(box, "Text", "0", 30, Palette::Ink(), true);
    label.align = Engine::TextAlign::LEFT;
    return label;
}

}  // namespace

void StageSelectPageBuilder::BuildStatusPanel(Engine::GameObject& parent) {
    auto& status = ViewFactory::Box(parent, "Status", 20, 24, PAGE_WIDTH - 40, 72);
    auto& presenter = status.AddComponent<UserStatusPanelPresenter>();

    auto& coin = ViewFactory::Box(status, "Coin", 0, 6, 180, 60);
    auto& coinView = coin.AddComponent<CoinElementView>();
    coinView.textMesh = &Counter(coin, "coin");
    presenter.coinView = &coinView;

    auto& heart = ViewFactory::Box(status, "Heart", 194, 6, 196, 60);
    auto& heartView = heart.AddComponent<HeartElementView>();
    heartView.countText = &Counter(heart, "heart");
    heartView.countText->gameObject().rect.SetRect(0, 0, 40, 60);
    auto& timerBox = ViewFactory::Box(heart, "Timer", 96, 0, 96, 60);
    heartView.timerText = &ViewFactory::Text(timerBox, "Text", "", 22, Palette::InkSoft(), true);
    auto& empty = ViewFactory::Box(heart, "Empty", 10, 8, 44, 44);
    ViewFactory::Panel(empty, Palette::Shade(), 22);
    empty.SetActive(false);
    heartView.emptyIcon = &empty;
    heartView.button = &heart.AddComponent<Engine::Button>();
    presenter.heartView = &heartView;

    auto& diamond = ViewFactory::Box(status, "Diamond", 404, 6, 180, 60);
    auto& diamondView = diamond.AddComponent<DiamondElementView>();
    diamondView.textMesh = &Counter(diamond, "diamond");
    diamondView.button = &diamond.AddComponent<Engine::Button>();
    presenter.diamondView = &diamondView;
    // A "+" tells the chip is a way to the shop.
    auto& plus = ViewFactory::Box(diamond, "Plus", 140, 12, 36, 36);
    ViewFactory::Panel(plus, Palette::Good(), 18);
    ViewFactory::Text(plus, "Text", "+", 30, Palette::White(), true);

    auto& setting = ViewFactory::CaptionButton(status, "Setting", PAGE_WIDTH - 40 - 76, 0, 76, 72, "",
                                               Palette::PaperDark(), Palette::Ink());
    // The menu mark: three bars.
    for (int bar = 0; bar < 3; ++bar) {
        auto& line =
            ViewFactory::Box(setting.gameObject(), "Bar" + std::to_string(bar), 20, 20 + bar * 13, 36, 6);
        ViewFactory::Panel(line, Palette::Ink(), 3).raycastTarget = false;
    }
    auto& settingView = setting.gameObject().AddComponent<SettingElementView>();
    settingView.button = &setting;
    presenter.settingView = &settingView;
}

namespace {

// --- The page laid out for a narrow reference width (a large interface scale) ---
// A column: the status counters in lines, the world's name, the carousel of world cards as wide as the
// column (each card's picture, emblem and description fitted to it, the carousel sliding by its width),
// the page dots, the stage line with its lock explanation, the enter button, then the shop, the artifacts,
// the rankings and the daily race side by side.

// A world card `width` wide: returns the panel's height.
float NarrowWorldPanel(ScreenReflow& reflow, Engine::GameObject& view, int32_t world, float width) {
    const float card = width - 20;
    const float sky = std::min(300.0f, (card - 48) * 0.75f);
    const float text = std::clamp(190 * 520 / (card - 60) * 0.6f, 190.0f, 420.0f);
    const float height = 24 + sky + 16 + text + 20;
    reflow.Place(view, width * static_cast<float>(world), 0);
    reflow.Resize(view, width, height + 20);
    auto& cardObject = *view.Find("Card");
    reflow.Place(cardObject, 10, 10);
    reflow.Resize(cardObject, card, height);
    auto& skyObject = *cardObject.Find("Sky");
    reflow.Resize(skyObject, card - 48, sky);
    if (auto* emblem = skyObject.Find("Emblem")) {
        const float k = std::min(1.0f, sky * 0.8f / 190);
        reflow.Place(*emblem, (card - 48) / 2 - 95 * k, sky / 2 - 95 * k, k);
    }
    auto& about = *cardObject.Find("Description");
    reflow.Place(about, 30, 24 + sky + 16);
    reflow.Resize(about, card - 60, text);
    if (auto* icon = cardObject.Find("Lock/Icon")) {
        const float k = std::min(1.0f, card * 0.5f / 150);
        reflow.Place(*icon, card / 2 - 75 * k, height / 2 - 75 * k, k);
    }
    return height + 20;
}

float ArrangeStageSelectPage(ScreenReflow& reflow, float width, float) {
    Engine::ReflowLayout column(width, 14, 10, 12);
    StageSelectPageBuilder::PutStatusPanel(reflow, "Status", column);

    auto& name = reflow.Part("Worlds/WorldName");
    reflow.Resize(name, column.Inner(), 90);
    reflow.Put(name, column.Block(name.rect.sizeDelta));

    // The carousel spans the width; every world card is laid out for it.
    auto& carousel = reflow.Part("Worlds/Carousel");
    float carouselHeight = 0;
    auto& strip = reflow.Part("Worlds/Carousel/Strip");
    for (const auto& child : strip.children()) {
        const std::string prefix = "View ";
        if (child->name().rfind(prefix, 0) != 0) continue;
        const int32_t world = std::stoi(child->name().substr(prefix.size()));
        carouselHeight = std::max(carouselHeight, NarrowWorldPanel(reflow, *child, world, width));
    }
    if (carouselHeight <= 0) carouselHeight = CAROUSEL_HEIGHT;
    column.Skip(12);
    reflow.Place(carousel, 0, column.Bottom());
    reflow.Resize(carousel, width, carouselHeight);
    column.Skip(carouselHeight);

    // The dots stay centred on the 720 pixels they were placed in: that middle comes to the column's.
    auto& indicator = reflow.Part("Worlds/Indicator");
    reflow.Place(indicator, (width - PAGE_WIDTH) / 2, column.Bottom() + 8);
    column.Skip(8 + indicator.rect.sizeDelta.y);

    auto& line = reflow.Part("Worlds/StageName");
    reflow.Resize(line, column.Inner(), 80);
    reflow.Put(line, column.Block(line.rect.sizeDelta));
    // The lock's conditions (shown for a locked world) wrap into more lines across a narrow panel, and
    // push what follows down.
    auto& lock = reflow.Part("Worlds/StageName/LockPanel");
    const float lockHeight = std::clamp(124 * (PAGE_WIDTH - 120) / column.Inner(), 124.0f, 330.0f);
    reflow.Resize(lock, column.Inner(), lockHeight);
    reflow.Resize(reflow.Part("Worlds/StageName/LockPanel/Description"), column.Inner() - 104, lockHeight - 16);
    if (lock.activeSelf()) column.Skip(6 + lockHeight);

    auto& enter = reflow.Part("Worlds/EnterButton");
    const float enterWidth = std::min(enter.rect.sizeDelta.x, column.Inner());
    reflow.Resize(enter, enterWidth, enter.rect.sizeDelta.y);
    // A narrow button splits in two: the caption on the left half, the cost (scaled to fit) on the right.
    const float captionWidth = std::max(enterWidth - 110, enterWidth / 2);
    reflow.Resize(reflow.Part("Worlds/EnterButton/Text"), captionWidth, enter.rect.sizeDelta.y);
    const float costScale = std::min(1.0f, (enterWidth - captionWidth - 16) / 120);
    const float costX = enterWidth >= PAGE_WIDTH - 300
                            ? enterWidth - 150
                            : captionWidth + (enterWidth - captionWidth - 120 * costScale) / 2;
    reflow.Place(reflow.Part("Worlds/EnterButton/Cost"), costX, (enter.rect.sizeDelta.y - 80 * costScale) / 2,
                 costScale);
    reflow.Put(enter, column.Block(enter.rect.sizeDelta));

    // The shop, the artifacts and the rankings (when those are built) and the daily race in lines of their
    // own (at the full width the three first share one corner).
    std::vector<Engine::GameObject*> sides = {&reflow.Part("ShopButton")};
    for (const char* path : {"InventoryButton", "Worlds/LeaderBoardButton"})
        if (auto* button = reflow.gameObject().Find(path)) sides.push_back(button);
    sides.push_back(&reflow.Part("DailyRaceButton"));
    std::vector<Engine::Vec2> sizes;
    for (auto* side : sides) sizes.push_back(side->rect.sizeDelta);
    const auto places = column.Flow(sizes);
    for (size_t i = 0; i < sides.size(); ++i) reflow.Put(*sides[i], places[i]);
    return column.Bottom() + 14;
}

}  // namespace

void StageSelectPageBuilder::PutStatusPanel(ScreenReflow& reflow, const std::string& panel, Engine::ReflowLayout& column) {
    const float width = column.Inner();
    Engine::ReflowLayout inside(width, 0, 0, 8);
    std::vector<Engine::GameObject*> chips;
    for (const char* name : {"Coin", "Heart", "Diamond", "Setting"}) chips.push_back(&reflow.Part(panel + "/" + name));
    std::vector<Engine::Vec2> sizes;
    for (auto* chip : chips) sizes.push_back(chip->rect.sizeDelta);
    const auto places = inside.Flow(sizes);
    for (size_t i = 0; i < chips.size(); ++i) reflow.Put(*chips[i], places[i]);
    auto& status = reflow.Part(panel);
    reflow.Resize(status, width, inside.Bottom());
    reflow.Put(status, column.Block(status.rect.sizeDelta));
}

void StageSelectPageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects& core) {
    auto& page = ViewFactory::Page(scene, "StageSelectPage", PageType::STAGE_SELECT);
    page.AddComponent<StageSelectBgmPresenter>();
    auto& background = ViewFactory::Fill(page, "Background");
    ViewFactory::Panel(background, Palette::Paper(), 0);
    BuildStatusPanel(page);

    auto& worlds = ViewFactory::Fill(page, "Worlds");
    worlds.SetActive(false);

    auto& nameBox = ViewFactory::Box(worlds, "WorldName", 40, 140, PAGE_WIDTH - 80, 90);
    nameBox.AddComponent<Engine::Animator>();
    nameBox.AddComponent<Render::Motion>(Render::MotionSet::Appear());
    auto& worldName = nameBox.AddComponent<WorldNameDisplayPresenter>();
    worldName.textMesh = &ViewFactory::Text(nameBox, "Text", "", 56, Palette::Ink(), true);
    worldName.animator = nameBox.GetComponent<Engine::Animator>();

    auto& carousel = ViewFactory::Box(worlds, "Carousel", 0, CAROUSEL_TOP, PAGE_WIDTH, CAROUSEL_HEIGHT);
    carousel.AddComponent<Engine::DragInput>();
    auto& swipe = carousel.AddComponent<SwipeInputView>();
    swipe.inputCommandThreshold = 40;
    auto& strip = ViewFactory::Box(carousel, "Strip", 0, 0, PAGE_WIDTH, CAROUSEL_HEIGHT);
    auto& viewPort = carousel.AddComponent<ViewPortPresenter>();
    viewPort.trigger = &swipe;
    viewPort.layout = &strip;
    viewPort.anchor = &carousel;

    auto& indicator = ViewFactory::Box(worlds, "Indicator", 0, CAROUSEL_TOP + CAROUSEL_HEIGHT + 14,
                                       PAGE_WIDTH, DOT_SIZE + 16);
    BuildStageLine(worlds);
    BuildEnterButton(worlds);
    BuildSideButtons(page);

    auto& filler = page.AddComponent<WorldSelectionFiller>();
    filler.worlds = &worlds;
    filler.strip = &strip;
    filler.indicator = &indicator;
    filler.viewPort = &viewPort;
    page.AddComponent<ScreenReflow>().arrange = ArrangeStageSelectPage;
    page.AddComponent<LockPanelReflow>().lock = page.Find("Worlds/StageName/LockPanel");
}

}  // namespace App
