/*
 * Builds a tip bubble that stands beside a reward tile and a popup that lists a board's rewards.
 * Events on the global stream drive the bubble: a shown RewardTip places and fills it, and a lost
 * one hides it, as does a change of page or popup or the tile's own disappearance. The popup is
 * tied to the boards by pairs of board and "?" button looked up by path, so those buttons must
 * exist before Build runs. On narrow widths its rows are stacked by text height, and a click on a
 * paired button runs that layout again.
 */
#include "app/pages/RewardLegendBuilder.h"

#include <algorithm>
#include <any>
#include <string>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalEventStream.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/ViewLayout.h"
#include "shell/RewardLegendPopupPresenter.h"
#include "shell/common/IconDatabase.h"
#include "stage/RewardTileElementView.h"
#include "stage/RewardTip.h"
#include "worldboards/WorldBoardTextKeys.h"

namespace App {

namespace {

constexpr float SCREEN_WIDTH = 720;
constexpr float SCREEN_HEIGHT = 1280;
constexpr float TIP_WIDTH = 360;
constexpr float TIP_HEIGHT = 84;
constexpr float TIP_GAP = 8;
constexpr float EDGE = 8;

// Beside a pointed-at reward tile: its icon and what it gives, above the tile (below it when the top
// of the screen is too near), kept on the screen. It lets no pointer through to stop, and goes with
// the tile, the pointer, or a change of page.
class RewardTipBubble : public Engine::Component {
public:
    // Filled by BuildTip once the children exist; Show and Hide check each pointer before using
    // it.
    Engine::GameObject* body = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Label* text = nullptr;

protected:
    void OnEnable() override {
        Hide();
        Mirel_Utils::GlobalEventStream::OnAsObservable()
            .Where([](const Mirel_Utils::EventData& event) { return event.eventName == RewardTip::EVENT_NAME; })
            .Subscribe([this](const Mirel_Utils::EventData& event) {
                // The pointer form of any_cast gives null for another payload type, so an event of
                // the right name with a foreign value is ignored.
                if (const auto* tip = std::any_cast<RewardTip>(&event.value)) tip->shown ? Show(*tip) : Lose(*tip);
            })
            .AddTo(this);
        // Page and popup are folded into one number so that a change of either hides the bubble:
        // page 2 with popup 3 gives 203, page 3 with popup 3 gives 303. Two states could share a
        // number only if a popup value reached 100.
        if (auto* app = GlobalModel::AppState())
            app->AsObservable()
                .Select([](AppState* state) { return static_cast<int32_t>(state->CurrentPage()) * 100 +
                                                     static_cast<int32_t>(state->CurrentPopup()); })
                .DistinctUntilChanged()
                .Subscribe([this](int32_t) { Hide(); })
                .AddTo(this);
    }

    void Update() override {
        // The search through the scene runs only while a tile is remembered; with the bubble
        // hidden this is one null check.
        if (tile && !TileShown()) Hide();
    }
    // Only follows whether its tile is still shown.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    // Places the bubble by the tile's laid-out rectangle, then fills it. A tile that the layout
    // does not hold leaves the bubble as it was, still at its earlier tile if it had one.
    void Show(const RewardTip& tip) {
        const Render::PlacedView* placed = nullptr;
        // The pointer to the placed view points into this list, so the list has to stay alive
        // until the rectangle has been copied.
        const auto views = Render::ViewLayout::Collect(scene());
        for (const auto& view : views)
            if (view.object == tip.tile) placed = &view;
        if (!placed || !body) return;
        tile = tip.tile;
        const Engine::Rect at = placed->rect;
        // The screen is the root, laid out as wide as the interface scale leaves it (a narrower one takes
        // the bubble scaled down to fit), and as tall as the page the tile is on.
        Engine::Vec2 screen = gameObject().rect.sizeDelta;
        // The scale keeps the bubble within both side margins: a screen 720 wide leaves it at 1,
        // one 300 wide gives (300 - 16) / 360, about 0.79.
        const float k = std::min(1.0f, (screen.x - 2 * EDGE) / TIP_WIDTH);
        const float width = TIP_WIDTH * k, height = TIP_HEIGHT * k;
        // The height is stretched to hold a bubble below the tile, so the fallback under the tile
        // is never pushed back up over it.
        screen.y = std::max(screen.y, at.y + at.height + TIP_GAP + height + EDGE);
        // With the width scaled as above, the upper bound does not fall below the lower one, which
        // std::clamp requires. A tile centred at 700 on a 720 wide screen asks for 520 and gets
        // 352.
        float x = std::clamp(at.Center().x - width / 2, EDGE, screen.x - EDGE - width);
        float y = at.y - TIP_GAP - height;
        // A tile at y 60 and 50 tall would put the bubble at 60 - 8 - 84 = -32, so it goes below,
        // at 118.
        if (y < EDGE) y = std::min(at.y + at.height + TIP_GAP, screen.y - EDGE - height);
        // The rectangle keeps the unscaled size because localScale does the shrinking; passing the
        // scaled width here would shrink the bubble twice.
        body->rect.SetRect(x, y, TIP_WIDTH, TIP_HEIGHT);
        body->rect.localScale = {k, k};
        if (icon) {
            const auto* icons = IconDatabase::Instance();
            const auto sprite = icons ? icons->GetRewardIconSprite(tip.type) : std::nullopt;
            // Without an icon database or a sprite for this type the key is emptied, so the icon
            // of the previous tile does not linger.
            icon->sprite = sprite ? sprite->key : std::string();
        }
        if (text) text->SetText(StringTableModel::GetString(RewardLegendPopupPresenter::EntryKey(tip.type)));
        body->SetActive(true);
    }

    void Lose(const RewardTip& tip) {
        // Moving from one tile to the next may deliver the old tile's loss after the new tile's
        // show; comparing tiles keeps that late event from hiding the new tip.
        if (tip.tile == tile) Hide();
    }

    void Hide() {
        tile = nullptr;
        if (body) body->SetActive(false);
    }

    // The tile may have gone since (a board of the last stage): it is looked up, never touched blindly.
    bool TileShown() const {
        // Compares addresses only; a tile that no longer turns up in the scene counts as not
        // shown.
        for (const auto* view : scene().Root().GetComponentsInChildren<RewardTileElementView>(false))
            if (&view->gameObject() == tile) return view->gameObject().activeInHierarchy();
        return false;
    }

    // The tile the bubble stands at, null while it is hidden.
    const Engine::GameObject* tile = nullptr;
};

void BuildTip(Engine::Scene& scene) {
    auto& root = scene.CreateObject("RewardTip");
    // Switched off before the component is added, so that the bubble does not start listening
    // while its pointers are still null.
    root.SetActive(false);
    root.rect.SetRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    auto& bubble = root.AddComponent<RewardTipBubble>();
    auto& body = ViewFactory::Box(root, "Body", 0, 0, TIP_WIDTH, TIP_HEIGHT);
    // Neither panel nor icon takes raycasts, or a bubble lying under the pointer would take it
    // from the tile and end its own tip.
    ViewFactory::Panel(body, Palette::Ink(), 18).raycastTarget = false;
    auto& iconBox = ViewFactory::Box(body, "Icon", 10, (TIP_HEIGHT - 56) / 2, 56, 56);
    bubble.icon = &ViewFactory::Sprite(iconBox, "");
    bubble.icon->raycastTarget = false;
    auto& textBox = ViewFactory::Box(body, "Text", 76, 4, TIP_WIDTH - 86, TIP_HEIGHT - 8);
    bubble.text = &ViewFactory::Text(textBox, "Text", "", 22, Palette::White(), true);
    bubble.text->align = Engine::TextAlign::LEFT;
    bubble.body = &body;
}

// The board's tip beside its legend: the world skill board's follows the board placed for the stage.
std::string WorldBoardAbout(Engine::GameObject* anchor) {
    // The name of the first active child decides the text key. No anchor, or no active child,
    // gives an empty key.
    if (anchor)
        for (const auto& child : anchor->children())
            if (child->activeSelf()) return WorldBoardTextKeys::ToastKey(child->name());
    return "";
}

// The legend for the narrow width of a large interface scale: each listed reward's row as tall as its
// text takes, wrapped beside the icon, the board's tip above them as tall as it needs, the hint and the
// close button under the last row. Laid out again each time the legend opens on a board.
float ArrangeRewardLegend(ScreenReflow& reflow, float width, float frameHeight) {
    // BUILT and ROW repeat the card width and row step of BuildPopup and must change together with
    // them.
    constexpr float BUILT = 620;
    constexpr float ROW = 60;
    // A width of 400 gives a card of 384. From 636 up the built layout is kept and only fitted;
    // below 336 the card stays at 320 and is left to FitCard.
    const float c = std::clamp(width - 16, 320.0f, BUILT);
    if (c >= BUILT) return ScreenReflow::FitCard(reflow, width, frameHeight);
    const float across = c - 40;
    reflow.Resize(reflow.Part("Card/Title"), across, 96);
    float y = 124;
    auto& about = reflow.Part("Card/About");
    auto& aboutText = reflow.Part("Card/About/Text");
    // Measured at the same width the text box gets below, otherwise the lines would wrap
    // differently from the height reserved for them.
    const float aboutHeight =
        std::max(110.0f, ScreenReflow::TextHeight(*aboutText.Find("Text")->GetComponent<Engine::Label>(), across - 32) + 16);
    reflow.Place(about, 20, y);
    reflow.Resize(about, across, aboutHeight);
    reflow.Resize(aboutText, across - 32, aboutHeight - 12);
    y += aboutHeight + 12;
    auto& empty = reflow.Part("Card/Empty");
    reflow.Place(empty, 20, y);
    reflow.Resize(empty, across, empty.rect.sizeDelta.y);
    // The empty notice is always placed but takes up height only while it is active.
    if (empty.activeSelf()) y += empty.rect.sizeDelta.y;
    for (int i = 0; i < RewardLegendBuilder::ROW_COUNT; ++i) {
        auto& row = reflow.Part("Card/Row" + std::to_string(i));
        // Inactive rows take no height, so the listed ones close up without gaps.
        if (!row.activeSelf()) continue;
        auto& text = *row.Find("Text");
        // On a card of 384 this is 344 - 60 - 18 = 266: the icon column and its gap on the left,
        // 10 free on the right.
        const float textWidth = across - ROW - 18;
        // A row never gets lower than its built 54; text 70 tall makes it 80, and the next row
        // starts 86 further down.
        const float height = std::max(ROW - 6, ScreenReflow::TextHeight(*text.Find("Text")->GetComponent<Engine::Label>(), textWidth) + 10);
        reflow.Place(row, 20, y);
        reflow.Resize(row, across, height);
        reflow.Resize(text, textWidth, height);
        y += height + 6;
    }
    auto& hint = reflow.Part("Card/Hint");
    reflow.Place(hint, 20, y + 4);
    reflow.Resize(hint, across, 90);
    y += 4 + 90 + 12;
    y = reflow.StackAcross({"Card/CloseButton"}, 40, y, c - 80, 0);
    // The card ends 24 below the button, so its height follows the number and length of the rows.
    reflow.Resize(reflow.Part("Card"), c, y + 24);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

// Lays the legend out again once it has listed the board's rewards (its presenter, listening first, has
// filled the rows by then).
class RewardLegendRelayout : public Engine::Component {
protected:
    void OnEnable() override {
        auto* legend = gameObject().GetComponent<RewardLegendPopupPresenter>();
        auto* reflow = gameObject().GetComponent<ScreenReflow>();
        if (!legend || !reflow) return;
        // The list is read once, on enabling, so the sources must already be in the presenter by
        // then.
        for (const auto& source : legend->sources)
            if (source.button)
                source.button->OnClickAsObservable().Subscribe([reflow](const Rx::Unit&) { reflow->Reapply(); }).AddTo(this);
    }
};

void BuildPopup(Engine::Scene& scene) {
    constexpr float W = 620;
    constexpr float ROW = 60;
    constexpr float ROWS_TOP = 206;
    // With twelve rows this is 206 + 720 + 190 = 1116; the last 190 hold the hint and the close
    // button.
    constexpr float H = ROWS_TOP + ROW * RewardLegendBuilder::ROW_COUNT + 190;
    auto& popup = ViewFactory::Popup(scene, "RewardLegendPopup", MiniPopupType::NONE, W, H);
    auto& card = *popup.Find("Card");
    auto& presenter = popup.AddComponent<RewardLegendPopupPresenter>();
    presenter.animator = popup.GetComponent<Engine::Animator>();
    presenter.dismissButton = popup.Find("Shade")->GetComponent<Engine::Button>();

    ViewFactory::LocalText(card, "Title", RewardLegendPopupPresenter::TITLE_KEY, 30, 22, W - 60, 56, 34, Palette::Ink(),
                           true);
    auto& about = ViewFactory::Box(card, "About", 30, 84, W - 60, 110);
    ViewFactory::Panel(about, Palette::PaperDark(), 18);
    auto& aboutText = ViewFactory::Box(about, "Text", 16, 6, W - 92, 98);
    presenter.aboutText = &ViewFactory::Text(aboutText, "Text", "", 22, Palette::Ink());
    // All rows are built up front, and the presenter gets pointers to their parts to fill for
    // whichever board is opened.
    for (int i = 0; i < RewardLegendBuilder::ROW_COUNT; ++i) {
        auto& row = ViewFactory::Box(card, "Row" + std::to_string(i), 30, ROWS_TOP + i * ROW, W - 60, ROW - 6);
        ViewFactory::Panel(row, i % 2 ? Palette::Paper() : Palette::PaperDark(), 14);
        auto& iconBox = ViewFactory::Box(row, "Icon", 8, 2, ROW - 10, ROW - 10);
        auto& icon = ViewFactory::Sprite(iconBox, "");
        icon.raycastTarget = false;
        // The badge overlaps the lower right corner of the icon.
        auto& badge = ViewFactory::Box(row, "Badge", ROW - 24, ROW - 32, 28, 28);
        auto& disc = ViewFactory::Panel(badge, Palette::Bad(), 0);
        disc.shape = Engine::ImageShape::CIRCLE;
        disc.raycastTarget = false;
        auto& badgeText = ViewFactory::Text(badge, "Text", "", 21, Palette::White(), true);
        auto& textBox = ViewFactory::Box(row, "Text", ROW + 8, 0, W - 60 - ROW - 18, ROW - 6);
        auto& text = ViewFactory::Text(textBox, "Text", "", 23, Palette::Ink(), true);
        text.align = Engine::TextAlign::LEFT;
        // The order follows the fields of the presenter's row type: row, icon, text, badge, badge
        // text.
        presenter.rows.push_back({&row, &icon, &text, &badge, &badgeText});
    }
    // Stands in the space of the first two rows.
    presenter.emptyText = &ViewFactory::LocalText(card, "Empty", RewardLegendPopupPresenter::EMPTY_KEY, 30, ROWS_TOP, W - 60,
                                                  ROW * 2, 26, Palette::InkSoft());
    const float bottom = ROWS_TOP + ROW * RewardLegendBuilder::ROW_COUNT;
    ViewFactory::LocalText(card, "Hint", "REWARD_LEGEND_TEXT_HINT", 30, bottom + 4, W - 60, 60, 20, Palette::InkSoft());
    presenter.closeButton = &ViewFactory::CaptionButton(card, "CloseButton", 170, H - 108, W - 340, 84, "",
                                                        Palette::Accent(), Palette::Ink());
    ViewFactory::Localise(*presenter.closeButton->gameObject().Find("Text")->GetComponent<Engine::Label>(),
                          "REWARD_LEGEND_TEXT_CLOSE");

    // Adds a board only if both it and its button are found, so an absent board simply has no
    // legend. The text key is passed as a function because the world skill board's key depends on
    // which child is active when it is asked for.
    const auto source = [&](const std::string& board, const std::string& button, std::function<std::string()> about) {
        auto* boardObject = scene.Find(board);
        auto* buttonObject = scene.Find(button);
        auto* trigger = buttonObject ? buttonObject->GetComponent<Engine::Button>() : nullptr;
        if (boardObject && trigger) presenter.sources.push_back({trigger, boardObject, std::move(about)});
    };
    // Captures the bare pointer, which is fine for string literals as they live as long as the
    // program.
    const auto fixed = [](const char* key) { return [key] { return std::string(key); }; };
    const std::string legend = std::string("/") + RewardLegendBuilder::BUTTON_NAME;
    source("BoardPage/QuestBoard", "BoardPage/QuestBoard" + legend, fixed("TIP_TOAST_TEXT_QUEST_BOARD_HELP"));
    source("BoardPage/DungeonBoard", "BoardPage/DungeonBoard" + legend, fixed("TIP_TOAST_TEXT_DUNGEON_BOARD_HELP"));
    source("BoardPage/ReinforceBoard", "BoardPage/ReinforceBoard" + legend, fixed("TIP_TOAST_TEXT_REINFORCE_BOARD_HELP"));
    source("BoardPage/AdventureBoard", "BoardPage/AdventureBoard" + legend, fixed("TIP_TOAST_TEXT_ADVENTURE_BOARD_HELP"));
    // The board object here is the anchor, while the button sits one level deeper, on the artifact
    // board itself.
    source("BoardPage/ArtifactBoardAnchor", "BoardPage/ArtifactBoardAnchor/ArtifactBoard" + legend,
           fixed("INGAME_TEXT_ARTIFACT_BOARD_TIP"));
    auto* worldAnchor = scene.Find("BoardPage/WorldSkillBoardAnchor");
    source("BoardPage/WorldSkillBoardAnchor", "BoardPage/WorldSkillBoardTitle" + legend,
           [worldAnchor] { return WorldBoardAbout(worldAnchor); });
    // The reflow goes on before the relayout component, which looks it up on the same object.
    popup.AddComponent<ScreenReflow>().arrange = ArrangeRewardLegend;
    popup.AddComponent<RewardLegendRelayout>();
}

}  // namespace

// The corner radius is half the size and the glyph 0.7 of it, so a 32 button has a text size of
// 22.4. The name matters: BuildPopup finds the button by it.
Engine::Button& RewardLegendBuilder::LegendButton(Engine::GameObject& board, float x, float y, float size) {
    auto& object = ViewFactory::Box(board, BUTTON_NAME, x, y, size, size);
    auto& disc = ViewFactory::Panel(object, Palette::Calm(), size / 2);
    disc.shape = Engine::ImageShape::CIRCLE;
    ViewFactory::Text(object, "Text", "?", size * 0.7f, Palette::White(), true);
    return object.AddComponent<Engine::Button>();
}

void RewardLegendBuilder::Build(Engine::Scene& scene) {
    BuildTip(scene);
    BuildPopup(scene);
}

}  // namespace App
