#include "app/KeyBindings.h"

#include "app/HeadlessGame.h"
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

// The board page shows its four boards at once; only the world carousel is swiped.
// The tutorial's highlighted area and skip button, and the message card's button.
const char* const kTutorialOverlay = "BoardPage/TutorialOverlay";
const char* const kTutorialTrigger = "BoardPage/TutorialOverlay/Cutout/Hole";
const char* const kTutorialSkip = "BoardPage/TutorialOverlay/Hint/SkipButton";
const char* const kMessageButton = "InAppMessagePopup/Card/Button";

const std::vector<std::string> kSwipeAreas = {"StageSelectPage/Worlds/Carousel"};

std::vector<std::string> DiceSlot(int slot) { return {"BoardPage/DiceTable/Dice" + std::to_string(slot)}; }

bool IsVisible(const Engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    auto* motion = object.GetComponent<Render::Motion>();
    return !motion || (!motion->IsHidden() && motion->IsInteractive());
}

// The topmost popup on show; null when none. It keeps the screens below out of reach.
const Engine::GameObject* TopPopup(Engine::Scene& scene) {
    const auto& roots = scene.Root().children();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (KeyBindings::IsPopupShown(**it)) return it->get();
    return nullptr;
}

bool ClickFirst(Engine::Scene& scene, const std::vector<std::string>& paths) {
    auto* target = KeyBindings::FirstClickable(scene, paths);
    if (!target) return false;
    if (auto* button = target->GetComponent<Engine::Button>()) return button->Click();
    if (auto* toggle = target->GetComponent<Engine::Toggle>()) return toggle->Click();
    return false;
}

}  // namespace

const std::vector<KeyBindings::Binding>& KeyBindings::Defaults() {
    static const std::vector<Binding> bindings = [] {
        std::vector<Binding> list = {
            // Space is mashed: it never reaches a button that spends a heart, diamonds or coins.
            {"Space", {kTutorialTrigger, kMessageButton, "BoardPage/RollButton", "BattlePage/SkipButton", "SplashPage/SplashButton"}, {}, 0},
            {"Return",
             {kTutorialTrigger, kMessageButton, "StageSelectPage/Worlds/EnterButton", "SplashPage/SplashButton", "VictoryPopup/Card/NextButton",
              "DefeatPopup/Card/RetryButton", "LoginPanel/Card/GuestButton"},
             {},
             0},
            {"Left", {}, kSwipeAreas, kKeySwipe},
            {"A", {}, kSwipeAreas, kKeySwipe},
            {"Right", {}, kSwipeAreas, -kKeySwipe},
            {"D", {}, kSwipeAreas, -kKeySwipe},
            {"Escape", {kTutorialSkip, kMessageButton, "BoardPage/GiveupButton", "BattlePage/GiveupButton"}, {}, 0},
        };
        for (int slot = 0; slot < 6; ++slot) list.push_back({std::to_string(slot + 1), DiceSlot(slot), {}, 0});
        return list;
    }();
    return bindings;
}

void KeyBindings::Install(Render::KeyMap& keys, Engine::Scene& scene, Render::PointerInput& pointer) {
    for (const Binding& binding : Defaults())
        keys.Bind(binding.key, [&binding, &scene, &pointer] {
            // A key must never end the game: what its action throws is logged, as the frame loop does.
            Engine::FaultGuard::Run("KeyBindings", "key " + binding.key,
                                    [&] { Activate(binding, scene, pointer); });
        });
}

bool KeyBindings::Activate(const Binding& binding, Engine::Scene& scene, Render::PointerInput& pointer) {
    scene.MakeCurrent();
    if (const Engine::GameObject* popup = TopPopup(scene)) {
        // Only the popup's own buttons; Escape closes it the way a tap beside its card does.
        const std::string root = popup->name();
        std::vector<std::string> inside;
        for (const std::string& path : binding.buttons)
            if (path.rfind(root + "/", 0) == 0) inside.push_back(path);
        if (binding.key == "Escape")
            inside.insert(inside.end(), {root + "/Card/Close", root + "/Card/CloseButton", root + "/Card/BackButton",
                                         root + "/Shade"});
        return ClickFirst(scene, inside);
    }
    if (const auto* tutorial = scene.Find(kTutorialOverlay); tutorial && IsVisible(*tutorial) &&
                                                            HeadlessGame::IsReachable(*tutorial)) {
        // The tutorial covers its page: only its highlight and its skip button answer.
        std::vector<std::string> inside;
        for (const std::string& path : binding.buttons)
            if (path.rfind(std::string(kTutorialOverlay) + "/", 0) == 0) inside.push_back(path);
        return ClickFirst(scene, inside);
    }
    if (ClickFirst(scene, binding.buttons)) return true;
    for (const std::string& path : binding.swipeAreas) {
        auto* area = scene.Find(path);
        if (area && area->activeInHierarchy() && HeadlessGame::IsReachable(*area))
            return Swipe(*area, binding.swipeDistance, pointer);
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
