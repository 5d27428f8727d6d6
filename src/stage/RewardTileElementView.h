#pragma once
// One reward tile of any board: the reward's icon (or nothing for an empty tile), the number badge of
// a reward that carries a number, its collected look, the collect motion and its click. While pointed
// at (PointerHint) it raises a RewardTip naming what it pays.

#include <cstdint>
#include <optional>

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
class PointerHint;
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
    // Optional: the badge (shown for numbered rewards) with its number, and the pointer's hint.
    Engine::GameObject* badge = nullptr;
    Engine::Label* badgeText = nullptr;
    Engine::PointerHint* hint = nullptr;

    // The number a reward's badge shows (the attack a sword adds); 0 for a reward without one.
    static int32_t BadgeNumber(RewardType _type);
    // What the tile shows now; NONE for an empty tile.
    RewardType ShownType() const { return shownType; }

    // --- Display ---
    // NONE makes the tile invisible; any other reward shows its icon from the icon table.
    void UpdateView(RewardType _type);
    void UpdateView(bool _isCollected);

    // --- Input ---
    // Each click delivers _index. Throws std::logic_error when the button is not wired.
    Rx::Observable<int32_t> OnClickAsObservable(int32_t _index) const;

protected:
    void OnEnable() override;

private:
    RewardType shownType = RewardType::NONE;
    // Whether a reward was shown yet, and the collected look last shown.
    bool typeShown = false;
    std::optional<bool> shownCollected;
};

}  // namespace App
