/*
 * Follow compares the animator's parameters with what was last seen and turns each change into a
 * begin and an end time. ProgressAt and ComputePose then work out the pose from those times and
 * the scene's unscaled clock, so no frame has to advance anything. Pose caches the result for one
 * clock value; Settle and Follow drop it by setting its time to NaN. Motions under way also stand
 * in a list shared through the scene's singletons, which NextEnd reads and prunes.
 */
#include "render/Motion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "tween/Ease.h"

namespace Render {
namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// The state vectors run parallel to the declarations: index i in one belongs to index i in the
// other. Their sizes come from `declared`, which is initialised first, because `motions` has been
// moved from by then.
Motion::Motion(MotionSet motions, Engine::Animator* animator)
    : declared(std::move(motions)),
      animator(animator),
      visibilities(declared.visibility.size()),
      oneShots(declared.triggers.size()) {}

void Motion::Awake() {
    // Triggers set before the motion existed are history, not something to play now.
    if (Engine::Animator* a = FindAnimator()) {
        a->AddFollower(this);
        for (size_t i = 0; i < declared.triggers.size(); ++i)
            oneShots[i].seenCount = a->TriggerCount(declared.triggers[i].parameter);
    }
}

void Motion::OnEnable() {
    // A view that is enabled again stands at once where its parameters say, instead of playing the
    // changes it missed.
    Settle();
    WakeUpdates();
}

void Motion::OnDestroy() {
    if (animator) animator->RemoveFollower(this);
    // The shared list holds raw pointers, so a listed motion must leave it before it is gone.
    if (listed)
        if (auto* moving = scene().singletons().Get<Moving>()) std::erase(moving->motions, this);
}

void Motion::Update() {
    const Engine::Time& t = scene().time();
    Follow(t.unscaledTime, t.unscaledDeltaTime);
    // The pose follows the clock from here: nothing to do until the animator changes a parameter (the
    // animator wakes it). One without an animator never moves.
    SleepUpdates();
}

bool Motion::IsAtRest() const { return !std::isfinite(EndAfter(scene().time().unscaledTime)); }

double Motion::EndAfter(double now) const {
    double end = std::numeric_limits<double>::infinity();
    for (const Visibility& v : visibilities)
        if (v.end >= 0 && now < v.end) end = std::min(end, v.end);
    for (const OneShot& shot : oneShots)
        if (shot.end >= 0 && now < shot.end) end = std::min(end, shot.end);
    return end;
}

double Motion::NextEnd(Engine::Scene& scene) {
    auto* moving = scene.singletons().Get<Moving>();
    if (!moving) return std::numeric_limits<double>::infinity();
    const double now = scene.time().unscaledTime;
    double next = std::numeric_limits<double>::infinity();
    // Those that have come to rest leave the list until they move again.
    std::erase_if(moving->motions, [&](Motion* motion) {
        const double end = motion->EndAfter(now);
        next = std::min(next, end);
        if (std::isfinite(end)) return false;
        motion->listed = false;
        return true;
    });
    return next;
}

void Motion::ListAsMoving() {
    if (listed) return;
    listed = true;
    scene().singletons().GetOrCreate<Moving>().motions.push_back(this);
}

// Makes the same comparisons as Follow, which brings both targets and seen counts up to date, so
// this turns false after an update until another parameter changes.
bool Motion::UpdateNeedsEveryFrame() const {
    for (size_t i = 0; i < declared.visibility.size(); ++i)
        if (Holds(declared.visibility[i]) != visibilities[i].target) return true;
    if (animator)
        for (size_t i = 0; i < declared.triggers.size(); ++i)
            if (animator->TriggerCount(declared.triggers[i].parameter) != oneShots[i].seenCount) return true;
    return false;
}

void Motion::Settle() {
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        Visibility& v = visibilities[i];
        v.target = Holds(declared.visibility[i]);
        v.from = v.target ? 1.0f : 0.0f;
        v.end = -1;
    }
    // The seen counts stay as they are, so a trigger not followed yet still plays at the next
    // update.
    for (OneShot& shot : oneShots) shot.end = -1;
    // NaN equals no clock value, so the next read computes the pose anew even within the same
    // frame.
    pose.time = std::numeric_limits<double>::quiet_NaN();
}

Engine::Animator* Motion::FindAnimator() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    return animator;
}

bool Motion::Holds(const VisibilityMotion& motion) const {
    // Without an animator the view counts as shown.
    if (!animator) return true;
    if (motion.equals) return animator->GetInteger(motion.parameter) == *motion.equals;
    return animator->GetBool(motion.parameter);
}

// Progress runs linearly from `from` towards the target; easing is applied later in ComputePose.
// Coming in from 0 over 0.25 s, it is 0.4 after 0.1 s; turned back there, it is 0.2 after another
// 0.05 s. The division needs a positive duration, which holds because Follow sets an end only for
// one.
float Motion::ProgressAt(size_t index, double now) const {
    const Visibility& v = visibilities[index];
    const float rest = v.target ? 1.0f : 0.0f;
    if (v.end < 0 || now >= v.end) return rest;
    const double moved = (now - v.begin) / declared.visibility[index].duration;
    const double p = v.target ? v.from + moved : v.from - moved;
    // Under way it is neither fully shown nor hidden: those come with the end.
    constexpr double kEdge = 1e-6;
    return static_cast<float>(std::clamp(p, kEdge, 1 - kEdge));
}

void Motion::Follow(double now, double delta) {
    FindAnimator();
    // With reduced motion views appear and go at once and one-shots are not played.
    const bool still = Engine::DisplaySettings::ReducedMotion(scene());
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        const VisibilityMotion& motion = declared.visibility[i];
        Visibility& v = visibilities[i];
        const bool target = Holds(motion);
        if (target != v.target) {
            // The frame that sees the change already moves by its step: the motion began a step ago,
            // from where the one before it was then.
            const double begin = now - delta;
            // Must be read before `target` is overwritten, as ProgressAt uses the old direction.
            const float from = ProgressAt(i, begin);
            v.target = target;
            v.from = from;
            v.begin = begin;
            v.end = -1;
            if (motion.duration > 0 && !still) {
                // The time left is in proportion to the way left: with a duration of 0.25 s and
                // progress 0.4, going out takes 0.1 s and coming in 0.15 s.
                const double end = begin + (target ? 1.0 - from : static_cast<double>(from)) * motion.duration;
                // When this one step already covers the whole way, the end stays -1 and the view
                // is at its target at once.
                if (now < end) v.end = end;
            }
        } else if (v.end >= 0 && (still || now >= v.end)) {
            v.end = -1;
        }
        if (v.end < 0) v.from = v.target ? 1.0f : 0.0f;
        if (v.end >= 0) ListAsMoving();
    }
    for (size_t i = 0; i < declared.triggers.size(); ++i) {
        OneShot& shot = oneShots[i];
        if (shot.end >= 0 && now >= shot.end) shot.end = -1;
        if (animator) {
            const int count = animator->TriggerCount(declared.triggers[i].parameter);
            // Compares counts for difference, so several triggers between two updates play one
            // one-shot.
            if (count != shot.seenCount) {
                shot.seenCount = count;
                // A trigger during a one-shot starts it again.
                shot.begin = now;
                shot.end = now + declared.triggers[i].duration;
                if (now >= shot.end) shot.end = -1;
            }
        }
        // Comes after the count was taken over, so triggers set under reduced motion are used up
        // and do not play once the setting is off.
        if (still) shot.end = -1;
        if (shot.end >= 0) ListAsMoving();
    }
    pose.time = std::numeric_limits<double>::quiet_NaN();
}

// Reading alpha, offset and scale at one clock value costs one computation. The exact comparison
// works because the same clock value is stored and read back.
const Motion::PoseAt& Motion::Pose() const {
    const double now = scene().time().unscaledTime;
    if (pose.time != now) {
        ComputePose(now, pose);
        pose.time = now;
    }
    return pose;
}

// Motions combine: offsets add up, scales and alphas multiply, one hidden part hides the whole
// view, and interactivity needs each visibility to be on its way in or shown.
void Motion::ComputePose(double now, PoseAt& out) const {
    float alpha = 1;
    Engine::Vec2 offset{0, 0};
    Engine::Vec2 scale{1, 1};
    bool hidden = false;
    bool interactive = true;
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        const VisibilityMotion& motion = declared.visibility[i];
        const float p = ProgressAt(i, now);
        const bool target = visibilities[i].target;
        hidden = hidden || p <= 0;
        interactive = interactive && target;
        switch (motion.kind) {
            case MotionKind::SLIDE:
                offset = offset + motion.slideOffset * (1 - Tween::Evaluate(Tween::Ease::OUT_CUBIC, p));
                // Opaque from half way on: progress 0.3 gives alpha 0.6, and 0.5 gives 1.
                alpha *= std::min(1.0f, p * 2);
                break;
            case MotionKind::POP:
            case MotionKind::BOUNCE: {
                // Grows in with an overshoot; shrinks out plainly, so closing feels quick.
                const float grow = target ? Tween::Evaluate(Tween::Ease::OUT_BACK, p) : p;
                const float k = Lerp(0.88f, 1.0f, grow);
                scale = {scale.x * k, scale.y * k};
                alpha *= Tween::Evaluate(Tween::Ease::OUT_QUAD, p);
                break;
            }
            // As visibilities, SHAKE and FLOAT have no movement of their own and simply fade.
            case MotionKind::FADE:
            case MotionKind::SHAKE:
            case MotionKind::FLOAT: alpha *= Tween::Evaluate(Tween::Ease::IN_OUT_QUAD, p); break;
        }
    }
    for (size_t i = 0; i < declared.triggers.size(); ++i) {
        const TriggerMotion& motion = declared.triggers[i];
        const OneShot& shot = oneShots[i];
        if (shot.end < 0 || now >= shot.end) {
            // A floating number is only seen while it floats.
            if (motion.kind == MotionKind::FLOAT) hidden = true;
            continue;
        }
        const float u = motion.duration > 0
                            ? static_cast<float>(std::clamp((now - shot.begin) / motion.duration, 0.0, 1.0))
                            : 1.0f;
        constexpr float pi = std::numbers::pi_v<float>;
        switch (motion.kind) {
            case MotionKind::BOUNCE: {
                // One and a half damped swings that end at scale 1 without a jump. With amount
                // 0.18, u = 1/6 gives 1.15 and u = 1/2 gives 0.91.
                const float k = 1 + motion.amount * std::sin(u * 3 * pi) * (1 - u);
                scale = {scale.x * k, scale.y * k};
                break;
            }
            case MotionKind::POP: {
                const float k = Lerp(1 - motion.amount, 1, Tween::Evaluate(Tween::Ease::OUT_BACK, u));
                scale = {scale.x * k, scale.y * k};
                alpha *= std::min(1.0f, u * 3);
                break;
            }
            case MotionKind::SLIDE:
                offset = offset + motion.slideOffset * (1 - Tween::Evaluate(Tween::Ease::OUT_CUBIC, u));
                alpha *= Tween::Evaluate(Tween::Ease::OUT_QUAD, u);
                break;
            case MotionKind::FADE: alpha *= Tween::Evaluate(Tween::Ease::OUT_QUAD, u); break;
            // Five full swings whose width shrinks to zero: with amount 12, the first peak near u
            // = 0.05 is about 11.4.
            case MotionKind::SHAKE: offset.x += motion.amount * std::sin(u * 10 * pi) * (1 - u); break;
            case MotionKind::FLOAT:
                // Up is negative y. The rise is eased out while the fade starts slowly: half way
                // through, alpha is still 0.75.
                offset.y -= motion.amount * Tween::Evaluate(Tween::Ease::OUT_CUBIC, u);
                alpha *= 1 - u * u;
                break;
        }
    }
    // Needed because an idle FLOAT hides the view even while its visibilities hold.
    interactive = interactive && !hidden;
    out.alpha = alpha;
    out.offset = offset;
    out.scale = scale;
    out.hidden = hidden;
    out.interactive = interactive;
}

}  // namespace Render
