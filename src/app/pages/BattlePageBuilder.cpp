/*
 * Builds the battle page and its victory and defeat popups out of scene objects, then hands raw
 * pointers to the labels, gauges and buttons to the presenters that drive them. BuildPage
 * registers the templates for battlefields and fighters first; their lambdas create objects only
 * when a template is used. One BattleManageModel on the page is shared by the field, the hero
 * info, the controls and both popups. BuildPopups finds the page by name, so BuildPage has to run
 * before it for the wiring to happen. The ScreenReflow functions reach objects by path, so a
 * renamed object must be renamed there too.
 */
#include "app/pages/BattlePageBuilder.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "battle/BattleCoolTimeView.h"
#include "battle/BattleGiveupControlButtonPresenter.h"
#include "battle/BattleHeroInfoPresenter.h"
#include "battle/BattleHpView.h"
#include "battle/BattleManageModel.h"
#include "battle/BattleModel.h"
#include "battle/BattleManagePresenter.h"
#include "battle/BattlePagePresenter.h"
#include "battle/BattleSkipButtonPresenter.h"
#include "battle/BattleSpeedControlButtonPresenter.h"
#include "battle/DefeatPopupPresenter.h"
#include "battle/VictoryPopupPresenter.h"
#include "config/StringtableBasedText.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ReflowLayout.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "render/HitNumber.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "render/SpritePainter.h"
#include "services/BattleBgmPresenter.h"

namespace App {

namespace {

using Engine::Color;

// Shared by the give-up, speed and skip presenters, so a change to this pattern affects the
// colours of all three controls.
constexpr const char* CONTROL_COLOR_TEMPLATE = "INGAME_BUTTON_{0}_{1}";
// Looked up in the SpritePainter when a hero is created; without a sprite of this name the hero is
// drawn from plain shapes.
constexpr const char* HERO_SPRITE = "hero";

// The look of one world's battlefield: sky, far hills and the ground the fighters stand on.
struct Battlefield {
    // The key the template is registered under; whoever asks for a battlefield must use exactly
    // this string.
    const char* templateName;
    // Colours stay hex strings here and are parsed when the template builds its objects. Copying
    // the struct copies only pointers, which is fine for the string literals in the table below.
    const char* sky;
    const char* skyLow;
    const char* hills;
    const char* ground;
    const char* groundEdge;
};

// BuildPage registers one template per row, so a new world needs only a new row here.
const Battlefield BATTLEFIELDS[] = {
    {"backgrounds/battlefield_clover_fields", "#8FD3F4", "#CDEFFB", "#5FAE4E", "#7CC36A", "#4E9A3C"},
    {"backgrounds/battlefield_scorching_dunes", "#F5B971", "#FCE3B0", "#D99A4E", "#E8B765", "#C0782E"},
    {"backgrounds/battlefield_frostforge_peaks", "#7FA9D6", "#D4E7F7", "#A9C6E3", "#EAF4FB", "#8FB4D6"},
};

// A villain's look until its sprite is painted: body, belly and eye colours.
struct Villain {
    // Lower-cased and prefixed to get the sprite name: BRAMBLE_TROLL looks for
    // "villain_bramble_troll". The template name is separate and is not derived from it.
    const char* key;
    const char* templateName;
    const char* body;
    const char* belly;
};

// The two colours of a row matter only while no sprite exists for its key; horns, eyes and mouth
// have the same colours for each villain.
const Villain VILLAINS[] = {
    {"BRAMBLE_TROLL", "villains/bramble_troll", "#6E8B3D", "#A7C46A"},
    {"SAND_PHARAOH", "villains/sand_pharaoh", "#C9A227", "#F1DB8A"},
    {"FROST_WYRM", "villains/frost_wyrm", "#5A8FC2", "#BFE0F7"},
};

// Works on its own copy of the text. The lambda takes unsigned char because std::tolower is
// undefined for negative values other than EOF, which a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Adds one decorative shape in the parent's coordinates. Raycasts are switched off so that it
// cannot take a tap meant for something else; the radius matters for rounded shapes and is left at
// 0 otherwise.
Engine::Image& Shape(Engine::GameObject& parent, const std::string& name, float x, float y, float w, float h,
                     Color color, Engine::ImageShape shape, float radius = 0) {
    auto& object = ViewFactory::Box(parent, name, x, y, w, h);
    auto& image = object.AddComponent<Engine::Image>();
    image.shape = shape;
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

// Creates the label without any text: the caller or the presenter that receives the pointer fills
// it in later.
Engine::Label& TextAt(Engine::GameObject& parent, const std::string& name, float x, float y, float w, float h,
                      float fontSize, Color color, bool bold,
                      Engine::TextAlign align = Engine::TextAlign::CENTER) {
    auto& box = ViewFactory::Box(parent, name, x, y, w, h);
    auto& label = box.AddComponent<Engine::Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.align = align;
    return label;
}

// The lambda captures the row by value, so the template does not depend on the reference passed in
// here once registration has returned.
void RegisterBattlefield(Engine::Scene& scene, const Battlefield& field) {
    scene.templates().Register(
        field.templateName, [field](Engine::GameObject& parent) -> Engine::GameObject& {
            // The pieces are added from back to front. The left hill reaches from 620 down to 940
            // and the ground begins at 790, so the ground has to come later to cut the hill off at
            // the horizon.
            auto& root = ViewFactory::Fill(parent, "Battlefield");
            ViewFactory::Panel(root, Color::FromHex(field.sky), 0).raycastTarget = false;
            // Wider than the 720 pixel page on purpose: from -200 to 920 it overhangs by 200 on
            // both sides, so only the flat middle of the circle's curve shows.
            Shape(root, "Haze", -200, 470, 1120, 640, Color::FromHex(field.skyLow),
                  Engine::ImageShape::CIRCLE);
            Shape(root, "Sun", 540, 300, 110, 110, Color::FromHex("#FFF3C4"), Engine::ImageShape::CIRCLE);
            Shape(root, "HillLeft", -160, 620, 560, 320, Color::FromHex(field.hills),
                  Engine::ImageShape::CIRCLE);
            Shape(root, "HillRight", 340, 660, 560, 300, Color::FromHex(field.hills),
                  Engine::ImageShape::CIRCLE);
            Shape(root, "Ground", 0, 790, 720, 490, Color::FromHex(field.ground), Engine::ImageShape::RECT);
            Shape(root, "GroundEdge", 0, 790, 720, 10, Color::FromHex(field.groundEdge),
                  Engine::ImageShape::RECT);
            return root;
        });
}

// What both figures show of the fight: a shake at each hit, a burst while attacking, a star for the
// winner.
Engine::Animator& FigureMotions(Engine::GameObject& figure, float width, float burstX) {
    // The animator sits on the figure, while some of the motions sit on child objects. Each Motion
    // therefore gets its address explicitly, and one change of state on the figure moves all of
    // them together.
    auto& animator = figure.AddComponent<Engine::Animator>();
    // Shake and bounce hang on the same key, so a single hit starts both.
    figure.AddComponent<Render::Motion>(
        Render::MotionSet::Shake(BattleManagePresenter::HIT_KEY, 14)
            .And(Render::MotionSet::Bounce(BattleManagePresenter::HIT_KEY, 0.06f)),
        &animator);
    // The burst flies out on the side of the opponent.
    auto& burst = ViewFactory::Box(figure, "AttackBurst", burstX, 110, 90, 90);
    ViewFactory::Sprite(burst, "star", Color::FromHex("#FFE066")).raycastTarget = false;
    Render::MotionSet attacking;
    // Ties the burst's visibility to the state type: it pops in for the attack state. The winner's
    // star below uses the same key with another value, so burst and star answer to different
    // states.
    attacking.visibility.push_back({BattleManagePresenter::STATE_TYPE_KEY,
                                    BattleManagePresenter::STATE_ATTACK,
                                    Render::MotionKind::POP,
                                    {0, 0},
                                    0.08f});
    burst.AddComponent<Render::Motion>(attacking, &animator);
    // Centred over the figure, half its own 80 pixels left of the middle: for the hero, 260 / 2 -
    // 40 = 90, so it spans 90 to 170. The negative y puts it above the head.
    auto& crown = ViewFactory::Box(figure, "WinnerStar", width / 2 - 40, -70, 80, 80);
    ViewFactory::Sprite(crown, "star", Color::FromHex("#FFC53D")).raycastTarget = false;
    Render::MotionSet winning;
    winning.visibility.push_back({BattleManagePresenter::STATE_TYPE_KEY,
                                  BattleManagePresenter::STATE_WINNER,
                                  Render::MotionKind::POP,
                                  {0, 0},
                                  0.3f});
    crown.AddComponent<Render::Motion>(winning, &animator);
    // Each hit's damage floats up from above the figure.
    auto& number = ViewFactory::Box(figure, "HitNumber", width / 2 - 90, -10, 180, 70);
    auto& plate = ViewFactory::Fill(number, "Plate");
    ViewFactory::Panel(plate, Palette::White(), 24).raycastTarget = false;
    // Insets the plate within the 180 by 70 number box, leaving 100 by 58 behind the text.
    plate.rect.Stretch(40, 6, 40, 6);
    auto& amount = ViewFactory::Text(number, "Text", "", 44, Palette::Bad(), true);
    // Uses the same key as the HitNumber trigger below; the two must stay equal, or the number
    // would float without its new text or change without floating.
    number.AddComponent<Render::Motion>(Render::MotionSet::FloatUp(BattleManagePresenter::HIT_KEY, 80, 0.8f), &animator);
    auto& hitNumber = number.AddComponent<Render::HitNumber>();
    hitNumber.animator = &animator;
    hitNumber.text = &amount;
    hitNumber.trigger = BattleManagePresenter::HIT_KEY;
    return animator;
}

// The sprite check is inside the lambda, so it runs each time a hero is created and not at
// registration. Sprites that become available in between are still picked up.
void RegisterHero(Engine::Scene& scene) {
    scene.templates().Register("heroes/normal_hero", [](Engine::GameObject& parent) -> Engine::GameObject& {
        // This size equals the HeroAnchor box in BuildPage, and the drawn shapes below use its
        // coordinates. Change them together.
        auto& hero = ViewFactory::Box(parent, "Hero", 0, 0, 260, 320);
        if (Render::SpritePainter::For(parent.scene()).Has(HERO_SPRITE)) {
            auto& art = ViewFactory::Fill(hero, "Art");
            ViewFactory::Sprite(art, HERO_SPRITE).raycastTarget = false;
        } else {
            auto& art = ViewFactory::Fill(hero, "Art");
            Shape(art, "Shadow", 40, 290, 180, 30, Color::FromHex("#00000040"), Engine::ImageShape::CIRCLE);
            Shape(art, "Cape", 50, 120, 160, 170, Color::FromHex("#C8453C"), Engine::ImageShape::ROUNDED, 40);
            Shape(art, "Body", 70, 130, 120, 160, Color::FromHex("#4F8FD6"), Engine::ImageShape::ROUNDED, 36);
            Shape(art, "Head", 75, 30, 110, 110, Color::FromHex("#FFD9B0"), Engine::ImageShape::CIRCLE);
            Shape(art, "Helmet", 70, 20, 120, 55, Color::FromHex("#B8C2CC"), Engine::ImageShape::ROUNDED, 26);
            Shape(art, "Eye", 148, 80, 14, 18, Palette::Ink(), Engine::ImageShape::CIRCLE);
            Shape(art, "Sword", 196, 60, 18, 170, Color::FromHex("#DDE5EE"), Engine::ImageShape::ROUNDED, 8);
            Shape(art, "Hilt", 182, 200, 46, 14, Color::FromHex("#8A5A2B"), Engine::ImageShape::ROUNDED, 6);
        }
        // Called after the art is added, for sprite and drawn hero alike. The burst starts at 230
        // of 260, so it sticks out on the right, where the villain stands.
        FigureMotions(hero, 260, 230);
        return hero;
    });
}

// Same scheme as the hero, but the sprite name comes from the captured villain. The figure's 280
// by 370 matches the VillainAnchor box.
void RegisterVillain(Engine::Scene& scene, const Villain& villain) {
    scene.templates().Register(
        villain.templateName, [villain](Engine::GameObject& parent) -> Engine::GameObject& {
            auto& figure = ViewFactory::Box(parent, "Villain", 0, 0, 280, 370);
            const std::string sprite = "villain_" + Lower(villain.key);
            auto& art = ViewFactory::Fill(figure, "Art");
            if (Render::SpritePainter::For(parent.scene()).Has(sprite)) {
                ViewFactory::Sprite(art, sprite).raycastTarget = false;
            } else {
                Shape(art, "Shadow", 30, 335, 220, 34, Color::FromHex("#00000040"),
                      Engine::ImageShape::CIRCLE);
                Shape(art, "Body", 20, 90, 240, 260, Color::FromHex(villain.body),
                      Engine::ImageShape::ROUNDED, 90);
                Shape(art, "Belly", 70, 180, 140, 150, Color::FromHex(villain.belly),
                      Engine::ImageShape::CIRCLE);
                Shape(art, "HornLeft", 40, 50, 50, 80, Color::FromHex("#F4EBD9"), Engine::ImageShape::ROUNDED,
                      24);
                Shape(art, "HornRight", 190, 50, 50, 80, Color::FromHex("#F4EBD9"),
                      Engine::ImageShape::ROUNDED, 24);
                Shape(art, "EyeLeft", 80, 130, 44, 44, Palette::White(), Engine::ImageShape::CIRCLE);
                Shape(art, "EyeRight", 156, 130, 44, 44, Palette::White(), Engine::ImageShape::CIRCLE);
                Shape(art, "PupilLeft", 86, 144, 20, 22, Palette::Ink(), Engine::ImageShape::CIRCLE);
                Shape(art, "PupilRight", 162, 144, 20, 22, Palette::Ink(), Engine::ImageShape::CIRCLE);
                Shape(art, "Mouth", 100, 200, 80, 22, Color::FromHex("#5A1F1F"), Engine::ImageShape::ROUNDED,
                      11);
            }
            // At -60 the 90 pixel burst spans -60 to 30, mostly outside the figure's left edge,
            // towards the hero.
            FigureMotions(figure, 280, -60);
            return figure;
        });
}

// Builds one row of name, bar and number and gives the view pointers to the parts it resizes or
// writes. The bar has three layers: dark base, track, and the coloured fill on top.
BattleHpView& HpGauge(Engine::GameObject& parent, const std::string& name, float y, Color fill) {
    auto& row = ViewFactory::Box(parent, name, 0, y, 680, 64);
    auto& view = row.AddComponent<BattleHpView>();
    view.textMeshName =
        &TextAt(row, "Name", 20, 0, 190, 64, 23, Palette::White(), true, Engine::TextAlign::LEFT);
    // Starts 200 wide, but the number is placed at 618, which leaves the bar 406 pixels to grow
    // into from 212.
    auto& base = ViewFactory::Box(row, "Gauge", 212, 18, 200, 28);
    ViewFactory::Panel(base, Color::FromHex("#1E1B2A"), 10).raycastTarget = false;
    // Centred in the base: 3 + 22 + 3 = 28 in height. Track and fill are then inset by 2 on both
    // sides: 2 + 196 + 2 = 200.
    auto& inner = ViewFactory::Box(base, "Inner", 0, 3, 200, 22);
    auto& track = ViewFactory::Box(inner, "Track", 2, 0, 196, 22);
    ViewFactory::Panel(track, Color::FromHex("#3B3650"), 8).raycastTarget = false;
    auto& mask = ViewFactory::Box(inner, "Fill", 2, 0, 196, 22);
    ViewFactory::Panel(mask, fill, 8).raycastTarget = false;
    view.gaugeBase = &base.rect;
    view.gaugeFillFront = &track.rect;
    // The mask is the coloured panel itself, lying exactly over the track at full width.
    view.gaugeFillFrontMask = &mask.rect;
    // Must equal the x of Track and Fill above, as it tells the view about their inset.
    view.fillOffset = 2;
    // The number sits right of the widest gauge.
    view.textMeshHp = &TextAt(row, "Hp", 618, 0, 62, 64, 26, Palette::White(), true, Engine::TextAlign::LEFT);
    return view;
}

// A battle control: a body in the world's dark shade with a lighter cap on its upper half.
struct Control {
    // Plain pointers to components that belong to the button's object in the scene; the struct
    // owns none of them and serves only to pass them to a presenter.
    Engine::Button* button;
    Engine::Image* cap;
    Engine::Image* body;
    Engine::Label* text;
};

// All three controls share the row at y 1120. With x at 40, 260 and 480 and a width of 200 they
// leave gaps of 20 and a margin of 40 at both page edges.
Control ControlButton(Engine::GameObject& parent, const std::string& name, float x) {
    auto& object = ViewFactory::Box(parent, name, x, 1120, 200, 96);
    auto& body = ViewFactory::Panel(object, Color::FromHex("#4E9A3C"), 30);
    // Ends at 83 of 96, so the darker body shows as a 13 pixel rim below and a thin one on the
    // other sides.
    auto& capObject = ViewFactory::Box(object, "Cap", 6, 5, 188, 78);
    auto& cap = ViewFactory::Panel(capObject, Color::FromHex("#9BE07A"), 26);
    // The cap covers most of the body; without this it would catch the raycast in place of the
    // body panel, which sits on the Button's own object.
    cap.raycastTarget = false;
    auto& text = TextAt(object, "Text", 8, 4, 184, 78, 30, Palette::White(), true);
    return {&object.AddComponent<Engine::Button>(), &cap, &body, &text};
}

// Three columns of 200 with thin dividers in the gaps: the first ends at 210, the divider covers
// 213 to 216 and the next begins at 220. The presenter writes the texts from the shared model.
void BuildHeroInfo(Engine::GameObject& page, BattleManageModel& model) {
    auto& panel = ViewFactory::Box(page, "HeroInfo", 40, 980, 640, 100);
    ViewFactory::Panel(panel, Color::FromHex("#FFF8ECE6"), 24);
    auto& info = panel.AddComponent<BattleHeroInfoPresenter>();
    info.model = &model;
    info.textMeshLevel = &TextAt(panel, "Level", 10, 0, 200, 100, 30, Palette::Ink(), true);
    Shape(panel, "Split1", 213, 22, 3, 56, Palette::PaperDark(), Engine::ImageShape::RECT);
    info.textMeshCooltime = &TextAt(panel, "Cooltime", 220, 0, 200, 100, 26, Palette::Ink(), true);
    Shape(panel, "Split2", 423, 22, 3, 56, Palette::PaperDark(), Engine::ImageShape::RECT);
    info.textMeshAttack = &TextAt(panel, "Attack", 430, 0, 200, 100, 30, Palette::Ink(), true);
}

// The caption stays empty until a popup presenter sets it. This relies on CaptionButton naming its
// label object "Text".
Engine::Button& PopupButton(Engine::GameObject& card, const std::string& name, float x, float y, float w,
                            Color color, Color textColor) {
    auto& button = ViewFactory::CaptionButton(card, name, x, y, w, 96, "", color, textColor);
    // Two-word captions ("Next Stage") stay on one line.
    button.gameObject().Find("Text")->GetComponent<Engine::Label>()->fontSize = 32;
    return button;
}

// Gives the presenters the label to write into. Only for buttons that have a "Text" child with a
// Label, since neither lookup is checked.
Engine::Label& ButtonLabel(Engine::Button& button) {
    return *button.gameObject().Find("Text")->GetComponent<Engine::Label>();
}

// The popup root stays open; the battle shows and hides its card (the result), which pops in with the
// shade once the presenter sets "Active", so the result is seen on the battlefield first.
Engine::GameObject& ResultPopup(Engine::Scene& scene, const std::string& name, float height) {
    auto& popup = ViewFactory::Popup(scene, name, MiniPopupType::NONE, 600, height);
    popup.GetComponent<Engine::Animator>()->SetBool("isOpened", true);
    // The shade starts hidden although the popup counts as opened; otherwise it would darken the
    // battlefield during the fight. The presenters receive it as their background.
    popup.Find("Shade")->SetActive(false);
    auto& card = *popup.Find("Card");
    // The card gets an animator of its own, apart from the one on the popup root, so the result
    // can appear while the root's "isOpened" never changes here.
    card.AddComponent<Engine::Animator>();
    // The defeat card is built here too, so it listens to the same key name as the victory card.
    card.AddComponent<Render::Motion>(Render::MotionSet::Popup(VictoryPopupPresenter::ACTIVE_KEY));
    return popup;
}

// Hangs 40 pixels over the card's top edge. A null sprite means no icons, which is why
// ArrangeResultCard looks for them before using them.
Engine::GameObject& Banner(Engine::GameObject& card, Color color, const char* sprite) {
    auto& banner = ViewFactory::Box(card, "Banner", 40, -40, 520, 110);
    ViewFactory::Panel(banner, color, 30);
    if (sprite) {
        // Icons are placed by their centre: 55 is half the banner's height, and 60 and 460 are
        // equally far from the ends of its 520 pixels.
        ViewFactory::Icon(banner, "IconLeft", sprite, 60, 55, 64);
        ViewFactory::Icon(banner, "IconRight", sprite, 460, 55, 64);
    }
    return banner;
}

// --- The battle laid out for a narrow reference width (a large interface scale) ---
// A column: the two hit-point gauges with each fighter's name on a line above its bar, the battlefield
// with both fighters (scaled whole to the width: the fight stays side by side), the hero's cool time, the
// hero's level, cool time and attack one under the other, then the three controls in lines.

constexpr float GAUGE_ROW_HEIGHT = 96;

// Moves the name above the bar in both rows, resizes the panel around them and returns that size
// for the page's column.
Engine::Vec2 NarrowGauges(ScreenReflow& reflow) {
    // Left margin, bar, gap, number, right margin: 302 in all. The number's x of 230 below is the
    // first three added up.
    constexpr float width = 20 + 200 + 10 + 62 + 10;
    const char* rows[] = {"Gauges/HeroHp", "Gauges/VillainHp"};
    for (int i = 0; i < 2; ++i) {
        const std::string row = rows[i];
        // The rows start at 12 and 12 + 96 + 8 = 116.
        reflow.Place(reflow.Part(row), 0, 12 + i * (GAUGE_ROW_HEIGHT + 8));
        reflow.Resize(reflow.Part(row), width, GAUGE_ROW_HEIGHT);
        reflow.Place(reflow.Part(row + "/Name"), 20, 0);
        reflow.Resize(reflow.Part(row + "/Name"), width - 30, 44);
        reflow.Place(reflow.Part(row + "/Gauge"), 20, 52);
        // Keeps the number level with the bar: its 64 pixel box is centred at 34 + 32 = 66, the
        // bar at 52 + 14 = 66.
        reflow.Place(reflow.Part(row + "/Hp"), 230, 34);
    }
    const Engine::Vec2 size{width, 12 + 2 * GAUGE_ROW_HEIGHT + 8 + 12};
    reflow.Resize(reflow.Part("Gauges"), size.x, size.y);
    return size;
}

// Turns the three columns into three lines of 64, at most 400 wide, and returns the resulting
// size, which is 192 high.
Engine::Vec2 NarrowHeroInfo(ScreenReflow& reflow, float across) {
    const float width = std::min(across, 400.0f);
    constexpr float line = 64;
    const char* texts[] = {"HeroInfo/Level", "HeroInfo/Cooltime", "HeroInfo/Attack"};
    for (int i = 0; i < 3; ++i) {
        auto& text = reflow.Part(texts[i]);
        reflow.Place(text, 10, i * line);
        reflow.Resize(text, width - 20, line);
    }
    // The upright dividers become level ones: swapped in shape to 3 pixels high and laid across
    // the line borders, the first from 63 to 66 around 64.
    reflow.Place(reflow.Part("HeroInfo/Split1"), 24, line - 1);
    reflow.Resize(reflow.Part("HeroInfo/Split1"), width - 48, 3);
    reflow.Place(reflow.Part("HeroInfo/Split2"), 24, 2 * line - 1);
    reflow.Resize(reflow.Part("HeroInfo/Split2"), width - 48, 3);
    reflow.Resize(reflow.Part("HeroInfo"), width, 3 * line);
    return {width, 3 * line};
}

// Stacks the page's parts from top to bottom and returns the height used plus a bottom margin.
// Each part has to get its final size before it asks the column for a block, because the block is
// made from that size.
float ArrangeBattlePage(ScreenReflow& reflow, float width, float) {
    Engine::ReflowLayout column(width, 14, 10, 12);
    auto& gauges = reflow.Part("Gauges");
    const Engine::Vec2 gaugeSize = NarrowGauges(reflow);
    reflow.Put(gauges, column.Block(gaugeSize));

    // The fighters' stretch of the battlefield (from above the villain to below the hero), scaled whole.
    constexpr float fieldTop = 430, fieldBottom = 830;
    // One factor for both directions keeps the fighters' proportions. At half the full width it is
    // 0.5 and the 400 pixel stretch takes up 200.
    const float k = width / ScreenReflow::FULL_WIDTH;
    const float top = column.Bottom() + 12;
    // Shifts the field up so that its y of 430, not its upper edge, lands at top. With k = 0.5 and
    // top = 300 the field is placed at 85, and 85 + 430 * 0.5 = 300.
    reflow.Place(reflow.Part("Field"), 0, top - fieldTop * k, k);
    // The field normally fills the page. It is set to the full reference size because the scale
    // above already shrinks it; at the narrow size its background would no longer match the
    // anchors' fixed coordinates.
    reflow.Resize(reflow.Part("Field"), ScreenReflow::FULL_WIDTH, ScreenReflow::FULL_HEIGHT);
    // The field was placed by hand, so the column has to be told about its space: the same gap of
    // 12 plus the scaled stretch.
    column.Skip(12 + (fieldBottom - fieldTop) * k);

    auto& coolTime = reflow.Part("CoolTime");
    reflow.Put(coolTime, column.Block(coolTime.rect.sizeDelta));
    const Engine::Vec2 info = NarrowHeroInfo(reflow, column.Inner());
    reflow.Put(reflow.Part("HeroInfo"), column.Block(info));

    std::vector<Engine::GameObject*> controls = {&reflow.Part("GiveupButton"), &reflow.Part("SpeedButton"),
                                                 &reflow.Part("SkipButton")};
    std::vector<Engine::Vec2> sizes;
    for (auto* control : controls) sizes.push_back(control->rect.sizeDelta);
    // The places come back in the order of the sizes, so index i belongs to the same control in
    // both vectors.
    const auto places = column.Flow(sizes);
    for (size_t i = 0; i < controls.size(); ++i) reflow.Put(*controls[i], places[i]);
    return column.Bottom() + 14;
}

// A result card laid out for a narrower card: the banner's title across it (its icons left out when it
// is too narrow for them), the texts and panels across, the two buttons one under the other. Below 360
// pixels the card is scaled down to fit.
constexpr float RESULT_CARD_WIDTH = 600;
// Lower limit for the layout itself; on a narrower screen the card is still laid out at this width
// and FitCard does the rest.
constexpr float NARROWEST_RESULT_CARD = 360;
// A button's height of 96 plus a gap of 10.
constexpr float RESULT_BUTTON_STEP = 106;

// Used by both popups, which differ in their panels and button names. It reads the current sizes
// and positions of card, panels and buttons, so a caller's own changes to them must be made before
// this call.
float ArrangeResultCard(ScreenReflow& reflow, float width, float frameHeight,
                        const std::vector<std::string>& panels, const std::string& firstButton,
                        const std::string& secondButton) {
    auto& card = reflow.Part("Card");
    // Card width with 8 pixels free on each side, within the limits. A width of 500 gives c = 484,
    // across = 404 and dx = -58; a width of 300 gives the minimum of 360.
    const float c = std::clamp(width - 16, NARROWEST_RESULT_CARD, RESULT_CARD_WIDTH);
    const float across = c - 80;
    const float dx = (c - RESULT_CARD_WIDTH) / 2;
    auto& banner = reflow.Part("Card/Banner");
    reflow.Resize(banner, across, 110);
    // With icons the title loses 100 on each side. At a width of 560, across is 464 and the title
    // keeps 264; at 500, across is 404, so the icons go and the title gets 380.
    const bool icons = across >= 420;
    if (auto* left = banner.Find("IconLeft")) reflow.Show(*left, icons);
    if (auto* right = banner.Find("IconRight")) {
        // Moves the icon by the change in banner width, which keeps it 60 from the right end. The
        // left icon needs no shift.
        if (icons) reflow.Shift(*right, across - 520, 0);
        else reflow.Show(*right, false);
    }
    auto& title = reflow.Part("Card/Banner/Title");
    reflow.Place(title, icons ? 100 : 12, 0);
    reflow.Resize(title, icons ? across - 200 : across - 24, 110);

    // Read here, after the victory popup has already made its card taller, so that growth is kept.
    float height = card.rect.sizeDelta.y;
    for (const std::string& path : panels) {
        auto& panel = reflow.Part(path);
        reflow.Resize(panel, across, panel.rect.sizeDelta.y);
        for (const auto& child : panel.children()) {
            // Sorts a panel's children by structure: labels and buttons (which have a "Text"
            // child) are fitted to the width below, and the rest counts as an icon.
            if (!child->GetComponent<Engine::Label>() && !child->Find("Text")) {
                // An icon: keeps its place from the middle.
                reflow.Shift(*child, dx, 0);
                continue;
            }
            auto& part = *child;
            // Leaves at least 20 on both sides. At the full width of 520 this gives back the built
            // layout: the offer stays 480 wide at x 20, and the 340 wide button lands at (520 -
            // 340) / 2 = 90.
            const float w = std::min(part.rect.sizeDelta.x, across - 40);
            const float x = part.GetComponent<Engine::Label>() ? 20 : (across - w) / 2;
            reflow.Place(part, x, part.rect.anchoredPosition.y);
            reflow.Resize(part, w, part.rect.sizeDelta.y);
        }
    }
    // Only a narrowed card stacks its buttons; at full width they stay side by side and the height
    // is unchanged.
    if (c < RESULT_CARD_WIDTH) {
        auto& first = reflow.Part("Card/" + firstButton);
        auto& second = reflow.Part("Card/" + secondButton);
        const float y = first.rect.anchoredPosition.y;
        reflow.Place(first, 40, y);
        reflow.Resize(first, across, first.rect.sizeDelta.y);
        reflow.Place(second, 40, y + RESULT_BUTTON_STEP);
        reflow.Resize(second, across, second.rect.sizeDelta.y);
        // One extra button row. The defeat card grows from 260 to 366 and keeps 44 pixels below
        // its last button, as in the wide layout.
        height += RESULT_BUTTON_STEP;
    }
    reflow.Resize(card, c, height);
    return ScreenReflow::FitCard(reflow, width, frameHeight);
}

}  // namespace

// Registers the templates, builds the page and connects the presenters. Components that must stay
// reachable while the content is hidden, such as the model and the page presenter, sit on the page
// itself.
void BattlePageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects&) {
    for (const auto& field : BATTLEFIELDS) RegisterBattlefield(scene, field);
    RegisterHero(scene);
    for (const auto& villain : VILLAINS) RegisterVillain(scene, villain);

    auto& page = ViewFactory::Page(scene, "BattlePage", PageType::INGAME_BATTLE);
    page.AddComponent<BattleBgmPresenter>();
    ViewFactory::Panel(page, Color::FromHex("#2B2A33"), 0);
    // One model for every battle of the run, so the chosen speed carries over.
    auto& model = page.AddComponent<BattleManageModel>();
    page.AddComponent<BattleModel>();
    auto& switcher = page.AddComponent<BattlePagePresenter>();

    auto& field = ViewFactory::Fill(page, "Field");
    auto& presenter = field.AddComponent<BattleManagePresenter>();
    presenter.model = &model;
    // Added before the two anchors so that the battlefield lies behind the fighters.
    presenter.backgroundAncor = &ViewFactory::Fill(field, "Background");
    // Both anchors end at y 820 (500 + 320 and 450 + 370), so the fighters stand on the same line,
    // a little below the ground's edge at 790.
    presenter.heroAnchor = &ViewFactory::Box(field, "HeroAnchor", 50, 500, 260, 320);
    presenter.villainAnchor = &ViewFactory::Box(field, "VillainAnchor", 390, 450, 280, 370);
    TextAt(field, "Versus", 300, 600, 120, 90, 56, Palette::Ink(), true).SetText("VS");

    auto& gauges = ViewFactory::Box(page, "Gauges", 20, 60, 680, 160);
    ViewFactory::Panel(gauges, Color::FromHex("#14121CB0"), 26);
    // Rows of 64 at 12 and 84 leave a gap of 8 and a margin of 12 above and below within the 160
    // pixel panel.
    presenter.heroHpView = &HpGauge(gauges, "HeroHp", 12, Palette::Good());
    presenter.villainHpView = &HpGauge(gauges, "VillainHp", 84, Palette::Bad());

    // Right under the hero: the time to its next attack.
    auto& coolTime = ViewFactory::Box(page, "CoolTime", 70, 850, 220, 40);
    ViewFactory::Icon(coolTime, "Icon", "star", 0, 20, 34);
    auto& coolView = coolTime.AddComponent<BattleCoolTimeView>();
    // Same layers as in HpGauge with a lower height: base, track, then the fill on top, inset by 2
    // at the sides.
    auto& coolBase = ViewFactory::Box(coolTime, "Gauge", 24, 8, 200, 24);
    ViewFactory::Panel(coolBase, Color::FromHex("#1E1B2A"), 9).raycastTarget = false;
    auto& coolInner = ViewFactory::Box(coolBase, "Inner", 0, 3, 200, 18);
    auto& coolTrack = ViewFactory::Box(coolInner, "Track", 2, 0, 196, 18);
    ViewFactory::Panel(coolTrack, Color::FromHex("#3B3650"), 7).raycastTarget = false;
    auto& coolFill = ViewFactory::Box(coolInner, "Fill", 2, 0, 196, 18);
    ViewFactory::Panel(coolFill, Palette::Accent(), 7).raycastTarget = false;
    coolView.gaugeBase = &coolBase.rect;
    coolView.gaugeFillFront = &coolTrack.rect;
    coolView.gaugeFillFrontMask = &coolFill.rect;
    presenter.heroCoolTimeView = &coolView;

    BuildHeroInfo(page, model);

    const Control giveup = ControlButton(page, "GiveupButton", 40);
    auto& giveupPresenter = giveup.button->gameObject().AddComponent<BattleGiveupControlButtonPresenter>();
    giveupPresenter.button = giveup.button;
    giveupPresenter.buttonCap = giveup.cap;
    giveupPresenter.buttonBody = giveup.body;
    giveupPresenter.buttonText = giveup.text;
    giveupPresenter.model = &model;
    giveupPresenter.colorTemplate = CONTROL_COLOR_TEMPLATE;
    // The give-up caption comes from a string key through its own component. The speed and skip
    // presenters get their string keys directly and hold the label themselves.
    auto& giveupText = giveup.text->gameObject().AddComponent<StringtableBasedText>();
    giveupText.stringKey = "BATTLE_TEXT_GIVEUP";
    giveupText.label = giveup.text;

    const Control speed = ControlButton(page, "SpeedButton", 260);
    auto& speedPresenter = speed.button->gameObject().AddComponent<BattleSpeedControlButtonPresenter>();
    speedPresenter.button = speed.button;
    speedPresenter.buttonCap = speed.cap;
    speedPresenter.buttonBody = speed.body;
    speedPresenter.textMesh = speed.text;
    speedPresenter.model = &model;
    speedPresenter.colorTemplate = CONTROL_COLOR_TEMPLATE;
    speedPresenter.stringTableKey = "BATTLE_TEXT_SPEED_FORMAT";

    const Control skip = ControlButton(page, "SkipButton", 480);
    auto& skipPresenter = skip.button->gameObject().AddComponent<BattleSkipButtonPresenter>();
    skipPresenter.button = skip.button;
    skipPresenter.buttonCap = skip.cap;
    skipPresenter.buttonBody = skip.body;
    skipPresenter.textMesh = skip.text;
    skipPresenter.model = &model;
    // Of the three controls only skip also gets the battle presenter, besides the shared model.
    skipPresenter.battle = &presenter;
    skipPresenter.colorTemplate = CONTROL_COLOR_TEMPLATE;
    skipPresenter.stringTableKey = "BATTLE_TEXT_SKIP_COUNTDOWN";
    skipPresenter.stringTableKey2 = "BATTLE_TEXT_SKIP";

    // The function finds its parts by path, such as "Gauges/HeroHp/Name" or "HeroInfo/Split1", so
    // the names used above have to match it.
    page.AddComponent<ScreenReflow>().arrange = ArrangeBattlePage;

    // Every battle starts when the page is shown: the content waits inactive until then.
    for (const auto& child : page.children()) {
        // Has to stay after the last child is added: a later one would neither be hidden nor be in
        // the presenter's list. The list holds bare pointers; the page keeps owning the objects.
        child->SetActive(false);
        switcher.contentObjects.push_back(child.get());
    }
}

// Every lookup tolerates a missing page: the popups are still built, but with a null model and
// without being registered anywhere.
void BattlePageBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects&) {
    auto* page = scene.Find("BattlePage");
    auto* model = page ? page->GetComponent<BattleManageModel>() : nullptr;
    // The argument true includes inactive objects. It is needed because BuildPage has just
    // deactivated the Field, which carries this presenter.
    auto* presenter = page ? page->GetComponentInChildren<BattleManagePresenter>(true) : nullptr;
    auto* switcher = page ? page->GetComponent<BattlePagePresenter>() : nullptr;

    {
        auto& popup = ResultPopup(scene, "VictoryPopup", 570);
        auto& card = *popup.Find("Card");
        auto& victory = card.AddComponent<VictoryPopupPresenter>();
        victory.model = model;
        // The card's own animator from ResultPopup, which the card's pop-in motion goes with, not
        // the popup root's.
        victory.animator = card.GetComponent<Engine::Animator>();
        victory.background = popup.Find("Shade");
        auto& banner = Banner(card, Palette::Accent(), "star");
        victory.popupTitleTextMesh = &TextAt(banner, "Title", 100, 0, 320, 110, 48, Palette::Ink(), true);
        victory.coinRewardTextMesh = &TextAt(card, "CoinReward", 40, 100, 520, 70, 34, Palette::Ink(), true);
        ViewFactory::Icon(card, "CoinIcon", "coin", 140, 135, 48);

        // The advert offer and the plain diamond reward occupy the same rectangle and are
        // alternatives; the presenter gets both objects to switch between them.
        auto& active = ViewFactory::Box(card, "RewardActive", 40, 190, 520, 200);
        ViewFactory::Panel(active, Palette::PaperDark(), 22);
        victory.rewardActiveObj = &active;
        victory.adRewardTextMesh =
            &TextAt(active, "AdReward", 20, 10, 480, 80, 28, Palette::InkSoft(), false);
        victory.adButton = &PopupButton(active, "AdButton", 90, 94, 340, Palette::Calm(), Palette::White());
        victory.adButtonTextMesh = &ButtonLabel(*victory.adButton);
        ViewFactory::Icon(victory.adButton->gameObject(), "Diamond", "diamond", 40, 48, 44);

        auto& inactive = ViewFactory::Box(card, "RewardInactive", 40, 190, 520, 200);
        ViewFactory::Panel(inactive, Palette::PaperDark(), 22);
        ViewFactory::Icon(inactive, "Diamond", "diamond", 260, 62, 80);
        victory.rewardInactiveObj = &inactive;
        victory.rewardInactiveTextMesh =
            &TextAt(inactive, "DiamondReward", 20, 110, 480, 80, 32, Palette::Ink(), true);
        // Starts hidden so that the two overlapping panels are not both visible at first.
        inactive.SetActive(false);

        victory.backToLobbyButton =
            &PopupButton(card, "BackButton", 40, 430, 240, Palette::PaperDark(), Palette::Ink());
        victory.backToLobbyButtonTextMesh = &ButtonLabel(*victory.backToLobbyButton);
        victory.moveToNextButton =
            &PopupButton(card, "NextButton", 320, 430, 240, Palette::Good(), Palette::White());
        victory.moveToNextButtonTextMesh = &ButtonLabel(*victory.moveToNextButton);

        // The coin line and the advert panel span the card; the coin icon keeps its place by the text.
        popup.AddComponent<ScreenReflow>().arrange = [](ScreenReflow& reflow, float width, float frameHeight) {
            auto& card = reflow.Part("Card");
            // Must be the same formula as in ArrangeResultCard; otherwise the coin line would not
            // fit the card that function makes.
            const float c = std::clamp(width - 16, NARROWEST_RESULT_CARD, RESULT_CARD_WIDTH);
            reflow.Resize(reflow.Part("Card/CoinReward"), c - 80, 70);
            // Follows the card's middle but moves at most 100 to the left. At the minimum width
            // the middle moves by 120, which would put the icon's centre at 20 and its left part
            // off the card; the limit keeps it at 40.
            reflow.Shift(reflow.Part("Card/CoinIcon"), std::max((c - RESULT_CARD_WIDTH) / 2, -100.0f), 0);
            if (c < RESULT_CARD_WIDTH) {
                // The advert's offer wraps into three lines above its button: the panel grows for them.
                constexpr float more = 34;
                auto& active = reflow.Part("Card/RewardActive");
                reflow.Resize(active, active.rect.sizeDelta.x, active.rect.sizeDelta.y + more);
                // The width of 480 is provisional: ArrangeResultCard cuts it to the panel
                // afterwards and keeps this height of 114.
                reflow.Resize(reflow.Part("Card/RewardActive/AdReward"), 480, 80 + more);
                reflow.Shift(reflow.Part("Card/RewardActive/AdButton"), 0, more);
                // The hidden alternative grows as well, so the space above the buttons is the same
                // whichever panel is shown.
                auto& inactive = reflow.Part("Card/RewardInactive");
                reflow.Resize(inactive, inactive.rect.sizeDelta.x, inactive.rect.sizeDelta.y + more);
                reflow.Shift(reflow.Part("Card/BackButton"), 0, more);
                reflow.Shift(reflow.Part("Card/NextButton"), 0, more);
                // Done before ArrangeResultCard, which adds its button row to this height: 570 +
                // 34 + 106 = 710. The shifted buttons likewise give it the starting y of 464.
                reflow.Resize(card, card.rect.sizeDelta.x, card.rect.sizeDelta.y + more);
            }
            return ArrangeResultCard(reflow, width, frameHeight, {"Card/RewardActive", "Card/RewardInactive"},
                                     "BackButton", "NextButton");
        };
        // The battle gets the card and not the popup root, since the root stays active and only
        // the card is shown and hidden.
        if (presenter) presenter->victoryPopupObj = &card;
        if (switcher) switcher->popupObjects.push_back(&card);
        card.SetActive(false);
    }
    {
        auto& popup = ResultPopup(scene, "DefeatPopup", 260);
        auto& card = *popup.Find("Card");
        auto& defeat = card.AddComponent<DefeatPopupPresenter>();
        defeat.model = model;
        defeat.animator = card.GetComponent<Engine::Animator>();
        defeat.background = popup.Find("Shade");
        // No sprite, so this banner has no icons and its title lies alone between the same
        // margins.
        auto& banner = Banner(card, Palette::Bad(), nullptr);
        defeat.popupTitleTextMesh = &TextAt(banner, "Title", 100, 0, 320, 110, 48, Palette::White(), true);
        defeat.backToLobbyButton =
            &PopupButton(card, "BackButton", 40, 120, 240, Palette::PaperDark(), Palette::Ink());
        defeat.backToLobbyButtonTextMesh = &ButtonLabel(*defeat.backToLobbyButton);
        defeat.retryButton =
            &PopupButton(card, "RetryButton", 320, 120, 240, Palette::Accent(), Palette::Ink());
        defeat.retryButtonTextMesh = &ButtonLabel(*defeat.retryButton);

        popup.AddComponent<ScreenReflow>().arrange = [](ScreenReflow& reflow, float width, float frameHeight) {
            // There are no panels to fit, so only the banner, the title and the two buttons are
            // rearranged.
            return ArrangeResultCard(reflow, width, frameHeight, {}, "BackButton", "RetryButton");
        };
        if (presenter) presenter->defeatPopupObj = &card;
        // Both cards go into the page presenter's popup list, apart from the page's content
        // objects, because they are not children of the page.
        if (switcher) switcher->popupObjects.push_back(&card);
        card.SetActive(false);
    }
}

}  // namespace App
