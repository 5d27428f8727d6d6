/*
 * Advances a scene by whole frames, each a fixed sequence of steps that share the scene's clock,
 * queues and scheduler. Queued components are started before the tree is updated, and stream
 * timers and routines then see what the updates changed. StepFrames and RunFor only repeat Step,
 * so every frame goes through the same order.
 */
#include "engine/FrameLoop.h"

#include <stdexcept>
#include <utility>

#include "engine/FaultGuard.h"
#include "engine/Log.h"

namespace Engine {
namespace {
template <class F>
void Guarded(const char* step, F&& f) {
    FaultGuard::Run("FrameLoop", step, std::forward<F>(f));
}
}  // namespace

void FrameLoop::Step(double deltaSeconds) {
    scene.MakeCurrent();
    // Waits before the clock moves: a timeout throws with the frame not yet counted, and
    // completions posted meanwhile are there for the Drain below.
    if (workDeadline) AwaitWork();
    Time& t = scene.clock;
    t.frameCount += 1;
    t.unscaledDeltaTime = deltaSeconds;
    t.deltaTime = deltaSeconds * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += deltaSeconds;

    scene.inFrame = true;
    scene.rxScheduler.SetClock(t.frameCount, t.time, t.unscaledTime);
    scene.postQueue.Drain();

    // Components enabled by a Start run theirs in the same frame; the bound keeps a runaway chain finite.
    for (int round = 0; round < 8 && !scene.startQueue.empty(); ++round) {
        // Takes the queue over first, so components queued by a RunStart land in the emptied one
        // for the next round instead of growing the vector being walked.
        auto starting = std::move(scene.startQueue);
        scene.startQueue.clear();
        for (Component* c : starting) Guarded("Start", [&] { c->RunStart(); });
    }
    UpdateTree(scene.Root());
    // Stream timers fire after Update, so a change made in every frame's Update keeps restarting the
    // stores' one-frame wait instead of being delivered each frame.
    scene.rxScheduler.RunDue();
    Guarded("routines", [&] { scene.routineRunner.Tick(); });
    scene.inFrame = false;
    scene.FlushDestroyed();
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

void FrameLoop::UpdateTree(GameObject& object) {
    if (!object.selfActive || object.destroyRequested) return;
    for (size_t i = 0; i < object.componentList.size(); ++i) {
        Component* c = object.componentList[i].get();
        Guarded("Update", [&] { c->RunUpdate(); });
    }
    for (size_t i = 0; i < object.childObjects.size(); ++i) UpdateTree(*object.childObjects[i]);
}

}  // namespace Engine
