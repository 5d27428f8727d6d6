#pragma once
// Playing with the keyboard (and, through the same intents, the gamepad). Most keys stand for an
// intent the focus navigator carries out; a few stand for buttons of the screens: pressing one clicks
// the first of its buttons a player could tap now (active, interactable, not on a hidden page or popup),
// exactly as a tap would, so every rule stays with the presenters.
//   Arrow keys   move the focus ring over the buttons, dice and tiles (pad: D-pad, left stick); on the
//                world's Play button Left/Right change the world
//   Enter        click the focused control (pad A); with nothing focused it only shows the ring
//   Escape       close or cancel the topmost popup (a result popup goes back), else ask to leave the
//                stage; skip the tutorial (pad B)
//   F2, O        open (or close) the settings (pad Start)
//   A / D        the previous or next world (pad shoulders)
//   Space        roll; on the battle page skip the fight; next tutorial hint; next message card; never
//                anything that spends hearts or money (pad X)
//   1 .. 6       select the die of that place (and focus it, unless a tile is focused)
// While a popup, dialog or overlay is shown only the topmost one's own buttons answer; while the tutorial
// is up only its highlight and its skip button do.
//   F11          full screen (bound by the window)

#include <optional>
#include <string>
#include <vector>

#include "app/InputIntent.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Render {
class KeyMap;
class PointerInput;
}  // namespace Render

namespace App {

class FocusNavigator;

class KeyBindings {
public:
    // A key and what it does: an intent, or buttons tried in order.
    struct Binding {
        std::string key;
        std::vector<std::string> buttons;
        std::optional<InputIntent> intent;
        bool repeats = false;  // held down, the key repeats (the arrows)
    };

    static const std::vector<Binding>& Defaults();

    // Binds every default key into the key map.
    static void Install(Render::KeyMap& keys, Engine::Scene& scene, Render::PointerInput& pointer,
                        FocusNavigator& focus);

    // --- Acting ---
    // What the key does now; false when it did nothing.
    static bool Activate(const Binding& binding, Engine::Scene& scene, Render::PointerInput& pointer,
                         FocusNavigator& focus);
    // Carries out an intent of a key or a pad button; false when it did nothing.
    static bool Perform(InputIntent intent, Engine::Scene& scene, Render::PointerInput& pointer, FocusNavigator& focus);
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
