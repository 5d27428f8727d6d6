#include "app/pages/BoardPageBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/pages/GuidanceOverlayBuilder.h"
#include "app/pages/RewardLegendBuilder.h"
#include "app/ViewFactory.h"
#include "app/pages/WorldBoardViewBuilder.h"
#include "shell/common/HpElementView.h"
#include "shell/common/LevelElementView.h"
#include "config/StringtableBasedText.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/PageType.h"
#include "core/model/ShopItemType.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ReflowLayout.h"
#include "persistence/BackgroundLoadPresenter.h"
#include "render/DiceTumble.h"
#include "render/Motion.h"
#include "render/RewardFlight.h"
#include "render/MotionSet.h"
#include "services/InGameBoardBgmPresenter.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/CreditElementView.h"
#include "shell/common/StageNameElementView.h"
#include "stage/AdventureBoardPresenter.h"
#include "stage/BoardGiveupButtonPresenter.h"
#include "stage/DiceElementView.h"
#include "stage/DiceTablePresenter.h"
#include "stage/DiceTileElementView.h"
#include "stage/DungeonBoardPresenter.h"
#include "stage/InGameStatusPresenter.h"
#include "stage/ItemButtonPresenter.h"
#include "stage/QuestBoardPresenter.h"
#include "stage/ReinforceBoardPresenter.h"
#include "stage/RewardTileElementView.h"
#include "stage/RollButtonElementView.h"
#include "stage/RollButtonPresenter.h"
#include "stage/model/DiceTableModel.h"

namespace App {

namespace {

constexpr float PAGE_WIDTH = 720;
constexpr float MARGIN = 14;
constexpr float GRID_BOARD_WIDTH = 340;
constexpr float GRID_TILE = 76;
constexpr float GRID_STEP = 82;
constexpr float TRACK_TILE = 52;
constexpr float DIE_SIZE = 96;
constexpr float DIE_STEP = 112;
constexpr float DIE_RAISE = 22;

Engine::Color Hex(const char* _hex) {
    return Engine::Color::FromHex(_hex);
}

// The key is used twice: as the label's first text and as the lookup key of the component that
// localises it. The component sits on the label's own object, so the returned label can still be
// adjusted by the caller, as BoardCard does with the alignment.
Engine::Label& LocalText(Engine::GameObject& parent, const std::string& name, const std::string& key,
                         float size, Engine::Color color, bool bold = false) {
    auto& label = ViewFactory::Text(parent, name, key, size, color, bold);
    label.gameObject().AddComponent<StringtableBasedText>().stringKey = key;
    return label;
}

// For text that is not looked up in the string table, such as "Lv" or an amount. A caller that
// wants it localised passes the result on to ViewFactory::Localise, as the attack caption does.
Engine::Label& Caption(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                       float height, const std::string& text, float size, Engine::Color color,
                       bool bold = true) {
    auto& box = ViewFactory::Box(parent, name, x, y, width, height);
    return ViewFactory::Text(box, "Text", text, size, color, bold);
}

// A board's card with its localised title along the top.
Engine::GameObject& BoardCard(Engine::GameObject& page, const std::string& name, float x, float y,
                              float width, float height, const std::string& titleKey) {
    auto& board = ViewFactory::Box(page, name, x, y, width, height);
    ViewFactory::Panel(board, Palette::Paper(), 20);
    // The title occupies y 4 to 34 of the card, so tiles have to start lower: at 40 in the grids,
    // 38 on the reinforce board and 46 on the adventure board. To its right, from x 214, the top
    // strip is free for extras such as the attack total, the dungeon's cost or the adventure
    // milestones.
    auto& title = ViewFactory::Box(board, "Title", 14, 4, 200, 30);
    LocalText(title, "Text", titleKey, 24, Palette::InkSoft(), true).align = Engine::TextAlign::LEFT;
    return board;
}

// A dice tile: its open look (base, or the collected colour), its used-up look, then the face it asks for
// (or a coin icon) on top. The use-up plays a bounce.
DiceTileElementView& DiceTile(Engine::GameObject& board, const std::string& name, float x, float y,
                              float size) {
    // The button covers the whole square, so one click target serves all looks. Sizes inside are
    // fractions of the tile's size, which lets the same code make the 76 wide grid tiles and the
    // 52 wide track tiles; only the border of 4 is fixed.
    auto& object = ViewFactory::Box(board, name, x, y, size, size);
    auto& view = object.AddComponent<DiceTileElementView>();
    view.animator = &object.AddComponent<Engine::Animator>();
    object.AddComponent<Render::Motion>(Render::MotionSet::Bounce(DiceTileElementView::DAMPING_TRIGGER));
    view.button = &object.AddComponent<Engine::Button>();

    // Normal and Consume are alternatives that fill the tile, while Base and Collect are
    // alternatives inside Normal. The tile starts open and uncollected, so Collect and Consume
    // begin inactive; the view gets all four pointers to switch them.
    auto& normal = ViewFactory::Fill(object, "Normal");
    ViewFactory::Panel(normal, Palette::White(), size / 5);
    auto& base = ViewFactory::Box(normal, "Base", 4, 4, size - 8, size - 8);
    ViewFactory::Panel(base, Hex("#F4EBDA"), size / 6);
    auto& collect = ViewFactory::Box(normal, "Collect", 4, 4, size - 8, size - 8);
    ViewFactory::Panel(collect, Hex("#FFE39A"), size / 6);
    collect.SetActive(false);
    auto& consume = ViewFactory::Fill(object, "Consume");
    ViewFactory::Panel(consume, Hex("#7FC97F"), size / 5);
    consume.SetActive(false);

    view.normalView = &normal;
    view.normalBase = &base;
    view.normalCollect = &collect;
    view.consumeView = &consume;
    // Text and icon are children of the tile and not of Normal, so hiding the open look does not
    // hide them. They share the centre, and the icon starts hidden so that the two do not overlap.
    view.textMesh = &ViewFactory::Text(object, "Text", "", size * 0.5f, Palette::Ink(), true);
    view.icon = &ViewFactory::Icon(object, "Icon", "coin", size / 2, size / 2, size * 0.6f);
    view.icon->gameObject().SetActive(false);
    return view;
}

// A reward tile centred at (cx, cy) on the boards' light plate.
RewardTileElementView& RewardTile(Engine::GameObject& board, const std::string& name, float cx, float cy,
                                  float size) {
    return ViewFactory::RewardTile(board, name, cx, cy, size, Hex("#FFFFFFB0"));
}

// Quest and dungeon: a 3x3 grid; the rows' rewards on the right, the columns' below, the diagonal's in
// the corner (the order of the board layout table).
template <class Presenter>
Presenter& GridBoard(Engine::GameObject& page, const std::string& name, float x,
                     const std::string& titleKey, float legendX) {
    auto& board = BoardCard(page, name, x, 100, GRID_BOARD_WIDTH, 362, titleKey);
    auto& presenter = board.AddComponent<Presenter>();
    // The "?" at the title's end (the dungeon's tile cost takes the right corner).
    RewardLegendBuilder::LegendButton(board, legendX, 5);
    constexpr float left = 12;
    constexpr float top = 40;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            presenter.boardTileList.push_back(&DiceTile(board, "Tile" + std::to_string(row * 3 + column),
                                                        left + column * GRID_STEP, top + row * GRID_STEP,
                                                        GRID_TILE));
    const float rewardX = left + 3 * GRID_STEP + 34;
    const float rewardY = top + 3 * GRID_STEP + 34;
    for (int row = 0; row < 3; ++row)
        presenter.rewardTileList.push_back(&RewardTile(board, "Reward" + std::to_string(row), rewardX,
                                                       top + row * GRID_STEP + GRID_TILE / 2, 58));
    for (int column = 0; column < 3; ++column)
        presenter.rewardTileList.push_back(&RewardTile(board, "Reward" + std::to_string(3 + column),
                                                       left + column * GRID_STEP + GRID_TILE / 2, rewardY,
                                                       58));
    presenter.rewardTileList.push_back(&RewardTile(board, "Reward6", rewardX, rewardY, 58));
    return presenter;
}

void BuildStatusBar(Engine::GameObject& page) {
    auto& bar = ViewFactory::Box(page, "Status", 0, 0, PAGE_WIDTH, 92);
    ViewFactory::Panel(bar, Palette::Ink(), 0);
    auto& presenter = bar.AddComponent<InGameStatusPresenter>();

    auto& name = ViewFactory::Box(bar, "StageName", MARGIN, 14, 130, 64);
    auto& nameView = name.AddComponent<StageNameElementView>();
    nameView.stageText = &ViewFactory::Text(name, "Text", "", 28, Palette::White(), true);
    // "Stage 12" and "스테이지 12" stay on one line, shrunk to the box when they must.
    nameView.stageText->wrap = false;
    presenter.nameView = &nameView;

    // Hit points: a heart and a bar whose fill follows them.
    auto& hp = ViewFactory::Box(bar, "Hp", 150, 18, 200, 56);
    auto& hpView = hp.AddComponent<HpElementView>();
    hpView.animator = &hp.AddComponent<Engine::Animator>();
    hp.AddComponent<Render::Motion>(Render::MotionSet::Shake("Damping", 8));
    ViewFactory::Icon(hp, "Icon", "heart", 24, 28, 44);
    auto& gauge = ViewFactory::Box(hp, "Gauge", 50, 10, 150, 36);
    ViewFactory::Panel(gauge, Hex("#4A4756"), 12);
    hpView.size = 150;
    hpView.offset = 3;
    auto& mask = ViewFactory::Box(gauge, "Mask", 3, 3, hpView.sizeWithOffset(), 30);
    ViewFactory::Panel(mask, Palette::Bad(), 10);
    hpView.mask = &mask.rect;
    hpView.hpText = &ViewFactory::Text(gauge, "Text", "100", 24, Palette::White(), true);
    presenter.hpView = &hpView;

    auto& level = ViewFactory::Box(bar, "Level", 362, 18, 110, 56);
    ViewFactory::Panel(level, Hex("#4A4756"), 16);
    auto& levelView = level.AddComponent<LevelElementView>();
    levelView.animator = &level.AddComponent<Engine::Animator>();
    level.AddComponent<Render::Motion>(Render::MotionSet::Bounce("Damping"));
    Caption(level, "Caption", 6, 0, 44, 56, "Lv", 22, Palette::Accent());
    auto& levelBox = ViewFactory::Box(level, "Value", 44, 0, 60, 56);
    levelView.levelText = &ViewFactory::Text(levelBox, "Text", "1", 30, Palette::White(), true);
    presenter.levelView = &levelView;

    auto& credit = ViewFactory::Box(bar, "Credit", 482, 18, 108, 56);
    ViewFactory::Panel(credit, Hex("#4A4756"), 16);
    auto& creditView = credit.AddComponent<CreditElementView>();
    creditView.animator = &credit.AddComponent<Engine::Animator>();
    credit.AddComponent<Render::Motion>(Render::MotionSet::Bounce("Damping"));
    ViewFactory::Icon(credit, "Icon", "coin", 28, 28, 38);
    auto& creditBox = ViewFactory::Box(credit, "Value", 50, 0, 54, 56);
    creditView.creditText = &ViewFactory::Text(creditBox, "Text", "0", 30, Palette::White(), true);
    presenter.creditView = &creditView;
}

void BuildGiveupButton(Engine::GameObject& page) {
    // The cap is 8 shorter than the body, so a strip of the body shows along the bottom as the
    // button's edge. Both start in the same colour; the presenter gets the two panels separately,
    // along with a colour key whose two placeholders are still open.
    auto& object = ViewFactory::Box(page, "GiveupButton", 600, 16, 106, 60);
    auto& presenter = object.AddComponent<BoardGiveupButtonPresenter>();
    presenter.trigger = &object.AddComponent<Engine::Button>();
    presenter.buttonBody = &ViewFactory::Panel(object, Palette::Bad(), 18);
    auto& cap = ViewFactory::Box(object, "Cap", 0, 0, 106, 52);
    presenter.buttonCap = &ViewFactory::Panel(cap, Palette::Bad(), 18);
    presenter.buttonText = &LocalText(cap, "Text", "INGAME_TEXT_GIVEUP_BUTTON", 22, Palette::White(), true);
    presenter.colorTemplate = "INGAME_BUTTON_{0}_{1}";
    presenter.textFormat = "INGAME_TEXT_GIVEUP_BUTTON";
}

// Two runs of five coin slots, each slot's reward below it and the run's reward at its end.
void BuildReinforceBoard(Engine::GameObject& page) {
    auto& board = BoardCard(page, "ReinforceBoard", MARGIN, 470, PAGE_WIDTH - 2 * MARGIN, 132,
                            "INGAME_TEXT_REINFORCE_BOARD_TITLE");
    auto& presenter = board.AddComponent<ReinforceBoardPresenter>();
    RewardLegendBuilder::LegendButton(board, 170, 3);
    auto& attack = ViewFactory::Box(board, "Attack", PAGE_WIDTH - 2 * MARGIN - 150, 4, 136, 30);
    ViewFactory::Panel(attack, Hex("#F3D9D6"), 12);
    ViewFactory::Localise(Caption(attack, "Caption", 4, 0, 60, 30, "", 20, Palette::Bad()),
                          "INGAME_TEXT_REINFORCE_ATTACK");
    auto& attackBox = ViewFactory::Box(attack, "Value", 60, 0, 72, 30);
    presenter.textMesh = &ViewFactory::Text(attackBox, "Text", "+0", 24, Palette::Ink(), true);

    constexpr float left = 12;
    constexpr float step = 56;
    constexpr float runWidth = 6 * step + 6;
    for (int run = 0; run < 2; ++run) {
        const float runX = left + run * runWidth;
        for (int k = 0; k < 5; ++k) {
            const int tile = run * 5 + k;
            presenter.boardTileList.push_back(
                &DiceTile(board, "Tile" + std::to_string(tile), runX + k * step, 38, TRACK_TILE));
        }
    }
    // Reward order: the five slots of a run, then the run.
    for (int run = 0; run < 2; ++run) {
        const float runX = left + run * runWidth;
        for (int k = 0; k < 5; ++k)
            presenter.rewardTileList.push_back(&RewardTile(board, "Reward" + std::to_string(run * 6 + k),
                                                           runX + k * step + TRACK_TILE / 2, 106, 38));
        presenter.rewardTileList.push_back(&RewardTile(board, "Reward" + std::to_string(run * 6 + 5),
                                                       runX + 5 * step + TRACK_TILE / 2, 64, 50));
    }
}

// Ten steps along a path; the reward between two steps sits below their gap, the milestone rewards
// (after steps 4, 7 and 10) above their last step.
void BuildAdventureBoard(Engine::GameObject& page) {
    auto& board = BoardCard(page, "AdventureBoard", MARGIN, 612, PAGE_WIDTH - 2 * MARGIN, 150,
                            "INGAME_TEXT_ADVENTURE_BOARD_TITLE");
    auto& presenter = board.AddComponent<AdventureBoardPresenter>();
    // Between the title and the first milestone above step 4.
    RewardLegendBuilder::LegendButton(board, 170, 4);
    constexpr float left = 14;
    constexpr float step = 67;
    constexpr float top = 46;
    auto& path =
        ViewFactory::Box(board, "Path", left + TRACK_TILE / 2, top + TRACK_TILE / 2 - 3, 9 * step, 6);
    ViewFactory::Panel(path, Palette::PaperDark(), 3);
    // The path's second line when a narrow layout wraps the steps in two.
    auto& wrapped = ViewFactory::Box(board, "PathWrap", left + TRACK_TILE / 2, top + TRACK_TILE / 2 - 3, 4 * step, 6);
    ViewFactory::Panel(wrapped, Palette::PaperDark(), 3);
    wrapped.SetActive(false);
    for (int i = 0; i < 10; ++i) {
        auto& tile = DiceTile(board, "Tile" + std::to_string(i), left + i * step, top, TRACK_TILE);
        // A step reads "4" and a die mark ("4 or more"): kept on one line and shrunk into the tile.
        tile.textMesh->wrap = false;
        tile.textMesh->fontSize = 24;
        tile.textMesh->gameObject().rect.Stretch(4, 0, 4, 0);
        presenter.boardTileList.push_back(&tile);
    }

    const auto gapX = [&](int i) { return left + i * step + TRACK_TILE + (step - TRACK_TILE) / 2; };
    const auto stepX = [&](int i) { return left + i * step + TRACK_TILE / 2; };
    // Reward order of the layout table: three gaps, then a milestone, three times, and a last milestone.
    int reward = 0;
    int gap = 0;
    for (int milestone : {3, 6, 9}) {
        for (; gap < milestone; ++gap)
            presenter.rewardTileList.push_back(&RewardTile(board, "Reward" + std::to_string(reward++),
                                                           gapX(gap), top + TRACK_TILE + 21, 38));
        presenter.rewardTileList.push_back(
            &RewardTile(board, "Reward" + std::to_string(reward++), stepX(milestone), 22, 36));
    }
}

// A die: the slot keeps its place and takes the clicks; the face moves up into the raised row while
// the die is selected.
DiceElementView& Die(Engine::GameObject& table, Engine::GameObject& row, int index) {
    const float x = 18 + index * DIE_STEP;
    auto& slot = ViewFactory::Box(table, "Dice" + std::to_string(index), x, 0, DIE_SIZE, 120);
    auto& button = slot.AddComponent<Engine::Button>();

    auto& face = ViewFactory::Box(row, "Face" + std::to_string(index), x, 0, DIE_SIZE, DIE_SIZE);
    auto& view = face.AddComponent<DiceElementView>();
    auto& animator = face.AddComponent<Engine::Animator>();
    view.animator = &animator;
    view.button = &button;

    auto& glow = ViewFactory::Box(face, "Selected", -6, -6, DIE_SIZE + 12, DIE_SIZE + 12);
    ViewFactory::Panel(glow, Palette::Accent(), 26).raycastTarget = false;
    glow.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile("isSelected"), &animator);
    auto& body = ViewFactory::Fill(face, "Body");
    ViewFactory::Panel(body, Palette::White(), 22).raycastTarget = false;
    auto& joker = ViewFactory::Box(face, "Joker", 5, 5, DIE_SIZE - 10, DIE_SIZE - 10);
    ViewFactory::Panel(joker, Hex("#B98CFF"), 18).raycastTarget = false;
    joker.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile("isJocker"), &animator);
    view.numberText = &ViewFactory::Text(face, "Number", "", 58, Palette::Ink(), true);
    // A rolled die tumbles: its face hops and runs through other numbers before it settles.
    Render::MotionSet settled;
    settled.visibility.push_back({Render::DiceTumble::SPINNING_KEY, 0, Render::MotionKind::FADE, {0, 0}, 0});
    view.numberText->gameObject().AddComponent<Render::Motion>(settled, &animator);
    auto& spinFace = ViewFactory::Text(face, "SpinFace", "", 58, Palette::Ink(), true);
    Render::MotionSet spinning;
    spinning.visibility.push_back({Render::DiceTumble::SPINNING_KEY, 1, Render::MotionKind::FADE, {0, 0}, 0});
    spinFace.gameObject().AddComponent<Render::Motion>(spinning, &animator);
    auto& tumble = face.AddComponent<Render::DiceTumble>();
    tumble.face = view.numberText;
    tumble.spinFace = &spinFace;
    tumble.animator = &animator;
    face.AddComponent<Render::Motion>(Render::MotionSet::Bounce(Render::DiceTumble::START_TRIGGER, 0.16f)
                                          .And(Render::MotionSet::Shake(Render::DiceTumble::START_TRIGGER, 6)),
                                      &animator);
    // A used die leaves a dark, empty socket that covers its selection glow.
    auto& empty = ViewFactory::Box(face, "Empty", -6, -6, DIE_SIZE + 12, DIE_SIZE + 12);
    ViewFactory::Panel(empty, Hex("#5B4A3A"), 26).raycastTarget = false;
    auto& socket = ViewFactory::Box(empty, "Socket", 10, 10, DIE_SIZE - 8, DIE_SIZE - 8);
    ViewFactory::Panel(socket, Hex("#4A3B2E"), 20).raycastTarget = false;
    empty.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile("isConsumed"), &animator);
    return view;
}

// While every socket of the tray is empty (a stage's start, every die placed) the tray says what fills
// it, rather than standing as a dark, empty band.
class EmptyTrayHint : public Engine::Component {
public:
    Engine::GameObject* hint = nullptr;

protected:
    void OnEnable() override {
        auto* stage = GlobalModel::InGameState();
        if (!stage || !hint) return;
        stage->AsObservable()
            .Select([](InGameState* state) {
                if (!state->DiceTable) return false;
                for (const auto& die : state->DiceTable->diceList)
                    if (!die.isConsumed) return false;
                return true;
            })
            .DistinctUntilChanged()
            .Subscribe([this](bool empty) { hint->SetActive(empty); })
            .AddTo(this);
    }
};

void BuildDiceTable(Engine::GameObject& page) {
    auto& table = ViewFactory::Box(page, "DiceTable", MARGIN, 966, PAGE_WIDTH - 2 * MARGIN, 128);
    auto& back = ViewFactory::Box(table, "Back", 0, 8, PAGE_WIDTH - 2 * MARGIN, 120);
    ViewFactory::Panel(back, Hex("#5B4A3A"), 24).raycastTarget = false;
    auto& row = ViewFactory::Box(table, "Row", 0, 8 + 12, PAGE_WIDTH - 2 * MARGIN, DIE_SIZE);
    auto& raised =
        ViewFactory::Box(table, "Raised", 0, 8 + 12 - DIE_RAISE, PAGE_WIDTH - 2 * MARGIN, DIE_SIZE);
    auto& presenter = table.AddComponent<DiceTablePresenter>();
    presenter.layoutAnchor = &row;
    presenter.overlayAnchor = &raised;
    for (int i = 0; i < 6; ++i) presenter.diceViewList.push_back(&Die(table, row, i));

    auto& hint = ViewFactory::Box(table, "EmptyHint", 40, 8, PAGE_WIDTH - 2 * MARGIN - 80, 120);
    LocalText(hint, "Text", "TEXT_TUTORIAL_SEQ_1_0", 26, Hex("#FFF3DC"), true);
    hint.SetActive(false);
    table.AddComponent<EmptyTrayHint>().hint = &hint;
}

void BuildRollButton(Engine::GameObject& page) {
    // Starts 10 to the right of the third item button, which ends at 346, and fills the rest of
    // the width up to the margin: 720 - 356 - 14 = 350.
    auto& object = ViewFactory::Box(page, "RollButton", 356, 1108, PAGE_WIDTH - 356 - MARGIN, 150);
    auto& view = object.AddComponent<RollButtonElementView>();
    view.button = &object.AddComponent<Engine::Button>();
    view.animator = &object.AddComponent<Engine::Animator>();
    object.AddComponent<RollButtonPresenter>().buttonView = &view;

    ViewFactory::Panel(object, Palette::Accent(), 40);
    auto& caption = ViewFactory::Box(object, "Caption", 20, 0, 200, 150);
    LocalText(caption, "Text", "INGAME_TEXT_ROLL_BUTTON", 52, Palette::Ink(), true);
    // The rolls left, on a badge.
    auto& badge = ViewFactory::Box(object, "Remaining", 232, 35, 100, 80);
    ViewFactory::Panel(badge, Palette::White(), 40);
    ViewFactory::Icon(badge, "Icon", "dice_5", 28, 40, 36);
    auto& count = ViewFactory::Box(badge, "Count", 46, 0, 50, 80);
    view.remainingCount = &ViewFactory::Text(count, "Text", "0", 40, Palette::Ink(), true);

    // While every die is still free a roll would refill nothing: the face goes quiet.
    auto& idle = ViewFactory::Fill(object, "Idle");
    // A translucent layer over caption and badge, so both stay readable underneath. It and the
    // battle face are kept out of hit testing, because the one button on the object below serves
    // every look.
    ViewFactory::Panel(idle, Engine::Color::FromHex("#EADFC8B8"), 40).raycastTarget = false;
    idle.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile("isIdleRoll"), view.animator);

    // With no roll left the whole face turns into the battle button.
    auto& battle = ViewFactory::Fill(object, "Battle");
    // Created last so that it lies over the caption, the badge and the idle layer. Its animator is
    // the one the view holds, so a single set of parameters drives both faces.
    ViewFactory::Panel(battle, Palette::Bad(), 40).raycastTarget = false;
    battle.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile("isBattleButton"), view.animator);
    LocalText(battle, "Text", "INGAME_TEXT_BATTLE_BUTTON", 56, Palette::White(), true);
}

void BuildItemButton(Engine::GameObject& page, const std::string& name, ShopItemType type, const char* icon,
                     float x) {
    auto& object = ViewFactory::Box(page, name, x, 1108, 104, 150);
    ViewFactory::Panel(object, Palette::PaperDark(), 26);
    ViewFactory::Icon(object, "Icon", icon, 52, 62, 80);
    auto& badge = ViewFactory::Box(object, "Count", 24, 108, 56, 36);
    ViewFactory::Panel(badge, Palette::Ink(), 18);
    auto& presenter = object.AddComponent<ItemButtonPresenter>();
    // The type tells the otherwise identical presenters apart, so it has to match the icon passed
    // in by the caller.
    presenter.type = type;
    presenter.textMesh = &ViewFactory::Text(badge, "Text", "0", 24, Palette::White(), true);
    presenter.button = &object.AddComponent<Engine::Button>();
}

// Wakes the page's views while the board page is shown and puts them to sleep otherwise, so every stage
// starts them afresh (the give-up button takes the colours of the stage's world) and nothing of the page
// runs before the settings are there.
class BoardPageContent : public Engine::Component {
public:
    // Pointers to children that the page owns. The list is filled by BuildPage after the component
    // is added; the subscription reads it on each change and does not copy it.
    std::vector<Engine::GameObject*> parts;

protected:
    // Without an app state nothing is subscribed, and the parts stay inactive as BuildPage left
    // them. Otherwise the state is reduced to whether the board page is current, and
    // DistinctUntilChanged lets through only a change of that answer. Other changes to the state
    // while the board is open do not set the parts again.
    void OnEnable() override {
        auto* app = GlobalModel::AppState();
        if (!app) return;
        app->AsObservable()
            .Select([](AppState* state) { return state->CurrentPage() == PageType::INGMAE_BOARD; })
            .DistinctUntilChanged()
            .Subscribe([this](bool shown) {
                for (auto* part : parts) part->SetActive(shown);
            })
            .AddTo(this);
    }
};

// The board page's wash of each world's colour, named by the view templates' board background keys.
void RegisterWorldBackdrops(Engine::Scene& scene) {
    const std::vector<std::string> templates = {"backgrounds/board_clover_fields", "backgrounds/board_scorching_dunes",
                                                "backgrounds/board_frostforge_peaks"};
    // The position in the list is the world's number in the colour key: the first entry uses
    // BOARD_PAGE_BACKGROUND_0, the third BOARD_PAGE_BACKGROUND_2. Reordering the list would swap
    // the colours, and a new entry needs a colour under the next number.
    for (size_t world = 0; world < templates.size(); ++world) {
        const std::string colorKey = "BOARD_PAGE_BACKGROUND_" + std::to_string(world);
        // The key is captured by value because the function runs later, when the template is
        // built, and the loop's string is gone by then. The colour is looked up at that moment
        // too, so the colour database need not exist at registration; if it is still absent, the
        // wash is plain paper.
        scene.templates().Register(templates[world], [colorKey](Engine::GameObject& parent) -> Engine::GameObject& {
            auto& wash = ViewFactory::Fill(parent, "Wash");
            // The world's colour softened towards the page's paper, drawn opaque: the battlefield below stays
            // out of sight and costs nothing to draw.
            const Engine::Color paper = Hex("#E9DDC6");
            Engine::Color color = paper;
            if (const auto* colors = ColorDatabase::Instance()) color = colors->GetColorFromTable(colorKey);
            constexpr float strength = 0.72f;
            // Each channel moves 72 percent of the way from paper to the world's colour. On a
            // scale of 255, paper's red of 233 and a world red of 100 give 233 - 133 * 0.72, about
            // 137. The alpha is set to 1 whatever the table's colour holds.
            color = {paper.r + (color.r - paper.r) * strength, paper.g + (color.g - paper.g) * strength,
                     paper.b + (color.b - paper.b) * strength, 1};
            ViewFactory::Panel(wash, color, 0).raycastTarget = false;
            return wash;
        });
    }
}

// --- The page laid out for a narrow reference width (a large interface scale) ---
// One column going down, in the order of the full layout: the status bar (its counters, the give-up and
// "How to play" buttons wrapping in lines), the quest and dungeon boards side by side or one under the
// other, the reinforce board with its two runs one under the other, the adventure path in two lines of
// five steps, the artifact and world skill boards, the dice tray in two rows of three, then the items
// and the roll button. A board wider than the column is scaled down whole. The page scrolls: the boards
// keep their size and order, and the keyboard focus and the tutorial bring what they point at into view.

constexpr float REINFORCE_RUN_WIDTH = 6 * 56 + 6;
constexpr float REINFORCE_RUN_STEP = 96;
constexpr float ADVENTURE_STEP = 67;
constexpr float ADVENTURE_LINE_STEP = 140;

Engine::Vec2 NarrowReinforceBoard(ScreenReflow& reflow) {
    auto& board = reflow.Part("ReinforceBoard");
    for (int k = 5; k < 10; ++k)
        reflow.Shift(reflow.Part("ReinforceBoard/Tile" + std::to_string(k)), -REINFORCE_RUN_WIDTH, REINFORCE_RUN_STEP);
    for (int k = 6; k < 12; ++k)
        reflow.Shift(reflow.Part("ReinforceBoard/Reward" + std::to_string(k)), -REINFORCE_RUN_WIDTH,
                     REINFORCE_RUN_STEP);
    const Engine::Vec2 size{12 + REINFORCE_RUN_WIDTH + 2, 132 + REINFORCE_RUN_STEP};
    reflow.Place(reflow.Part("ReinforceBoard/Attack"), size.x - 150, 4);
    reflow.Resize(board, size.x, size.y);
    return size;
}

Engine::Vec2 NarrowAdventureBoard(ScreenReflow& reflow) {
    auto& board = reflow.Part("AdventureBoard");
    constexpr float back = 5 * ADVENTURE_STEP;
    for (int i = 5; i < 10; ++i)
        reflow.Shift(reflow.Part("AdventureBoard/Tile" + std::to_string(i)), -back, ADVENTURE_LINE_STEP);
    // The rewards of the second line: the gaps after steps 6 to 9 and the milestones above steps 7 and 10
    // (the gap after step 5 ends the first line).
    for (int k = 6; k < 12; ++k)
        reflow.Shift(reflow.Part("AdventureBoard/Reward" + std::to_string(k)), -back, ADVENTURE_LINE_STEP);
    auto& path = reflow.Part("AdventureBoard/Path");
    reflow.Resize(path, 4 * ADVENTURE_STEP, 6);
    auto& wrapped = reflow.Part("AdventureBoard/PathWrap");
    reflow.Shift(wrapped, 0, ADVENTURE_LINE_STEP);
    reflow.Show(wrapped, true);
    const Engine::Vec2 size{14 + back + 25, 150 + ADVENTURE_LINE_STEP};
    reflow.Resize(board, size.x, size.y);
    return size;
}

// Six dice in a line when they fit across, else two rows of three.
Engine::Vec2 NarrowDiceTable(ScreenReflow& reflow, float across) {
    auto& table = reflow.Part("DiceTable");
    const Engine::Vec2 built = table.rect.sizeDelta;
    if (built.x <= across) return built;
    constexpr int columns = 3;
    constexpr float rowStep = 128;
    const float width = 18 * 2 + (columns - 1) * DIE_STEP + DIE_SIZE;
    const auto* presenter = table.GetComponent<DiceTablePresenter>();
    for (int i = 0; i < 6; ++i) {
        const float x = 18 + (i % columns) * DIE_STEP, y = (i / columns) * rowStep;
        reflow.Place(reflow.Part("DiceTable/Dice" + std::to_string(i)), x, y);
        // The face is under the row or the raised row, as the die is selected or not.
        if (presenter && i < static_cast<int>(presenter->diceViewList.size()) && presenter->diceViewList[i])
            reflow.Place(presenter->diceViewList[i]->gameObject(), x, y);
    }
    reflow.Resize(reflow.Part("DiceTable/Back"), width, 120 + rowStep);
    reflow.Resize(reflow.Part("DiceTable/Row"), width, DIE_SIZE + rowStep);
    reflow.Resize(reflow.Part("DiceTable/Raised"), width, DIE_SIZE + rowStep);
    reflow.Resize(reflow.Part("DiceTable/EmptyHint"), width - 80, 120 + rowStep);
    reflow.Resize(table, width, built.y + rowStep);
    return {width, built.y + rowStep};
}

float ArrangeBoardPage(ScreenReflow& reflow, float width, float) {
    // The status bar: its counters and the page's two small buttons flow in lines on the dark bar.
    Engine::ReflowLayout bar(width, 14, 10, 8);
    std::vector<Engine::GameObject*> counters = {&reflow.Part("Status/StageName"), &reflow.Part("Status/Hp"),
                                                 &reflow.Part("Status/Level"), &reflow.Part("Status/Credit"),
                                                 &reflow.Part("GiveupButton"), &reflow.Part("TutorialButton")};
    std::vector<Engine::Vec2> sizes;
    for (auto* counter : counters) sizes.push_back(counter->rect.sizeDelta);
    const auto counterPlaces = bar.Flow(sizes);
    for (size_t i = 0; i < counters.size(); ++i) reflow.Put(*counters[i], counterPlaces[i]);
    const float barHeight = bar.Bottom() + 14;
    reflow.Resize(reflow.Part("Status"), width, barHeight);

    Engine::ReflowLayout column(width, barHeight + 8, 10, 10);
    auto& quest = reflow.Part("QuestBoard");
    auto& dungeon = reflow.Part("DungeonBoard");
    const auto grids = column.Flow({quest.rect.sizeDelta, dungeon.rect.sizeDelta});
    reflow.Put(quest, grids[0]);
    reflow.Put(dungeon, grids[1]);

    const Engine::Vec2 reinforce = NarrowReinforceBoard(reflow);
    reflow.Put(reflow.Part("ReinforceBoard"), column.Block(reinforce));
    const Engine::Vec2 adventure = NarrowAdventureBoard(reflow);
    reflow.Put(reflow.Part("AdventureBoard"), column.Block(adventure));

    auto& artifact = reflow.Part("ArtifactBoardAnchor");
    auto& skill = reflow.Part("WorldSkillBoardAnchor");
    const auto boards = column.Flow({artifact.rect.sizeDelta, skill.rect.sizeDelta});
    reflow.Put(artifact, boards[0]);
    reflow.Put(skill, boards[1]);
    reflow.Put(reflow.Part("WorldSkillBoardTitle"), boards[1]);

    const Engine::Vec2 tray = NarrowDiceTable(reflow, column.Inner());
    reflow.Put(reflow.Part("DiceTable"), column.Block(tray));

    std::vector<Engine::GameObject*> controls = {&reflow.Part("ItemA"), &reflow.Part("ItemB"), &reflow.Part("ItemC"),
                                                 &reflow.Part("RollButton")};
    sizes.clear();
    for (auto* control : controls) sizes.push_back(control->rect.sizeDelta);
    const auto controlPlaces = column.Flow(sizes);
    for (size_t i = 0; i < controls.size(); ++i) reflow.Put(*controls[i], controlPlaces[i]);
    // The tutorial's frame around the three items.
    float left = controlPlaces[0].rect.x, top = controlPlaces[0].rect.y, right = left, bottom = top;
    for (size_t i = 0; i < 3; ++i) {
        const Engine::Rect& r = controlPlaces[i].rect;
        left = std::min(left, r.x), top = std::min(top, r.y);
        right = std::max(right, r.x + r.width), bottom = std::max(bottom, r.y + r.height);
    }
    auto& items = reflow.Part("ItemButtons");
    reflow.Place(items, left, top);
    reflow.Resize(items, right - left, bottom - top);
    return column.Bottom() + 14;
}

}  // namespace

void BoardPageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects& core) {
    RegisterWorldBackdrops(scene);
    WorldBoardViewBuilder::RegisterTemplates(scene);
    auto& page = ViewFactory::Page(scene, "BoardPage", PageType::INGMAE_BOARD);
    auto& background = ViewFactory::Fill(page, "Background");
    ViewFactory::Panel(background, Hex("#E9DDC6"), 0);
    // The focused world's battlefield behind, covered by a wash of the world's colour.
    auto& backgrounds = page.AddComponent<BackgroundLoadPresenter>();
    backgrounds.targetPageType = PageType::INGMAE_BOARD;
    backgrounds.anchor = &ViewFactory::Fill(page, "Battlefield");
    backgrounds.anchorFront = &ViewFactory::Fill(page, "WorldWash");
    page.AddComponent<InGameBoardBgmPresenter>();

    BuildStatusBar(page);
    BuildGiveupButton(page);
    GridBoard<QuestBoardPresenter>(page, "QuestBoard", MARGIN, "INGAME_TEXT_QUEST_BOARD_TITLE", GRID_BOARD_WIDTH - 46);
    auto& dungeon = GridBoard<DungeonBoardPresenter>(page, "DungeonBoard", PAGE_WIDTH - MARGIN - GRID_BOARD_WIDTH,
                                                     "INGAME_TEXT_DUNGEON_BOARD_TITLE", GRID_BOARD_WIDTH - 148);
    // What each dungeon tile costs.
    auto& cost = ViewFactory::Box(dungeon.gameObject(), "HpCost", GRID_BOARD_WIDTH - 104, 6, 92, 28);
    ViewFactory::Panel(cost, Hex("#F3D9D6"), 12);
    ViewFactory::Icon(cost, "Icon", "heart", 18, 14, 22);
    Caption(cost, "Amount", 32, 0, 58, 28, "-" + std::to_string(DungeonBoardPresenter::HP_COST), 22,
            Palette::Bad());

    BuildReinforceBoard(page);
    BuildAdventureBoard(page);
    // The artifact board and the world skill board are placed here by their own builders.
    ViewFactory::Box(page, "ArtifactBoardAnchor", MARGIN, 772, GRID_BOARD_WIDTH, 186);
    WorldBoardViewBuilder::BuildPlace(page, PAGE_WIDTH - MARGIN - GRID_BOARD_WIDTH, 772, GRID_BOARD_WIDTH, 186);
    BuildDiceTable(page);
    BuildItemButton(page, "ItemA", ShopItemType::ITEM_A, "icon_item_a", MARGIN);
    BuildItemButton(page, "ItemB", ShopItemType::ITEM_B, "icon_item_b", MARGIN + 114);
    BuildItemButton(page, "ItemC", ShopItemType::ITEM_C, "icon_item_c", MARGIN + 228);
    BuildRollButton(page);
    GuidanceOverlayBuilder::BuildTutorial(page);

    auto& content = page.AddComponent<BoardPageContent>();
    for (const auto& child : page.children())
        if (child.get() != &background) {
            child->SetActive(false);
            content.parts.push_back(child.get());
        }

    // Paid rewards fly from their tile to the counter they raise, above the boards.
    auto& flights = ViewFactory::Fill(page, "RewardFlights");
    auto& flight = flights.AddComponent<Render::RewardFlight>();
    for (int i = 0; i < 6; ++i) {
        auto& flyer = ViewFactory::Box(flights, "Flyer" + std::to_string(i), 0, 0, 72, 72);
        flight.flyers.push_back(&ViewFactory::Sprite(flyer, ""));
        flyer.SetActive(false);
    }
    page.AddComponent<ScreenReflow>().arrange = ArrangeBoardPage;

    flight.targets = {{"reward_level", page.Find("Status/Level")},
                      {"reward_coin", page.Find("Status/Credit")},
                      {"reward_heart", page.Find("Status/Hp")},
                      {"reward_chance", page.Find("RollButton")},
                      {"reward_dice", page.Find("DiceTable")},
                      {"reward_attack", page.Find("ReinforceBoard/Attack")},
                      {"reward_random_dice_tile", page.Find("QuestBoard")},
                      {"", page.Find("Status")}};
}

}  // namespace App
