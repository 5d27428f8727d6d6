/*
 * Filters the drag events down to finished drags, classifies each by its delta and publishes the
 * result through the subject. Without a DragInput nothing is subscribed and no swipe is published.
 */
#include "stage/SwipeInputView.h"

#include <cmath>

#include "engine/DragInput.h"
#include "engine/GameObject.h"

namespace App {

Direction SwipeInputView::Recognize(Engine::Vec2 delta) const {
    if (std::hypot(delta.x, delta.y) <= inputCommandThreshold) return Direction::NONE;
    // Reached only by drags longer than the threshold. (5, -5) ties and gives RIGHT, while (3, -4)
    // goes on to the vertical test and gives DOWN.
    if (std::abs(delta.x) >= std::abs(delta.y)) return delta.x > 0 ? Direction::RIGHT : Direction::LEFT;
    return delta.y > 0 ? Direction::UP : Direction::DOWN;
}

void SwipeInputView::OnEnable() {
    auto* input = dragInput ? dragInput : gameObject().GetComponent<Engine::DragInput>();
    if (!input) return;
    input->OnDragAsObservable()
        .Where([](const Engine::DragEvent& e) { return e.phase == Engine::DragPhase::END; })
        .Subscribe([this](const Engine::DragEvent& e) {
            const Direction direction = Recognize(e.Delta());
            if (direction != Direction::NONE) subject.OnNext(direction);
        })
        .AddTo(this);
}

}  // namespace App
