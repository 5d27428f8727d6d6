#pragma once
// How one screen (a page, a popup, an overlay: a root of the scene) is laid out again for the reference
// width of a large interface scale, 720/s pixels at scale s, so that it never needs panning sideways:
// its arrangement moves, resizes and scales the screen's views for the width and gives the height the
// screen then takes (it scrolls up and down when taller than the window). Every rectangle and activity
// it changes is kept as built, and each layout starts again from the built one, so at the full width
// (100%) the screen is exactly as built. ReflowDirector applies every screen's reflow when the scale
// changes.
//
// Screens without an arrangement of their own: a popup's card is centred and scaled down to fit the
// width, pinned to the window's view (FitCard); an overlay takes the width and the frame's height
// (FitFrame), and a page stays at 720 pixels (it only zooms: the window pans over it both ways).
// A pinned screen (the tip toast) moves with the window's scrolling, so it is always in sight.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ReflowLayout.h"
#include "engine/RectTransform.h"

namespace Engine {
class GameObject;
class Label;
}

namespace App {

class ScreenReflow : public Engine::Component {
public:
    static constexpr float FULL_WIDTH = 720;
    static constexpr float FULL_HEIGHT = 1280;

    // Lays the screen's views out for the width (less than 720) and returns the height the screen takes;
    // the screen's root is then given the width and that height (at least the frame's).
    using Arrange = std::function<float(ScreenReflow& reflow, float width, float frameHeight)>;
    Arrange arrange;

    // Kept at the top of what the window shows while the page under it scrolls.
    bool pinned = false;
    // For an arrangement: pins the screen for this layout only (a popup whose card fits the frame).
    void PinToView() { pinnedNow = true; }

    // The screen as built at 720, else laid out for the width. The frame is what a window shows at once.
    void Apply(float width, float frameHeight);
    // Lays the screen out again as it was last (after the screen made new views, such as a panel per
    // world once the settings are known).
    void Reapply() { Apply(appliedWidth, frame); }
    float Width() const { return appliedWidth; }

    // --- For arrangements ---
    // The object's rectangle to change; its built one is kept on the first change.
    Engine::RectTransform& Edit(Engine::GameObject& object);
    // Placed at the layout's rectangle for it: top-left corner there (from its parent's top-left), its
    // size as it is now, scaled by the layout's scale. For views placed by a fixed rectangle (Box).
    void Put(Engine::GameObject& object, const Engine::ReflowLayout::Placed& placed);
    // Moved to (x, y) of its parent, keeping its size; scaled by `scale` about its top-left corner.
    void Place(Engine::GameObject& object, float x, float y, float scale = 1);
    // Moved by (dx, dy), keeping everything else.
    void Shift(Engine::GameObject& object, float dx, float dy);
    // Resized, keeping its top-left corner.
    void Resize(Engine::GameObject& object, float width, float height);
    // The named parts one under the other from (x, y), each `across` wide and as tall as built, `gap`
    // apart (a popup's buttons); returns the y under the last.
    float StackAcross(const std::vector<std::string>& paths, float x, float y, float across, float gap);
    // Shown or hidden for this layout only.
    void Show(Engine::GameObject& object, bool shown);
    // A descendant of the screen by path; throws std::logic_error when missing (a renamed view).
    Engine::GameObject& Part(const std::string& path) const;
    // How tall the label's text stands wrapped to `width` at its font size: its lines (each of its own
    // lines wrapped) estimated from the letters, Latin about half the font size wide, Hangul and other wide
    // letters about the full size. For boxes made as tall as their text.
    static float TextHeight(const Engine::Label& label, float width);
    static float TextHeight(const std::string& text, float fontSize, float width, bool wrap = true);

    // --- Arrangements for screens of no arrangement of their own ---
    // A popup's card (the root's child "Card") centred in the frame, scaled down to fit the width; the
    // root (and its shade) as tall as the frame and pinned to the window's view, so it opens where the
    // player is on a scrolled page. A card taller than the frame takes a root as tall, scrolled over.
    static float FitCard(ScreenReflow& reflow, float width, float frameHeight);
    // The root takes the width and the frame's height; its views keep their places (the reward tip's
    // bubble, placed by the tile it explains).
    static float FitFrame(ScreenReflow& reflow, float width, float frameHeight);
    // The whole 720x1280 screen scaled down to the width (a cover over the frame).
    static float FitWhole(ScreenReflow& reflow, float width, float frameHeight);

protected:
    void Update() override;
    // Follows the window's scrolling, which only a window changes: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void Restore();

    float appliedWidth = FULL_WIDTH;
    bool pinnedNow = false;
    float frame = FULL_HEIGHT;
    float pinnedTop = 0;
    std::vector<std::pair<Engine::GameObject*, Engine::RectTransform>> builtRects;
    std::vector<std::pair<Engine::GameObject*, bool>> builtActivity;
};

}  // namespace App
