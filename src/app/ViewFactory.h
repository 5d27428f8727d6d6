#pragma once
// Small builders the scene description lays out its views with, in reference pixels (720×1280, origin
// at the top-left of the parent): a placed object, a panel, a text, a button with a caption, an icon, a
// page and a popup with their motions. Keeps the pages in one look and their code short.

#include <cstdint>
#include <string>

#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "engine/Geometry.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace Engine

namespace App {

class MiniPopupPresenter;
class PageTransitionPresenter;
class RewardTileElementView;

class ViewFactory {
public:
    // --- Placement ---
    // An empty object at (x, y) from the parent's top-left corner with the given size.
    static Engine::GameObject& Box(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                                   float height);
    // An empty object filling the parent.
    static Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name);

    // --- Looks ---
    // A rounded panel drawn on the object.
    static Engine::Image& Panel(Engine::GameObject& object, Engine::Color color, float cornerRadius = 18);
    // A painted sprite on the object (see the sprite painters), tinted.
    static Engine::Image& Sprite(Engine::GameObject& object, const std::string& sprite,
                                 Engine::Color tint = Engine::Color{});
    // A text child filling the object (or placed with Box first).
    static Engine::Label& Text(Engine::GameObject& parent, const std::string& name, const std::string& text,
                               float fontSize, Engine::Color color, bool bold = false);
    // Keeps the label's text the localised text of the key, also when the language changes.
    static Engine::Label& Localise(Engine::Label& label, const std::string& key);
    // A localised label at (x, y) of the parent with the given size.
    static Engine::Label& LocalText(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                    float x, float y, float width, float height, float fontSize, Engine::Color color,
                                    bool bold = false);
    // An icon child of the given size, centred at (x, y) of the parent.
    static Engine::Image& Icon(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               float x, float y, float size);

    // --- Board parts ---
    // The size reward icons are painted at by the icon table.
    static constexpr float REWARD_ICON_SIZE = 72;
    // The number badge of a reward tile never draws smaller than this, in reference pixels, however
    // small the tile: half of it at the smallest window.
    static constexpr float REWARD_BADGE_SIZE = 34;
    // A reward tile centred at (cx, cy), `size` across: a round plate of the panel colour behind the
    // reward's icon (green once paid), the number badge of a numbered reward, and the hint of what it
    // pays while pointed at. Built at iconSize and scaled whole to size.
    static RewardTileElementView& RewardTile(Engine::GameObject& parent, const std::string& name, float cx, float cy,
                                             float size, Engine::Color panel, float iconSize = REWARD_ICON_SIZE);

    // --- Controls ---
    // A rounded button with a caption child named "Text".
    static Engine::Button& CaptionButton(Engine::GameObject& parent, const std::string& name, float x, float y,
                                         float width, float height, const std::string& caption, Engine::Color color,
                                         Engine::Color textColor);

    // --- Pages and popups ---
    // Roots are made inactive so presenters can be wired before they wake; SceneDescription::BuildPages
    // activates every root once all screens are built.
    // A full-screen page shown while the animator integer "PageType" is pageType. Carries a
    // PageTransitionPresenter, so the page follows AppState::CurrentPage by itself.
    static Engine::GameObject& Page(Engine::Scene& scene, const std::string& name, PageType pageType);
    // A full-screen popup root shown while its animator bool "isOpened" holds: a shade (named "Shade",
    // with a button) and a centred card (named "Card") of the size. Carries a MiniPopupPresenter of the
    // type, so it opens while AppState::CurrentPopup is the type; a tap on the shade closes it. To add
    // a close button, or to keep the popup open on a shade tap:
    //   auto& presenter = ViewFactory::PopupPresenter(popup);
    //   presenter.closeButtonTrigger = &ViewFactory::CaptionButton(card, "Close", ...);
    //   presenter.closeTrigger = nullptr;
    // A popup of MiniPopupType::NONE gets no presenter: its builder opens and closes it.
    static Engine::GameObject& Popup(Engine::Scene& scene, const std::string& name, MiniPopupType type,
                                     float cardWidth, float cardHeight);
    // The presenters Page and Popup attached; throw std::logic_error on an object made otherwise.
    static PageTransitionPresenter& PagePresenter(Engine::GameObject& page);
    static MiniPopupPresenter& PopupPresenter(Engine::GameObject& popup);
};

}  // namespace App
