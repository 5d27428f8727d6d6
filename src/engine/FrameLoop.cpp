#include "engine/FrameLoop.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>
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

bool FrameLoop::WillStart(const Component* c) { return !c->started && c->activeNow && !c->destroyed; }

void FrameLoop::Step(double deltaSeconds) {
    scene.MakeCurrent();
    if (workDeadline) AwaitWork();
    Time& t = scene.clock;
    t.frameCount += 1;
    t.unscaledDeltaTime = deltaSeconds;
    t.deltaTime = deltaSeconds * t.timeScale;
    t.time += t.deltaTime;
    previousUnscaledTime = t.unscaledTime;
    t.unscaledTime += deltaSeconds;
    lastDelta = deltaSeconds;

    scene.inFrame = true;
    scene.rxScheduler.SetClock(t.frameCount, t.time, t.unscaledTime);
    bool calm = true;
    const auto unsettle = [&](Hold why) {
        if (calm) unrest = why;
        calm = false;
    };
    if (scene.postQueue.Drain() > 0) unsettle(Hold::COMPLETIONS);

    // Components enabled by a Start run theirs in the same frame; the bound keeps a runaway chain finite.
    // A component that went inactive again before its turn (a pooled sound source taken and given back
    // by one click) or had already started does nothing here, so the frame stays calm for it.
    for (int round = 0; round < 8 && !scene.startQueue.empty(); ++round) {
        auto starting = std::move(scene.startQueue);
        scene.startQueue.clear();
        for (Component* c : starting) {
            if (WillStart(c)) {
                unsettle(Hold::STARTS);
                Guarded("Start", [&] { c->RunStart(); });
            }
        }
    }
    UpdateComponents();
    // Stream timers fire after Update, so a change made in every frame's Update keeps restarting the
    // stores' one-frame wait instead of being delivered each frame.
    if (scene.rxScheduler.RunDue() > 0) unsettle(Hold::TIMERS);
    size_t resumed = 0;
    if (!Guarded("routines", [&] { resumed = scene.routineRunner.Tick(); }) || resumed > 0) unsettle(Hold::ROUTINES);
    scene.inFrame = false;
    if (!scene.destroyQueue.empty()) unsettle(Hold::DESTROYS);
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
    // The 1e-9 absorbs rounding in the summed time: one second at 1/60 should take 60 steps, not a
    // 61st because the sum ended a hair below 1.
    const double end = scene.clock.time + seconds - 1e-9;
    do {
        Step(deltaSeconds);
    } while (scene.clock.time < end && scene.clock.timeScale > 0);
}

const char* FrameLoop::ToString(Hold hold) {
    switch (hold) {
        case Hold::INPUT: return "input";
        case Hold::COMPLETIONS: return "completions";
        case Hold::STARTS: return "starts";
        case Hold::TIMERS: return "timers";
        case Hold::ROUTINES: return "routines";
        case Hold::DESTROYS: return "destroys";
        case Hold::WORK: return "work";
        case Hold::STARTING_OR_DESTROYING: return "starting-or-destroying";
        case Hold::EVERY_FRAME_UPDATE: return "every-frame-update";
        case Hold::POLLING_ROUTINE: return "polling-routine";
        case Hold::ROUTINE_DUE: return "routine-due";
        case Hold::TIMER_DUE: return "timer-due";
        case Hold::DUE_TIME: return "due-time";
        case Hold::LIMIT: return "limit";
        case Hold::COUNT: break;
    }
    return "?";
}

std::vector<std::pair<std::string, int64_t>> FrameLoop::HeldBy() const {
    std::vector<std::pair<std::string, int64_t>> list;
    for (const auto& [type, count] : heldBy) {
        int status = 0;
        char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        // The loop itself stands for its due sources.
        const char* name = type == std::type_index(typeid(FrameLoop)) ? "due source" : status == 0 && readable ? readable : type.name();
        list.emplace_back(name, count);
        std::free(readable);
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}

void FrameLoop::LookAhead(size_t count) {
    const Time& t = scene.clock;
    Ahead next = ahead.empty() ? Ahead{t.frameCount, t.time, t.unscaledTime} : ahead.back();
    const double delta = lastDelta * t.timeScale;
    while (ahead.size() < count) {
        next.frame += 1;
        next.time += delta;
        next.unscaledTime += lastDelta;
        ahead.push_back(next);
    }
}

int64_t FrameLoop::QuietFramesAhead(int64_t limit, const StopAfter* stopAfter, Hold& why) {
    why = Hold::LIMIT;
    if (limit <= 0) return 0;
    // Two calm frames: what one frame's updates changed, the next frame's updates have followed.
    why = unrest;
    if (calmFrames < 2) return 0;
    why = Hold::WORK;
    if (scene.postQueue.PendingCount() > 0 || scene.postQueue.WorkUnderWay() > 0) return 0;
    why = Hold::STARTING_OR_DESTROYING;
    if (!scene.destroyQueue.empty() || std::any_of(scene.startQueue.begin(), scene.startQueue.end(), WillStart)) return 0;

    double dueUnscaled = std::numeric_limits<double>::infinity();
    const Component* dueFirst = nullptr;
    for (Component* c : scene.UpdateList()) {
        if (!c || c->updateAsleep || !c->activeNow || !c->started || c->destroyed) continue;
        if (c->UpdateNeedsEveryFrame()) {
            why = Hold::EVERY_FRAME_UPDATE;
            ++heldBy[std::type_index(typeid(*c))];
            return 0;
        }
        if (const double due = c->NextUpdateDue(); due < dueUnscaled) {
            dueUnscaled = due;
            dueFirst = c;
        }
    }
    for (const auto& source : dueSources)
        if (const double due = source(); due < dueUnscaled) {
            dueUnscaled = due;
            dueFirst = nullptr;
        }

    // The frames ahead, looked at in growing batches so a long jump costs what it passes over.
    ahead.clear();
    const size_t most = static_cast<size_t>(std::min<int64_t>(limit, std::numeric_limits<int32_t>::max()));
    for (size_t batch = std::min<size_t>(most, 64);; batch = std::min(most, batch * 4)) {
        LookAhead(batch);
        // The first frame ahead (0-based) at which something is due; the frames before it are quiet.
        int64_t first = static_cast<int64_t>(ahead.size());
        why = Hold::LIMIT;
        auto firstWhere = [&](Hold reason, auto&& isDue) {
            // Every condition here only becomes true as the clock moves on, so the frames are ordered.
            auto it = std::partition_point(ahead.begin(), ahead.begin() + first,
                                           [&](const Ahead& a) { return !isDue(a); });
            first = it - ahead.begin();
            if (first == 0 && why == Hold::LIMIT) why = reason;
        };
        bool polls = false;
        scene.routineRunner.VisitWaits([&](int64_t frame, double time, bool unscaled, bool condition) {
            if (condition) polls = true;
            if (polls || first == 0) return;
            firstWhere(Hold::ROUTINE_DUE, [&](const Ahead& a) {
                return a.frame >= frame && (unscaled ? a.unscaledTime : a.time) + kTimeEpsilon >= time;
            });
        });
        if (polls) {
            why = Hold::POLLING_ROUTINE;
            return 0;
        }
        scene.rxScheduler.VisitWaiting([&](int64_t frame, double time, bool unscaled) {
            if (first == 0) return;
            firstWhere(Hold::TIMER_DUE, [&](const Ahead& a) {
                return a.frame >= frame && (unscaled ? a.unscaledTime : a.time) >= time;
            });
        });
        if (first > 0 && std::isfinite(dueUnscaled)) {
            firstWhere(Hold::DUE_TIME, [&](const Ahead& a) { return a.unscaledTime >= dueUnscaled; });
            if (first == 0 && why == Hold::DUE_TIME)
                ++heldBy[dueFirst ? std::type_index(typeid(*dueFirst)) : std::type_index(typeid(FrameLoop))];
        }
        // A wait that ends: frames up to the first after which it is over, that one included.
        bool stops = false;
        if (stopAfter && first > 0) {
            auto it = std::partition_point(ahead.begin(), ahead.begin() + first,
                                           [&](const Ahead& a) { return !(*stopAfter)(a.time, a.unscaledTime); });
            if (it != ahead.begin() + first) {
                first = (it - ahead.begin()) + 1;
                stops = true;
            }
        }
        if (stops || first < static_cast<int64_t>(ahead.size()) || ahead.size() >= most) return first;
    }
}

int64_t FrameLoop::SkipQuietFrames(int64_t limit) { return SkipQuietFrames(limit, StopAfter{}); }

int64_t FrameLoop::SkipQuietFrames(int64_t limit, const StopAfter& stopAfter) {
    Hold why = Hold::LIMIT;
    const int64_t quiet = std::min(QuietFramesAhead(limit, stopAfter ? &stopAfter : nullptr, why), limit);
    if (quiet <= 0) {
        ++holds[static_cast<size_t>(why)];
        return 0;
    }
    // The frames passed over: each moves the clock as Step would, addition by addition, so the times
    // are the very same numbers a stepped run sees.
    Time& t = scene.clock;
    const Ahead& last = ahead[static_cast<size_t>(quiet - 1)];
    previousUnscaledTime = quiet >= 2 ? ahead[static_cast<size_t>(quiet - 2)].unscaledTime : t.unscaledTime;
    t.frameCount = last.frame;
    t.time = last.time;
    t.unscaledTime = last.unscaledTime;
    t.unscaledDeltaTime = lastDelta;
    t.deltaTime = lastDelta * t.timeScale;
    scene.rxScheduler.SetClock(t.frameCount, t.time, t.unscaledTime);
    skippedFrames += quiet;
    return quiet;
}

}  // namespace Engine
