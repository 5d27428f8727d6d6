#include "app/FocusNavigator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/FocusRules.h"
#include "app/HeadlessGame.h"
#include "app/KeyBindings.h"
#include "engine/Button.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "render/Motion.h"
#include "render/PointerInput.h"
#include "render/Viewport.h"
#include "render/ViewLayout.h"

namespace App {
namespace {

const char* const kTutorialOverlay = "BoardPage/TutorialOverlay";

// A popup's main control when it has no other: its close button, which is focused but not clicked by a
// first Enter.
constexpr std::string_view kCloseDefault = "*/Card/Close";

// The main control of each screen, in the order they are looked for; "*" stands for any one name.
const std::array<std::string_view, 12> kDefaults = {
    "BoardPage/TutorialOverlay/Cutout/Hole",
    "InAppMessagePopup/Card/Button",
    "LoginPanel/Card/GuestButton",
    "SplashPage/SplashButton",
    "VictoryPopup/Card/NextButton",
    "DefeatPopup/Card/RetryButton",
    kCloseDefault,
    "StageSelectPage/Worlds/EnterButton",
    "BoardPage/RollButton",
    "BattlePage/SkipButton",
    "BattlePage/SpeedButton",
    "InventoryPage/Content/EquipButton",
};

// The controls that spend hearts (a stage's entry), diamonds or coins (a purchase's confirmation) or
// money (the store's completion) on their own.
const std::array<std::string_view, 5> kSpending = {
    "StageSelectPage/Worlds/EnterButton", "VictoryPopup/Card/NextButton", "DefeatPopup/Card/RetryButton",
    "ConfirmPopup/Card/Ok", "SandboxStorePopup/Card/CompleteButton",
};

// The splash page takes a tap anywhere; its ring goes around the prompt that says so.
constexpr std::string_view kSplashTap = "SplashPage/SplashButton";
const char* const kSplashPrompt = "SplashPage/TouchToStart";

// A popup still coming in may show no control yet: its calm default is looked for over this many frames.
constexpr int kLookForFrames = 90;

// Controls that lose something at once (giving a fight up): like the spending ones, the focus only goes
// there when the player moves it there.
const std::array<std::string_view, 1> kRisky = {"BattlePage/GiveupButton"};

bool IsCalm(const Engine::GameObject& object);

// A full-screen tap area (a shade, the splash's "click to start") is no place for a ring; such areas
// are reached by Escape and the screens' defaults.
constexpr float kLargestControl = 0.5f * Render::Viewport::kReferenceWidth * Render::Viewport::kReferenceHeight;

bool Matches(std::string_view pattern, std::string_view path) {
    while (true) {
        const size_t p = pattern.find('/'), q = path.find('/');
        const std::string_view head = pattern.substr(0, p), name = path.substr(0, q);
        if (head != "*" && head != name) return false;
        if (p == std::string_view::npos || q == std::string_view::npos) return p == q;
        pattern.remove_prefix(p + 1);
        path.remove_prefix(q + 1);
    }
}

template <size_t N>
bool MatchesAny(const std::array<std::string_view, N>& patterns, const std::string& path) {
    return std::any_of(patterns.begin(), patterns.end(), [&](std::string_view p) { return Matches(p, path); });
}

bool TakesClicks(const Engine::GameObject& object) {
    if (auto* button = object.GetComponent<Engine::Button>()) return button->IsClickable();
    if (auto* toggle = object.GetComponent<Engine::Toggle>()) return toggle->isActiveAndEnabled() && toggle->interactable;
    return false;
}

bool IsInside(const Engine::GameObject& object, const Engine::GameObject* root) {
    if (!root) return true;
    for (const auto* node = &object; node; node = node->parent())
        if (node == root) return true;
    return false;
}

bool IsVisible(const Engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    auto* motion = object.GetComponent<Render::Motion>();
    return !motion || (!motion->IsHidden() && motion->IsInteractive());
}

// Whether a tap somewhere on the control would reach it: not covered by what is drawn above it.
// The screen is all the screens on show cover, which a large interface scale makes taller than a window.
bool IsUncovered(const std::vector<Render::PlacedView>& views, const Render::PlacedView& view,
                 const Engine::Rect& screen) {
    const Engine::Rect& r = view.rect;
    const float x0 = std::max(r.x, screen.x), y0 = std::max(r.y, screen.y);
    const float x1 = std::min(r.x + r.width, screen.width), y1 = std::min(r.y + r.height, screen.height);
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;  // off the screen (a world panel swiped aside)
    for (const float fx : {0.5f, 0.2f, 0.8f})
        for (const float fy : {0.5f, 0.2f, 0.8f}) {
            const Engine::Vec2 point{x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy};
            if (Render::PointerInput::HandlerAt(views, point) == view.object) return true;
        }
    return false;
}

}  // namespace

const Engine::GameObject* FocusNavigator::Scope() const {
    const auto& roots = scene.Root().children();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (KeyBindings::IsPopupShown(**it)) return it->get();
    if (const auto* tutorial = scene.Find(kTutorialOverlay);
        tutorial && IsVisible(*tutorial) && HeadlessGame::IsReachable(*tutorial))
        return tutorial;
    return nullptr;
}

bool FocusNavigator::Spends(const Engine::GameObject& object) { return MatchesAny(kSpending, object.Path()); }

namespace {
bool IsCalm(const Engine::GameObject& object) {
    return !FocusNavigator::Spends(object) && !MatchesAny(kRisky, object.Path());
}
}  // namespace

std::vector<FocusNavigator::Control> FocusNavigator::Controls() const {
    scene.MakeCurrent();
    const Engine::GameObject* scope = Scope();
    const std::vector<Render::PlacedView> views = Render::ViewLayout::Collect(scene);
    const Engine::Vec2 content = Render::ViewLayout::Content(
        scene, Render::Viewport::FrameOf(Engine::DisplaySettings::UiScale(scene)));
    const Engine::Rect screen{0, 0, content.x, content.y};
    std::vector<Control> controls;
    for (const Render::PlacedView& view : views) {
        const Engine::GameObject& object = *view.object;
        if (!view.raycast || !view.interactable || !TakesClicks(object) || !IsInside(object, scope)) continue;
        if (object.name() == "Shade" || !HeadlessGame::IsReachable(object)) continue;
        if (view.rect.width * view.rect.height > kLargestControl && !MatchesAny(kDefaults, object.Path())) continue;
        if (!IsUncovered(views, view, screen)) continue;
        controls.push_back({view.object, view.rect});
    }
    return controls;
}

Engine::GameObject* FocusNavigator::Default(const std::vector<Control>& controls, bool calmOnly) const {
    for (std::string_view pattern : kDefaults)
        for (const Control& control : controls) {
            if (!Matches(pattern, control.object->Path())) continue;
            if (!calmOnly || IsCalm(*control.object)) return control.object;
        }
    // On a page the main control is named; in a popup any calm control will do.
    if (calmOnly && !Scope()) return nullptr;
    // In reading order, never first on what loses something at once.
    std::vector<Control> candidates;
    for (const Control& control : controls)
        if (calmOnly ? IsCalm(*control.object) : !MatchesAny(kRisky, control.object->Path())) candidates.push_back(control);
    std::vector<Engine::Rect> rects;
    for (const Control& control : candidates) rects.push_back(control.rect);
    const int first = FocusRules::First(rects);
    return first < 0 ? nullptr : candidates[first].object;
}

bool FocusNavigator::IsStillControl(const Engine::GameObject& object) const {
    return object.activeInHierarchy() && TakesClicks(object) && HeadlessGame::IsReachable(object) &&
           IsInside(object, Scope());
}

Engine::GameObject* FocusNavigator::Focused() const {
    if (!focused || Scope() != focusedScope) return nullptr;
    // Compared with the live controls before it is touched: the object may have been destroyed.
    for (const auto* object : scene.Root().GetComponentsInChildren<Engine::Button>(false))
        if (&object->gameObject() == focused) return IsStillControl(*focused) ? focused : nullptr;
    for (const auto* object : scene.Root().GetComponentsInChildren<Engine::Toggle>(false))
        if (&object->gameObject() == focused) return IsStillControl(*focused) ? focused : nullptr;
    return nullptr;
}

bool FocusNavigator::Focus(Engine::GameObject& object) {
    for (const Control& control : Controls()) {
        if (control.object != &object) continue;
        focused = &object;
        focusedScope = Scope();
        return true;
    }
    return false;
}

bool FocusNavigator::Move(InputIntent direction) {
    const std::vector<Control> controls = Controls();
    Engine::GameObject* current = Focused();
    const auto at = std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.object == current; });
    if (!ringShown || at == controls.end()) {
        // The first press shows where the focus is, or puts it on the screen's main control.
        ringShown = true;
        Engine::GameObject* target = at != controls.end() ? current : Default(controls, false);
        if (!target) return false;
        return Focus(*target);
    }
    std::vector<Engine::Rect> rects;
    for (const Control& control : controls) rects.push_back(control.rect);
    const int next = FocusRules::Next(rects, static_cast<int>(at - controls.begin()), direction);
    if (next < 0) return false;
    focused = controls[next].object;
    focusedScope = Scope();
    return true;
}

bool FocusNavigator::Activate() {
    Engine::GameObject* current = Focused();
    if (!current || !ringShown) {
        // Before the player has seen the ring, Enter clicks only a screen's calm main control (the
        // splash, the guest sign-in, a message card, the roll); anything else is first shown.
        ringShown = true;
        Engine::GameObject* target = current ? current : Default(Controls(), false);
        if (!target || !Focus(*target)) return false;
        const std::string path = target->Path();
        if (!MatchesAny(kDefaults, path) || Matches(kCloseDefault, path) || !IsCalm(*target)) return true;
        current = target;
    }
    scene.MakeCurrent();
    if (auto* button = current->GetComponent<Engine::Button>()) return button->Click();
    if (auto* toggle = current->GetComponent<Engine::Toggle>()) return toggle->Click();
    return false;
}

const Engine::GameObject* FocusNavigator::RingTarget() const {
    const Engine::GameObject* target = ringShown ? Focused() : nullptr;
    if (target && target->Path() == kSplashTap)
        if (const auto* prompt = scene.Find(kSplashPrompt); prompt && prompt->activeInHierarchy()) return prompt;
    return target;
}

void FocusNavigator::Refresh() {
    if (Focused()) return;
    // Looked for again only when the screen has changed under the focus, not every frame of a screen
    // that has no calm control.
    const Engine::GameObject* scope = Scope();
    if (scope != focusedScope || focused) lookFor = kLookForFrames;
    if (lookFor <= 0) return;
    --lookFor;
    focused = Default(Controls(), true);
    focusedScope = scope;
    if (focused) lookFor = 0;
}

}  // namespace App
