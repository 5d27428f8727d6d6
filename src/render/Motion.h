#pragma once
// Plays a view's declared motions (MotionSet) from the parameters of its animator: shows and hides it,
// plays one-shots on triggers. It only computes a pose (opacity, offset, scale) that the renderer and the
// pointer input read; the view's objects stay active, so its presenters keep their subscriptions. Runs in
// unscaled time, so the battle speed does not slow the interface down, and headless as well. With the
// player's reduced motion, views show and hide at once and one-shots are left out.

#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "render/MotionSet.h"

namespace Render {

class Motion : public Engine::Component {
public:
    // Without an animator, the one on the same object is used.
    explicit Motion(MotionSet motions, Engine::Animator* animator = nullptr);

    // --- Pose ---
    float Alpha() const { return alpha; }
    Engine::Vec2 Offset() const { return offset; }
    Engine::Vec2 Scale() const { return scale; }
    // Fully hidden: not drawn and not reached by the pointer.
    bool IsHidden() const { return hidden; }
    // Shown or on its way in; a view on its way out takes no pointer input.
    bool IsInteractive() const { return interactive; }

    // --- Control ---
    // Jumps every visibility to where its parameter says and drops running one-shots.
    void Settle();
    const MotionSet& motions() const { return declared; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct OneShot {
        int seenCount = 0;
        float elapsed = -1;  // negative while not playing
    };

    Engine::Animator* FindAnimator();
    bool Holds(const VisibilityMotion& motion);
    void Advance(float deltaSeconds);
    void ComputePose();
    // Every visibility at its target and no one-shot playing: nothing moves until a parameter changes.
    bool IsStill() const;

    MotionSet declared;
    Engine::Animator* animator;
    std::vector<float> progress;  // per visibility motion: 0 hidden .. 1 shown
    std::vector<bool> target;
    std::vector<OneShot> oneShots;
    float alpha = 1;
    Engine::Vec2 offset{0, 0};
    Engine::Vec2 scale{1, 1};
    bool hidden = false;
    bool interactive = true;
};

}  // namespace Render
