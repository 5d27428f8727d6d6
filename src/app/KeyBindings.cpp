#include "app/KeyBindings.h"

#include "app/FocusNavigator.h"
#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "engine/Button.h"
#include "engine/FaultGuard.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "render/KeyMap.h"
#include "render/Motion.h"
#include "render/PointerInput.h"
#include "render/ViewLayout.h"

namespace App {
namespace {

// Long enough for any swipe threshold, short enough to stay on the drag area.
constexpr float kKeySwipe = 200;

// The tutorial's highlighted area and skip button, and the message card's button.
const char* const kTutorialTrigger = "BoardPage/TutorialOverlay/Cutout/Hole";
const char* const kTutorialSkip = "BoardPage/TutorialOverlay/Hint/SkipButton";
const char* const kMessageButton = "InAppMessagePopup/Card/Button";

// The board page shows its four boards at once; only the world carousel is swiped.
const char* const kWorldCarousel = "StageSelectPage/Worlds/Carousel";
const char* const kEnterButton = "StageSelectPage/Worlds/EnterButton";
const char* const kSettingButton = "StageSelectPage/Status/Setting";
const char* const kSettingPopup = "SettingPopup";

const std::vector<std::string> kEscapeButtons = {kTutorialSkip, kMessageButton, "BoardPage/GiveupButton",
                                                 "BattlePage/GiveupButton"};

std::vector<std::string> DiceSlot(int slot) { return {"BoardPage/DiceTable/Dice" + std::to_string(slot)}; }

bool IsVisible(const Engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    auto* motion = object.GetComponent<Render::Motion>();
    return !motion || (!motion->IsHidden() && motion->IsInteractive());
}

bool ClickFirst(Engine::Scene& scene, const std::vector<std::string>& paths) {
    auto* target = KeyBindings::FirstClickable(scene, paths);
    if (!target) return false;
    if (auto* button = target->GetComponent<Engine::Button>()) return button->Click();
    if (auto* toggle = target->GetComponent<Engine::Toggle>()) return toggle->Click();
    return false;
}

// The buttons of a key, kept to the topmost popup or the tutorial when one is up. Escape also closes
// a popup the way a tap beside its card does.
bool ClickWithin(Engine::Scene& scene, const FocusNavigator& focus, const std::vector<std::string>& buttons,
                 bool backOut) {
    if (const Engine::GameObject* scope = focus.Scope()) {
        const std::string root = scope->Path();
        std::vector<std::string> inside;
        for (const std::string& path : buttons)
            if (path.rfind(root + "/", 0) == 0) inside.push_back(path);
        if (backOut && scope->parent() == &scene.Root())
            inside.insert(inside.end(), {root + "/Card/Close", root + "/Card/CloseButton", root + "/Card/BackButton",
                                         root + "/Shade"});
        return ClickFirst(scene, inside);
    }
    return ClickFirst(scene, buttons);
}

// The world carousel, when the stage-select page is the screen the player is on.
Engine::GameObject* WorldCarousel(Engine::Scene& scene, const FocusNavigator& focus) {
    if (focus.Scope()) return nullptr;
    auto* area = scene.Find(kWorldCarousel);
    return area && area->activeInHierarchy() && HeadlessGame::IsReachable(*area) ? area : nullptr;
}

bool SwipeWorlds(Engine::Scene& scene, const FocusNavigator& focus, Render::PointerInput& pointer, bool next) {
    auto* area = WorldCarousel(scene, focus);
    return area && KeyBindings::Swipe(*area, next ? -kKeySwipe : kKeySwipe, pointer);
}

bool OpenSettings(Engine::Scene& scene, const FocusNavigator& focus) {
    if (const Engine::GameObject* scope = focus.Scope()) {
        // The key closes the settings it opened; any other popup keeps the input to itself.
        return scope->name() == kSettingPopup && ClickWithin(scene, focus, {}, true);
    }
    if (ClickFirst(scene, {kSettingButton})) return true;
    // The pages without a settings button of their own open them as that button does.
    AppState* app = GlobalModel::AppState();
    if (!app) return false;
    const PageType page = app->CurrentPage();
    if (page != PageType::INGMAE_BOARD && page != PageType::SHOP && page != PageType::INVENTORY) return false;
    app->SetCurrentPopup(MiniPopupType::SETTING);
    return true;
}

bool IsTile(const Engine::GameObject* object) { return object && object->name().rfind("Tile", 0) == 0; }

}  // namespace

const std::vector<KeyBindings::Binding>& KeyBindings::Defaults() {
    static const std::vector<Binding> bindings = [] {
        std::vector<Binding> list = {
            // Space is mashed: it never reaches a button that spends a heart, diamonds or coins.
            {"Space", {kTutorialTrigger, kMessageButton, "BoardPage/RollButton", "BattlePage/SkipButton", "SplashPage/SplashButton"},
             InputIntent::QUICK},
            {"Return", {}, InputIntent::ACTIVATE},
            {"Keypad Enter", {}, InputIntent::ACTIVATE},
            {"Escape", {}, InputIntent::BACK},
            {"Up", {}, InputIntent::UP, true},
            {"Down", {}, InputIntent::DOWN, true},
            {"Left", {}, InputIntent::LEFT, true},
            {"Right", {}, InputIntent::RIGHT, true},
            {"A", {}, InputIntent::PREVIOUS},
            {"D", {}, InputIntent::NEXT},
            {"F2", {}, InputIntent::SETTINGS},
            {"O", {}, InputIntent::SETTINGS},
        };
        for (int slot = 0; slot < 6; ++slot) list.push_back({std::to_string(slot + 1), DiceSlot(slot), std::nullopt});
        return list;
    }();
    return bindings;
}

void KeyBindings::Install(Render::KeyMap& keys, Engine::Scene& scene, Render::PointerInput& pointer,
                          FocusNavigator& focus) {
    for (const Binding& binding : Defaults()) {
        auto action = [&binding, &scene, &pointer, &focus] {
            // A key must never end the game: what its action throws is logged, as the frame loop does.
            Engine::FaultGuard::Run("KeyBindings", "key " + binding.key,
                                    [&] { Activate(binding, scene, pointer, focus); });
        };
        binding.repeats ? keys.BindRepeating(binding.key, action) : keys.Bind(binding.key, action);
    }
}

bool KeyBindings::Activate(const Binding& binding, Engine::Scene& scene, Render::PointerInput& pointer,
                           FocusNavigator& focus) {
    if (binding.intent) return Perform(*binding.intent, scene, pointer, focus);
    scene.MakeCurrent();
    focus.Refresh();
    if (!ClickWithin(scene, focus, binding.buttons, false)) return false;
    // A die chosen by its number takes the focus, so the arrows go on from the dice; a focused tile
    // keeps it, so a pair is picked without leaving the tile.
    if (auto* die = FirstClickable(scene, binding.buttons); die && !IsTile(focus.Focused()) &&
                                                           binding.key != "Space") {
        focus.Focus(*die);
        focus.ShowRing(true);
    }
    return true;
}

bool KeyBindings::Perform(InputIntent intent, Engine::Scene& scene, Render::PointerInput& pointer,
                          FocusNavigator& focus) {
    scene.MakeCurrent();
    focus.Refresh();
    switch (intent) {
        case InputIntent::UP:
        case InputIntent::DOWN: return focus.Move(intent);
        case InputIntent::LEFT:
        case InputIntent::RIGHT: {
            // On the stage-select page the world is changed from its Play button (or with nothing
            // focused), and wherever no control lies that way.
            const Engine::GameObject* focused = focus.Focused();
            const bool onWorld = !focused || focused == scene.Find(kEnterButton);
            if (onWorld && WorldCarousel(scene, focus)) return SwipeWorlds(scene, focus, pointer, intent == InputIntent::RIGHT);
            return focus.Move(intent) || SwipeWorlds(scene, focus, pointer, intent == InputIntent::RIGHT);
        }
        case InputIntent::PREVIOUS:
        case InputIntent::NEXT: return SwipeWorlds(scene, focus, pointer, intent == InputIntent::NEXT);
        case InputIntent::ACTIVATE: return focus.Activate();
        case InputIntent::BACK: return ClickWithin(scene, focus, kEscapeButtons, true);
        case InputIntent::SETTINGS: return OpenSettings(scene, focus);
        case InputIntent::QUICK:
            for (const Binding& binding : Defaults())
                if (binding.key == "Space") return ClickWithin(scene, focus, binding.buttons, false);
            return false;
    }
    return false;
}

Engine::GameObject* KeyBindings::FirstClickable(Engine::Scene& scene, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto* object = scene.Find(path);
        if (!object || !HeadlessGame::IsReachable(*object)) continue;
        if (auto* button = object->GetComponent<Engine::Button>(); button && button->IsClickable()) return object;
        if (auto* toggle = object->GetComponent<Engine::Toggle>(); toggle && toggle->isActiveAndEnabled()) return object;
    }
    return nullptr;
}

bool KeyBindings::Swipe(Engine::GameObject& area, float distance, Render::PointerInput& pointer) {
    for (const Render::PlacedView& view : Render::ViewLayout::Collect(area.scene())) {
        if (view.object != &area) continue;
        const Engine::Vec2 centre = view.rect.Center();
        pointer.Press({centre.x - distance / 2, centre.y});
        pointer.Move(centre);
        pointer.Release({centre.x + distance / 2, centre.y});
        return true;
    }
    return false;
}

bool KeyBindings::IsPopupShown(const Engine::GameObject& root) {
    // A root switched off shows nothing: most roots are, so that is asked first.
    if (!root.activeInHierarchy()) return false;
    const std::string& name = root.name();
    // Every popup, dialog and overlay of the game is built around a shade that keeps the screen below
    // out of reach.
    const bool popup = name == "LoginPanel" || (name.size() > 5 && name.compare(name.size() - 5, 5, "Popup") == 0) ||
                       root.Find("Shade") != nullptr;
    if (!popup || !IsVisible(root)) return false;
    // Some popups stay open and show or hide only their card (the battle results).
    const auto* card = root.Find("Card");
    return !card || IsVisible(*card);
}

}  // namespace App
