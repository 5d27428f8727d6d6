#pragma once
// The stage-select carousel: one panel per world side by side on a strip, slid so that the focused
// world fills the viewport; horizontal swipes move the focus to the neighbouring world.

#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/RoutineRunner.h"
#include "tween/Ease.h"

namespace Engine {
class GameObject;
class LayoutElement;
}  // namespace Engine

namespace App {

class SwipeInputView;

class ViewPortPresenter : public Engine::Component {
public:
    SwipeInputView* trigger = nullptr;
    // The strip holding one panel per world.
    Engine::GameObject* layout = nullptr;
    // The area whose size the strip takes.
    Engine::GameObject* anchor = nullptr;
    std::vector<Engine::LayoutElement*> viewList;
    double duration = 0.3;
    Tween::Ease animationType = Tween::Ease::OUT_QUAD;

    // --- Layout ---
    // Rebuilds viewList from the layout elements below this object whose object name contains "View ".
    void ListUpViewPortList();
    // The strip's horizontal position that shows the world.
    float TargetPosition(int32_t _world) const;
    // The same for the carousel's rectangle as it is.
    static float TargetPosition(const Engine::Rect& own, int32_t _world);

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void SlideTo(int32_t _world);

    Engine::RoutineId slide{};
};

}  // namespace App
