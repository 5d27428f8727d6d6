/*
 * Swings a view sideways with a routine that moves its x a little each frame, then puts it back
 * when time is up or the component is disabled. The stored rest position ties the steps together:
 * it is set for as long as a shake lasts.
 */
#include "stage/ShakeView.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace App {

void ShakeView::Shake(Engine::GameObject& _object) {
    auto* view = _object.GetComponent<ShakeView>();
    if (!view) view = &_object.AddComponent<ShakeView>();
    view->Shake();
}

void ShakeView::Shake() {
    if (!isActiveAndEnabled()) return;
    if (running) StopRoutine(*running);
    // Kept when a shake restarts: the view is off centre at that moment, and taking that as its
    // rest would leave it shifted.
    if (!rest) rest = rectTransform().anchoredPosition;
    running = StartRoutine(Run());
}

Engine::Routine ShakeView::Run() {
    const double start = scene().time().unscaledTime;
    for (;;) {
        const double t = scene().time().unscaledTime - start;
        if (t >= DURATION_SECONDS) break;
        // The swing fades linearly to nothing. At t = 0.16 the fade is 0.5 and the sine about 1,
        // so the view sits some 4.5 to the right of its rest.
        const double fade = 1 - t / DURATION_SECONDS;
        const double swing = std::sin(2 * std::numbers::pi * SWINGS_PER_SECOND * t);
        rectTransform().anchoredPosition = {rest->x + static_cast<float>(AMPLITUDE * fade * swing), rest->y};
        co_await Engine::WaitFrames{1};
    }
    running.reset();
    Settle();
}

void ShakeView::OnDisable() {
    running.reset();
    Settle();
}

void ShakeView::Settle() {
    if (rest) rectTransform().anchoredPosition = *rest;
    rest.reset();
}

}  // namespace App
