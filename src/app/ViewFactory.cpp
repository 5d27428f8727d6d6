/*
 * Assembles scene objects out of engine components, from single boxes, panels and labels up to
 * whole reward tiles, pages and popups. The larger builders are made from the smaller ones: a
 * placed or stretched child comes first, then an image, label or button is added to it and
 * returned for the caller to adjust. Nothing is kept between calls; what is built lives in the
 * scene tree, and views and presenters are handed pointers into it. Page and Popup leave their
 * roots inactive, so the caller can finish the wiring before anything wakes.
 */
#include "app/ViewFactory.h"

#include <algorithm>
#include <stdexcept>

#include "app/Palette.h"
#include "config/StringtableBasedText.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PointerHint.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "render/RewardFlight.h"
#include "shell/MiniPopupPresenter.h"
#include "shell/PageTransitionPresenter.h"
#include "stage/RewardTileElementView.h"

namespace App {

namespace {
// The size given to the page and popup roots; a popup's card is centred by it too.
constexpr float REFERENCE_WIDTH = 720;
constexpr float REFERENCE_HEIGHT = 1280;
}  // namespace

Engine::GameObject& ViewFactory::Box(Engine::GameObject& parent, const std::string& name, float x, float y,
                                     float width, float height) {
    auto& object = parent.CreateChild(name);
    object.rect.SetRect(x, y, width, height);
    return object;
}

Engine::GameObject& ViewFactory::Fill(Engine::GameObject& parent, const std::string& name) {
    auto& object = parent.CreateChild(name);
    object.rect.Stretch();
    return object;
}

// A radius of 0 gives a plain rectangle. The returned image can still be changed: RewardTile
// passes 0 and then sets the shape to a circle.
Engine::Image& ViewFactory::Panel(Engine::GameObject& object, Engine::Color color, float cornerRadius) {
    auto& image = object.AddComponent<Engine::Image>();
    image.shape = cornerRadius > 0 ? Engine::ImageShape::ROUNDED : Engine::ImageShape::RECT;
    image.cornerRadius = cornerRadius;
    image.color = color;
    return image;
}

// The picture keeps its proportions inside the object's rectangle; a caller that wants it
// stretched must turn preserveAspect off on the returned image.
Engine::Image& ViewFactory::Sprite(Engine::GameObject& object, const std::string& sprite, Engine::Color tint) {
    auto& image = object.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = tint;
    image.preserveAspect = true;
    return image;
}

// The label sits on a new child that fills the parent, so it follows the parent's size, and later
// code reaches it by the child's name.
Engine::Label& ViewFactory::Text(Engine::GameObject& parent, const std::string& name, const std::string& text,
                                 float fontSize, Engine::Color color, bool bold) {
    auto& object = Fill(parent, name);
    auto& label = object.AddComponent<Engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    return label;
}

Engine::Label& ViewFactory::Localise(Engine::Label& label, const std::string& key) {
    label.gameObject().AddComponent<StringtableBasedText>().stringKey = key;
    return label;
}

// Unlike Text, the label sits on the named box itself, with no "Text" child below it. The key is
// the label's text until the string table component writes the localised one.
Engine::Label& ViewFactory::LocalText(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                      float x, float y, float width, float height, float fontSize, Engine::Color color,
                                      bool bold) {
    auto& box = Box(parent, name, x, y, width, height);
    auto& label = box.AddComponent<Engine::Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.SetText(key);
    return Localise(label, key);
}

// Turns the centre into the corner Box wants: size 70 at (58, 50) starts at (23, 15). The image
// takes no raycasts, so a tap on it reaches the button underneath.
Engine::Image& ViewFactory::Icon(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                 float x, float y, float size) {
    auto& object = Box(parent, name, x - size / 2, y - size / 2, size, size);
    auto& image = Sprite(object, sprite);
    image.raycastTarget = false;
    return image;
}

// Corners and caption scale with the height: a button 120 high gets a radius of 40 and a font size
// of 50.4. The width plays no part, so a long caption needs a wide enough button.
Engine::Button& ViewFactory::CaptionButton(Engine::GameObject& parent, const std::string& name, float x, float y,
                                           float width, float height, const std::string& caption,
                                           Engine::Color color, Engine::Color textColor) {
    auto& object = Box(parent, name, x, y, width, height);
    Panel(object, color, height / 3);
    Text(object, "Text", caption, height * 0.42f, textColor, true);
    return object.AddComponent<Engine::Button>();
}

Engine::GameObject& ViewFactory::Page(Engine::Scene& scene, const std::string& name, PageType pageType) {
    auto& page = scene.CreateObject(name);
    // Set inactive before any component is added, so none of them wakes half wired.
    page.SetActive(false);
    page.rect.SetRect(0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT);
    page.AddComponent<Engine::Animator>();
    page.AddComponent<Render::Motion>(Render::MotionSet::Page(static_cast<int32_t>(pageType)));
    page.AddComponent<PageTransitionPresenter>();
    return page;
}

Engine::GameObject& ViewFactory::Popup(Engine::Scene& scene, const std::string& name, MiniPopupType type,
                                       float cardWidth, float cardHeight) {
    auto& popup = scene.CreateObject(name);
    popup.SetActive(false);
    popup.rect.SetRect(0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT);
    popup.AddComponent<Engine::Animator>();
    popup.AddComponent<Render::Motion>(Render::MotionSet::Popup());
    auto& shade = Fill(popup, "Shade");
    Panel(shade, Palette::Shade(), 0);
    // The button is made for a popup of no type too; there it is left to the builder to wire.
    auto& shadeButton = shade.AddComponent<Engine::Button>();
    // A popup of no type is shown and hidden by its builder's own presenters.
    if (type != MiniPopupType::NONE) {
        auto& presenter = popup.AddComponent<MiniPopupPresenter>();
        presenter.type = type;
        presenter.closeTrigger = &shadeButton;
    }
    // Centres the card on the reference screen: a 660 by 1250 card starts at (30, 15). It comes
    // after the shade, so it lies over it.
    auto& card = Box(popup, "Card", (REFERENCE_WIDTH - cardWidth) / 2, (REFERENCE_HEIGHT - cardHeight) / 2, cardWidth,
                     cardHeight);
    Panel(card, Palette::Paper(), 28);
    return popup;
}

RewardTileElementView& ViewFactory::RewardTile(Engine::GameObject& parent, const std::string& name, float cx, float cy,
                                               float size, Engine::Color panel, float iconSize) {
    // The tile is laid out at iconSize and shrunk or grown as a whole. With size 36 and iconSize
    // 72 the scale is 0.5, and the corner goes to 18 left of and above the centre, since the drawn
    // tile is 36 across, not 72.
    const float scale = size / iconSize;
    auto& object = Box(parent, name, cx - size / 2, cy - size / 2, iconSize, iconSize);
    object.rect.localScale = {scale, scale};
    auto& view = object.AddComponent<RewardTileElementView>();
    view.animator = &object.AddComponent<Engine::Animator>();
    object.AddComponent<Render::Motion>(Render::MotionSet::Bounce(RewardTileElementView::DAMPING_TRIGGER, 0.3f));
    view.button = &object.AddComponent<Engine::Button>();
    view.canvasGroup = &object.AddComponent<Engine::CanvasGroup>();
    view.hint = &object.AddComponent<Engine::PointerHint>();

    auto& normal = Fill(object, "Normal");
    Panel(normal, panel, iconSize / 2);
    auto& collect = Fill(object, "Collect");
    Panel(collect, Palette::Good(), iconSize / 2);
    // The tile starts unpaid: the collect plate, the text and the badge are built but hidden, and
    // the view holds pointers to them.
    collect.SetActive(false);
    view.normalView = &normal;
    view.collectView = &collect;

    auto& icon = object.CreateChild("Icon");
    icon.rect.Anchor(0.5f, 0.5f, iconSize * 0.8f, iconSize * 0.8f);
    view.icon = &Sprite(icon, "");
    view.icon->raycastTarget = false;
    // A paid reward's icon flies from here to its counter.
    auto& flight = object.AddComponent<Render::FlightSource>();
    // The flight shares the tile's animator and damping trigger, so the trigger that bounces the
    // tile is also the one the flight is given.
    flight.animator = view.animator;
    flight.trigger = RewardTileElementView::DAMPING_TRIGGER;
    flight.icon = view.icon;
    view.textMesh = &Text(object, "Text", "", 28, Palette::Ink(), true);
    view.textMesh->gameObject().SetActive(false);

    // The badge sits on the lower right rim; on a small tile it keeps its own size and grows past it.
    const float badge = std::max(iconSize * 0.46f, REWARD_BADGE_SIZE / scale);
    auto& badgeObject = object.CreateChild("Badge");
    // At scale 1 the larger of 33.12 and 34 is taken, so the badge is 34. At scale 0.5 it is 68
    // here and 34 once drawn; at size 144 it is 34 here and 68 drawn, growing with the tile.
    badgeObject.rect.Anchor(0.84f, 0.84f, badge, badge);
    auto& rim = Panel(badgeObject, Palette::White(), 0);
    rim.shape = Engine::ImageShape::CIRCLE;
    rim.raycastTarget = false;
    auto& disc = Fill(badgeObject, "Disc");
    // Insets the disc by 8% of the badge on each side, which leaves the white circle below showing
    // as a rim.
    disc.rect.Stretch(badge * 0.08f, badge * 0.08f, badge * 0.08f, badge * 0.08f);
    auto& discImage = Panel(disc, Palette::Bad(), 0);
    discImage.shape = Engine::ImageShape::CIRCLE;
    discImage.raycastTarget = false;
    view.badgeText = &Text(badgeObject, "Text", "", badge * 0.72f, Palette::White(), true);
    badgeObject.SetActive(false);
    view.badge = &badgeObject;
    return view;
}

PageTransitionPresenter& ViewFactory::PagePresenter(Engine::GameObject& page) {
    auto* presenter = page.GetComponent<PageTransitionPresenter>();
    if (!presenter) throw std::logic_error("[ViewFactory] " + page.name() + " is not a page");
    return *presenter;
}

// A popup built with MiniPopupType::NONE carries no presenter, so asking for one throws here as
// well.
MiniPopupPresenter& ViewFactory::PopupPresenter(Engine::GameObject& popup) {
    auto* presenter = popup.GetComponent<MiniPopupPresenter>();
    if (!presenter) throw std::logic_error("[ViewFactory] " + popup.name() + " is not a popup");
    return *presenter;
}

}  // namespace App
