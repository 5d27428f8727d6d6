#pragma once
// Playing with the keyboard. Each key stands for buttons of the screens: pressing it clicks the first
// of its buttons a player could tap now (active, interactable, not on a hidden page or popup), exactly
// as a tap would, so every rule stays with the presenters.
//   Space        roll; on the battle page skip the fight; next tutorial hint; next message card; never
//                anything that spends hearts or money
//   1 .. 6       select the dice of that place
//   Left/Right, A/D   swipe the worlds (stage select) or the boards (board page)
//   Enter        enter the focused world's stage; tap to start on the splash page; on a result popup
//                the next stage or the retry
//   Escape       close or cancel the topmost popup (a result popup goes back), else ask to leave the
//                stage; skip the tutorial
// While a popup, dialog or overlay is shown only the topmost one's own buttons answer; while the tutorial
// is up only its highlight (Space, Enter) and its skip button (Escape) do.
//   F11          full screen (bound by the window)

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Render {
class KeyMap;
class PointerInput;
}  // namespace Render

namespace App {

class KeyBindings {
public:
    // A key and what it does: buttons tried in order, else a swipe drawn across a drag area.
    struct Binding {
        std::string key;
        std::vector<std::string> buttons;
        std::vector<std::string> swipeAreas;
        float swipeDistance = 0;  // reference pixels, negative to the left
    };

    static const std::vector<Binding>& Defaults();

    // Binds every default key into the key map; swipes are drawn through the pointer.
    static void Install(Render::KeyMap& keys, Engine::Scene& scene, Render::PointerInput& pointer);

    // --- Acting ---
    // Clicks the first button of the binding a player could tap now; false when none could.
    static bool Activate(const Binding& binding, Engine::Scene& scene, Render::PointerInput& pointer);
    // The first of the paths whose button would take a click now; null when none.
    static Engine::GameObject* FirstClickable(Engine::Scene& scene, const std::vector<std::string>& paths);
    // A press, a move and a release across the middle of the object: a swipe of the given length.
    static bool Swipe(Engine::GameObject& area, float distance, Render::PointerInput& pointer);

    // --- Popups ---
    // Whether the root is a popup (named "...Popup", or the login panel) that a player sees now: the
    // root and its card (when it has one) are active and not hidden by their motions.
    static bool IsPopupShown(const Engine::GameObject& root);
};

}  // namespace App
