#pragma once
// Steps a scene one frame at a time: the clock advances, posted completions run, new components start,
// every active component updates, due stream timers fire, routines resume, and objects destroyed
// during the frame go away. The window steps it with real time; tests and the headless runner with a
// fixed step. A component or routine that throws is logged and the frame carries on.

#include <chrono>
#include <optional>

#include "engine/Scene.h"

namespace Engine {

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene(scene) {}

    static constexpr double kDefaultStep = 1.0 / 60.0;

    void Step(double deltaSeconds = kDefaultStep);
    void StepFrames(int count, double deltaSeconds = kDefaultStep);
    // Steps until the game time has advanced by at least the given seconds.
    void RunFor(double seconds, double deltaSeconds = kDefaultStep);

    // Headless runs: each frame first waits for the work under way on other threads (saves, HTTP) to
    // post its completions, so what a frame sees depends on the game alone and never on the machine's
    // load. A wait longer than the deadline throws std::runtime_error: a stuck worker is a fault to
    // report, not a reason to step on.
    void AwaitWorkBeforeEachFrame(std::chrono::steady_clock::duration deadline) { workDeadline = deadline; }

private:
    void AwaitWork();
    void UpdateTree(GameObject& object);

    Scene& scene;
    std::optional<std::chrono::steady_clock::duration> workDeadline;
};

}  // namespace Engine
