/*
 * Builds the common parts of the screens: each helper creates an object or adds components to one,
 * and returns a reference for the caller to adjust further. Box and Fill make plain objects, Panel
 * and Sprite give an object its image, and the text, icon and button helpers combine them. Page
 * and Popup make roots that are left inactive, so the caller can wire their presenters before
 * activating them; PagePresenter and PopupPresenter fetch those presenters again from the object.
 */
#include "app/ViewFactory.h"

#include <stdexcept>

#include "app/Palette.h"
#include "config/StringtableBasedText.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "shell/MiniPopupPresenter.h"
#include "shell/PageTransitionPresenter.h"

namespace App {

namespace {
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

Engine::Image& ViewFactory::Panel(Engine::GameObject& object, Engine::Color color, float cornerRadius) {
    auto& image = object.AddComponent<Engine::Image>();
    // A radius of zero or less gives a plain rectangle.
    image.shape = cornerRadius > 0 ? Engine::ImageShape::ROUNDED : Engine::ImageShape::RECT;
    image.cornerRadius = cornerRadius;
    image.color = color;
    return image;
}

Engine::Image& ViewFactory::Sprite(Engine::GameObject& object, const std::string& sprite, Engine::Color tint) {
    auto& image = object.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = tint;
    image.preserveAspect = true;
    return image;
}

// Shows fixed text across the whole parent; LocalText is the one for a text that has a string key
// and its own position.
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
    // Adds a new component on each call, so a label should be localised only once.
    label.gameObject().AddComponent<StringtableBasedText>().stringKey = key;
    return label;
}

Engine::Label& ViewFactory::LocalText(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                      float x, float y, float width, float height, float fontSize, Engine::Color color,
                                      bool bold) {
    auto& box = Box(parent, name, x, y, width, height);
    auto& label = box.AddComponent<Engine::Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    // The key itself stands as the text until something replaces it.
    label.SetText(key);
    return Localise(label, key);
}

// Here x and y are the centre, unlike in Box, where they are the corner: size 40 at (100, 60)
// gives a box starting at (80, 40).
Engine::Image& ViewFactory::Icon(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                 float x, float y, float size) {
    auto& object = Box(parent, name, x - size / 2, y - size / 2, size, size);
    auto& image = Sprite(object, sprite);
    // The icon must not catch clicks meant for a button it lies on.
    image.raycastTarget = false;
    return image;
}

// Corner radius and font size follow from the height: a button 90 high gets a radius of 30 and
// text of 37.8. The caption label sits in the child "Text", so code that holds only the button,
// such as CaptionOf in the rating overlay, has to search its children to change the caption.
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
    // Switched off before any component is added, so that none of them wakes before the builder
    // has finished wiring the page.
    page.SetActive(false);
    page.rect.SetRect(0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT);
    page.AddComponent<Engine::Animator>();
    // The motion set takes the page as a plain number, so the numeric values of PageType matter
    // here.
    page.AddComponent<Render::Motion>(Render::MotionSet::Page(static_cast<int32_t>(pageType)));
    page.AddComponent<PageTransitionPresenter>();
    return page;
}

// Makes a full-screen shade with a centred card above it. The returned object is the root, so
// contents have to be added to its child "Card", a name ScreenshotTour also looks up.
Engine::GameObject& ViewFactory::Popup(Engine::Scene& scene, const std::string& name, MiniPopupType type,
                                       float cardWidth, float cardHeight) {
    auto& popup = scene.CreateObject(name);
    popup.SetActive(false);
    popup.rect.SetRect(0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT);
    popup.AddComponent<Engine::Animator>();
    popup.AddComponent<Render::Motion>(Render::MotionSet::Popup());
    auto& shade = Fill(popup, "Shade");
    Panel(shade, Palette::Shade(), 0);
    // The shade gets a button for every type, but it is wired as the close trigger only when a
    // presenter is added below. For a popup of type NONE the builder has to subscribe to it itself
    // if a click there should do something.
    auto& shadeButton = shade.AddComponent<Engine::Button>();
    // A popup of no type is shown and hidden by its builder's own presenters.
    if (type != MiniPopupType::NONE) {
        auto& presenter = popup.AddComponent<MiniPopupPresenter>();
        presenter.type = type;
        presenter.closeTrigger = &shadeButton;
    }
    // Centres the card: a width of 600 gives x = (720 - 600) / 2 = 60.
    auto& card = Box(popup, "Card", (REFERENCE_WIDTH - cardWidth) / 2, (REFERENCE_HEIGHT - cardHeight) / 2, cardWidth,
                     cardHeight);
    Panel(card, Palette::Paper(), 28);
    return popup;
}

PageTransitionPresenter& ViewFactory::PagePresenter(Engine::GameObject& page) {
    auto* presenter = page.GetComponent<PageTransitionPresenter>();
    // Throws instead of returning null, so a wrong object passed by a builder shows up while the
    // scene is built and not at a later use.
    if (!presenter) throw std::logic_error("[ViewFactory] " + page.name() + " is not a page");
    return *presenter;
}

// Works only for popups created with a type; one made with MiniPopupType::NONE has no such
// presenter and ends in the exception, unless the caller has added one.
MiniPopupPresenter& ViewFactory::PopupPresenter(Engine::GameObject& popup) {
    auto* presenter = popup.GetComponent<MiniPopupPresenter>();
    if (!presenter) throw std::logic_error("[ViewFactory] " + popup.name() + " is not a popup");
    return *presenter;
}

}  // namespace App
