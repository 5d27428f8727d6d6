#pragma once
// One reward tile of any board: the reward's icon (or nothing for an empty tile), its collected look,
// the collect motion and its click.

#include <cstdint>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "stage/model/RewardType.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

class RewardTileElementView : public Engine::Component {
public:
    static constexpr const char* DAMPING_TRIGGER = "Damping";

    Engine::Label* textMesh = nullptr;
    Engine::Image* icon = nullptr;
    Engine::GameObject* normalView = nullptr;
    Engine::GameObject* collectView = nullptr;
    Engine::Button* button = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Animator* animator = nullptr;

    // --- Display ---
    // NONE makes the tile invisible; any other reward shows its icon from the icon table.
    void UpdateView(RewardType _type);
    void UpdateView(bool _isCollected);

    // --- Input ---
    // Each click delivers _index. Throws std::logic_error when the button is not wired.
    Rx::Observable<int32_t> OnClickAsObservable(int32_t _index) const;
};

}  // namespace App
