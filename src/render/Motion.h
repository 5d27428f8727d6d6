#pragma once
// Plays a view's declared motions (MotionSet) from the parameters of its animator: shows and hides it,
// plays one-shots on triggers. It only computes a pose (opacity, offset, scale) that the renderer and the
// pointer input read; the view's objects stay active, so its presenters keep their subscriptions. Runs in
// unscaled time, so the battle speed does not slow the interface down, and headless as well. With the
// player's reduced motion, views show and hide at once and one-shots are left out.
//
// A pose is worked out from the time since its motion began, not stepped frame by frame, so a motion
// ends at a moment known in advance: a headless run that jumps over quiet frames goes straight to that
// moment and finds the motion exactly where a run stepped frame by frame finds it. What the rest of the
// game reads (hidden, interactive, at rest) changes only on the frame a parameter change is followed or
// the frame a motion ends.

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
    // Nothing moves: every visibility at its end and no one-shot playing.
    bool IsAtRest() const;

    // --- Control ---
    // Jumps every visibility to where its parameter says and drops running one-shots.
    void Settle();
    const MotionSet& motions() const { return declared; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // Only a parameter change not followed yet needs the next frame; a motion under way needs the
    // frame it ends on (NextUpdateDue), the frames between only redraw.
    bool UpdateNeedsEveryFrame() const override;
    double NextUpdateDue() const override;

private:
    struct Visibility {
        bool target = true;
        // Moving from `from` (0 hidden .. 1 shown) since `begin`, until `end`; at rest when end < 0.
        float from = 1;
        double begin = 0;
        double end = -1;
    };
    struct OneShot {
        int seenCount = 0;
        // Playing from `begin` until `end` (unscaled time); not playing when end < 0.
        double begin = 0;
        double end = -1;
    };

    Engine::Animator* FindAnimator();
    bool Holds(const VisibilityMotion& motion) const;
    void Follow(double now, double delta);
    // Progress of a visibility at a moment, 0 hidden .. 1 shown; strictly between while moving.
    float ProgressAt(size_t index, double now) const;
    void ComputePose(double now);

    MotionSet declared;
    Engine::Animator* animator;
    std::vector<Visibility> visibilities;
    std::vector<OneShot> oneShots;
    float alpha = 1;
    Engine::Vec2 offset{0, 0};
    Engine::Vec2 scale{1, 1};
    bool hidden = false;
    bool interactive = true;
};

}  // namespace Render
