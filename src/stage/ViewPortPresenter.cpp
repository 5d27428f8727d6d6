#include "stage/ViewPortPresenter.h"

#include <cmath>
#include <string>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"
#include "stage/SwipeInputView.h"
#include "tween/Tweener.h"

namespace App {

namespace {

// The object's rectangle on screen; the scene root stands for the whole 720x1280 reference layout.
Engine::Rect RectOf(const Engine::GameObject& object) {
    // Ends the recursion; any other object first needs its parent's rectangle, so the whole chain
    // up to the root is worked out on each call.
    if (!object.parent()) return Engine::Rect{0, 0, 720, 1280};
    return object.rect.ComputeRect(RectOf(*object.parent()));
}

// Sets the size the object's anchors add to, so that its rectangle ends up with this width and height
// inside its parent's rectangle.
void ResizeTo(Engine::GameObject& object, const Engine::Rect& parent, float width, float height) {
    auto& rect = object.rect;
    rect.sizeDelta = {width - (rect.anchorMax.x - rect.anchorMin.x) * parent.width,
                      height - (rect.anchorMax.y - rect.anchorMin.y) * parent.height};
}

// Goes depth first in child order and also searches below a match. The name must contain "View"
// followed by a space, so renaming an object can drop it from the list.
void CollectViews(const Engine::GameObject& object, std::vector<Engine::LayoutElement*>& found) {
    for (const auto& child : object.children()) {
        if (child->name().find("View ") != std::string::npos) {
            if (auto* element = child->GetComponent<Engine::LayoutElement>()) found.push_back(element);
        }
        CollectViews(*child, found);
    }
}

}  // namespace

// Clearing first keeps a repeated call from listing views twice. Views added to the hierarchy
// later are not sized until this runs again.
void ViewPortPresenter::ListUpViewPortList() {
    viewList.clear();
    CollectViews(gameObject(), viewList);
}

float ViewPortPresenter::TargetPosition(int32_t _world) const { return TargetPosition(RectOf(gameObject()), _world); }

float ViewPortPresenter::TargetPosition(const Engine::Rect& own, int32_t _world) {
    return -own.width * static_cast<float>(_world);
}

void ViewPortPresenter::OnEnable() {
    if (auto* app = GlobalModel::AppState()) {
        // DistinctUntilChanged keeps other changes of the app state from restarting the slide and
        // its sound.
        app->AsObservable()
            .Select([](AppState* state) { return state->FocusedWorld(); })
            .DistinctUntilChanged()
            .Subscribe([this](int32_t world) { SlideTo(world); })
            .AddTo(this);
    }
    if (trigger) {
        trigger->AsObservable()
            .Subscribe([](Direction direction) {
                auto* state = GlobalModel::AppState();
                if (!state) return;
                // A swipe to the right pulls in the world on the left, so the index goes down, in
                // keeping with TargetPosition.
                if (direction == Direction::RIGHT) state->SetFocusedWorld(state->FocusedWorld() - 1);
                if (direction == Direction::LEFT) state->SetFocusedWorld(state->FocusedWorld() + 1);
            })
            .AddTo(this);
    }
}

void ViewPortPresenter::Update() {
    // The carousel's rectangle is worked out once: the anchor and the strip's parent are usually the
    // carousel itself, and resizing a strip below it leaves it as it was.
    const Engine::Rect own = RectOf(gameObject());
    const auto rectOf = [&](const Engine::GameObject* object) {
        if (!object) return Engine::Rect{0, 0, 720, 1280};
        return object == &gameObject() ? own : RectOf(*object);
    };
    Engine::Rect resized = own;
    if (layout && anchor) {
        const Engine::Rect area = rectOf(anchor);
        ResizeTo(*layout, rectOf(layout->parent()), area.width, area.height);
        if (layout->parent() != &gameObject()) resized = RectOf(gameObject());
    }
    for (auto* view : viewList) {
        if (!view) continue;
        view->preferredWidth = own.width;
        view->preferredHeight = own.height;
    }
    // At rest the strip shows the focused world, also after the carousel changed its width (the page
    // laid out again for another interface scale).
    auto* app = GlobalModel::AppState();
    if (layout && app && !scene().routines().IsRunning(slide)) {
        const float target = TargetPosition(resized, app->FocusedWorld());
        if (std::abs(layout->rect.anchoredPosition.x - target) > 0.5f) layout->rect.anchoredPosition.x = target;
    }
}

void ViewPortPresenter::SlideTo(int32_t _world) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_WORLD_TRANSITION");
    // Two slides at once would both write the strip's x, so the old one is stopped first.
    if (scene().routines().IsRunning(slide)) StopRoutine(slide);
    if (!layout) return;
    Engine::GameObject* strip = layout;
    // The new slide starts where the strip is now: one interrupted at -360 goes on from there
    // without a jump.
    const float from = strip->rect.anchoredPosition.x;
    slide = StartRoutine(Tween::Tweener::Value(from, TargetPosition(_world), duration, animationType,
                                               [strip](float x) { strip->rect.anchoredPosition.x = x; }));
}

}  // namespace App
