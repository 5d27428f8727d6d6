/*
 * Builds the world boards in code out of boxes, panels, discs and text, and wires them to the
 * model and presenter of their kind. RegisterTemplates hands the scene one build function per
 * template; when it runs, Build makes a sleeping root and passes it to the builder for the
 * template's kind. Those builders lay down Card, call Attach, then add scenery, tiles and rewards,
 * and later children cover earlier ones. Tiles and rewards go into the presenter's lists in
 * template order, so a list position is also the template index. BuildPlace separately makes the
 * anchor and the title strip for a loaded board.
 */
#include "app/pages/WorldBoardViewBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Palette.h"
#include "app/ViewFactory.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "stage/DiceTileElementView.h"
#include "stage/RewardTileElementView.h"
#include "worldboards/WorldBoardDesertTridentPresenter.h"
#include "worldboards/WorldBoardDwarfFactoryPresenter.h"
#include "worldboards/WorldBoardIglooPresenter.h"
#include "worldboards/WorldBoardJusticeBalancePresenter.h"
#include "worldboards/WorldBoardLoadPresenter.h"
#include "worldboards/WorldBoardMagmaAltarPresenter.h"
#include "worldboards/WorldBoardMysteryPondPresenter.h"
#include "worldboards/WorldBoardPenguinFriendsPresenter.h"
#include "worldboards/WorldBoardPyramidPresenter.h"
#include "worldboards/WorldBoardScalesOfJusticePresenter.h"
#include "worldboards/WorldBoardSmeltDicePresenter.h"
#include "worldboards/WorldBoardSynthesizeDicePresenter.h"
#include "worldboards/WorldBoardTemplateDatabase.h"

namespace App {

namespace {

// All positions below are fixed numbers on a card of this size, with y running down from the top
// edge. Changing either value moves just the parts computed from it, so the literal coordinates
// need checking too.
constexpr float WIDTH = 340;
constexpr float HEIGHT = 186;
// Height of the title strip. Card paints it on the board and BuildPlace lays the tappable title
// over it at the same height, so board content has to start below y 36.
constexpr float STRIP = 36;
// Reward icons come at this size from the icon table; smaller reward tiles are scaled down whole.
constexpr float REWARD_ICON = 72;

Engine::Color Hex(const char* _hex) { return Engine::Color::FromHex(_hex); }

// How a kind's dice tiles look: the open face, the used-up face, the ink of the face asked for, and
// whether an open tile that asks for no face shows that any die fits.
struct TileLook {
    Engine::Color base;
    Engine::Color used;
    Engine::Color ink;
    // Set by kinds whose tiles should show a faint "?"; left false, the tile's base stays plain.
    bool anyMark = false;
};

// x and y are the top left corner here. The panel is no raycast target, so scenery lying over or
// around a tile does not take its taps.
Engine::GameObject& Decor(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                          float height, Engine::Color color, float radius) {
    auto& box = ViewFactory::Box(parent, name, x, y, width, height);
    ViewFactory::Panel(box, color, radius).raycastTarget = false;
    return box;
}

// Takes the centre, unlike Decor, and turns it into the corner that Box wants: centre 36, 38 with
// size 54 gives a box at 9, 11. The panel's radius of 0 does not matter because the shape is
// switched to a circle.
Engine::GameObject& Disc(Engine::GameObject& parent, const std::string& name, float cx, float cy, float size,
                         Engine::Color color) {
    auto& box = ViewFactory::Box(parent, name, cx - size / 2, cy - size / 2, size, size);
    auto& image = ViewFactory::Panel(box, color, 0);
    image.shape = Engine::ImageShape::CIRCLE;
    image.raycastTarget = false;
    return box;
}

// The named box fixes place and size, and the label is made inside it. The label is returned so
// that a builder can hand it to its presenter, as BuildMagmaAltar does with the buff amount.
Engine::Label& Words(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                     float height, const std::string& text, float size, Engine::Color color) {
    auto& box = ViewFactory::Box(parent, name, x, y, width, height);
    return ViewFactory::Text(box, "Text", text, size, color, true);
}

// Places a square tile by its top left corner and fills in the view's pointers to its parts. The
// caller still has to push the result into the presenter's tile list. The name carries the index,
// and "Tile0", "Tile1" and so on are the paths promised in the header.
DiceTileElementView& Tile(Engine::GameObject& board, int index, float x, float y, float size, const TileLook& look) {
    auto& object = ViewFactory::Box(board, "Tile" + std::to_string(index), x, y, size, size);
    auto& view = object.AddComponent<DiceTileElementView>();
    view.animator = &object.AddComponent<Engine::Animator>();
    object.AddComponent<Render::Motion>(Render::MotionSet::Bounce(DiceTileElementView::DAMPING_TRIGGER));
    view.button = &object.AddComponent<Engine::Button>();

    // Base and Collect are children of Normal, so hiding Normal hides both at once. Consume is its
    // sibling and can be shown in its place. Text and Icon hang on the tile itself and therefore
    // do not depend on which face is showing.
    auto& normal = ViewFactory::Fill(object, "Normal");
    ViewFactory::Panel(normal, Palette::White(), size / 5);
    auto& base = ViewFactory::Box(normal, "Base", 3, 3, size - 6, size - 6);
    ViewFactory::Panel(base, look.base, size / 6);
    // The mark is the ink colour at 35% opacity and sits inside Base, so it goes away with Base
    // and is covered when the later Collect panel is shown.
    if (look.anyMark) ViewFactory::Text(base, "Any", "?", size * 0.42f, Engine::Color{look.ink.r, look.ink.g, look.ink.b, 0.35f}, true);
    auto& collect = ViewFactory::Box(normal, "Collect", 3, 3, size - 6, size - 6);
    ViewFactory::Panel(collect, Hex("#FFE39A"), size / 6);
    // Collect and Consume start hidden, which leaves a new tile showing its open face.
    collect.SetActive(false);
    auto& consume = ViewFactory::Fill(object, "Consume");
    ViewFactory::Panel(consume, look.used, size / 5);
    consume.SetActive(false);

    // These are plain pointers into the tile's own children, so they hold as long as those
    // children are not destroyed apart from the tile.
    view.normalView = &normal;
    view.normalBase = &base;
    view.normalCollect = &collect;
    view.consumeView = &consume;
    // Faces stay readable on the smallest tiles.
    view.textMesh = &ViewFactory::Text(object, "Text", "", std::max(size * 0.46f, 18.0f), look.ink, true);
    // Icon and text share the middle of the tile. The icon starts hidden, with the coin as its
    // first picture, so a new tile shows no coin over its text.
    view.icon = &ViewFactory::Icon(object, "Icon", "coin", size / 2, size / 2, size * 0.6f);
    view.icon->gameObject().SetActive(false);
    return view;
}

// Takes the centre and the wanted size, but builds the tile at 72 and shrinks it with the scale,
// so inner sizes and the font can stay constant. For size 36 the scale is 0.5 and the corner lies
// 18 left of and above the centre. That corner is computed for the shrunken size, so the centring
// relies on the scale leaving the top left corner in place.
RewardTileElementView& Reward(Engine::GameObject& board, int index, float cx, float cy, float size) {
    auto& object = ViewFactory::Box(board, "Reward" + std::to_string(index), cx - size / 2, cy - size / 2,
                                    REWARD_ICON, REWARD_ICON);
    object.rect.localScale = {size / REWARD_ICON, size / REWARD_ICON};
    auto& view = object.AddComponent<RewardTileElementView>();
    view.animator = &object.AddComponent<Engine::Animator>();
    object.AddComponent<Render::Motion>(Render::MotionSet::Bounce(RewardTileElementView::DAMPING_TRIGGER, 0.3f));
    view.button = &object.AddComponent<Engine::Button>();
    view.canvasGroup = &object.AddComponent<Engine::CanvasGroup>();

    auto& normal = ViewFactory::Fill(object, "Normal");
    ViewFactory::Panel(normal, Hex("#FFFFFFD0"), REWARD_ICON / 2);
    // Collect is a sibling of Normal here, not its child as in a dice tile, so the two can be
    // switched independently. Being added later, it covers Normal when shown.
    auto& collect = ViewFactory::Fill(object, "Collect");
    ViewFactory::Panel(collect, Palette::Good(), REWARD_ICON / 2);
    collect.SetActive(false);
    view.normalView = &normal;
    view.collectView = &collect;

    // The icon is anchored at the middle with 80% of the tile, 57.6 of 72 before scaling, which
    // leaves a rim of the round panel visible. It is no raycast target, so a tap on it is left to
    // the button on the tile.
    auto& icon = object.CreateChild("Icon");
    icon.rect.Anchor(0.5f, 0.5f, REWARD_ICON * 0.8f, REWARD_ICON * 0.8f);
    view.icon = &ViewFactory::Sprite(icon, "");
    view.icon->raycastTarget = false;
    // Text lies over the icon and starts hidden, so a reward shows its icon alone until other code
    // turns the text on.
    view.textMesh = &ViewFactory::Text(object, "Text", "", 28, Palette::Ink(), true);
    view.textMesh->gameObject().SetActive(false);
    return view;
}

// The board's card: its colour, and the darker strip the title sits on.
void Card(Engine::GameObject& root, Engine::Color color, Engine::Color strip) {
    // The panel goes on the root itself and the strip is its first child, so whatever a builder
    // adds afterwards lies on top. Card therefore has to be called before any other drawing.
    ViewFactory::Panel(root, color, 20);
    Decor(root, "Strip", 0, 0, WIDTH, STRIP, strip, 16);
}

// The model of the kind with the template's data, and its presenter pointing at it.
template <class Model, class Presenter>
Presenter& Attach(Engine::GameObject& root, const WorldBoardTemplate& t) {
    // Works for any model with these three fields and any presenter with a matching model pointer.
    // The model is filled before the presenter exists, and Build has already put the root to
    // sleep. Only the presenter is returned, so a builder with extra data, such as the pyramid's
    // levels, fetches the model again with GetComponent.
    auto& model = root.AddComponent<Model>();
    model.tileMatrix = t.tileMatrix;
    model.doubleTilePattern = t.doubleTilePattern;
    model.rewardList = t.rewardList;
    auto& presenter = root.AddComponent<Presenter>();
    presenter.model = &model;
    return presenter;
}

// A row of tiles centred on cx.
template <class Presenter>
void TileRow(Engine::GameObject& root, Presenter& presenter, int first, int count, float cx, float y, float size,
             float gap, const TileLook& look) {
    // The total width has one gap fewer than tiles. Four tiles of 50 with gap 10 make 230, so
    // around cx 170 they start at 55, 115, 175 and 235. Tiles are appended, so several rows must
    // be added in ascending order of first, or list positions no longer match tile numbers. A
    // count of 0 adds nothing.
    const float width = count * size + (count - 1) * gap;
    for (int k = 0; k < count; ++k)
        presenter.boardTileList.push_back(&Tile(root, first + k, cx - width / 2 + k * (size + gap), y, size, look));
}

// Signed counts keep the layout arithmetic signed. With no rewards, rewards - 1 is then -1 and not
// a huge unsigned number.
int TileCount(const WorldBoardTemplate& t) { return static_cast<int>(t.tileMatrix.size()); }
int RewardCount(const WorldBoardTemplate& t) { return static_cast<int>(t.rewardList.size()); }

// The penguin friends: the row to fill on top, the penguins below, each beside its gift; the one whose
// gift is in play stands in a golden glow.
void BuildPenguinFriends(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#D8EEF8"), Hex("#3C7FA8"));
    auto& presenter = Attach<WorldBoardPenguinFriendsModel, WorldBoardPenguinFriendsPresenter>(root, t);
    // Which gifts are in play is data of this kind alone, so Attach does not copy it.
    root.GetComponent<WorldBoardPenguinFriendsModel>()->activateRewardList = t.activateRewardList;
    Decor(root, "Ice", 8, 104, WIDTH - 16, 76, Hex("#F4FBFF"), 18);
    const TileLook look{Hex("#EAF6FC"), Hex("#7CC3E8"), Palette::Ink()};
    TileRow(root, presenter, 0, TileCount(t), WIDTH / 2, STRIP + 8, 50, 10, look);
    const int penguins = RewardCount(t);
    const float step = (WIDTH - 20) / static_cast<float>(penguins > 0 ? penguins : 1);
    for (int j = 0; j < penguins; ++j) {
        // The penguin stands 16 left of its share's middle to make room for the gift. With three,
        // the first centre is 47.33, its box runs from 11.33 to 83.33, and the gift, centred 42
        // further right, ends at 108.33, inside the share that ends at 116.67.
        const float cx = 10 + step * j + step / 2 - 16;
        auto& penguin = ViewFactory::Box(root, "Penguin" + std::to_string(j), cx - 36, 106, 72, 72);
        auto& animator = penguin.AddComponent<Engine::Animator>();
        // Penguins and rewards are pushed in the same pass, so animator j and reward j belong
        // together.
        presenter.penguinAnimatorList.push_back(&animator);
        // The glow comes first so that the body covers its middle. At 72 against the body's 54 it
        // shows as a ring around the penguin.
        auto& glow = Disc(penguin, "Glow", 36, 36, 72, Hex("#FFD45CC0"));
        // The animator is passed explicitly because it sits on the penguin and not on the glow
        // object that carries the motion.
        glow.AddComponent<Render::Motion>(Render::MotionSet::FadeWhile(WorldBoardPenguinFriendsPresenter::ACTIVE_KEY),
                                          &animator);
        Disc(penguin, "Body", 36, 38, 54, Palette::Ink());
        Disc(penguin, "Belly", 36, 44, 36, Palette::White());
        Disc(penguin, "EyeLeft", 29, 24, 7, Palette::White());
        Disc(penguin, "EyeRight", 43, 24, 7, Palette::White());
        Disc(penguin, "Beak", 36, 32, 10, Hex("#FF9F1C"));
        presenter.rewardTileList.push_back(&Reward(root, j, cx + 42, 142, 38));
    }
}

// The pyramid: tiers from the widest at the bottom (the first tiles) to the tip; each tier's reward on
// its right. Tiers not yet open are dimmed.
void BuildPyramid(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#F6E2B3"), Hex("#A7762A"));
    auto& presenter = Attach<WorldBoardPyramidModel, WorldBoardPyramidPresenter>(root, t);
    // The levels are running totals of tiles, not sizes per tier, and the loop below reads them
    // the same way.
    root.GetComponent<WorldBoardPyramidModel>()->levelList = t.levelList;
    const TileLook look{Hex("#FFF3D6"), Hex("#C9A25A"), Hex("#5A3E12")};
    constexpr float size = 32;
    constexpr float gap = 6;
    constexpr float cx = 132;
    int first = 0;
    for (size_t tier = 0; tier < t.levelList.size(); ++tier) {
        // A tier holds the tiles from first up to its running total. Levels 4, 7, 9 give tiers of
        // 4, 3 and 2 tiles. The totals have to rise, and tiles beyond the last total get no view.
        const int count = t.levelList[tier] - first;
        // Tiers climb in steps of 35 from y 148: 148, 113, 78, 43. Four of them fit under the
        // strip; a fifth would land at 8, inside it.
        const float y = HEIGHT - 6 - size - static_cast<float>(tier) * (size + 3);
        const float width = count * size + (count - 1) * gap;
        Decor(root, "Tier" + std::to_string(tier), cx - width / 2 - 8, y - 1, width + 16, size + 2, Hex("#DDB468"), 6);
        for (int k = 0; k < count; ++k) {
            // The canvas group goes into opacityList in the same step as the tile goes into
            // boardTileList, so one index serves both when a tier is dimmed.
            auto& tile = Tile(root, first + k, cx - width / 2 + k * (size + gap), y, size, look);
            presenter.boardTileList.push_back(&tile);
            presenter.opacityList.push_back(&tile.gameObject().AddComponent<Engine::CanvasGroup>());
        }
        first = t.levelList[tier];
    }
    for (int j = 0; j < RewardCount(t); ++j) {
        // The centre height matches tier j: 164 for the lowest, which is its tile top of 148 plus
        // half of 32. Odd rewards shift 34 to the right, giving a zigzag.
        const float y = HEIGHT - 6 - size / 2 - static_cast<float>(j) * (size + 3);
        presenter.rewardTileList.push_back(&Reward(root, j, 276 + (j % 2) * 34, y, 30));
    }
}

// The igloo: ice blocks on a snow dome; the first die placed gives every block its face.
void BuildIgloo(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#E4F0FA"), Hex("#4F7FA8"));
    auto& presenter = Attach<WorldBoardIglooModel, WorldBoardIglooPresenter>(root, t);
    // Dome, door and ice rows share the centre line x 133, so moving one means moving the others.
    Decor(root, "Dome", 28, 50, 210, 134, Hex("#FFFFFF"), 67);
    Decor(root, "Snow", 8, 150, 250, 32, Hex("#F4FAFF"), 12);
    Decor(root, "Door", 112, 134, 42, 48, Hex("#6C8DAA"), 21);
    const TileLook look{Hex("#D7ECFB"), Hex("#8FC3E6"), Hex("#1F3F5E"), true};
    // Rounds up to rows of three: 7 tiles need 3 rows, 6 need 2.
    const int rows = (TileCount(t) + 2) / 3;
    int index = 0;
    for (int row = 0; row < rows && index < TileCount(t); ++row) {
        const int count = std::min(3, TileCount(t) - index);
        // Rows fill from the bottom, the first at y 90 and the second at 42. A third would start
        // at -6, so the card has room for six blocks. A short last row is centred by itself, since
        // count and not 3 is passed on.
        TileRow(root, presenter, index, count, 133, HEIGHT - 96 - row * 48, 42, 6, look);
        index += count;
    }
    // Reward j is level with row j: 186 - 75 = 111 is also the middle of a 42 high tile at y 90.
    for (int j = 0; j < RewardCount(t); ++j)
        presenter.rewardTileList.push_back(&Reward(root, j, 292, HEIGHT - 75 - j * 48, 40));
}

// The smelter: pairs of joker slots each pouring into its crucible, with the furnace burning beside.
void BuildSmeltDice(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#5C3A2E"), Hex("#3F261D"));
    auto& presenter = Attach<WorldBoardSmeltDiceModel, WorldBoardSmeltDicePresenter>(root, t);
    Disc(root, "Fire", 290, 112, 78, Hex("#FF7A1A"));
    Disc(root, "FireCore", 290, 120, 44, Hex("#FFD23F"));
    const TileLook look{Hex("#FFE2C2"), Hex("#E0662B"), Hex("#5C3A2E"), true};
    // One row for each reward, and at least one, because the next line divides integers by it.
    const int rows = RewardCount(t) > 0 ? RewardCount(t) : 1;
    // Rounds up so that no tile is left over: 4 tiles on 2 rows give 2 each, while 5 give 3 and
    // then 2.
    const int perRow = (TileCount(t) + rows - 1) / rows;
    int index = 0;
    for (int row = 0; row < rows && index < TileCount(t); ++row) {
        // Rows begin at 46 and 114. With crucibles 62 high that is all the card holds; a third row
        // would start at 182, at the bottom edge.
        const float y = STRIP + 10 + row * 68;
        const int count = std::min(perRow, TileCount(t) - index);
        // 62 is a tile of 54 plus its gap of 8. Two tiles make a crucible 132 wide, which leaves 4
        // free on both sides of the tiles.
        Decor(root, "Crucible" + std::to_string(row), 12, y - 4, count * 62 + 8, 62, Hex("#8A4B2C"), 14);
        // TileRow wants a centre, so this computes the one that makes the row start at x 16. For
        // two tiles it is 74, and 74 minus half of 116 is 16 again.
        TileRow(root, presenter, index, count, 16 + (count * 62 - 8) / 2.0f, y, 54, 8, look);
        Words(root, "Arrow" + std::to_string(row), 16 + count * 62, y, 36, 54, ">", 30, Hex("#FFD23F"));
        index += count;
    }
    // Uses perRow and not the row's own count, so the rewards stand in one column even when the
    // last row is shorter. The height is the middle of the tiles: 73 for the first row, which is
    // 46 + 27.
    for (int j = 0; j < RewardCount(t); ++j)
        presenter.rewardTileList.push_back(&Reward(root, j, 16 + perRow * 62 + 58, STRIP + 37 + j * 68, 44));
}

// The dwarf factory: coin-fed slots on a conveyor belt, a coin taken for each die, the machines' output
// below.
void BuildDwarfFactory(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#70737C"), Hex("#50535B"));
    auto& presenter = Attach<WorldBoardDwarfFactoryModel, WorldBoardDwarfFactoryPresenter>(root, t);
    Decor(root, "Belt", 8, 100, 262, 14, Hex("#3A3C42"), 7);
    // Five rollers, 58 apart from x 22 to 254, sit on the belt's middle line at y 107.
    for (int k = 0; k < 5; ++k) Disc(root, "Roller" + std::to_string(k), 22 + k * 58, 107, 10, Hex("#9A9DA6"));
    const TileLook look{Hex("#E9E2D0"), Hex("#C9A24A"), Palette::Ink()};
    // 139 is the belt's middle, 8 + 262 / 2, and the rewards below are centred on it as well.
    TileRow(root, presenter, 0, TileCount(t), 139, STRIP + 8, 50, 10, look);
    // The icon and the amount are placed relative to this box. The "-1" is fixed text and does not
    // come from the template, so a different price would have to be changed here as well.
    auto& cost = Decor(root, "Cost", 276, STRIP + 10, 56, 46, Hex("#F3D9D6"), 12);
    ViewFactory::Icon(cost, "Icon", "coin", 16, 23, 24);
    Words(cost, "Amount", 28, 0, 28, 46, "-1", 20, Palette::Bad());
    Disc(root, "Gear", 304, 140, 48, Hex("#9A9DA6"));
    Disc(root, "GearHub", 304, 140, 18, Hex("#50535B"));
    const int rewards = RewardCount(t);
    for (int j = 0; j < rewards; ++j) {
        // Centres the rewards 120 apart: one stands at 139, two at 79 and 199.
        const float cx = 139 - (rewards - 1) * 60.0f + j * 120.0f;
        presenter.rewardTileList.push_back(&Reward(root, j, cx, 148, 44));
    }
}

// The magma altar: offerings burn on the altar and the villain grows; the buff it has taken this stage
// glows beside.
void BuildMagmaAltar(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#3B1E1E"), Hex("#261313"));
    auto& presenter = Attach<WorldBoardMagmaAltarModel, WorldBoardMagmaAltarPresenter>(root, t);
    // The lava is added before the altar, whose lower edge overlaps it by 4. Both are centred on x
    // 127, as is the tile row above.
    Decor(root, "Lava", 8, 140, 238, 38, Hex("#E8541E"), 14);
    Decor(root, "Altar", 14, 108, 226, 36, Hex("#6B4A3F"), 8);
    const TileLook look{Hex("#FFD0A8"), Hex("#7A2A14"), Hex("#3B1E1E"), true};
    TileRow(root, presenter, 0, TileCount(t), 127, STRIP + 14, 48, 8, look);
    for (int j = 0; j < RewardCount(t); ++j) {
        // Rewards lie in the lava at x 70 and 184. One more would be centred at 298, under the
        // buff panel, so the layout has room for two.
        auto& reward = Reward(root, j, 70 + j * 114, 160, 30);
        presenter.rewardTileList.push_back(&reward);
    }
    auto& buff = Decor(root, "Buff", 252, STRIP + 6, 80, 136, Hex("#5A1F1F"), 14);
    ViewFactory::Icon(buff, "Villain", "heart", 40, 34, 40);
    // The presenter keeps this label to write the amount into; "+ 0" stands there until it does.
    presenter.text = &Words(buff, "Amount", 0, 60, 80, 40, "+ 0", 28, Hex("#FF8A5B"));
    Words(buff, "Caption", 0, 98, 80, 30, "HP", 20, Hex("#FFB08A"));
}

// Both pans' weights and whether they balance, written under the beam.
std::string Weighing(const WorldBoardTemplate& t) {
    // Tiles 0 and 1 are the left side, 2 and 3 the right; later tiles are ignored. Values 3, 4, 5,
    // 2 read "7  =  7", and 6, 4, 5, 2 read "10  /  7". With fewer than four tiles there is
    // nothing to compare and a dash is returned, which also keeps the indexing in range. Both
    // balance boards use this, so their left and right tiles must follow the same split.
    if (t.tileMatrix.size() < 4) return "-";
    const int left = t.tileMatrix[0].value + t.tileMatrix[1].value;
    const int right = t.tileMatrix[2].value + t.tileMatrix[3].value;
    return std::to_string(left) + (left == right ? "  =  " : "  /  ") + std::to_string(right);
}

// The scales of justice: a beam with a pan on each side, the tiles' weights on the pans, the reading in
// the middle.
void BuildScalesOfJustice(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#4B3F72"), Hex("#342A55"));
    auto& presenter = Attach<WorldBoardScalesOfJusticeModel, WorldBoardScalesOfJusticePresenter>(root, t);
    Decor(root, "Post", 164, 50, 12, 36, Hex("#E2B84B"), 4);
    Decor(root, "Beam", 30, 50, 280, 10, Hex("#E2B84B"), 5);
    Decor(root, "PanLeft", 18, 80, 134, 64, Hex("#6E5FA3"), 22);
    Decor(root, "PanRight", 188, 80, 134, 64, Hex("#6E5FA3"), 22);
    // The reading is taken from the template once, while the board is built, and the label is not
    // handed to the presenter.
    Words(root, "Reading", 120, 150, 100, 32, Weighing(t), 20, Hex("#FFE08A"));
    const TileLook look{Hex("#F2ECFF"), Hex("#B9A7F2"), Hex("#342A55")};
    const int count = TileCount(t);
    // The first two tiles belong to the left pan, and the rest go right. The min covers a board
    // with a single tile, and the check below skips the right row when nothing is left for it. The
    // centres 85 and 255 are those of the pans.
    const int leftCount = std::min(2, count);
    TileRow(root, presenter, 0, leftCount, 85, 86, 52, 8, look);
    if (count > 2) TileRow(root, presenter, 2, count - 2, 255, 86, 52, 8, look);
    // There are two reward places, left for reward 0 and right for any other.
    for (int j = 0; j < RewardCount(t); ++j)
        presenter.rewardTileList.push_back(&Reward(root, j, j == 0 ? 50 : 290, 164, 34));
}

// The justice balance: two stone columns weighed against each other around a pillar.
void BuildJusticeBalance(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#2F5D62"), Hex("#1F4246"));
    auto& presenter = Attach<WorldBoardJusticeBalanceModel, WorldBoardJusticeBalancePresenter>(root, t);
    Decor(root, "Pillar", 150, 44, 40, 136, Hex("#A8C5C1"), 10);
    // The reading is centred on the pillar at x 170. Its box is twice as wide as the pillar and
    // reaches 10 under both columns, which are drawn later.
    Words(root, "Reading", 130, 88, 80, 40, Weighing(t), 18, Hex("#1F4246"));
    Decor(root, "ColumnLeft", 20, 42, 120, 136, Hex("#3F767C"), 16);
    Decor(root, "ColumnRight", 200, 42, 120, 136, Hex("#3F767C"), 16);
    const TileLook look{Hex("#E8F4F2"), Hex("#8FC1BA"), Hex("#1F4246")};
    const int count = TileCount(t);
    for (int i = 0; i < count; ++i) {
        // The same split as in Weighing: tiles 0 and 1 stack in the left column, 2 and 3 in the
        // right, at y 48 and 112. Positions repeat from tile 4 on, so the layout is meant for
        // four.
        const bool left = i < 2;
        const float x = left ? 30 : 210;
        const float y = 48 + (i % 2) * 64;
        presenter.boardTileList.push_back(&Tile(root, i, x, y, 54, look));
    }
    for (int j = 0; j < RewardCount(t); ++j)
        presenter.rewardTileList.push_back(&Reward(root, j, j == 0 ? 114 : 294, 110, 36));
}

// The synthesis lab: columns of two pair tiles of one face, each column's product below it.
void BuildSynthesizeDice(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#2E5E4E"), Hex("#1F4438"));
    auto& presenter = Attach<WorldBoardSynthesizeDiceModel, WorldBoardSynthesizeDicePresenter>(root, t);
    const TileLook look{Hex("#E3F6EC"), Hex("#7BCFA2"), Hex("#1F4438")};
    const int count = TileCount(t);
    // Rounds up, so an odd last tile still gets a column. Six tiles make three columns 108 wide,
    // centred at 62, 170 and 278.
    const int columns = (count + 1) / 2;
    const float step = (WIDTH - 16) / static_cast<float>(columns > 0 ? columns : 1);
    for (int c = 0; c < columns; ++c) {
        const float cx = 8 + step * c + step / 2;
        Decor(root, "Flask" + std::to_string(c), cx - 36, STRIP + 2, 72, 146, Hex("#3D7A65"), 18);
        // Tiles are numbered down the column before moving right: 0 and 1 in the first, 2 and 3 in
        // the second. The second condition stops at an odd last tile.
        for (int r = 0; r < 2 && c * 2 + r < count; ++r)
            presenter.boardTileList.push_back(&Tile(root, c * 2 + r, cx - 26, STRIP + 4 + r * 54, 52, look));
    }
    // Reward j takes the middle of column j, so rewards must be listed in column order. At y 166
    // its top edge is 150, just below the lower tile, which ends at 146.
    for (int j = 0; j < RewardCount(t); ++j)
        presenter.rewardTileList.push_back(&Reward(root, j, 8 + step * j + step / 2, HEIGHT - 20, 32));
}

// The desert trident: a pair tile on each prong with the prong's strike at its tip, and the shaft's tile
// that completes the whole trident.
void BuildDesertTrident(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#C98B3C"), Hex("#A36A22"));
    auto& presenter = Attach<WorldBoardDesertTridentModel, WorldBoardDesertTridentPresenter>(root, t);
    const Engine::Color metal = Hex("#F2D38A");
    // Prongs start at 56, 136 and 216 and are 12 wide, so their middles are 62, 142 and 222, the
    // same 62 + i * 80 used for tiles and rewards below.
    for (int p = 0; p < 3; ++p) Decor(root, "Prong" + std::to_string(p), 56 + p * 80, 44, 12, 100, metal, 6);
    Decor(root, "Guard", 52, 136, 180, 12, metal, 6);
    Decor(root, "Shaft", 136, 140, 12, 40, metal, 6);
    const TileLook look{Hex("#FFF1D6"), Hex("#E0A64E"), Hex("#5A3A12")};
    const int count = TileCount(t);
    for (int i = 0; i < count; ++i) {
        // Tile 3 is the shaft's and stands apart at x 282. Others follow the prong spacing, which
        // would put a tile 4 at 382, beyond the card's 340.
        const bool shaft = i == 3;
        const float cx = shaft ? 282 : 62 + i * 80;
        const float y = shaft ? 118 : 84;
        presenter.boardTileList.push_back(&Tile(root, i, cx - 27, y, 54, look));
    }
    if (count > 3) Words(root, "ShaftMark", 232, 118, 22, 54, "<", 26, metal);
    for (int j = 0; j < RewardCount(t); ++j) {
        // Reward 3 stands above the shaft's tile, and rewards 0 to 2 at the tips above their
        // prongs' tiles.
        const bool whole = j == 3;
        presenter.rewardTileList.push_back(&Reward(root, j, whole ? 282 : 62 + j * 80, whole ? 68 : 60, 34));
    }
}

// The mystery pond: lily pads floating on the pond, what each one brings back beneath it.
void BuildMysteryPond(Engine::GameObject& root, const WorldBoardTemplate& t) {
    Card(root, Hex("#2E6F8E"), Hex("#215069"));
    auto& presenter = Attach<WorldBoardMysteryPondModel, WorldBoardMysteryPondPresenter>(root, t);
    Decor(root, "Pond", 10, STRIP + 6, WIDTH - 20, HEIGHT - STRIP - 12, Hex("#4FB3D9"), 60);
    const TileLook look{Hex("#BFE8B0"), Hex("#3E8E5A"), Hex("#1D4B2A"), true};
    const int count = TileCount(t);
    // Shares 300 among the pads. Four get 75 each, which leaves 9 between pads of 66; with five
    // the share is 60 and neighbours overlap. The divisor of 1 covers a board without tiles.
    const float step = (WIDTH - 40) / static_cast<float>(count > 0 ? count : 1);
    for (int i = 0; i < count; ++i) {
        const float cx = 20 + step * i + step / 2;
        // Pad and tile share the centre cx, 84. The pad is added first and is 16 larger, so a
        // green rim shows round the tile.
        Disc(root, "Pad" + std::to_string(i), cx, 84, 66, Hex("#6CC46B"));
        presenter.boardTileList.push_back(&Tile(root, i, cx - 25, 59, 50, look));
    }
    // Reuses the tiles' step, so reward j stands straight below pad j.
    for (int j = 0; j < RewardCount(t); ++j)
        presenter.rewardTileList.push_back(&Reward(root, j, 20 + step * j + step / 2, 148, 38));
}

Engine::GameObject& Build(Engine::GameObject& parent, const WorldBoardTemplate& t) {
    // Built asleep, so that the board's presenter wakes only once everything is wired and placed.
    auto& root = parent.CreateChild(t.name);
    // Has to come before the switch, because the builders add the presenter long before the last
    // tile is placed. Nothing in this function wakes the root again; that is left to whoever asked
    // for the board.
    root.SetActive(false);
    // The root fills its parent, but its contents keep the fixed 340 by 186 layout, so the anchor
    // should have that size.
    root.rect.Stretch();
    // There is no default: a kind without a case here yields an empty sleeping root. A new kind
    // needs its builder and a line in this switch.
    switch (t.kind) {
        case WorldBoardKind::PENGUIN_FRIENDS: BuildPenguinFriends(root, t); break;
        case WorldBoardKind::PYRAMID: BuildPyramid(root, t); break;
        case WorldBoardKind::IGLOO: BuildIgloo(root, t); break;
        case WorldBoardKind::SMELT_DICE: BuildSmeltDice(root, t); break;
        case WorldBoardKind::DWARF_FACTORY: BuildDwarfFactory(root, t); break;
        case WorldBoardKind::MAGMA_ALTAR: BuildMagmaAltar(root, t); break;
        case WorldBoardKind::SCALES_OF_JUSTICE: BuildScalesOfJustice(root, t); break;
        case WorldBoardKind::JUSTICE_BALANCE: BuildJusticeBalance(root, t); break;
        case WorldBoardKind::SYNTHESIZE_DICE: BuildSynthesizeDice(root, t); break;
        case WorldBoardKind::DESERT_TRIDENT: BuildDesertTrident(root, t); break;
        case WorldBoardKind::MYSTERY_POND: BuildMysteryPond(root, t); break;
    }
    return root;
}

}  // namespace

void WorldBoardViewBuilder::RegisterTemplates(Engine::Scene& scene) {
    const auto* database = WorldBoardTemplateDatabase::Instance();
    // The template is captured by value, so the function does not depend on the database's list
    // staying in place. The return type is written out because a deduced one would drop the
    // reference and turn the result into a copy.
    for (const WorldBoardTemplate& t : database->templateList)
        scene.templates().Register(t.key, [t](Engine::GameObject& parent) -> Engine::GameObject& { return Build(parent, t); });
}

void WorldBoardViewBuilder::BuildPlace(Engine::GameObject& page, float x, float y, float width, float height) {
    // Nothing of its own to draw: the board's card covers it whole.
    auto& anchor = ViewFactory::Box(page, "WorldSkillBoardAnchor", x, y, width, height);
    // The loader gets plain pointers to the anchor, the button and the title label, all made here
    // under the same page. The two keys still contain their {0} placeholder at this point.
    auto& loader = anchor.AddComponent<WorldBoardLoadPresenter>();
    loader.anchor = &anchor;
    loader.titleTextKey = TITLE_TEXT_KEY;
    loader.toastTextKey = TOAST_TEXT_KEY;

    // Drawn over the board's own strip; the "?" says a tap explains the board.
    auto& title = ViewFactory::Box(page, "WorldSkillBoardTitle", x, y, width, STRIP);
    loader.trigger = &title.AddComponent<Engine::Button>();
    // Ends 46 before the right edge, which keeps a long title clear of the help disc that begins
    // 35 before it.
    auto& text = ViewFactory::Box(title, "Text", 14, 2, width - 60, STRIP - 4);
    loader.textTitle = &ViewFactory::Text(text, "Text", "", 22, Palette::White(), true);
    loader.textTitle->align = Engine::TextAlign::LEFT;
    // Disc takes a centre and Words a corner: width - 35 plus half of 26 is again width - 22, so
    // the mark sits in the middle of the disc. Change both together.
    Disc(title, "Help", width - 22, STRIP / 2, 26, Hex("#00000050"));
    Words(title, "HelpMark", width - 35, 2, 26, STRIP - 4, "?", 20, Palette::White());
}

}  // namespace App
