#include "engine/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/FaultGuard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {
namespace {
template <class F>
bool Guarded(const char* step, F&& f) {
    return FaultGuard::Run("FrameLoop", step, std::forward<F>(f));
}

// The same margin the routine runner gives a routine's due time.
constexpr double kTimeEpsilon = 1e-9;

bool InObjectBeingDestroyed(const GameObject* object) {
    for (; object; object = object->parent())
        if (object->IsDestroyRequested()) return true;
    return false;
}
}  // namespace

void FrameLoop::Step(double deltaSeconds) {
    scene.MakeCurrent();
    if (workDeadline) AwaitWork();
    Time& t = scene.clock;
    t.frameCount += 1;
    t.unscaledDeltaTime = deltaSeconds;
    t.deltaTime = deltaSeconds * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += deltaSeconds;
    lastDelta = deltaSeconds;

    scene.inFrame = true;
    scene.rxScheduler.SetClock(t.frameCount, t.time, t.unscaledTime);
    bool calm = scene.postQueue.Drain() == 0;

    // Components enabled by a Start run theirs in the same frame; the bound keeps a runaway chain finite.
    for (int round = 0; round < 8 && !scene.startQueue.empty(); ++round) {
        calm = false;
        auto starting = std::move(scene.startQueue);
        scene.startQueue.clear();
        for (Component* c : starting) Guarded("Start", [&] { c->RunStart(); });
    }
    UpdateComponents();
    // Stream timers fire after Update, so a change made in every frame's Update keeps restarting the
    // stores' one-frame wait instead of being delivered each frame.
    if (scene.rxScheduler.RunDue() > 0) calm = false;
    size_t resumed = 0;
    if (!Guarded("routines", [&] { resumed = scene.routineRunner.Tick(); }) || resumed > 0) calm = false;
    scene.inFrame = false;
    if (!scene.destroyQueue.empty()) calm = false;
    scene.FlushDestroyed();
    calmFrames = calm ? calmFrames + 1 : 0;
}

void FrameLoop::UpdateComponents() {
    // The list is in the tree's order and remade only when that order changed; a component added during
    // the frame has not started yet, so it would not update in this frame anyway.
    std::vector<Component*>& list = scene.UpdateList();
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || c->updateAsleep || !c->activeNow || !c->started || c->destroyed) continue;
        // An object destroyed earlier in the frame takes no more part in it.
        if (!scene.destroyQueue.empty() && InObjectBeingDestroyed(c->owner)) continue;
        try {
            c->Update();
        } catch (const std::exception& e) {
            Log::Error(std::string("[FrameLoop] Update failed: ") + e.what());
        } catch (...) {
            Log::Error("[FrameLoop] Update failed");
        }
        // Still there (a component that went away has had its slot cleared): drop it once it is known
        // to have no Update of its own.
        if (list[i] == c && c->updateMissing) {
            scene.NoteWithoutUpdate(*c);
            list[i] = nullptr;
            dropped = true;
        }
    }
    // Once a type is known to have no Update, its components leave the list for good.
    if (dropped) scene.CompactUpdateList();
}

void FrameLoop::AwaitWork() {
    if (scene.postQueue.WaitForWork(*workDeadline)) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*workDeadline).count();
    const std::string message = "[FrameLoop] " + std::to_string(scene.postQueue.WorkUnderWay()) +
                                " operations on other threads did not finish within " + std::to_string(seconds) +
                                " s; the frame cannot go on without them";
    Log::Error(message);
    throw std::runtime_error(message);
}

void FrameLoop::StepFrames(int count, double deltaSeconds) {
    for (int i = 0; i < count; ++i) Step(deltaSeconds);
}

void FrameLoop::RunFor(double seconds, double deltaSeconds) {
    const double end = scene.clock.time + seconds - 1e-9;
    do {
        Step(deltaSeconds);
    } while (scene.clock.time < end && scene.clock.timeScale > 0);
}

int64_t FrameLoop::FramesUntilDue(int64_t limit) {
    // Two calm frames: what one frame's updates changed, the next frame's updates have followed.
    if (limit <= 0 || calmFrames < 2) return 0;
    if (scene.postQueue.PendingCount() > 0 || scene.postQueue.WorkUnderWay() > 0) return 0;
    if (!scene.startQueue.empty() || !scene.destroyQueue.empty()) return 0;

    double dueUnscaled = std::numeric_limits<double>::infinity();
    for (Component* c : scene.UpdateList()) {
        if (!c || c->updateAsleep || !c->activeNow || !c->started || c->destroyed) continue;
        if (c->UpdateNeedsEveryFrame()) return 0;
        dueUnscaled = std::min(dueUnscaled, c->NextUpdateDue());
    }
    for (const auto& source : dueSources) dueUnscaled = std::min(dueUnscaled, source());

    // The clock of the frames ahead, advanced exactly as Step advances it.
    const Time& t = scene.clock;
    ahead.clear();
    Ahead next{t.frameCount, t.time, t.unscaledTime};
    const double delta = lastDelta * t.timeScale;
    for (int64_t n = 0; n <= limit; ++n) {
        next.frame += 1;
        next.time += delta;
        next.unscaledTime += lastDelta;
        ahead.push_back(next);
    }
    // The first frame ahead (0-based) at which something is due; the frames before it are quiet.
    int64_t first = static_cast<int64_t>(ahead.size());
    auto firstWhere = [&](auto&& isDue) {
        // Every condition here only becomes true as the clock moves on, so the frames are ordered.
        auto it = std::partition_point(ahead.begin(), ahead.begin() + first, [&](const Ahead& a) { return !isDue(a); });
        first = it - ahead.begin();
    };
    bool polls = false;
    scene.routineRunner.VisitWaits([&](int64_t frame, double time, bool unscaled, bool condition) {
        if (condition) polls = true;
        if (polls || first == 0) return;
        firstWhere([&](const Ahead& a) {
            return a.frame >= frame && (unscaled ? a.unscaledTime : a.time) + kTimeEpsilon >= time;
        });
    });
    if (polls) return 0;
    scene.rxScheduler.VisitWaiting([&](int64_t frame, double time, bool unscaled) {
        if (first == 0) return;
        firstWhere([&](const Ahead& a) { return a.frame >= frame && (unscaled ? a.unscaledTime : a.time) >= time; });
    });
    if (first > 0 && std::isfinite(dueUnscaled))
        firstWhere([&](const Ahead& a) { return a.unscaledTime >= dueUnscaled; });
    return first;
}

int64_t FrameLoop::SkipQuietFrames(int64_t limit) {
    const int64_t quiet = std::min(FramesUntilDue(limit), limit);
    if (quiet <= 0) return 0;
    // The frames passed over: each moves the clock as Step would, addition by addition, so the times
    // are the very same numbers a stepped run sees.
    Time& t = scene.clock;
    const double delta = lastDelta * t.timeScale;
    for (int64_t n = 0; n < quiet; ++n) {
        t.frameCount += 1;
        t.time += delta;
        t.unscaledTime += lastDelta;
    }
    t.unscaledDeltaTime = lastDelta;
    t.deltaTime = delta;
    scene.rxScheduler.SetClock(t.frameCount, t.time, t.unscaledTime);
    skippedFrames += quiet;
    return quiet;
}

}  // namespace Engine
