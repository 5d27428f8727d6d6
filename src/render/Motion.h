#pragma once
// Plays a view's declared motions (MotionSet) from the parameters of its animator: shows and hides it,
// plays one-shots on triggers. It only computes a pose (opacity, offset, scale) that the renderer and the
// pointer input read; the view's objects stay active, so its presenters keep their subscriptions. Runs in
// unscaled time, so the battle speed does not slow the interface down, and headless as well. With the
// player's reduced motion, views show and hide at once and one-shots are left out.
//
// The pose is worked out from the clock when it is read, from where each motion began and when it
// ends: nothing is stepped frame by frame. The update only follows the animator's changes (the frame
// that sees one) and then sleeps until the animator wakes it, so a headless run that jumps over quiet
// frames finds every motion exactly where a run stepped frame by frame finds it, and a motion under way
// needs no frame at all. What the game reads from it while it moves: it is interactive as soon as it
// is on its way in and no longer once it is on its way out (both on the frame that sees the change);
// hidden, alpha and at rest follow the clock.

#include <limits>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "render/MotionSet.h"

namespace Engine {
class Scene;
}

namespace Render {

class Motion : public Engine::Component {
public:
    // Without an animator, the one on the same object is used.
    explicit Motion(MotionSet motions, Engine::Animator* animator = nullptr);

    // --- Pose, at the scene's clock ---
    float Alpha() const { return Pose().alpha; }
    Engine::Vec2 Offset() const { return Pose().offset; }
    Engine::Vec2 Scale() const { return Pose().scale; }
    // Fully hidden: not drawn and not reached by the pointer.
    bool IsHidden() const { return Pose().hidden; }
    // Shown or on its way in; a view on its way out takes no pointer input.
    bool IsInteractive() const { return Pose().interactive; }
    // Nothing moves: every visibility at its end and no one-shot playing.
    bool IsAtRest() const;

    // --- Control ---
    // Jumps every visibility to where its parameter says and drops running one-shots.
    void Settle();
    const MotionSet& motions() const { return declared; }

    // The unscaled game time at which the next of the scene's motions under way ends (a view that has
    // fully come in or gone); infinity when none is moving. What reads a pose at rest (a bot waiting for
    // a popup to come in) looks again then: no frame changes anything when a motion ends.
    static double NextEnd(Engine::Scene& scene);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // Only a parameter change not followed yet needs the next frame.
    bool UpdateNeedsEveryFrame() const override;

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
    struct PoseAt {
        double time = std::numeric_limits<double>::quiet_NaN();
        float alpha = 1;
        Engine::Vec2 offset{0, 0};
        Engine::Vec2 scale{1, 1};
        bool hidden = false;
        bool interactive = true;
    };
    // The scene's motions that have begun moving, for NextEnd.
    struct Moving {
        std::vector<Motion*> motions;
    };

    Engine::Animator* FindAnimator();
    bool Holds(const VisibilityMotion& motion) const;
    void Follow(double now, double delta);
    // Progress of a visibility at a moment, 0 hidden .. 1 shown; strictly between while moving.
    float ProgressAt(size_t index, double now) const;
    const PoseAt& Pose() const;
    void ComputePose(double now, PoseAt& pose) const;
    // The end of this motion's nearest move still ahead of `now`; infinity when none.
    double EndAfter(double now) const;
    void ListAsMoving();

    MotionSet declared;
    Engine::Animator* animator;
    std::vector<Visibility> visibilities;
    std::vector<OneShot> oneShots;
    // The pose last worked out, for the clock it was worked out at.
    mutable PoseAt pose;
    bool listed = false;
};

}  // namespace Render
