#include "render/Motion.h"

#include <algorithm>
#include <cmath>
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
      progress(declared.visibility.size(), 1.0f),
      target(declared.visibility.size(), true),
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
    Advance(static_cast<float>(scene().time().unscaledDeltaTime));
    ComputePose();
    // A still motion sleeps until its animator changes a parameter (the animator wakes it).
    if (animator && IsStill()) SleepUpdates();
}

bool Motion::IsStill() const {
    for (size_t i = 0; i < declared.visibility.size(); ++i)
        if (progress[i] != (target[i] ? 1.0f : 0.0f)) return false;
    for (const OneShot& shot : oneShots)
        if (shot.elapsed >= 0) return false;
    return true;
}

void Motion::Settle() {
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        target[i] = Holds(declared.visibility[i]);
        progress[i] = target[i] ? 1.0f : 0.0f;
    }
    for (OneShot& shot : oneShots) shot.elapsed = -1;
    ComputePose();
}

Engine::Animator* Motion::FindAnimator() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    return animator;
}

bool Motion::Holds(const VisibilityMotion& motion) {
    Engine::Animator* a = FindAnimator();
    if (!a) return true;
    if (motion.equals) return a->GetInteger(motion.parameter) == *motion.equals;
    return a->GetBool(motion.parameter);
}

void Motion::Advance(float deltaSeconds) {
    // With reduced motion views appear and go at once and one-shots are not played.
    const bool still = Engine::DisplaySettings::ReducedMotion(scene());
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        const VisibilityMotion& motion = declared.visibility[i];
        target[i] = Holds(motion);
        const float step = (motion.duration > 0 && !still) ? deltaSeconds / motion.duration : 1.0f;
        progress[i] = std::clamp(progress[i] + (target[i] ? step : -step), 0.0f, 1.0f);
    }
    Engine::Animator* a = FindAnimator();
    for (size_t i = 0; i < declared.triggers.size(); ++i) {
        OneShot& shot = oneShots[i];
        if (shot.elapsed >= 0) shot.elapsed += deltaSeconds;
        if (a) {
            const int count = a->TriggerCount(declared.triggers[i].parameter);
            if (count != shot.seenCount) {
                shot.seenCount = count;
                shot.elapsed = still ? -1 : 0;  // a trigger during a one-shot starts it again
            }
        }
        if (still) shot.elapsed = -1;
        if (shot.elapsed >= declared.triggers[i].duration) shot.elapsed = -1;
    }
}

void Motion::ComputePose() {
    alpha = 1;
    offset = {0, 0};
    scale = {1, 1};
    hidden = false;
    interactive = true;
    for (size_t i = 0; i < declared.visibility.size(); ++i) {
        const VisibilityMotion& motion = declared.visibility[i];
        const float p = progress[i];
        hidden = hidden || p <= 0;
        interactive = interactive && target[i];
        switch (motion.kind) {
            case MotionKind::SLIDE:
                offset = offset + motion.slideOffset * (1 - Tween::Evaluate(Tween::Ease::OUT_CUBIC, p));
                alpha *= std::min(1.0f, p * 2);
                break;
            case MotionKind::POP:
            case MotionKind::BOUNCE: {
                // Grows in with an overshoot; shrinks out plainly, so closing feels quick.
                const float grow = target[i] ? Tween::Evaluate(Tween::Ease::OUT_BACK, p) : p;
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
        if (oneShots[i].elapsed < 0) {
            // A floating number is only seen while it floats.
            if (motion.kind == MotionKind::FLOAT) hidden = true;
            continue;
        }
        const float u = motion.duration > 0 ? std::clamp(oneShots[i].elapsed / motion.duration, 0.0f, 1.0f) : 1.0f;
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
