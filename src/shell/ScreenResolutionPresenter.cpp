/*
 * Applies the display settings once on enabling, with the resolution taken from the layout size of
 * a target object. That size is computed from the object's chain of parents, starting from a fixed
 * root size.
 */
#include "shell/ScreenResolutionPresenter.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "platform/ScreenSettings.h"

namespace App {

namespace {

// The scene root stands for the game's reference layout.
constexpr float CANVAS_WIDTH = 720;
constexpr float CANVAS_HEIGHT = 1280;

Engine::Rect CanvasRect(const Engine::GameObject& object) {
    std::vector<const Engine::GameObject*> chain;
    // The root has no parent and so stays out of the chain; the canvas constants take its place.
    // For the root itself, the result is 720 by 1280.
    for (const auto* node = &object; node && node->parent(); node = node->parent()) chain.push_back(node);
    Engine::Rect rect{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
    // Walked from the outermost object inwards, since each rectangle is computed from its
    // parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->rect.ComputeRect(rect);
    return rect;
}

}  // namespace

void ScreenResolutionPresenter::OnEnable() {
    auto* screen = scene().services().Get<Platform::ScreenSettings>();
    if (!screen) return;
    const Engine::Rect rect = CanvasRect(target ? *target : gameObject());
    screen->SetNeverSleep(true);
    screen->SetResolution(static_cast<int32_t>(std::lround(rect.width)), static_cast<int32_t>(std::lround(rect.height)),
                          true);
    screen->SetTargetFrameRate(TARGET_FRAME_RATE);
    screen->SetMultiTouchEnabled(false);
}

}  // namespace App
