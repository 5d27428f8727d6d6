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
    Settle();
    WakeUpdates();
}

void Motion::OnDestroy() {
    if (animator) animator->RemoveFollower(this);
}

void Motion::Update() {
    const Engine::Time& t = scene().time();
    Follow(t.unscaledTime, t.unscaledDeltaTime);
    ComputePose(t.unscaledTime);
    // A motion at rest sleeps until its animator changes a parameter (the animator wakes it); one
    // without an animator never moves.
    if (IsAtRest()) SleepUpdates();
}

bool Motion::IsAtRest() const {
    for (const Visibility& v : visibilities)
        if (v.end >= 0) return false;
    for (const OneShot& shot : oneShots)
        if (shot.end >= 0) return false;
    return true;
}

bool Motion::UpdateNeedsEveryFrame() const {
    for (size_t i = 0; i < declared.visibility.size(); ++i)
        if (Holds(declared.visibility[i]) != visibilities[i].target) return true;
    if (animator)
        for (size_t i = 0; i < declared.triggers.size(); ++i)
            if (animator->TriggerCount(declared.triggers[i].parameter) != oneShots[i].seenCount) return true;
    return false;
}

double Motion::NextUpdateDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Visibility& v : visibilities)
        if (v.end >= 0) due = std::min(due, v.end);
    for (const OneShot& shot : oneShots)
        if (shot.end >= 0) due = std::min(due, shot.end);
    return due;
}

void Motion::Settle() {
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        Visibility& v = visibilities[i];
        v.target = Holds(declared.visibility[i]);
        v.from = v.target ? 1.0f : 0.0f;
        v.end = -1;
    }
    for (OneShot& shot : oneShots) shot.end = -1;
    ComputePose(scene().time().unscaledTime);
}

Engine::Animator* Motion::FindAnimator() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    return animator;
}

bool Motion::Holds(const VisibilityMotion& motion) const {
    if (!animator) return true;
    if (motion.equals) return animator->GetInteger(motion.parameter) == *motion.equals;
    return animator->GetBool(motion.parameter);
}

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
            const float from = ProgressAt(i, begin);
            v.target = target;
            v.from = from;
            v.begin = begin;
            v.end = -1;
            if (motion.duration > 0 && !still) {
                const double end = begin + (target ? 1.0 - from : static_cast<double>(from)) * motion.duration;
                if (now < end) v.end = end;
            }
        } else if (v.end >= 0 && (still || now >= v.end)) {
            v.end = -1;
        }
        if (v.end < 0) v.from = v.target ? 1.0f : 0.0f;
    }
    for (size_t i = 0; i < declared.triggers.size(); ++i) {
        OneShot& shot = oneShots[i];
        if (shot.end >= 0 && now >= shot.end) shot.end = -1;
        if (animator) {
            const int count = animator->TriggerCount(declared.triggers[i].parameter);
            if (count != shot.seenCount) {
                shot.seenCount = count;
                // A trigger during a one-shot starts it again.
                shot.begin = now;
                shot.end = now + declared.triggers[i].duration;
                if (now >= shot.end) shot.end = -1;
            }
        }
        if (still) shot.end = -1;
    }
}

void Motion::ComputePose(double now) {
    alpha = 1;
    offset = {0, 0};
    scale = {1, 1};
    hidden = false;
    interactive = true;
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        const VisibilityMotion& motion = declared.visibility[i];
        const float p = ProgressAt(i, now);
        const bool target = visibilities[i].target;
        hidden = hidden || p <= 0;
        interactive = interactive && target;
        switch (motion.kind) {
            case MotionKind::SLIDE:
                offset = offset + motion.slideOffset * (1 - Tween::Evaluate(Tween::Ease::OUT_CUBIC, p));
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
            case MotionKind::FADE:
            case MotionKind::SHAKE:
            case MotionKind::FLOAT: alpha *= Tween::Evaluate(Tween::Ease::IN_OUT_QUAD, p); break;
        }
    }
    for (size_t i = 0; i < declared.triggers.size(); ++i) {
        const TriggerMotion& motion = declared.triggers[i];
        const OneShot& shot = oneShots[i];
        if (shot.end < 0) {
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
            case MotionKind::SHAKE: offset.x += motion.amount * std::sin(u * 10 * pi) * (1 - u); break;
            case MotionKind::FLOAT:
                offset.y -= motion.amount * Tween::Evaluate(Tween::Ease::OUT_CUBIC, u);
                alpha *= 1 - u * u;
                break;
        }
    }
    interactive = interactive && !hidden;
}

}  // namespace Render
